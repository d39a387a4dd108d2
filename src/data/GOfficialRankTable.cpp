/*
 * Reads a rank file into a vector of fixed-size records and finds ranks by number with a linear
 * search. The constructor loads scenario 1 at once. Loading builds the path and passes the bytes
 * to the parser, and both empty the table first, so ranks of two files never mix.
 */
#include "data/GOfficialRankTable.h"

#include <cstdio>
#include <cstring>

#include "platform/ByteReader.h"
#include "platform/Files.h"

// The view points into this record, so the record must outlive it; a name filling the field gives
// 50 bytes.
std::string_view OfficialRankData::nameText() const
{
    const void* end = std::memchr(rankName, 0, sizeof rankName);
    std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - rankName) : sizeof rankName;
    return std::string_view(rankName, n);
}

GOfficialRankTable::GOfficialRankTable(GGame* game) : GSceneBase(game) { loadOfficialRankData(1); }

GOfficialRankTable::~GOfficialRankTable() { clear(); }

bool GOfficialRankTable::loadOfficialRankData(int scenarioNo)
{
    clear();
    char path[64];
    std::snprintf(path, sizeof path, "DAT\\SCEN_%02d\\OfficialRank_%02d.dat", scenarioNo, scenarioNo);
    auto bytes = plat::readFile(path);
    if (!bytes) return false;
    return parseOfficialRankData(*bytes);
}

bool GOfficialRankTable::parseOfficialRankData(std::span<const std::uint8_t> bytes)
{
    clear();
    plat::ByteReader in(bytes);
    // 130 bytes hold two 64-byte records; the 2 bytes left over make the result false.
    std::size_t n = in.wholeRecords(sizeof(OfficialRankData));
    ranks_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        OfficialRankData rec{};
        in.bytes(&rec, sizeof rec);
        ranks_.push_back(rec);
    }
    return in.remaining() == 0;
}

OfficialRankData GOfficialRankTable::getOfficialRankData(int rankNo) const
{
    if (rankNo >= 1) {
        for (const OfficialRankData& rec : ranks_)
            if (rec.rankNo == rankNo) return rec;
    }
    return OfficialRankData{};
}

void GOfficialRankTable::clear() { ranks_.clear(); }
