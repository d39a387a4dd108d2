// Filling the message-variable slots from the bands and house heads a message concerns.
#include "app/GGame.h"
#include "app/GSceneBase.h"
#include "data/BushidanData.h"
#include "data/CountryData.h"
#include "data/DataText.h"
#include "data/TouryouData.h"
#include "data/GameState.h"

#include <string>
#include <string_view>

namespace {

// Band numbers that stand for no band.
bool isBand(int bushidanNo) { return bushidanNo != 0 && bushidanNo != 2000; }

std::string countryName(int countryNo) { return fieldString(pGame->getCountryData(countryNo).name); }

// The home province of the house head the band supports (his house-head file record's).
std::string supportHomeCountryName(const BushidanData& band)
{
    const int home = pGame->getTouryouData(band.supportTouryou).initHomeCountry;
    return countryName(home);
}

// Four places padded with blanks, so 1570 becomes 一五七〇.
std::string kanjiYear(int year)
{
    char text[GSceneBase::kKanjiNumStrSize];
    GSceneBase::makeKanjiNumStr(year, 4, text, true);
    return text;
}

} // namespace

// Builds the text of one kind and stores it with setMessVar, which cuts it to the slot size. The
// type decides which kinds are accepted. A kind that the type does not know, or whose band check
// fails, returns early and leaves the slot with its earlier content.
void GSceneBase::setMessVarByKind(int type, int kind, int bushidanA, int bushidanB)
{
    const bool hasA = isBand(bushidanA);
    const bool hasB = isBand(bushidanB);
    // Zeroed records stand in when a band number means no band, so the lookup is not made with 0
    // or 2000.
    BushidanData a{};
    BushidanData b{};
    if (hasA) a = pGame->getBushidanData(bushidanA);
    if (hasB) b = pGame->getBushidanData(bushidanB);

    std::string text;
    switch (type) {
    case 0: // conversations
        switch (kind) {
        case 1:
        // Both kinds give the full name of band A; they differ only in the placeholder that shows
        // it.
        case 6:
            if (!hasA) return;
            text = fieldFullName(a);
            break;
        case 2:
            if (!hasA) return;
            text = fieldString(a.familyName);
            break;
        case 3:
            if (!hasA) return;
            text = fieldString(a.givenName);
            break;
        case 4:
            if (!hasA) return;
            text = supportHomeCountryName(a);
            break;
        case 9:
            // Kinds 9 to 11 describe the other side and depend on band B alone, whatever band A
            // is.
            if (!hasB) return;
            text = fieldFullName(b);
            break;
        case 10:
            if (!hasB) return;
            text = fieldString(b.familyName);
            break;
        case 11:
            if (!hasB) return;
            text = fieldString(b.givenName);
            break;
        default:
            return;
        }
        break;
    case 1: // battle event messages and call-up answers
        // The range and the band are checked once here, so the inner switch needs neither a
        // default nor checks of its own.
        if (kind < 1 || kind > 5 || !hasA) return;
        switch (kind) {
        case 1:
            text = fieldFullName(a);
            break;
        case 2:
            text = fieldString(a.familyName);
            break;
        case 3:
            text = fieldString(a.givenName);
            break;
        case 4:
            // Unlike kind 4 of conversations, which names the home of the supported house head.
            text = countryName(a.homeCountry);
            break; // where the band itself lives
        case 5: {
            // The house head is himself a band, so his name is read through his own band number.
            // When that number is not positive the text stays empty, and the store below still
            // overwrites the slot with it.
            const int own = pGame->getTouryouBushidanNo(a.supportTouryou);
            if (own > 0) text = fieldFullName(pGame->getBushidanData(own));
            break;
        }
        }
        break;
    case 2: // the ending chronicle
        switch (kind) {
        case 12:
            if (!hasA) return;
            text = fieldFullName(a);
            break;
        case 13:
            if (!hasA) return;
            text = fieldString(a.familyName);
            break;
        case 14:
            if (!hasA) return;
            text = fieldString(a.givenName);
            break;
        case 15:
            if (!hasA) return;
            text = supportHomeCountryName(a);
            break;
        case 16: {
            const int rank = pGame->getTouryouData(a.supportTouryou).officialRank;
            text = pGame->getOfficialRankData(rank).nameText();
            break;
        }
        case 17:
            text = kanjiYear(gameState.endDate[0]);
            break;
        case 18:
            // Five years are added before conversion: an end year of 1600 gives 一六〇五.
            text = kanjiYear(gameState.endDate[0] + 5);
            break;
        default:
            return;
        }
        break;
    default:
        return;
    }
    // Reached only by accepted kinds; the rejected ones have returned above.
    setMessVar(kind, text.c_str());
}

// Fills every kind that the type offers for the bands present. Nothing is cleared first, so the
// slots of an absent band keep what an earlier message put there unless clearMessVar runs before.
void GSceneBase::setMessVarAll(int type, int bushidanA, int bushidanB)
{
    const bool hasA = isBand(bushidanA);
    const bool hasB = isBand(bushidanB);
    // Capturing by reference is enough, as the lambda is used only within this call.
    auto fill = [&](std::initializer_list<int> kinds) {
        for (int kind : kinds) setMessVarByKind(type, kind, bushidanA, bushidanB);
    };
    switch (type) {
    case 0:
        if (hasA) fill({1, 2, 3, 4, 6});
        if (hasB) fill({9, 10, 11});
        break;
    case 1:
        if (hasA) fill({1, 2, 3, 5, 4});
        break;
    case 2:
        if (hasA) fill({12, 13, 14, 15, 16});
        // The two year kinds depend on the end date and not on a band, so they are filled even
        // without band A.
        fill({17, 18});
        break;
    default:
        break;
    }
}
