/*
 * Turns CP932 text into antialiased glyph bitmaps and draws, measures or copies them out. create()
 * picks one of two font families and sizes the face so that ascent plus descent gives the
 * requested cell height. After that drawText, glyphGray and renderLine go through glyph(), which
 * renders a character on first use and keeps it in the cache. Spacing does not come from the font
 * file but from advance64, in 1/64 pixel. The FreeType library, the iconv descriptor and the error
 * text are statics shared by all fonts.
 */
#include "platform/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>
#include <iconv.h>

#include "platform/BackBuffer.h"
#include "platform/MemoryAccount.h"
#include "platform/SjLiteral.h"

namespace plat {

namespace {

// A success does not clear the text, so it only means something right after create() has returned
// nullptr.
std::string& errorText()
{
    static std::string text;
    return text;
}

// One library handle for the process, made on first use. If FreeType fails to start, the null is
// kept and no later call tries again.
FT_Library ftLibrary()
{
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// One CP932 character to its code point (0xFFFD when it has none).
std::uint32_t sjisToCodePoint(unsigned code)
{
    static iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return code < 0x80 ? code : 0xFFFD;
    char in[2];
    std::size_t inLen;
    if (code > 0xFF) {
        in[0] = static_cast<char>(code >> 8);
        in[1] = static_cast<char>(code & 0xFF);
        inLen = 2;
    } else {
        in[0] = static_cast<char>(code);
        inLen = 1;
    }
    unsigned char out[8] = {};
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    std::size_t outLen = sizeof out;
    // Resets the shared descriptor, so that an earlier failed conversion cannot affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Exactly one UTF-32 unit must come out, leaving 4 of the 8 bytes: 0x82A0 gives 42 30 00 00,
    // put together below as U+3042.
    if (iconv(cd, &ip, &inLen, &op, &outLen) == static_cast<std::size_t>(-1) || outLen != 4) return 0xFFFD;
    return std::uint32_t(out[0]) | (std::uint32_t(out[1]) << 8) | (std::uint32_t(out[2]) << 16) |
           (std::uint32_t(out[3]) << 24);
}

struct FontFile {
    std::string path;
    int index = 0;
};

// The font file of a family, through fontconfig; the family that comes back
// must be the one asked for (fontconfig otherwise offers a substitute).
bool findFamily(const char* family, FontFile& out)
{
    // Released at exit, so that leak checkers see fontconfig's caches freed.
    static bool inited = [] {
        bool ok = FcInit();
        if (ok) std::atexit(FcFini);
        return ok;
    }();
    if (!inited) {
        errorText() = "fontconfig could not be initialised";
        return false;
    }
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* m = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    bool ok = false;
    if (m) {
        FcChar8* fam = nullptr;
        // A font can carry several family names, for instance in different languages, so a match
        // on any of them counts.
        for (int i = 0; FcPatternGetString(m, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
            if (std::strcmp(reinterpret_cast<const char*>(fam), family) == 0) ok = true;
        FcChar8* file = nullptr;
        if (ok && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
            out.path = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(m, FC_INDEX, 0, &out.index) != FcResultMatch) out.index = 0;
        } else {
            ok = false;
        }
        FcPatternDestroy(m);
    }
    if (!ok) {
        errorText() = std::string("the font family ") + family + " is missing (Debian: fonts-ipafont-" +
                      (std::strcmp(family, "IPAMincho") == 0 ? "mincho" : "gothic") + ")";
    }
    return ok;
}

} // namespace

// hb is set only for vertical fonts. embolden is the extra stroke width in 1/64 pixel, 0 for
// regular weight.
struct Font::Impl {
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    FT_Pos embolden = 0;
};

const std::string& Font::lastError() { return errorText(); }

std::unique_ptr<Font> Font::create(const char* faceSjis, int height, int weight)
{
    if (!faceSjis || height <= 0 || height > 1024) {
        errorText() = "bad font request";
        return nullptr;
    }
    bool vertical = faceSjis[0] == '@';
    const char* name = vertical ? faceSjis + 1 : faceSjis;
    // The game asks for its two faces by their CP932 names; anything else is
    // substituted by the Gothic, as the original platform falls back.
    const char* family = std::strcmp(name, "ＭＳ 明朝"_sj) == 0 ? "IPAMincho" : "IPAGothic";
    FontFile file;
    if (!findFamily(family, file)) return nullptr;
    FT_Library lib = ftLibrary();
    if (!lib) {
        errorText() = "FreeType could not be initialised";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.path.c_str(), file.index, &face) != 0) {
        errorText() = "the font file " + file.path + " cannot be read";
        return nullptr;
    }
    // Cell height = ascent + descent of the face's Windows metrics.
    int upem = face->units_per_EM ? face->units_per_EM : 1000;
    long winA = face->ascender, winD = -face->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->usWinAscent) {
        winA = os2->usWinAscent;
        winD = os2->usWinDescent;
    }
    if (winA + winD <= 0) {
        winA = upem;
        winD = 0;
    }
    // The em size that makes ascent plus descent equal height. With 1000 units per em, ascent 900,
    // descent 300 and height 24 it is 24 * 1000 / 1200 = 20 pixels, so the metrics below become 18
    // and 6.
    double ppem = double(height) * upem / double(winA + winD);
    // At 72 dpi a point is a pixel, so this is the em size in 1/64 pixel. It has to come before
    // the HarfBuzz font is made, which takes its scale from the face.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72);

    std::unique_ptr<Font> font(new Font);
    font->impl_ = new Impl;
    font->impl_->face = face;
    font->height_ = height;
    font->bold_ = weight >= 600;
    font->vertical_ = vertical;
    font->metrics_.ascent = static_cast<int>(std::lround(winA * ppem / upem));
    font->metrics_.descent = static_cast<int>(std::lround(winD * ppem / upem));
    font->metrics_.height = font->metrics_.ascent + font->metrics_.descent;
    // height / 16 whole pixels, at least one: 24 gives 64 and 40 gives 128.
    if (font->bold_) font->impl_->embolden = 64 * std::max(1, height / 16);
    if (vertical) font->impl_->hb = hb_ft_font_create_referenced(face);
    return font;
}

Font::~Font()
{
    memoryAccount(MemoryKind::GlyphCaches).remove(cacheBytes_);
    if (impl_) {
        // The HarfBuzz font holds its own reference to the face, so both are released.
        if (impl_->hb) hb_font_destroy(impl_->hb);
        if (impl_->face) FT_Done_Face(impl_->face);
        delete impl_;
    }
}

const Font::Glyph& Font::glyph(unsigned code)
{
    auto it = cache_.find(code);
    if (it != cache_.end()) return it->second;
    // The entry is made before rendering, so a character that cannot be drawn is cached as an
    // empty glyph and not tried again. References into an unordered_map survive later insertions,
    // so callers may keep the result.
    Glyph& g = cache_[code];
    renderGlyph(code, g);
    // The glyph's coverage and its node in the map (the key, the glyph, the link and the hash).
    const std::int64_t held =
        static_cast<std::int64_t>(g.coverage.capacity() + sizeof(std::pair<const unsigned, Glyph>) + 2 * sizeof(void*));
    cacheBytes_ += held;
    memoryAccount(MemoryKind::GlyphCaches).add(held);
    return g;
}

// Fills g, or returns early and leaves it empty; callers read width 0 as no ink.
void Font::renderGlyph(unsigned code, Glyph& g)
{
    FT_Face face = impl_->face;
    std::uint32_t cp = sjisToCodePoint(code);
    if (cp < 0x20 || cp == 0xFFFD) return;
    FT_UInt gid = FT_Get_Char_Index(face, cp);
    const bool turn = vertical_ && code > 0xFF;
    if (turn && impl_->hb) {
        // The font's own vertical form of the character.
        hb_buffer_t* buf = hb_buffer_create();
        hb_buffer_add_utf32(buf, &cp, 1, 0, 1);
        hb_buffer_set_direction(buf, HB_DIRECTION_TTB);
        hb_buffer_set_script(buf, HB_SCRIPT_HAN);
        hb_buffer_set_language(buf, hb_language_from_string("ja", -1));
        hb_feature_t vert;
        hb_feature_from_string("vert", -1, &vert);
        hb_shape(impl_->hb, buf, &vert, 1);
        unsigned n = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        // After shaping, codepoint holds a glyph index. If it is 0, or the glyph count is not one,
        // the ordinary form found above stays.
        if (n == 1 && info[0].codepoint) gid = info[0].codepoint;
        hb_buffer_destroy(buf);
    }
    if (!gid) return;
    if (FT_Load_Glyph(face, gid, FT_LOAD_NO_BITMAP) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    // Widened horizontally only, and before the turn, so that the strokes grow across the upright
    // character in vertical text too.
    if (impl_->embolden) FT_Outline_EmboldenXY(&slot->outline, impl_->embolden, 0);
    if (turn) {
        // A quarter turn anticlockwise about the centre of the square cell.
        FT_Pos cx = height_ * 32, cy = metrics_.ascent * 64 - height_ * 32;
        // Maps (x, y) to (-y, x) about the origin; the translation then brings the centre back.
        // With height 24 and ascent 20 the centre (768, 512) turns to (-512, 768), and adding
        // (1280, -256) restores it.
        FT_Matrix m = {0, -0x10000, 0x10000, 0};
        FT_Outline_Transform(&slot->outline, &m);
        FT_Outline_Translate(&slot->outline, cx + cy, cy - cx);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
    // The bitmap belongs to the face's glyph slot and the next load overwrites it, so it is
    // copied. Source rows are pitch bytes apart, the copy is packed.
    for (int y = 0; y < g.rows; ++y)
        std::memcpy(g.coverage.data() + static_cast<std::size_t>(y) * g.width, bm.buffer + y * bm.pitch, g.width);
}

int Font::textWidth(const char* sjis, std::size_t n)
{
    long pen = 0;
    forEachSjisChar(sjis, n, [&](unsigned c) { pen += advance64(c); });
    // Rounded once, after the exact sum: at height 13 a half-width character is 416 units, so one
    // measures 7 pixels and two measure 13.
    return static_cast<int>((pen + 32) >> 6);
}

void Font::drawText(BackBuffer& bb, const char* sjis, std::size_t n, int x, int y, std::uint32_t colour)
{
    long pen = 0;
    const int baseline = y + metrics_.ascent;
    forEachSjisChar(sjis, n, [&](unsigned c) {
        const Glyph& g = glyph(c);
        if (g.width) {
            // The pen is rounded for each character but summed exactly, so errors do not build up:
            // at height 13 three half-width characters start at 0, 7 and 13.
            int gx = x + static_cast<int>((pen + 32) >> 6) + g.left;
            bb.drawCoverage(g.coverage.data(), g.width, g.rows, g.width, gx, baseline - g.top, colour);
        }
        pen += advance64(c);
    });
}

std::size_t Font::glyphGray(unsigned code, GlyphMetrics& gm, std::size_t bufSize, std::uint8_t* buf)
{
    const Glyph& g = glyph(code);
    gm.cellIncX = advance64(code) >> 6;
    if (!g.width) {
        gm.blackBoxX = gm.blackBoxY = 1;
        gm.originX = gm.originY = 0;
        return 0;
    }
    gm.blackBoxX = g.width;
    gm.blackBoxY = g.rows;
    gm.originX = g.left;
    gm.originY = g.top;
    // A width of 13 gives a pitch of 16.
    std::size_t pitch = (static_cast<std::size_t>(g.width) + 3) & ~std::size_t(3);
    std::size_t need = pitch * g.rows;
    if (buf && bufSize >= need) {
        std::memset(buf, 0, need);
        // Scales 0..255 to 0..64 with rounding: 255 gives 64 and 128 gives 32.
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x)
                buf[y * pitch + x] = static_cast<std::uint8_t>((g.coverage[y * g.width + x] * 64 + 127) / 255);
    }
    return need;
}

void Font::renderLine(const char* sjis, int extra, std::uint8_t* mask, int w, int h)
{
    std::memset(mask, 0, static_cast<std::size_t>(w) * h);
    long pen = 0;
    forEachSjisChar(sjis, std::strlen(sjis), [&](unsigned c) {
        const Glyph& g = glyph(c);
        int gx = static_cast<int>((pen + 32) >> 6) + g.left;
        int gy = metrics_.ascent - g.top;
        // Pixels outside the mask are clipped. The rest are only ever set, never cleared, so
        // overlapping glyphs join.
        for (int j = 0; j < g.rows; ++j) {
            int y = gy + j;
            if (y < 0 || y >= h) continue;
            for (int i = 0; i < g.width; ++i) {
                int x = gx + i;
                if (x < 0 || x >= w) continue;
                if (g.coverage[j * g.width + i] >= 128) mask[y * w + x] = 1;
            }
        }
        pen += advance64(c) + extra * 64;
    });
}

} // namespace plat
