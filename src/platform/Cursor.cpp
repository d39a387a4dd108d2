#include "platform/ByteReader.h"
#include "platform/Files.h"
#include "platform/Window.h"

#include <SDL.h>
#include <vector>

namespace plat {
namespace {

// Largest side of a cursor picture the reader accepts.
constexpr int kMaxSide = 256;

struct Rgb {
    std::uint8_t r, g, b;
};

bool bit(const std::uint8_t* row, int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }

SDL_Cursor* makeSdlCursor(const std::vector<std::uint8_t>& data, const std::vector<std::uint8_t>& mask, int w, int h,
                          int hx, int hy)
{
    // Without a video system (tests, fuzzing) the file is still read and checked.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    return SDL_CreateCursor(data.data(), mask.data(), w, h, hx, hy);
}

} // namespace

Cursor::~Cursor()
{
    if (handle_) SDL_FreeCursor(static_cast<SDL_Cursor*>(handle_));
}

std::unique_ptr<Cursor> Cursor::systemArrow()
{
    std::unique_ptr<Cursor> c(new Cursor);
    if (SDL_WasInit(SDL_INIT_VIDEO)) c->handle_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return c;
}

std::unique_ptr<Cursor> Cursor::systemWait()
{
    std::unique_ptr<Cursor> c(new Cursor);
    if (SDL_WasInit(SDL_INIT_VIDEO)) c->handle_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    return c;
}

std::unique_ptr<Cursor> Cursor::fromCurFile(std::string_view gamePath)
{
    auto bytes = readFile(gamePath, 1u << 20);
    if (!bytes) return nullptr;
    return fromCurBytes(bytes->data(), bytes->size());
}

// The file: a 6-byte directory header (0, type 2, count), 16-byte entries
// (width, height, colours, reserved, hotspot x and y, size, offset), and per
// entry a bitmap header, its palette, the XOR picture and the AND mask, both
// one bit per pixel, bottom row first, rows padded to 4 bytes. The first entry
// that is a monochrome picture is taken.
std::unique_ptr<Cursor> Cursor::fromCurBytes(const std::uint8_t* data, std::size_t size)
{
    if (!data) return nullptr;
    ByteReader dir(data, size);
    if (dir.u16() != 0 || dir.u16() != 2) return nullptr;
    int count = dir.u16();
    if (dir.failed() || count == 0) return nullptr;
    for (int entry = 0; entry < count; ++entry) {
        if (!dir.seek(6 + std::size_t(entry) * 16)) return nullptr;
        dir.skip(4);
        int hotX = dir.u16(), hotY = dir.u16();
        std::uint32_t resSize = dir.u32(), offset = dir.u32();
        if (dir.failed()) return nullptr;
        if (offset >= size || resSize > size - offset) continue;

        ByteReader img(data + offset, resSize);
        std::uint32_t headerSize = img.u32();
        std::int32_t w = img.s32(), doubleH = img.s32();
        std::uint16_t planes = img.u16(), bitCount = img.u16();
        std::uint32_t compression = img.u32();
        img.skip(12);
        std::uint32_t colours = img.u32();
        if (img.failed() || headerSize < 40 || bitCount != 1 || compression != 0 || planes > 1) continue;
        int h = doubleH / 2;
        if (w <= 0 || w > kMaxSide || h <= 0 || h > kMaxSide) continue;
        if (colours == 0) colours = 2;
        if (colours > 2) continue;
        if (!img.seek(headerSize)) continue;
        Rgb palette[2] = {{0, 0, 0}, {255, 255, 255}};
        for (std::uint32_t i = 0; i < colours; ++i) {
            palette[i].b = img.u8();
            palette[i].g = img.u8();
            palette[i].r = img.u8();
            img.skip(1);
        }
        std::size_t stride = std::size_t((w + 31) / 32) * 4;
        std::size_t plane = stride * std::size_t(h);
        if (img.failed() || img.remaining() < plane * 2) continue;
        const std::uint8_t* xorBits = data + offset + img.pos();
        const std::uint8_t* andBits = xorBits + plane;

        // SDL's monochrome cursor: data 1 + mask 1 black, data 0 + mask 1
        // white, data 0 + mask 0 transparent, data 1 + mask 0 inverted. Its
        // width is padded to whole bytes with transparent pixels.
        int sdlW = (w + 7) / 8 * 8;
        std::size_t sdlStride = std::size_t(sdlW / 8);
        std::vector<std::uint8_t> sdlData(sdlStride * std::size_t(h)), sdlMask(sdlStride * std::size_t(h));
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* xr = xorBits + std::size_t(h - 1 - y) * stride;
            const std::uint8_t* ar = andBits + std::size_t(h - 1 - y) * stride;
            for (int x = 0; x < w; ++x) {
                const Rgb& c = palette[bit(xr, x)];
                bool lit = (c.r * 299 + c.g * 587 + c.b * 114) >= 128000;
                bool opaque = !bit(ar, x);
                bool d = opaque ? !lit : lit;
                std::uint8_t m = static_cast<std::uint8_t>(0x80 >> (x & 7));
                if (d) sdlData[std::size_t(y) * sdlStride + std::size_t(x >> 3)] |= m;
                if (opaque) sdlMask[std::size_t(y) * sdlStride + std::size_t(x >> 3)] |= m;
            }
        }
        std::unique_ptr<Cursor> c(new Cursor);
        c->w_ = w;
        c->h_ = h;
        // A hotspot outside the picture is moved onto its edge.
        c->hotX_ = hotX < w ? hotX : w - 1;
        c->hotY_ = hotY < h ? hotY : h - 1;
        c->handle_ = makeSdlCursor(sdlData, sdlMask, sdlW, h, c->hotX_, c->hotY_);
        return c;
    }
    return nullptr;
}

void setCursor(const Cursor* cursor)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (!cursor) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        return;
    }
    if (cursor->handle()) SDL_SetCursor(static_cast<SDL_Cursor*>(cursor->handle()));
}

} // namespace plat
