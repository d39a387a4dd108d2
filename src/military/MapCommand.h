#pragma once
// What the raise and the march commands share: the court's request, the
// player's boxes, province names and the squares of the main map.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CountryData.h"

class GSprite;

namespace mapcommand {

inline constexpr int kCourtKey = 2000;       // the court's key in the talk data
inline constexpr int kCourtRequestKind = 50; // the cloistered emperor's request
inline constexpr int kCourtEnemyPenalty = 20;
inline constexpr int kRefusalPrestige = -10;

int player();

inline bool inList(const std::vector<CountryData>& list, int countryNo)
{
    return std::any_of(list.begin(), list.end(),
                       [countryNo](const CountryData& c) { return c.countryNo == countryNo; });
}

// The format with one string filled in, within 128 bytes.
std::string format1(const char* format, const std::string& a);
std::string countryName(int countryNo);

// Where a province's main-map square lies on the screen; false when it lies
// outside the view or the province has no placement.
bool squareOnScreen(const CountryPictData& p, int& x, int& y);
void drawSquare(GSprite* picture, int x, int y, const CountryPictData& p);

// The box of a command, open flagged in `open`: a question with two buttons
// or a notice without; the answer, -1 while unanswered, clears the flag.
void openQuestion(std::uint8_t& open, const char* a, const char* b, const char* c);
void openNotice(std::uint8_t& open, const char* a, const char* b, const char* c);
int answerQuestion(std::uint8_t& open, bool click);
bool noticeClosed(std::uint8_t& open, bool click);

// The talk windows, drawn in scene blocks of their own.
void drawTalkApart();

} // namespace mapcommand
