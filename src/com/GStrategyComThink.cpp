/*
 * Loads a scenario's think rows and empties the lists the thinking works on. The rows stay in
 * comPtnList across turns until initList or the next load, while clearTurnLists empties the
 * working lists and the comOrganizeTable shared through gameState.
 */
#include "com/GStrategyComThink.h"

#include <cstdio>

#include "data/GameState.h"
#include "platform/ByteReader.h"
#include "platform/Files.h"

GStrategyComThink::GStrategyComThink(GGame* game) : GSceneBase(game) { gameState.comOrganizeTable.clear(); }

GStrategyComThink::~GStrategyComThink() { initList(); }

void GStrategyComThink::initList()
{
    comPtnList.clear();
    clearTurnLists();
}

void GStrategyComThink::clearTurnLists()
{
    countryList.clear();
    touryouList.clear();
    corpsList.clear();
    callUpCountries.clear();
    comGeneralList.clear();
    gameState.comOrganizeTable.clear();
}

bool loadComPtnRows(std::span<const std::uint8_t> bytes, std::vector<ComPtnData>& rows)
{
    rows.clear();
    plat::ByteReader in(bytes);
    std::size_t n = in.wholeRecords(sizeof(ComPtnData));
    const bool cut = n > static_cast<std::size_t>(kComPtnRowMax);
    if (cut) n = kComPtnRowMax;
    rows.resize(n);
    // Rows are copied byte for byte, so ComPtnData's memory layout must match the file's.
    for (ComPtnData& row : rows) in.bytes(&row, sizeof row);
    // A partial last row or a file past the row limit is an error; the whole
    // rows before it are used.
    return !cut && in.remaining() == 0;
}

bool GStrategyComThink::loadComPtnData(int scenarioNo)
{
    // Cleared before the file is read, so a missing file leaves no rows of an earlier scenario.
    comPtnList.clear();
    char path[64];
    std::snprintf(path, sizeof path, "DAT\\SCEN_%02d\\ComPtnData%02d.dat", scenarioNo, scenarioNo);
    const auto file = plat::readFile(path);
    if (!file) return false;
    return loadComPtnRows(*file, comPtnList);
}
