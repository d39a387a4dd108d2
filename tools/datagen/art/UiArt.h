#pragma once
#include "ArtSources.h"
#include "Image.h"

#include <string>

namespace art {

// The shared pictures of the screens: title, start menu, dialog sheet, digits,
// panels, plates, marks, the lord-marker sheet and the hand cursor.
bool writeUi(const ArtSources& src, const std::string& outDir, std::string& error);

// The generals' faces, and for the bands that head a house or succeed to
// one their name panels and the band list's larger portrait.
bool writePeople(const ArtSources& src, const std::string& outDir, std::string& error, std::string& notes);

// A general's 128 x 128 portrait, drawn from his picture number.
class Image;
Image generalFace(int pictureNo);

// A monochrome 32 x 32 cursor file (.cur) of the hand, hotspot at the fingertip.
std::vector<std::uint8_t> handCursorFile();

// The look the screens share.
TextStyle style(int size, Rgba color, Font font = Font::Gothic, bool bold = false, Rgba outline = {});
// One frame of a button: 0 normal, 1 pointer over, 2 pressed, 3 inactive.
void button(Image& img, int x, int y, int w, int h, const std::string& label, int frame, int size);
// A button's frames side by side from (x, y).
void buttonRow(Image& img, int x, int y, int w, int h, const std::string& label, int frames, int size);
// Parchment with a gold and lacquer border.
void parchment(Image& img, int x, int y, int w, int h, std::uint32_t seed);
// One frame of a lacquered button with its label: 0 normal, 1 pointer over,
// 2 pressed, 3 inactive.
void drawButton(Image& img, int x, int y, int w, int h, const std::string& label, int frame, int size);

// The pictures of the main map's own screens: the system menu, the
// phase-command panel and the commanders on the field.
bool writeMainScene(const std::string& outDir, std::string& error);

} // namespace art
