/*
 * Draws pictures, text, lines and rectangles into one back buffer, back_, which present hands to
 * the window's presenter. create must succeed first: it sizes the buffer, makes the presenter and
 * loads the fonts that drawText needs. Scene and sprite calls only count their nesting, and the
 * drawing methods do not check it. resize and resetDevice change the buffer's size and leave fonts
 * and textures alone. Textures go to the caller as raw pointers, to be given back through
 * releaseTexture.
 */
#include "gfx/GGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/DebugOutput.h"
#include "platform/Font.h"
#include "platform/ImageDecode.h"
#include "platform/MemoryAccount.h"
#include "platform/Presenter.h"
#include "platform/SjLiteral.h"
#include "platform/Window.h"

namespace {

constexpr float lineWidths[GGraphics::LINE_COUNT] = {1.0f, 2.0f, 3.0f, 5.0f};

struct FontSize {
    int height, weight;
};
// Height and weight for each FontIndex. create builds fonts_[i] from entry i, so the entries must
// keep the order of that enum.
constexpr FontSize fontSizes[GGraphics::FONT_COUNT] = {{16, 400}, {25, 400}, {32, 400}, {14, 700}, {16, 700}};

// The lower bound of 1 keeps the buffer from having an empty side when a window reports a client
// size of 0.
int clampBack(int v, int limit) { return std::clamp(v, 1, limit); }

// Draw positions far beyond any buffer (and NaN) are held to a range where
// the conversion is defined and whatever is drawn there stays off the buffer.
int roundPos(float v)
{
    constexpr float kLimit = 1 << 24;
    // Written as a negated comparison because every comparison with NaN is false; NaN therefore
    // ends up here and never reaches the cast.
    if (!(v > -kLimit)) return -static_cast<int>(kLimit);
    if (v > kLimit) return static_cast<int>(kLimit);
    // Halves round upward: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int>(std::floor(v + 0.5f));
}

// The pictures of a file's folder ("GRP", "MAP/ZOOM", ...) are counted together.
plat::MemoryAccount& folderAccount(const char* file)
{
    std::string folder = "pictures ";
    // end marks the length up to the last separator, so the resize below cuts off the file name.
    // "map\zoom\a.kds" becomes "pictures MAP/ZOOM"; letters are upper-cased and both slashes
    // unified so that spellings of one folder share an account.
    std::size_t end = folder.size();
    for (const char* p = file; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // Lead bytes of Shift-JIS. Their trail byte can be 0x5C, the code of the backslash, so
        // both bytes are copied without being tested.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            // A double-byte character: its trail byte is never a separator.
            folder += *p;
            // A lead byte at the very end has no trail byte; going on would step over the
            // terminator.
            if (!p[1]) break;
            folder += *++p;
            continue;
        }
        if (c == '\\' || c == '/') {
            end = folder.size();
            folder += '/';
        } else {
            folder += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
    }
    folder.resize(end);
    // 9 is the length of "pictures ", so no folder was found and the account is named "pictures
    // .".
    if (end == 9) folder += ".";
    return plat::memoryAccount(folder);
}

// A null src means the whole texture. tex is read without a check, so callers test it first.
GRect wholeOr(const GTexture* tex, const GRect* src)
{
    if (src) return *src;
    return GRect{0, 0, tex->width(), tex->height()};
}

} // namespace

GGraphics::GGraphics(plat::Window* window, int width, int height, bool windowed)
    : window_(window), width_(width), height_(height), windowed_(windowed),
      back_(clampBack(width, maxBackWidth), clampBack(height, maxBackHeight))
{
}

GGraphics::~GGraphics() = default;

// Returns 0 on success, 1 without a presenter and 2 when a font fails, with the reason in error_.
// Without a window the constructor's size is kept and no presenter is made, so drawing still fills
// the buffer but present does nothing.
int GGraphics::create()
{
    // The back buffer takes its size from the window's client area.
    int w = width_, h = height_;
    if (window_) window_->clientSize(w, h);
    back_.resize(clampBack(w, maxBackWidth), clampBack(h, maxBackHeight));
    setViewport(0, 0, back_.width(), back_.height(), 0.0f, 1.0f);

    if (window_) {
        presenter_ = plat::Presenter::create(window_);
        if (!presenter_) {
            error_ = "The window cannot be drawn into (no renderer, not even the software one).";
            plat::debugOutput("IDirect3DDevice9 インターフェイスの取得に失敗しました。"_sj);
            return 1;
        }
    }
    for (int i = 0; i < FONT_COUNT; ++i) {
        fonts_[i] = plat::Font::create("ＭＳ ゴシック"_sj, fontSizes[i].height, fontSizes[i].weight);
        if (!fonts_[i]) {
            error_ = "The game's font cannot be loaded: " + plat::Font::lastError() + ".";
            plat::debugOutput(error_.c_str());
            return 2;
        }
    }
    created_ = true;
    return 0;
}

// The two depth values are ignored. An empty size is reported and the previous viewport stays.
void GGraphics::setViewport(int x, int y, int width, int height, float, float)
{
    if (width <= 0 || height <= 0) {
        plat::debugOutput("ビューポートの設定に失敗しました。"_sj);
        return;
    }
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
}

void GGraphics::onLostDevice() { lost_ = true; }

void GGraphics::resetDevice()
{
    // The back buffer follows the window; textures, fonts and lines survive.
    if (window_) {
        int w = 0, h = 0;
        window_->clientSize(w, h);
        // A client area of 0 keeps the buffer at its last size instead of shrinking it to 1 x 1.
        if (w > 0 && h > 0) back_.resize(clampBack(w, maxBackWidth), clampBack(h, maxBackHeight));
    }
    lost_ = false;
    invalidate();
}

// Returns 1 and changes nothing for an empty size. A size above the maximum is not an error: the
// buffer is clamped, and the viewport follows the clamped size.
int GGraphics::resize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        plat::debugOutput("リセットに失敗しました。"_sj);
        return 1;
    }
    back_.resize(clampBack(width, maxBackWidth), clampBack(height, maxBackHeight));
    setViewport(0, 0, back_.width(), back_.height(), 0.0f, 1.0f);
    lost_ = false;
    invalidate();
    return 0;
}

void GGraphics::beginScene() { ++sceneDepth_; }
void GGraphics::setRenderStates() {}
void GGraphics::beginSprite() { ++spriteDepth_; }
// Held at 0, so an end without its begin cannot drive the count negative and upset later pairs;
// endScene does the same.
void GGraphics::endSprite() { spriteDepth_ = std::max(0, spriteDepth_ - 1); }
void GGraphics::endScene() { sceneDepth_ = std::max(0, sceneDepth_ - 1); }

void GGraphics::present()
{
    if (presenter_) presenter_->present(back_);
}

void GGraphics::invalidate()
{
    if (presenter_) presenter_->invalidate();
}

float GGraphics::presentScale() const { return presenter_ ? presenter_->pixelScale() : 1.0f; }

bool GGraphics::drawTexture(GTexture* tex, float x, float y, const GRect* src)
{
    if (!tex) return false;
    return back_.blit(*tex, wholeOr(tex, src), roundPos(x), roundPos(y), 0xFFFFFFFFu);
}

bool GGraphics::drawTextureColor(GTexture* tex, float x, float y, const GRect* src, std::uint32_t colour)
{
    if (!tex) return false;
    return back_.blit(*tex, wholeOr(tex, src), roundPos(x), roundPos(y), colour);
}

bool GGraphics::drawTextureAlpha(GTexture* tex, float x, float y, const GRect* src, int percent)
{
    if (!tex) return false;
    // percent is expected in 0..100: 50 gives 127, or 0x7F in the top byte. The mask only keeps
    // the value within its byte, so 101 would wrap from 257 to 1.
    std::uint32_t a = static_cast<std::uint32_t>(percent * 255 / 100) & 0xFFu;
    return back_.blit(*tex, wholeOr(tex, src), roundPos(x), roundPos(y), (a << 24) | 0x00FFFFFFu);
}

bool GGraphics::drawTextureRotate(GTexture* tex, float x, float y, const GRect* src, float angle)
{
    if (!tex) return false;
    double rad = angle * 0.017453292;
    // Whole turns take the plain blit at a rounded position; other angles pass the unrounded
    // position and the angle in radians.
    if (std::fmod(angle, 360.0f) == 0.0f) return back_.blit(*tex, wholeOr(tex, src), roundPos(x), roundPos(y));
    return back_.blitRotated(*tex, wholeOr(tex, src), x, y, rad);
}

// 14 and 16 select the bold fonts, and a size not listed falls back to the 32 font.
GGraphics::FontIndex GGraphics::fontIndexForSize(int size)
{
    switch (size) {
    case 16:
        return FONT_16_BOLD;
    case 14:
        return FONT_14_BOLD;
    case 25:
        return FONT_25;
    default:
        return FONT_32;
    }
}

// The nominal box allows half the size per byte, so a double-byte character takes a full square.
// Ten bytes at size 16 give a width of 80; null text gives 0.
GRect GGraphics::textBox(int x, int y, const char* text, int size)
{
    int len = text ? static_cast<int>(std::strlen(text)) : 0;
    return GRect{x, y, x + len * (size / 2), y + size};
}

void GGraphics::drawText(int x, int y, const char* text, int align, int size, int red, int green, int blue)
{
    if (!text) return;
    plat::Font* f = fonts_[fontIndexForSize(size)].get();
    if (!f) return;
    GRect box = textBox(x, y, text, size);
    std::size_t n = std::strlen(text);
    // Alignment moves the text by the gap between its nominal box and its measured width, not
    // about x itself. With a box of 80 and a measured 60, centring shifts it by 10 and right
    // alignment by 20.
    int tw = f->textWidth(text, n);
    int left = box.left;
    if (align == GTEXT_CENTER)
        left = box.left + (box.right - box.left - tw) / 2;
    else if (align == GTEXT_RIGHT)
        left = box.right - tw;
    std::uint32_t colour = 0xFF000000u | (std::uint32_t(red & 0xFF) << 16) | (std::uint32_t(green & 0xFF) << 8) |
                           std::uint32_t(blue & 0xFF);
    f->drawText(back_, text, n, left, box.top, colour);
}

void GGraphics::drawLine(float x1, float y1, float x2, float y2, int lineIndex, std::uint32_t colour)
{
    // Guards the lineWidths table; an index outside it draws nothing.
    if (lineIndex < 0 || lineIndex >= LINE_COUNT) return;
    back_.drawLine(x1, y1, x2, y2, lineWidths[lineIndex], colour);
}

void GGraphics::fillRect(int left, int top, int right, int bottom, std::uint32_t colour)
{
    back_.fillRect(left, top, right, bottom, colour);
}

// On failure *out is left as it was; on success the caller owns the texture. The last two
// parameters are unused.
bool GGraphics::loadTexture(const char* file, GTexture** out, std::uint32_t, std::uint32_t)
{
    if (!file || !out) return false;
    auto tex = plat::loadTextureFile(file);
    if (!tex) return false;
    tex->setAccount(folderAccount(file));
    *out = tex.release();
    return true;
}

bool GGraphics::createTexture(int width, int height, GTexture** out, plat::PixelFormat format, std::uint32_t,
                              std::uint32_t)
{
    if (!out || width <= 0 || height <= 0 || width > GTexture::maxSide || height > GTexture::maxSide) return false;
    // Both sides are rounded up to a power of two, so the texture can be larger than asked: 300 x
    // 200 becomes 512 x 256.
    auto tex = GTexture::create(plat::nextPowerOfTwo(width), plat::nextPowerOfTwo(height), format);
    if (!tex) return false;
    *out = tex.release();
    return true;
}

// Takes the pointer by reference to null it, so releasing the same variable again does nothing.
void GGraphics::releaseTexture(GTexture*& tex)
{
    delete tex;
    tex = nullptr;
}
