/*
 * Wires a GGame to a province table and a people table that the test owns, and unwires them before
 * anything is destroyed. Tests build records with band, house and country, which start from zeroed
 * memory and fill a few fields, then pass them to the setters. Each setter puts a blank record in
 * front, so the first record passed lands at index 1; numbers and indexes agree only if the caller
 * lists the records in order from 1. The global gameState is reset for each test.
 */
#pragma once
// A root object holding a small province table and people table, for the
// tests of the root's accessors and of the code that reads through them.
#include "app/GGame.h"
#include "data/GCharacterData.h"
#include "data/GCountryTable.h"
#include "data/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// Clears padding bytes too; T must be a plain record that may be filled bytewise.
template <typename T> T zeroRecord()
{
    T r;
    std::memset(&r, 0, sizeof r);
    return r;
}

// Text of N bytes or more fills the field and leaves no terminating zero: "abcdef" in a field of 4
// is stored as "abcd".
template <std::size_t N> void putText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N));
}

class RootWorld : public ::testing::Test {
protected:
    RootWorld()
        : game(std::make_unique<GGame>(nullptr, 800, 528)), countries(std::make_unique<GCountryTable>(game.get())),
          chara(std::make_unique<GCharacterData>(game.get()))
    {
        game->countryTable = countries.get();
        game->characterData = chara.get();
        gameState = GameState{};
    }
    ~RootWorld() override
    {
        // The tables belong to the test, not to the root.
        game->countryTable = nullptr;
        game->characterData = nullptr;
    }

    // Tables with their placeholder record 0 in front.
    void setBands(std::vector<BushidanData> list)
    {
        list.insert(list.begin(), zeroRecord<BushidanData>());
        chara->setBushidanList(std::move(list));
    }
    void setHouses(std::vector<TouryouData> list)
    {
        list.insert(list.begin(), zeroRecord<TouryouData>());
        chara->setTouryouList(std::move(list));
    }
    void setCountries(std::vector<CountryData> list)
    {
        list.insert(list.begin(), zeroRecord<CountryData>());
        countries->setCountryList(std::move(list));
    }

    static BushidanData band(int no, const char* family, const char* given, int support, int home = 0)
    {
        auto b = zeroRecord<BushidanData>();
        b.bushidanNo = static_cast<std::int16_t>(no);
        putText(b.familyName, family);
        putText(b.givenName, given);
        b.status = 1;
        b.supportTouryou = static_cast<std::int16_t>(support);
        b.homeCountry = static_cast<std::int16_t>(home);
        return b;
    }
    static TouryouData house(int no, int ownBand = 0, int fileHome = 0, int rank = 0)
    {
        auto t = zeroRecord<TouryouData>();
        t.touryouNo = static_cast<std::int16_t>(no);
        putText(t.familyName, "家");
        putText(t.givenName, "主");
        t.ownBushidanNo = static_cast<std::int16_t>(ownBand);
        t.initHomeCountry = static_cast<std::int16_t>(fileHome);
        t.officialRank = rank;
        t.basePrestige = 50;
        return t;
    }
    static CountryData country(int no, const char* name)
    {
        auto c = zeroRecord<CountryData>();
        c.countryNo = static_cast<std::int16_t>(no);
        putText(c.name, name);
        return c;
    }

    // Declared first because the tables are constructed with its pointer. Members are destroyed in
    // reverse order, so it also outlives them.
    std::unique_ptr<GGame> game;
    std::unique_ptr<GCountryTable> countries;
    std::unique_ptr<GCharacterData> chara;
};
