#pragma once
// The pictures of the raise and organisation screens and where their parts lie.
#include "Image.h"

#include <string>

namespace art {

// "GRP\GetCounterBoard.kds": the call-up counter, a dark panel at (0, 0) with
// the well of the warrior figure on the left (figure at x 12, y 28) and three
// rows at y 8, 36, 64 (24 high): the labels 応召, 動員 and 兵数 at x 60, and
// the digit wells of 3, 3 and 5 digits of 12 x 24 ending at x 188.
inline constexpr int kCounterW = 200, kCounterH = 96;
inline constexpr int kFigureX = 12;
inline constexpr int kCounterLabelX = 60;
inline constexpr int kCounterRowY = 8, kCounterRowStep = 28;
inline constexpr int kDigitW = 12, kCounterDigitsRight = 188;
Image callUpCounter();

// "GRP\OrganizedMessBoard01.kds": the result panel of the call-up, 512 x 64
// at (0, 0), the size of the help bar it stands in for.
Image callUpResultPanel();

// "GRP\OrganizedButton.kds": the commander-in-chief's (x 0) and a unit's
// (x 192) buttons, 192 x 64, four frames downward; dark faces for white
// captions (a unit's three lines from y 8, the commander's line below his
// tag 総大将 at x 10, y 7..17).
inline constexpr int kOrganizeButtonW = 192, kOrganizeButtonH = 64;
Image organizeButtons();

// "GRP\OrganizedArmyCorpsList.kds": the member panel of a unit, 232 x 192 at
// (0, 0): a header band at y 8 and ten rows of 16 from y 28, the columns
// name (x 8), morale (x 144) and troops (x 184).
inline constexpr int kMemberPanelW = 232, kMemberPanelH = 192;
inline constexpr int kMemberRowY = 28;
inline constexpr int kMemberMoraleX = 144, kMemberTroopsX = 184;
Image memberPanel();

// The march's result panel in "GRP\phasecommand04.kds": light paper for
// dark text, 600 x 112 at (0, 128), its inner rule 6 pixels inside.
inline constexpr int kMarchPanelX = 0, kMarchPanelY = 128, kMarchPanelW = 600, kMarchPanelH = 112;

// Writes those and the button sheets "GRP\phasecommand04.kds" (1024 x 256:
// 決定, 中止, 解散: 96 x 32 at y 0, 64, 96, and the march's result panel),
// "GRP\SubCommandBottan.kds" (同盟, 臣従, 戻る, 知行, 公認, 追討, 幽閉, 解放,
// 同盟破棄, 国を攻める, 軍を迎え撃つ: 128 x 28 at y 0, 28, ... 280), four
// frames rightwards, and the
// speech frame "GRP\PopWin01.kds" (192 x 64 at (0, 0)).
bool writeRaise(const std::string& outDir, std::string& error);

} // namespace art
