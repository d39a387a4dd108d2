/*
 * Runs a modal message box in a temporary SDL window: the box is drawn into a BackBuffer and
 * copied to the window through a streaming texture until OK, a key or the close box ends it. The
 * text is turned into CP932 lines, whose measured widths set the window size and the button
 * rectangle that drawing and hit testing share. Quit requests and other windows' window events are
 * held back meanwhile and returned to the queue at the end.
 */
#include "platform/MessageBoxDrawer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/BackBuffer.h"
#include "platform/Cp932.h"
#include "platform/Font.h"
#include "platform/MessageBox.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"

namespace plat {

namespace {

constexpr int fontHeight = 16, lineStep = 22, margin = 24, buttonW = 88, buttonH = 28;

std::vector<std::string> splitLines(const std::string& sjis)
{
    // Starting with one line means an empty text still gives a line to lay out. "a\r\nb" gives "a"
    // and "b", and a final line break gives an empty last line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        auto c = static_cast<unsigned char>(sjis[i]);
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back() += sjis[i];
            // A trail byte is never a line break.
            if (isSjisLead(c) && i + 1 < sjis.size()) lines.back() += sjis[++i];
        }
    }
    return lines;
}

void drawBox(BackBuffer& bb, Font& font, const std::vector<std::string>& lines, const Rect& button, bool pressed)
{
    bb.fillRect(0, 0, bb.width(), bb.height(), 0xFFF2F0EC);
    for (std::size_t i = 0; i < lines.size(); ++i)
        font.drawText(bb, lines[i].c_str(), lines[i].size(), margin, margin + static_cast<int>(i) * lineStep,
                      0xFF000000u);
    // The dark rectangle stays visible as a one-pixel border around the lighter face filled next.
    bb.fillRect(button.left, button.top, button.right, button.bottom, 0xFF707070);
    bb.fillRect(button.left + 1, button.top + 1, button.right - 1, button.bottom - 1,
                pressed ? 0xFFCCCCCC : 0xFFE4E4E4);
    const char* ok = "OK";
    int tw = font.textWidth(ok, 2);
    font.drawText(bb, ok, 2, (button.left + button.right - tw) / 2, button.top + (buttonH - fontHeight) / 2 - 1,
                  0xFF000000u);
}

bool drawMessageBox(Window* owner, const std::string& textUtf8, const std::string& captionUtf8)
{
    // Kept for later boxes. A failed creation leaves it null, so the next call tries again.
    static std::unique_ptr<Font> font;
    if (!font) font = Font::create("ＭＳ ゴシック"_sj, fontHeight, 400);
    if (!font || !initVideo()) return false;
    std::vector<std::string> lines = splitLines(utf8ToSjis(textUtf8));
    int textW = 0;
    for (const std::string& l : lines) textW = std::max(textW, font->textWidth(l.c_str(), l.size()));
    const int w = std::max(textW + 2 * margin, 260);
    const int h = margin + static_cast<int>(lines.size()) * lineStep + 16 + buttonH + margin / 2;
    const Rect button{(w - buttonW) / 2, h - margin / 2 - buttonH, (w + buttonW) / 2, h - margin / 2};

    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (owner && owner->sdlWindow()) {
        int ox, oy, ow, oh;
        SDL_GetWindowPosition(owner->sdlWindow(), &ox, &oy);
        SDL_GetWindowSize(owner->sdlWindow(), &ow, &oh);
        x = ox + (ow - w) / 2;
        y = oy + (oh - h) / 2;
    }
    SDL_Window* win = SDL_CreateWindow(captionUtf8.c_str(), x, y, w, h, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (!win) return false;
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, 0);
    // The software renderer is the second try, for systems where the default choice cannot be
    // made.
    if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* tex = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h) : nullptr;
    if (!tex) {
        if (r) SDL_DestroyRenderer(r);
        SDL_DestroyWindow(win);
        return false;
    }
    SDL_RaiseWindow(win);
    const Uint32 id = SDL_GetWindowID(win);
    BackBuffer bb(w, h);
    std::vector<SDL_Event> others; // the game's own events, given back afterwards
    bool done = false, pressed = false;
    while (!done) {
        drawBox(bb, *font, lines, button, pressed);
        // The last argument is the row length in bytes: w pixels of 32 bits, so the back buffer's
        // rows must follow each other without padding.
        SDL_UpdateTexture(tex, nullptr, bb.pixels(), w * 4);
        SDL_RenderCopy(r, tex, nullptr, nullptr);
        SDL_RenderPresent(r);
        SDL_Event ev;
        // After 100 ms without an event the loop goes round and paints the box again, which also
        // restores a picture lost while the window was covered.
        if (!SDL_WaitEventTimeout(&ev, 100)) continue;
        auto inside = [&](int px, int py) {
            return px >= button.left && px < button.right && py >= button.top && py < button.bottom;
        };
        switch (ev.type) {
        case SDL_WINDOWEVENT:
            if (ev.window.windowID != id)
                others.push_back(ev);
            else if (ev.window.event == SDL_WINDOWEVENT_CLOSE)
                done = true;
            break;
        case SDL_KEYDOWN:
            if (ev.key.windowID == id && (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_ESCAPE ||
                                          ev.key.keysym.sym == SDLK_SPACE || ev.key.keysym.sym == SDLK_KP_ENTER))
                done = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.windowID == id && ev.button.button == SDL_BUTTON_LEFT)
                pressed = inside(ev.button.x, ev.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.windowID == id && ev.button.button == SDL_BUTTON_LEFT) {
                // A click needs both the press and the release on the button; letting go elsewhere
                // cancels it and the box stays.
                done = pressed && inside(ev.button.x, ev.button.y);
                pressed = false;
            }
            break;
        case SDL_QUIT:
            others.push_back(ev);
            break;
        default:
            break;
        }
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    // Given back after the loop has ended: pushed earlier, they would be fetched again by the wait
    // above and keep it spinning.
    for (SDL_Event& ev : others) SDL_PushEvent(&ev);
    return true;
}

} // namespace

void installMessageBoxDrawer() { setMessageBoxDrawer(drawMessageBox); }

} // namespace plat
