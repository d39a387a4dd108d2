// The scene base's buttons, help bar and fade.
#include "app/GSceneBase.h"
#include "gfx/GGraphics.h"
#include "gfx/GSprite.h"
#include "platform/Cp932.h"
#include "ui/ButtonLayout.h"
#include "ui/CommandHelp.h"
#include "ui/GButton.h"
#include "ui/GMessageBox.h"
#include "ui/StrategyLayout.h"
#include "ui/UiContext.h"

std::int32_t GSceneBase::fadeCount = 0;

bool GSceneBase::setButton(GButton* button, GSprite* sheet, int layoutIndex, bool enabled)
{
    if (!button) return false;
    button->init();
    if (sheet) button->sheet = sheet;
    if (layoutIndex >= 0 && layoutIndex < kButtonLayoutCount) button->setLayout(&buttonLayoutTable[layoutIndex]);
    button->scale = 100;
    button->enabled = enabled ? 1 : 0;
    button->visible = 1;
    button->maskTest = 1;
    return true;
}

int GSceneBase::answerBoxWithoutButtons(bool click)
{
    const int answer = GMessageBox::calc(click);
    if (answer == 0) GMessageBox::close();
    return answer;
}

void GSceneBase::drawCommandHelp(int group, int subCommand, int kind)
{
    // The board in two parts, placed by the main scene's layout rows 25 and 26.
    if (GSprite* board = uiHelpBoard()) {
        for (const ButtonLayoutData& r : {strategyLayout[25], strategyLayout[26]})
            board->draw(float(r.x), float(r.y), r.srcX, r.srcY, r.w, r.h);
    }
    char lines[3][256] = {};
    const char* texts[3];
    if (commandHelpLines(group, subCommand, kind, texts))
        for (int i = 0; i < 3; ++i)
            if (texts[i]) plat::sjisCopy(lines[i], sizeof lines[i], texts[i], sizeof lines[i]);
    if (!pGraphics) return;
    pGraphics->endSprite();
    for (int i = 0; i < 3; ++i)
        if (lines[i][0]) pGraphics->drawText(188, 68 + 19 * i, lines[i], GTEXT_LEFT, 16, 250, 200, 160);
    pGraphics->beginSprite();
}

void GSceneBase::drawFadeOverlay()
{
    GTexture* tile = uiFadeTexture();
    if (!pGraphics || !tile) return;
    // The black tile repeated over the client area at one opacity is one
    // blended rectangle over the tiles' extent: the same pixels, one pass.
    const int percent = fadeCount * 100 / 60;
    const std::uint32_t alpha = std::uint32_t(percent * 255 / 100) & 0xFFu;
    const int w = (uiClientW() + 3) / 4 * 4, h = (uiClientH() + 3) / 4 * 4;
    pGraphics->fillRect(0, 0, w, h, alpha << 24);
}
