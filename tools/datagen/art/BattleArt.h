#pragma once
// The pictures of the battle screen and where their parts lie. Screen
// positions are relative to the top left of the 800 x 400 battle screen.
#include "Image.h"

#include <string>

namespace art {

struct ArtSources;

// The arrangement slots 1..9 (7 front, 8 side, 9 rear), each 128 x 64 at
// these corners; its diamond is the largest one inside the rectangle.
inline constexpr int kSlotW = 128, kSlotH = 64;
inline constexpr int kSlotX[9] = {208, 272, 336, 400, 464, 528, 592, 16, 144};
inline constexpr int kSlotY[9] = {296, 264, 232, 200, 168, 136, 104, 264, 72};
// A pixel of a slot rectangle lies in its diamond (open edges, so that the
// diamonds of neighbouring slots never share a pixel).
bool inSlotDiamond(int x, int y);

// "GRP\BattleBack%02d%02d.kds" (background 1 plain, 2 hills, 3 coast, 4 sea;
// season 1 spring .. 4 winter): the 800 x 400 scene at (0, 0) of 1024 x 512,
// open ground or water under every slot.
inline constexpr int kSceneW = 800, kSceneH = 400;
Image battleScene(int background, int season);

// "GRP\BattleSelectPosition.kds" (slots 1..9) and
// "GRP\BattleSelectPosition2.kds" (slots 1..7): 800 x 400 at (0, 0) of
// 1024 x 512, a translucent diamond at each slot rectangle with its number
// (横 for 8, 後 for 9) at its centre.
Image slotPicture(int slots);

// "GRP\BattleArrangeMask.kds": the 128 x 64 white diamond at (0, 0), the hit
// mask of a slot; "GRP\BattleSelectFrame.kds": the outlines of a slot, the
// hovered one (light yellow) at (0, 0) and the picked one (red, thicker) at
// (128, 0), each 128 x 64.
Image arrangeMask();
Image selectFrames();

// "GRP\BattleDecide.kds": the 出陣 button, four 128 x 72 frames rightwards
// from (0, 0) (normal, over, pressed, inactive). At its place (336, 160) its
// lower right corner would cover slot 4's diamond: those pixels are clear.
// "GRP\BattleDecideMask.kds", its hit mask: opaque white where the button is
// drawn, clear elsewhere.
inline constexpr int kDecideX = 336, kDecideY = 160, kDecideW = 128, kDecideH = 72;
Image decideButton();

// Writes those, the boats "GRP\BattleWarriorSeal01.kds" and "...02.kds"
// (four frames of 40 x 40 at (40 x frame, 40), as the land figures), the
// commanders at sea "GRP\BattleComanderSeal%02d.kds" (house colours 1..16,
// four frames of 64 x 48 at (64 x frame, 48), as the land ones), and:
//  - "GRP\BattleCorpsParaBoard%02d.kds" (house 1..16): a 240 x 64 board at
//    (0, 0) in the house's colour, a light name well 224 x 20 at (8, 6) and a
//    dark field 224 x 26 at (8, 32) for the army's figures;
//  - "GRP\BattleComanderName%04d.kds" (every general's picture number): the
//    name plate 160 x 28 at (0, 0), the name centred in light ink;
//  - "GRP\PCName\PopCountryName%03d.kds" (every province): the name plate
//    160 x 40 at (0, 0), the name centred;
//  - "GRP\BattleTurnMark.kds": the turn marks 一..十 as 32 x 32 cells, mark
//    i at (32 (i - 1), 0) dim and at (32 (i - 1), 32) lit;
//  - "GRP\DamageMark.kds": a 32 x 32 red burst at (0, 0);
//  - "GRP\BattleMessBoard01.kds": light paper 320 x 64 at (0, 0) for three
//    dark lines of size 14, 17 apart, from (12, 6).
bool writeBattle(const ArtSources& src, const std::string& outDir, std::string& error);

} // namespace art
