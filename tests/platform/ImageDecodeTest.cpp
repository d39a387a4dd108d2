/*
 * Checks picture decoding and the step from decoded picture to texture, using pictures built in
 * memory plus one JPEG from the test data. PNGs are made by a round trip through plat::writePng
 * and a temporary file, BMPs are put together byte by byte, and both reach the decoder as plain
 * byte vectors. Decoded pixels are compared as 0xAARRGGBB values, top row first. The last test
 * feeds damaged input, where the result must be empty or, for some cases, merely has to come back
 * without a crash.
 */
#include "platform/ImageDecode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> readAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A PNG of the given pixels, through the writer (the tests include no image library).
std::vector<std::uint8_t> pngOf(int w, int h, const std::vector<std::uint32_t>& px)
{
    // mkstemp overwrites the XXXXXX in place, so the name must be a writable array. The descriptor
    // is closed at once because the writer takes a name.
    char name[] = "/tmp/kadrel-png-XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    EXPECT_TRUE(plat::writePng(name, w, h, px.data(), w));
    auto bytes = readAll(name);
    std::remove(name);
    return bytes;
}

// BMP fields are stored low byte first: 0x1234 becomes 34 12.
void put16(std::vector<std::uint8_t>& v, unsigned x)
{
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
void put32(std::vector<std::uint8_t>& v, unsigned x)
{
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

// An uncompressed BMP: 24 bits (bottom-up) or 8 bits with a palette.
std::vector<std::uint8_t> bmpOf(int w, int h, int bpp, const std::vector<std::uint8_t>& rows,
                                const std::vector<std::uint32_t>& palette = {})
{
    std::vector<std::uint8_t> v;
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry: 54 without a palette, 62 with two colours. The caller must pass rows already
    // padded.
    unsigned offset = 14 + 40 + static_cast<unsigned>(palette.size()) * 4;
    v.push_back('B');
    v.push_back('M');
    put32(v, offset + static_cast<unsigned>(rows.size()));
    put32(v, 0);
    put32(v, offset);
    put32(v, 40);
    put32(v, w);
    put32(v, h);
    put16(v, 1);
    put16(v, bpp);
    put32(v, 0);
    put32(v, static_cast<unsigned>(rows.size()));
    put32(v, 2835);
    put32(v, 2835);
    put32(v, static_cast<unsigned>(palette.size()));
    put32(v, 0);
    // Low byte first turns 0x00RRGGBB into blue, green, red, zero, the order a BMP palette uses.
    for (std::uint32_t c : palette) put32(v, c);
    v.insert(v.end(), rows.begin(), rows.end());
    return v;
}

} // namespace

TEST(ImageDecode, PngKeepsAlphaAndKeysOnlyTransparentMagenta)
{
    auto bytes = pngOf(2, 2, {0xFFFF00FF, 0x00FF00FF, 0x80102030, 0xFF000000});
    auto img = plat::decodeImage(bytes.data(), bytes.size());
    ASSERT_TRUE(img);
    // Decoding leaves all four pixels as written; the colour key is applied only by
    // textureFromImage below.
    EXPECT_EQ(img->argb, (std::vector<std::uint32_t>{0xFFFF00FF, 0x00FF00FF, 0x80102030, 0xFF000000}));
    auto tex = plat::textureFromImage(*img);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->row(0)[0], 0xFFFF00FFu) << "magenta with alpha 255 stays visible";
    EXPECT_EQ(tex->row(0)[1], 0x00000000u) << "the colour key becomes transparent black";
    EXPECT_FALSE(tex->opaque());
}

TEST(ImageDecode, NonPowerOfTwoPicturesAreScaledUp)
{
    // Each side grows to the next power of two, 3 to 4 and 5 to 8. One uniform colour keeps the
    // expected corner pixel independent of how the scaling blends.
    std::vector<std::uint32_t> px(3 * 5, 0xFF204060);
    auto bytes = pngOf(3, 5, px);
    auto tex = plat::textureFromBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->height(), 8);
    EXPECT_EQ(tex->row(7)[3], 0xFF204060u);
    EXPECT_TRUE(tex->opaque());
}

TEST(ImageDecode, PicturesOver4096PixelsAreRefused)
{
    auto wide = pngOf(4097, 1, std::vector<std::uint32_t>(4097, 0xFF000000));
    EXPECT_FALSE(plat::decodeImage(wide.data(), wide.size()));
    // The limit is inclusive: 4096 is accepted, 4097 is not.
    auto edge = pngOf(4096, 1, std::vector<std::uint32_t>(4096, 0xFF000000));
    EXPECT_TRUE(plat::textureFromBytes(edge.data(), edge.size()));
}

TEST(ImageDecode, JpegAndBmpByContent)
{
    auto jpg = readAll(std::string(KADREL_TEST_DATA) + "/red16x8.jpg");
    auto img = plat::decodeImage(jpg.data(), jpg.size());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 16);
    EXPECT_EQ(img->height, 8);
    std::uint32_t p = img->argb[5];
    EXPECT_EQ(p >> 24, 0xFFu);
    // JPEG is lossy, so colours are compared within 4 levels, while alpha must be exactly 255.
    EXPECT_NEAR(int((p >> 16) & 0xFF), 200, 4);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 40, 4);

    // 24 bits, bottom-up, rows padded to 4 bytes: the last row in the file is the top.
    auto bmp24 = bmpOf(1, 2, 24, {0x30, 0x20, 0x10, 0, 0x03, 0x02, 0x01, 0});
    // Each row is blue, green, red and one padding byte. The first, 30 20 10 00, is the bottom row
    // and so comes out second as 0xFF102030.
    auto b = plat::decodeImage(bmp24.data(), bmp24.size());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->argb, (std::vector<std::uint32_t>{0xFF010203, 0xFF102030}));

    // Index 1 comes first and picks 0x0000FF00, so the left pixel is green and the right one blue;
    // the last two bytes pad the row.
    auto bmp8 = bmpOf(2, 1, 8, {1, 0, 0, 0}, {0x000000FF, 0x0000FF00});
    auto b8 = plat::decodeImage(bmp8.data(), bmp8.size());
    ASSERT_TRUE(b8);
    EXPECT_EQ(b8->argb, (std::vector<std::uint32_t>{0xFF00FF00, 0xFF0000FF}));
}

TEST(ImageDecode, CorruptOrTruncatedPicturesAreMissing)
{
    auto png = pngOf(8, 8, std::vector<std::uint32_t>(64, 0xFF336699));
    auto jpg = readAll(std::string(KADREL_TEST_DATA) + "/red16x8.jpg");
    auto bmp = bmpOf(1, 2, 24, {1, 2, 3, 0, 4, 5, 6, 0});
    for (const auto* whole : {&png, &jpg, &bmp}) {
        // Cut inside the pixel data (a PNG cut only in its end marker still has them all).
        for (std::size_t cut : {std::size_t(3), std::size_t(12), whole->size() / 2, whole->size() - 13}) {
            // A PNG's end marker takes 12 bytes, so dropping 13 also damages the chunk before it.
            std::vector<std::uint8_t> part(whole->begin(), whole->begin() + cut);
            // A truncated JPEG may still decode with grey rows; it must not crash.
            auto img = plat::decodeImage(part.data(), part.size());
            if (whole != &jpg) {
                EXPECT_FALSE(img) << cut;
            }
        }
        std::vector<std::uint8_t> garbled = *whole;
        // Starting at byte 20 keeps the leading signatures intact, so the damage lies behind the
        // bytes that identify the format. Either result is accepted.
        for (std::size_t i = 20; i < garbled.size(); i += 7) garbled[i] ^= 0x5A;
        plat::decodeImage(garbled.data(), garbled.size());
    }
    const std::uint8_t text[] = "not a picture at all";
    EXPECT_FALSE(plat::decodeImage(text, sizeof text));
    EXPECT_FALSE(plat::decodeImage(nullptr, 0));
    // A BMP header claiming a huge size.
    auto huge = bmpOf(5000, 2, 24, {0, 0, 0, 0});
    // The width of 5000 is over the limit, and the four bytes supplied are far less than the
    // header promises.
    EXPECT_FALSE(plat::decodeImage(huge.data(), huge.size()));
}
