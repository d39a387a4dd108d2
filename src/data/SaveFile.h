#pragma once
// The save files: the writer, the staged reader, which changes nothing unless
// the whole file was read and found sound, and the summary of a slot.
//
// A file is the header, the twelve counts and the twelve blocks of records:
// bands, house heads, provinces, placements, armies, event messages, event
// variables, event flags, call-up answers, conversations, ending conditions
// and the turn order. Tables keep their placeholder record 0, so record
// indexes survive a save and a load.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/BushidanData.h"
#include "data/CorpsData.h"
#include "data/CountryData.h"
#include "data/MessData.h"
#include "data/SaveData.h"
#include "data/TalkMessData.h"
#include "data/TouryouData.h"

inline constexpr int kSaveSlotNum = 50;
inline constexpr const char* kSaveVersion = "1.20";

// The reader's twelve staging lists and the header they came with.
struct SaveStaging {
    SaveHeader header{};
    SaveCountsData counts{};
    std::vector<BushidanData> bushidan;
    std::vector<TouryouData> touryou;
    std::vector<CountryData> country;
    std::vector<CountryPictData> countryPict;
    std::vector<CorpsData> corps;
    std::vector<MessData> eventMess;
    std::vector<std::int16_t> eventVariable;
    std::vector<std::uint8_t> eventFlag;
    std::vector<AcceptMessData> acceptMess;
    std::vector<TalkMessData> talkMess;
    std::vector<ResConditionData> resCondition;
    std::vector<std::int32_t> bossOrder;

    // Empties the lists and frees their memory.
    void clear();
};

// The staging lists of the one reader of the process.
extern SaveStaging saveStaging;

// "%s\SAV\saveDat%03d.sav" of the environment folder for slot number 1..50.
std::string saveFilePath(int slotNo);

// The whole save of the running game, taken through the root's accessors.
std::vector<std::uint8_t> makeSaveBytes();
// Replaces the file with a save of the running game: the file then holds the
// old save or the new one, whole. False when it could not be written.
bool writeSaveGame(const std::string& path);

// Stages a save file and checks it whole: counts against the bytes present,
// then every rule of what the game holds when it saves (the turn state it
// saves in, the calendar, the scroll, the scenario of the root's list, the
// tables' numbering and prestige, the references between records, the turn
// order and the ending). False on the first fault; out is then empty. Bytes
// after the last block are ignored; the version text is not looked at.
bool stageSave(std::span<const std::uint8_t> bytes, SaveStaging& out);
// Puts a staged save in place: the header values in order, the tables in
// block order, then the generator seeded with the saved seed. Empties staged.
void applySave(SaveStaging& staged);
// Reads a save file and applies it; false, with nothing changed, when it
// cannot be read whole or is not sound.
bool readSaveGame(const std::string& path);

// The summary of a save from its header, counts, bands and house heads; false
// (out all zero) when those are short or break a rule of the reader that
// they alone decide, or when the version text's first three characters are
// not those of "1.20".
bool parseSaveSummary(std::span<const std::uint8_t> bytes, SaveSummaryData& out);
// The same from a file, reading only as far as the house heads.
bool readSaveSummary(const std::string& path, SaveSummaryData& out);
