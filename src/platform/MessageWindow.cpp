/*
 * Shows a modal OK box in its own window: the text is wrapped into CP932 lines, the layout is
 * sized from them, and a loop draws into a BackBuffer, presents it and handles events until the
 * box is dismissed or termination is pending. The font, window and presenter are made before the
 * wait begins, and a failure of one returns false, so the caller can still show the message
 * another way. The waiting flag is set around the loop for other code to query.
 */
#include "platform/MessageWindow.h"

#include "platform/BackBuffer.h"
#include "platform/Cp932.h"
#include "platform/Font.h"
#include "platform/Presenter.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"

#include <SDL.h>
#include <algorithm>
#include <string>
#include <vector>

namespace plat {
namespace {

constexpr int kFontHeight = 16;
constexpr int kMargin = 20;
constexpr int kLineGap = 4;
constexpr int kMaxTextWidth = 560;
constexpr int kButtonW = 88, kButtonH = 26;
constexpr std::uint32_t kFace = 0xFFF0F0F0u, kInk = 0xFF000000u, kShadow = 0xFFA0A0A0u, kLight = 0xFFFFFFFFu;

// The text in lines: at each line break, and wrapped on a character boundary
// where a line is wider than the box allows.
std::vector<std::string> layoutLines(Font& font, const std::string& sjis)
{
    std::vector<std::string> lines;
    std::string line;
    int width = 0;
    forEachSjisChar(sjis.c_str(), sjis.size(), [&](unsigned c) {
        if (c == '\r') return;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
            width = 0;
            return;
        }
        // The advance is in 64ths of a pixel, and adding 32 first rounds to the nearest pixel: 520
        // gives 8, 550 gives 9.
        int adv = (font.advance64(c) + 32) >> 6;
        // With 16-pixel characters, 35 fill the 560 exactly and the 36th starts a new line. The
        // check for an empty line keeps a character wider than the limit from leaving a blank line
        // before it.
        if (width + adv > kMaxTextWidth && !line.empty()) {
            lines.push_back(line);
            line.clear();
            width = 0;
        }
        // A code above 0xFF is two bytes, lead byte first: 0x82A0 is appended as 0x82, then 0xA0.
        if (c > 0xFF) line += static_cast<char>(c >> 8);
        line += static_cast<char>(c & 0xFF);
        width += adv;
    });
    // Added even when empty, so there is at least one line and the text height below cannot become
    // negative.
    lines.push_back(line);
    return lines;
}

// The box's size and the button's rectangle within it, in pixels. Drawing and hit testing both
// read the rectangle, so they agree.
struct Layout {
    int w = 0, h = 0;
    SDL_Rect button{};
};

void drawBox(BackBuffer& bb, Font& font, const std::vector<std::string>& lines, const Layout& l, bool pressed)
{
    bb.fillRect(0, 0, bb.width(), bb.height(), kFace);
    int y = kMargin;
    for (const auto& line : lines) {
        font.drawText(bb, line.c_str(), line.size(), kMargin, y, kInk);
        y += kFontHeight + kLineGap;
    }
    const SDL_Rect& b = l.button;
    // A raised button with its default frame; sunk while pressed.
    bb.fillRect(b.x - 1, b.y - 1, b.x + b.w + 1, b.y + b.h + 1, kInk);
    // Each of these three fills leaves a one-pixel strip of the one before: first along the top
    // and left, then along the bottom and right. Swapping light and dark makes the button look
    // sunk.
    bb.fillRect(b.x, b.y, b.x + b.w, b.y + b.h, pressed ? kShadow : kLight);
    bb.fillRect(b.x + 1, b.y + 1, b.x + b.w, b.y + b.h, pressed ? kFace : kShadow);
    bb.fillRect(b.x + 1, b.y + 1, b.x + b.w - 1, b.y + b.h - 1, kFace);
    const char* ok = "OK";
    int tx = b.x + (b.w - font.textWidth(ok, 2)) / 2 + (pressed ? 1 : 0);
    int ty = b.y + (b.h - kFontHeight) / 2 + (pressed ? 1 : 0);
    font.drawText(bb, ok, 2, tx, ty, kInk);
}

bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

bool waiting = false;

} // namespace

bool messageWindowWaiting() { return waiting; }

bool showMessageWindow(Window* owner, const std::string& textUtf8, const std::string& captionUtf8)
{
    std::unique_ptr<Font> font = Font::create("ＭＳ ゴシック"_sj, kFontHeight, 400);
    if (!font) return false;
    std::vector<std::string> lines = layoutLines(*font, utf8ToSjis(textUtf8));

    Layout l;
    int textW = 0;
    for (const auto& line : lines) textW = std::max(textW, font->textWidth(line.c_str(), line.size()));
    // The gap lies between lines, so the last one is taken off: three lines give 3 * 20 - 4 = 56.
    int textH = int(lines.size()) * (kFontHeight + kLineGap) - kLineGap;
    l.w = std::max(textW + 2 * kMargin, kButtonW + 2 * kMargin + 80);
    l.h = kMargin + textH + kMargin + kButtonH + kMargin * 3 / 4;
    l.button = SDL_Rect{(l.w - kButtonW) / 2, l.h - kMargin * 3 / 4 - kButtonH, kButtonW, kButtonH};

    // Centred on the owner's window, or on the screen.
    int x = int(SDL_WINDOWPOS_CENTERED), y = int(SDL_WINDOWPOS_CENTERED);
    if (owner && owner->sdlWindow()) {
        int ox, oy, ow, oh;
        owner->position(ox, oy);
        owner->clientSize(ow, oh);
        x = ox + (ow - l.w) / 2;
        y = oy + (oh - l.h) / 2;
    }
    std::string caption = utf8ToSjis(captionUtf8);
    std::unique_ptr<Window> box = Window::create(caption.c_str(), x, y, l.w, l.h);
    if (!box) return false;
    // Equal limits keep the size fixed, since the layout and the back buffer are not made again.
    box->setSizeLimits(l.w, l.h, l.w, l.h);
    std::unique_ptr<Presenter> presenter = Presenter::create(box.get());
    if (!presenter) return false;
    box->show();
    // Above the game's window, which cannot be used while the box waits.
    SDL_SetWindowAlwaysOnTop(box->sdlWindow(), SDL_TRUE);
    Uint32 boxId = SDL_GetWindowID(box->sdlWindow());

    BackBuffer bb(l.w, l.h);
    // The box is modal: keys and clicks meant for the game's window are
    // dropped, but its window events (close box, size, focus, expose) and a
    // quit request are given back once the box is gone.
    std::vector<SDL_Event> others;
    // armed means the held press began on the button; pressed means the pointer is over it too.
    // Dragging off raises the button, and dragging back sinks it again.
    bool pressed = false, armed = false, done = false;
    // A termination signal ends the wait; it stays pending, so the game then
    // ends in order.
    waiting = true;
    while (!done && !terminatePending()) {
        drawBox(bb, *font, lines, l, pressed);
        presenter->present(bb);
        SDL_Event e;
        // The timeout lets the loop look at terminatePending even when no event arrives.
        if (!SDL_WaitEventTimeout(&e, 100)) continue;
        // Handles what is already queued before drawing again, so a burst of mouse moves costs one
        // redraw.
        do {
            switch (e.type) {
            case SDL_QUIT:
                others.push_back(e);
                done = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != boxId)
                    others.push_back(e);
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    done = true;
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    presenter->invalidate();
                break;
            case SDL_KEYDOWN:
                // Window 0 means that no window had the keyboard focus; such a key is accepted
                // too, so the box can still be dismissed.
                if (e.key.windowID != boxId && e.key.windowID != 0) break;
                switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                case SDL_SCANCODE_SPACE:
                case SDL_SCANCODE_ESCAPE:
                    done = true;
                    break;
                default:
                    break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.windowID == boxId && e.button.button == SDL_BUTTON_LEFT)
                    armed = pressed = inside(l.button, e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (armed && e.motion.windowID == boxId) pressed = inside(l.button, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                // The window is not part of this test, because a release over another window must
                // still disarm the button; it then does not count as a click.
                if (armed && e.button.button == SDL_BUTTON_LEFT) {
                    done = e.button.windowID == boxId && inside(l.button, e.button.x, e.button.y);
                    armed = pressed = false;
                }
                break;
            default:
                break;
            }
        } while (!done && SDL_PollEvent(&e));
    }
    waiting = false;
    // The presenter was made on the box's window, so it goes first.
    presenter.reset();
    box.reset();
    // In order of arrival, and after the loop, which would otherwise take them out again.
    for (SDL_Event& e : others) SDL_PushEvent(&e);
    return true;
}

} // namespace plat
