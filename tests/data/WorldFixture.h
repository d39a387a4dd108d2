/*
 * Builds zero-filled records from a few numbers and loads them into two tables that hold pointers
 * to each other. A test derives from the fixture, makes records with the builder functions and
 * hands vectors of them to the setters. A setter puts a zeroed record in front, so the first
 * record passed ends up at index 1. The constructor links the tables and resets the global
 * gameState before a test body runs.
 */
#pragma once
// Small worlds for the table tests: a province table and a people table wired
// to each other, without a root object.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "platform/SjLiteral.h"
#include "data/GameState.h"

#include <gtest/gtest.h>

// Clears the bytes with memset, padding included, so records can be compared or written as raw
// memory. T must be a plain record without constructors or owned resources of its own.
template <typename T> T zeroed()
{
    T r;
    std::memset(&r, 0, sizeof r);
    return r;
}

// Zeroes the field first, so a shorter text is followed by zero bytes. A text of N bytes or more
// is cut at N and then has no terminator.
template <std::size_t N> void setText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N));
}

inline BushidanData makeBand(int no, int support, int share, int home = 0, int status = 1)
{
    auto b = zeroed<BushidanData>();
    b.bushidanNo = static_cast<std::int16_t>(no);
    setText(b.familyName, "家"_sj);
    setText(b.givenName, "名"_sj);
    b.status = static_cast<std::int16_t>(status);
    b.supportTouryou = static_cast<std::int16_t>(support);
    b.share = static_cast<std::int16_t>(share);
    b.homeCountry = static_cast<std::int16_t>(home);
    return b;
}

inline TouryouData makeHouse(int no, int base = 50, int temp = 0)
{
    auto t = zeroed<TouryouData>();
    t.touryouNo = static_cast<std::int16_t>(no);
    setText(t.familyName, "家"_sj);
    setText(t.givenName, "主"_sj);
    t.basePrestige = base;
    t.tempPrestige = temp;
    return t;
}

// A province with band slots {band, shares}.
inline CountryData makeCountry(int no, int divideNum, std::initializer_list<std::pair<int, int>> slots = {},
                               std::initializer_list<int> neighbours = {})
{
    auto c = zeroed<CountryData>();
    c.countryNo = static_cast<std::int16_t>(no);
    setText(c.name, "国"_sj);
    c.divideNum = static_cast<std::int16_t>(divideNum);
    int i = 0;
    // Slots fill from index 0 in list order; the lists of slots and neighbours must fit the
    // record's arrays.
    for (auto [band, share] : slots) {
        c.bushidanSlot[i].bushidanNo = static_cast<std::int16_t>(band);
        c.bushidanSlot[i].share = static_cast<std::int16_t>(share);
        ++i;
    }
    i = 0;
    for (int n : neighbours) c.neighbor[i++].countryNo = static_cast<std::int16_t>(n);
    return c;
}

inline CorpsData makeCorps(int owner, int targetType = 0, int targetCorps = 0, int targetCountry = 0)
{
    auto c = zeroed<CorpsData>();
    c.ownerTouryou = owner;
    c.targetType = targetType;
    c.targetCorpsNo = targetCorps;
    c.targetCountryNo = targetCountry;
    c.countryNo = 1;
    return c;
}

class World : public ::testing::Test {
protected:
    World() : countries(nullptr), chara(nullptr)
    {
        countries.setCharacterData(&chara);
        chara.setCountryTable(&countries);
        gameState = GameState{};
    }

    // Tables with their placeholder record 0 in front.
    void setBands(std::vector<BushidanData> bands)
    {
        // Shifts the list by one: a band is found under its number only if the test numbers them
        // 1, 2, 3 in order.
        bands.insert(bands.begin(), zeroed<BushidanData>());
        chara.setBushidanList(std::move(bands));
    }
    void setHouses(std::vector<TouryouData> houses)
    {
        houses.insert(houses.begin(), zeroed<TouryouData>());
        chara.setTouryouList(std::move(houses));
    }
    void setCountries(std::vector<CountryData> list)
    {
        list.insert(list.begin(), zeroed<CountryData>());
        countries.setCountryList(std::move(list));
    }

    GCountryTable countries;
    GCharacterData chara;
};
