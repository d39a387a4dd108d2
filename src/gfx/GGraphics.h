#pragma once
// The graphics wrapper: the back buffer every scene draws into, five fonts and
// four line drawers. Draws land in the back buffer at once, in the order they
// are made; the scene and sprite-batch calls of the frame pattern mark the
// frame, and present() shows the finished frame in the window.
//
// Textures are plat::Texture (CPU ARGB words, power-of-two sides, a loaded
// picture less the edges that draw nothing): they are owned by whoever loaded
// or created them and freed with releaseTexture (or delete). Source
// rectangles are (left, top, right, bottom) in texels, clipped to the
// texture; a null rectangle is the whole texture.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/BackBuffer.h"
#include "platform/Texture.h"

namespace plat {
class Window;
class Font;
class Presenter;
} // namespace plat

using GTexture = plat::Texture;
using GRect = plat::Rect;

// Usage and pool arguments are kept for the callers; every texture lives in
// memory and survives a size change.
inline constexpr std::uint32_t GUSAGE_NONE = 0;
inline constexpr std::uint32_t GPOOL_DEFAULT = 0;
inline constexpr std::uint32_t GPOOL_MANAGED = 1;
inline constexpr plat::PixelFormat GFMT_A8R8G8B8 = plat::PixelFormat::A8R8G8B8;
inline constexpr plat::PixelFormat GFMT_X8R8G8B8 = plat::PixelFormat::X8R8G8B8;

// Text alignment of drawText.
inline constexpr int GTEXT_LEFT = 0;
inline constexpr int GTEXT_CENTER = 1;
inline constexpr int GTEXT_RIGHT = 2;

class GGraphics {
public:
    // The back buffer never grows beyond this (a window manager may ignore the
    // window's size limits; the rest of the window stays black).
    static constexpr int maxBackWidth = 1888;
    static constexpr int maxBackHeight = 1024;
    // The fonts in creation order.
    enum FontIndex { FONT_16 = 0, FONT_25 = 1, FONT_32 = 2, FONT_14_BOLD = 3, FONT_16_BOLD = 4, FONT_COUNT = 5 };
    static constexpr int LINE_COUNT = 4;

    GGraphics(plat::Window* window, int width, int height, bool windowed);
    virtual ~GGraphics();

    // Result code: 0 on success. On failure errorText() tells why and nothing
    // can be drawn; the caller should end the program with that message.
    int create();
    const std::string& errorText() const { return error_; }
    bool created() const { return created_; }

    void setViewport(int x, int y, int width, int height, float minZ, float maxZ);
    void onLostDevice();
    void resetDevice();
    // The back buffer takes the new client size (its pixels stay where they fit).
    int resize(int width, int height);

    // ---- the frame pattern
    void beginScene();
    // Lighting off, depth test off, blending source alpha over inverse source
    // alpha: the compositor's only mode, so this only marks the frame.
    void setRenderStates();
    void beginSprite();
    void endSprite();
    void endScene();
    // Shows the back buffer in the window (nothing without one). A frame
    // equal to the last one shown is not shown again.
    void present();
    // The window's contents were lost (uncovered, restored): the next present
    // shows its frame even when it equals the last one shown.
    void invalidate();

    // ---- drawing (false only when there is nothing to draw from)
    bool drawTexture(GTexture* tex, float x, float y, const GRect* src);
    bool drawTextureColor(GTexture* tex, float x, float y, const GRect* src, std::uint32_t colour);
    // Opacity percent: alpha = percent * 255 / 100.
    bool drawTextureAlpha(GTexture* tex, float x, float y, const GRect* src, int percent);
    // Turned by the angle (degrees, clockwise on the screen) about the
    // picture's own top-left corner, which lands at (x, y).
    bool drawTextureRotate(GTexture* tex, float x, float y, const GRect* src, float angle);
    // CP932 text in the box of byte length x (size / 2) by size at (x, y):
    // align 1 centred, 2 right-aligned, else left; not clipped. Size 16 is the
    // bold 16, 14 the bold 14, 25 the regular 25, anything else the regular 32.
    // Virtual so that tests can record what is written where.
    virtual void drawText(int x, int y, const char* text, int align, int size, int red, int green, int blue);
    // One antialiased line; index 0..3 is 1, 2, 3 or 5 pixels wide.
    void drawLine(float x1, float y1, float x2, float y2, int lineIndex, std::uint32_t colour);
    // One blended rectangle (columns left..right-1, rows top..bottom-1): the
    // full-screen fade costs this, not one sprite per tile.
    void fillRect(int left, int top, int right, int bottom, std::uint32_t colour);

    // ---- textures
    // A picture file (CP932 game path), recognised by its content; the colour
    // key 0x00FF00FF becomes transparent, sides are scaled up to powers of
    // two, and only the part holding visible texels is kept (the texels cut
    // off would draw nothing). On failure *out stays as it was.
    bool loadTexture(const char* file, GTexture** out, std::uint32_t usage = GUSAGE_NONE,
                     std::uint32_t pool = GPOOL_MANAGED);
    // An empty texture, all pixels 0; sides rounded up to powers of two.
    bool createTexture(int width, int height, GTexture** out, plat::PixelFormat format = GFMT_A8R8G8B8,
                       std::uint32_t usage = GUSAGE_NONE, std::uint32_t pool = GPOOL_MANAGED);
    static void releaseTexture(GTexture*& tex);

    // ---- the rules of drawText, for callers that lay text out
    static GRect textBox(int x, int y, const char* text, int size);
    static FontIndex fontIndexForSize(int size);

    plat::BackBuffer& backBuffer() { return back_; }
    int backWidth() const { return back_.width(); }
    int backHeight() const { return back_.height(); }
    plat::Font* font(int index) const { return index >= 0 && index < FONT_COUNT ? fonts_[index].get() : nullptr; }
    bool getWindowed() const { return windowed_; }
    // Window pixels per back-buffer pixel at the last present (high-DPI
    // windows; 1 otherwise). The buffer lies at the window's top-left corner,
    // so a window position divided by this is a back-buffer position.
    float presentScale() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    plat::Window* window_;
    int width_, height_;
    bool windowed_;
    bool created_ = false;
    bool lost_ = false;
    std::string error_;
    plat::BackBuffer back_;
    std::unique_ptr<plat::Presenter> presenter_;
    std::unique_ptr<plat::Font> fonts_[FONT_COUNT];
    int viewport_[4] = {0, 0, 0, 0};
    int sceneDepth_ = 0, spriteDepth_ = 0;
};
