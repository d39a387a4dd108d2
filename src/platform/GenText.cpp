/*
 * Rasterises one line of UTF-8 text into a coverage bitmap with fixed character cells. open() has
 * to succeed first, since it finds the font file and loads the face; without a face render()
 * returns an empty bitmap. render() and measure() decode the text with the same function and
 * advance by the same half-width rule, so the pen ends exactly at the bitmap's width.
 */
#include "platform/GenText.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

namespace plat {

namespace {

// Decodes UTF-8 into code points; a broken sequence becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view s)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // A byte that cannot start a sequence, or a sequence cut off by the end, costs one byte
        // and decoding resumes at the next. E3 81 at the end thus gives two U+FFFD.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, and each further byte adds six: E3 81 82
        // goes 0x3, 0xC1, 0x3042.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// ASCII and the half-width katakana block take half a cell.
bool isHalfWidth(char32_t cp) { return cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F); }

} // namespace

struct GenFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

GenFont::GenFont() : impl_(std::make_unique<Impl>()) {}

GenFont::~GenFont()
{
    // The face goes first, because it belongs to the library.
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool GenFont::open(const std::string& family, std::string& error)
{
    if (!FcInit()) {
        error = "fontconfig cannot start";
        return false;
    }
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString,
                                        reinterpret_cast<const FcChar8*>(family.c_str()), static_cast<char*>(nullptr));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string path;
    bool familyOk = false;
    if (match) {
        FcChar8* value = nullptr;
        // fontconfig offers the nearest font when the family is missing, so one of the returned
        // names must equal the request.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
            if (family == reinterpret_cast<const char*>(value)) familyOk = true;
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) path = reinterpret_cast<const char*>(value);
        FcPatternDestroy(match);
    }
    if (!familyOk || path.empty()) {
        error = "font family " + family + " is not installed (run scripts/setup)";
        return false;
    }
    // The face is only tried once the library has started. If either step fails, impl_->face stays
    // null and render() draws nothing.
    if (FT_Init_FreeType(&impl_->library) != 0 || FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
        error = "cannot open font " + path;
        return false;
    }
    return true;
}

int GenFont::measure(std::string_view utf8, int pixelSize)
{
    int w = 0;
    // The halving drops a fraction: at size 25 a half-width character takes 12 pixels.
    for (char32_t cp : decodeUtf8(utf8)) w += isHalfWidth(cp) ? pixelSize / 2 : pixelSize;
    return w;
}

GenTextBitmap GenFont::render(std::string_view utf8, int pixelSize, bool bold) const
{
    GenTextBitmap out;
    FT_Face face = impl_->face;
    if (!face || pixelSize <= 0) return out;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // Rounded up to whole pixels, so that a partly used row still fits: 1104 units, or 17.25
    // pixels, become 18. The descender is negative and is negated first.
    const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    out.width = measure(utf8, pixelSize);
    out.height = ascent + descent;
    out.baseline = ascent;
    if (out.width <= 0 || out.height <= 0) return out;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    int penX = 0;
    for (char32_t cp : decodeUtf8(utf8)) {
        const int advance = isHalfWidth(cp) ? pixelSize / 2 : pixelSize;
        if (FT_Load_Char(face, cp, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The strength is in 1/64 pixel: size 32 gives 96, or one and a half pixels.
            if (bold) FT_Outline_Embolden(&face->glyph->outline, pixelSize * 3);
            if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_Bitmap& bm = face->glyph->bitmap;
                // Centre each glyph in its fixed cell.
                const int cellOffset = (advance - static_cast<int>(face->glyph->advance.x >> 6)) / 2;
                const int left = penX + face->glyph->bitmap_left + cellOffset;
                const int top = ascent - face->glyph->bitmap_top;
                for (unsigned r = 0; r < bm.rows; ++r) {
                    const int y = top + static_cast<int>(r);
                    if (y < 0 || y >= out.height) continue;
                    for (unsigned c = 0; c < bm.width; ++c) {
                        const int x = left + static_cast<int>(c);
                        if (x < 0 || x >= out.width) continue;
                        auto& dst = out.coverage[static_cast<std::size_t>(y) * out.width + x];
                        // Neighbouring glyphs can overlap, above all in bold. Keeping the larger
                        // value stops a glyph's empty margin from erasing the one before it.
                        dst = std::max(dst, bm.buffer[r * static_cast<unsigned>(bm.pitch) + c]);
                    }
                }
            }
        }
        // Moves on even when the glyph could not be drawn, which keeps the later characters in
        // their cells.
        penX += advance;
    }
    return out;
}

} // namespace plat
