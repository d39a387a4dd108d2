/*
 * Turns window events into state that the rest of the game reads later. wndProc picks the handler:
 * key presses go through keyDown into the root's key bytes, new sizes through sizeChange into the
 * graphics, and a close or terminate request only sets flags. Events can come while no root
 * exists, so each use of root is guarded. storedClientW and storedClientH are shared by
 * sizeChange, which detects real changes with them, and trackingLimits, which pins the window to
 * them.
 */
#include "app/WndProc.h"

#include <cstring>

#include "app/GGame.h"
#include "app/WinMain.h"
#include "data/SysInfoData.h"
#include "gfx/GGraphics.h"
#include "input/GMouse.h"

namespace {

// Key byte positions of GGame::keyFlag.
enum KeyByte { KEY_LEFT = 0, KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_ENTER, KEY_ESC, KEY_F1 };

void keyDown(GGame* root, int vkey)
{
    // Only the last key before a snapshot is seen.
    std::memset(root->keyFlag, 0, sizeof root->keyFlag);
    // Key 1 and the function key hook work only in this scene.
    bool inMain = root->sceneNo == SCENE_STRATEGY;
    switch (vkey) {
    case plat::VK_RETURN:
    case plat::VK_SEPARATOR:
        root->keyFlag[KEY_ENTER] = 1;
        break;
    case plat::VK_ESCAPE:
        root->keyFlag[KEY_ESC] = 1;
        break;
    case plat::VK_LEFT:
        root->keyFlag[KEY_LEFT] = 1;
        break;
    case plat::VK_UP:
        root->keyFlag[KEY_UP] = 1;
        break;
    case plat::VK_RIGHT:
        root->keyFlag[KEY_RIGHT] = 1;
        break;
    case plat::VK_DOWN:
        root->keyFlag[KEY_DOWN] = 1;
        break;
    case plat::VK_1:
        // Without the revolt flag the press has no effect beyond clearing the key bytes above.
        if (root->outbreakRevoltOfTakamaru && inMain) root->revoltKeyHit = 1;
        break;
    default:
        // n is 1 to 9. In the ending check the key goes to fkeyNo and sets no key byte. Otherwise
        // F3, for example, sets byte 6 + 3 - 1 = 8, and F7 to F9 are dropped.
        if (vkey >= plat::VK_F1 && vkey <= plat::VK_F9) {
            int n = vkey - plat::VK_F1 + 1;
            if (root->EndingCheckMode && inMain) {
                root->fkeyHook = 1;
                root->fkeyNo = n;
            } else if (n <= 6) {
                root->keyFlag[KEY_F1 + n - 1] = 1;
            }
        }
        break;
    }
}

void sizeChange(GGame* root, int width, int height)
{
    // The stored size stays unchanged here, so a later event with the same size still counts as a
    // change.
    if (!root->graphics) return;
    // A window manager may ignore the limits (maximise, tiling): the game's
    // client size stays within them and the rest is letterboxed.
    clampClientSize(width, height);
    // Compared after the clamp, so an event below the minimum does not reset the device again when
    // the minimum is already stored.
    if (width == storedClientW && height == storedClientH) return; // a move
    root->graphics->onLostDevice();
    root->graphics->resetDevice();
    root->graphics->resize(width, height);
    storedClientW = width;
    storedClientH = height;
    root->clientW = width;
    root->clientH = height;
    root->sizeChanged = 1;
    // The settings keep 16-bit sizes; the largest client size, 1888 x 1024, fits.
    root->sysInfo.clientWidth = static_cast<std::int16_t>(width);
    root->sysInfo.clientHeight = static_cast<std::int16_t>(height);
}

} // namespace

void wndProc(GGame* root, const plat::WindowEvent& ev)
{
    using T = plat::WindowEvent::Type;
    switch (ev.type) {
    case T::Close:
        // The window never closes here: the running scene asks and requests scene 7.
        if (root && root->sceneNo >= SCENE_LOAD && root->sceneNo <= SCENE_STRATEGY) {
            // In scenes outside this range the close request is dropped.
            root->closeReq = 1;
            root->closeReqState = 1;
        }
        break;
    case T::Terminate:
        // A global and not a field of the root, so the request is kept even when there is no root.
        terminateReq = true;
        break;
    case T::Activate:
        if (root && root->mouse) root->mouse->acquire();
        break;
    case T::SizeChanged:
        if (root) sizeChange(root, ev.width, ev.height);
        break;
    case T::KeyDown:
        if (root) keyDown(root, ev.vkey);
        break;
    case T::Exposed:
        // Nothing is drawn here: the next frame is shown whole.
        if (root && root->graphics) root->graphics->invalidate();
        break;
    case T::Deactivate:
    case T::Moved:
    case T::MouseWheel:
        break;
    }
}

SizeLimits trackingLimits(const GGame* root)
{
    // Equal minimum and maximum leave the user no room to resize.
    if (root && root->sizePinned) return {storedClientW, storedClientH, storedClientW, storedClientH};
    return {kClientMinW, kClientMinH, kClientMaxW, kClientMaxH};
}
