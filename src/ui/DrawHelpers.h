#pragma once
// Where the scene base's shared drawing helpers find the root's pictures: a
// picture set here is used in place of the root's one of that name (tests
// draw without a root, or with sheets of their own).
#include <string_view>

class GSprite;

// The picture of that file name: the one set here, else the root's shared
// picture (null when neither exists).
GSprite* drawHelperPicture(std::string_view name);
// Puts a picture in place of the root's one (null removes it again).
void setDrawHelperPicture(std::string_view name, GSprite* sprite);
void clearDrawHelperPictures();

// The house-head marker sheet "GRP\MapLord.kds": the one set here, else the
// map's loaded sheet.
GSprite* mapLordPicture();

// Goodwill level 0..4 of the level faces: below 30, 30..49, 50..69, 70..89, 90 and above.
int goodwillLevel(int goodwill);
// A house head that has a colour, a lord cell, a marker and a name plate (1..16).
bool hasHouseCells(int bossNo);

// Part of a picture at (x, y); nothing without a picture.
void drawPart(GSprite* sprite, int x, int y, int srcX, int srcY, int w, int h);
// A 192-pixel-wide frame of the dialog sheet "GRP\DialogWin.kds" at (x, y):
// its top row, `middleRows` rows of 32 pixels and its bottom row.
void drawMenuFrame(int x, int y, int middleRows);
// Left-aligned panel text, drawn with the sprite batch ended and begun again after it.
void drawPanelText(int x, int y, const char* text, int size, int red, int green, int blue);

// One style of the digit sheet: digit k is the w x h rectangle at (k * w, srcY).
struct NumberStyleData {
    int w, srcY, h;
};
// The style's cell; false for a style outside 0..11.
bool getNumberStyle(int style, NumberStyleData& out);

// Is (px, py) on the w x h part from (srcX, srcY) of a province picture
// drawn at (x, y)? Only a loaded picture with its hit mask is hit: a
// province whose picture or mask file is missing is never picked.
bool chkPictureHit(const GSprite* sprite, int px, int py, int x, int y, int srcX, int srcY, int w, int h);
