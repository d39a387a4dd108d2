/*
 * Decodes PNG, JPEG and BMP bytes from memory into 0xAARRGGBB pixels and makes textures of them.
 * textureFromBytes is the whole path: decodeImage picks a decoder by the leading bytes, then
 * textureFromImage clears the key colour and scales to power-of-two sides where needed. Each
 * decoder checks the size against maxPictureSide before it allocates the pixels, and returns
 * nothing on failure. writePng goes the other way, from pixels to a file.
 */
#include "platform/ImageDecode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/ByteReader.h"

namespace plat {

namespace {

bool sizeOk(long w, long h) { return w > 0 && h > 0 && w <= maxPictureSide && h <= maxPictureSide; }

std::optional<Image> decodePng(const std::uint8_t* data, std::size_t size)
{
    png_image img;
    // libpng's simplified interface expects a zeroed structure with only the version set.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    // Reads the header only, so the size can be refused before memory is taken for the pixels.
    if (!png_image_begin_read_from_memory(&img, data, size)) return std::nullopt;
    if (!sizeOk(img.width, img.height)) {
        png_image_free(&img);
        return std::nullopt;
    }
    // BGRA bytes are 0xAARRGGBB words on this little-endian machine.
    img.format = PNG_FORMAT_BGRA;
    Image out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.argb.resize(static_cast<std::size_t>(out.width) * out.height);
    // A row stride of 0 means tightly packed rows, which is how argb is laid out.
    if (!png_image_finish_read(&img, nullptr, out.argb.data(), 0, nullptr)) {
        png_image_free(&img);
        return std::nullopt;
    }
    png_image_free(&img);
    return out;
}

// mgr must stay the first member: libjpeg only knows the jpeg_error_mgr, and jpegErrorExit casts
// that pointer back to the whole structure to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg's default handler calls exit(); ours returns to the decoder.
void jpegErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->jump, 1);
}
void jpegQuiet(j_common_ptr, int) {}
void jpegNoMessage(j_common_ptr) {}

std::optional<Image> decodeJpeg(const std::uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegQuiet;
    err.mgr.output_message = jpegNoMessage;
    // Everything the longjmp may cross is plain data or lives outside this frame.
    Image* out = new Image;
    std::vector<unsigned char>* rowBuf = new std::vector<unsigned char>;
    // Set before the first libjpeg call that can fail. out and rowBuf are assigned before it and
    // not changed later, so both pointers still hold after the jump and can be deleted here.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        delete out;
        delete rowBuf;
        return std::nullopt;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || !sizeOk(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        delete out;
        delete rowBuf;
        return std::nullopt;
    }
    // Has to be set between reading the header and starting the decompression. The row loop relies
    // on the three bytes per pixel this gives.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out->width = static_cast<int>(cinfo.output_width);
    out->height = static_cast<int>(cinfo.output_height);
    out->argb.assign(static_cast<std::size_t>(out->width) * out->height, 0xFF000000u);
    rowBuf->resize(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
        unsigned char* rows[1] = {rowBuf->data()};
        unsigned y = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
        std::uint32_t* dst = out->argb.data() + static_cast<std::size_t>(y) * out->width;
        const unsigned char* s = rowBuf->data();
        for (int x = 0; x < out->width; ++x, s += 3)
            dst[x] = 0xFF000000u | (std::uint32_t(s[0]) << 16) | (std::uint32_t(s[1]) << 8) | s[2];
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // The pixels are moved out before the heap object that held them is deleted.
    Image result = std::move(*out);
    delete out;
    delete rowBuf;
    return result;
}

// Uncompressed (or bit-field) BMP of 1, 4, 8, 16, 24 or 32 bits, bottom-up or
// top-down. 32-bit pixels are opaque unless an alpha mask is given.
std::optional<Image> decodeBmp(const std::uint8_t* data, std::size_t size)
{
    ByteReader r(data, size);
    if (r.u16() != 0x4D42) return std::nullopt;
    // Passes over the file size and the reserved fields.
    r.skip(8);
    std::uint32_t pixelOffset = r.u32();
    std::uint32_t infoSize = r.u32();
    std::int64_t w = 0, h = 0;
    int bpp = 0;
    std::uint32_t compression = 0, colours = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    // The 12-byte core header has 16-bit sides and no compression or colour count, so those keep
    // their zero defaults.
    if (infoSize == 12) {
        w = r.u16();
        h = r.s16();
        r.u16();
        bpp = r.u16();
    } else if (infoSize >= 40) {
        w = r.s32();
        h = r.s32();
        r.u16();
        bpp = r.u16();
        compression = r.u32();
        // Passes over the image size and the two resolutions.
        r.skip(12);
        colours = r.u32();
        r.skip(4);
        if (compression == 3 || compression == 6) {
            // Bit fields: in the header (V4/V5) or right after a 40-byte one.
            int n = compression == 6 ? 4 : 3;
            // Headers of 52 bytes and more hold the masks themselves, and from 56 on the alpha
            // mask too. Either way they start at offset 54, where the reader now stands.
            if (infoSize >= 52) n = infoSize >= 56 ? 4 : 3;
            for (int i = 0; i < n; ++i) masks[i] = r.u32();
        }
    } else {
        return std::nullopt;
    }
    if (r.failed()) return std::nullopt;
    bool topDown = h < 0;
    // A negative height marks rows stored from the top. The 64-bit type lets even the smallest
    // 32-bit value be negated without overflow.
    if (topDown) h = -h;
    if (!sizeOk(static_cast<long>(w), static_cast<long>(h))) return std::nullopt;
    bool bitFields = compression == 3 || compression == 6;
    // Run-length and other compressed forms are refused; bit fields make sense only for 16 and 32
    // bits.
    if (compression != 0 && !(bitFields && (bpp == 16 || bpp == 32))) return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;

    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        // A colour count of 0 stands for the full palette, for example 16 entries at 4 bits.
        std::size_t count = colours ? colours : (1u << bpp);
        if (count > 256) return std::nullopt;
        std::size_t entry = infoSize == 12 ? 3 : 4;
        // The palette follows the info header, whatever that header's size.
        if (!r.seek(14 + infoSize)) return std::nullopt;
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t b = r.u8(), g = r.u8(), rr = r.u8();
            if (entry == 4) r.u8();
            palette.push_back(0xFF000000u | (std::uint32_t(rr) << 16) | (std::uint32_t(g) << 8) | b);
        }
        if (r.failed()) return std::nullopt;
    }
    // Without masks, 16-bit pixels hold five bits per colour with the top bit unused.
    if (!bitFields && bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }

    // Rows are padded to 4 bytes: three pixels of 24 bits are 9 bytes and take 12.
    std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
    // Proves that the rows lie inside the data, so the pixel loop needs no checks of its own.
    // Testing the offset first keeps the subtraction from wrapping, and dividing avoids an
    // overflow in stride * h.
    if (pixelOffset > size || (size - pixelOffset) / stride < static_cast<std::size_t>(h)) return std::nullopt;

    // Shifts the masked bits down and scales them to 0..255 with rounding. For mask 0x03E0 and
    // value 0x0200, 16 of 31 gives (16 * 255 + 15) / 31 = 132. The test for an empty mask also
    // keeps the shift loop from running without end.
    auto channel = [](std::uint32_t v, std::uint32_t mask) -> std::uint32_t {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        std::uint32_t m = mask >> shift;
        std::uint32_t c = (v >> shift) & m;
        return m == 255 ? c : static_cast<std::uint32_t>((std::uint64_t(c) * 255 + m / 2) / m);
    };

    Image out;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.argb.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* s =
            data + pixelOffset + static_cast<std::size_t>(topDown ? y : out.height - 1 - y) * stride;
        std::uint32_t* d = out.argb.data() + static_cast<std::size_t>(y) * out.width;
        for (int x = 0; x < out.width; ++x) {
            std::uint32_t p = 0;
            switch (bpp) {
            case 1:
            case 4:
            case 8: {
                // The leftmost pixel sits in the highest bits. At 4 bits, pixel 3 starts at bit
                // 12, so it is the low half of byte 1 (shift 8 - 4 - 4 = 0).
                std::size_t bit = static_cast<std::size_t>(x) * bpp;
                unsigned idx = (s[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // A palette may be shorter than the index range; indices beyond it become opaque
                // black.
                p = idx < palette.size() ? palette[idx] : 0xFF000000u;
                break;
            }
            case 16:
            case 32: {
                std::uint32_t v = bpp == 16
                                      ? std::uint32_t(s[x * 2] | (s[x * 2 + 1] << 8))
                                      : std::uint32_t(s[x * 4]) | (std::uint32_t(s[x * 4 + 1]) << 8) |
                                            (std::uint32_t(s[x * 4 + 2]) << 16) | (std::uint32_t(s[x * 4 + 3]) << 24);
                if (bpp == 32 && !bitFields) {
                    p = 0xFF000000u | (v & 0x00FFFFFFu);
                } else {
                    std::uint32_t a = masks[3] ? channel(v, masks[3]) : 255;
                    p = (a << 24) | (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) | channel(v, masks[2]);
                }
                break;
            }
            case 24:
                p = 0xFF000000u | (std::uint32_t(s[x * 3 + 2]) << 16) | (std::uint32_t(s[x * 3 + 1]) << 8) | s[x * 3];
                break;
            }
            d[x] = p;
        }
    }
    return out;
}

// Bilinear scale-up to the power-of-two sizes, sampling pixel centres.
void scaleInto(const Image& src, Texture& dst)
{
    const int sw = src.width, sh = src.height, dw = dst.width(), dh = dst.height();
    for (int y = 0; y < dh; ++y) {
        // Going from 3 rows to 4, row 1 samples at 1.5 * 3 / 4 - 0.5 = 0.625, so it mixes source
        // rows 0 and 1 with weight 160 of 256 on the second. Positions before the first centre are
        // clamped to 0, and y1 stops at the last row.
        float fy = (y + 0.5f) * sh / dh - 0.5f;
        if (fy < 0) fy = 0;
        int y0 = static_cast<int>(fy);
        int y1 = y0 + 1 < sh ? y0 + 1 : y0;
        int wy = static_cast<int>((fy - y0) * 256);
        std::uint32_t* d = dst.row(y);
        const std::uint32_t* r0 = src.argb.data() + static_cast<std::size_t>(y0) * sw;
        const std::uint32_t* r1 = src.argb.data() + static_cast<std::size_t>(y1) * sw;
        for (int x = 0; x < dw; ++x) {
            float fx = (x + 0.5f) * sw / dw - 0.5f;
            if (fx < 0) fx = 0;
            int x0 = static_cast<int>(fx);
            int x1 = x0 + 1 < sw ? x0 + 1 : x0;
            int wx = static_cast<int>((fx - x0) * 256);
            std::uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            // The four weights add up to 65536, so the sum below fits 32 bits, and adding 32768
            // before the shift rounds it.
            int wgt[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
            std::uint32_t out = 0;
            for (int c = 0; c < 32; c += 8) {
                std::uint32_t acc = 0;
                for (int k = 0; k < 4; ++k) acc += ((p[k] >> c) & 0xFF) * wgt[k];
                out |= ((acc + 32768) >> 16) << c;
            }
            d[x] = out;
        }
    }
}

} // namespace

std::optional<Image> decodeImage(const std::uint8_t* data, std::size_t size)
{
    // Four bytes are enough for the two short signatures; the PNG one checks for its own eight.
    if (!data || size < 4) return std::nullopt;
    static const std::uint8_t pngSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(data, pngSig, 8) == 0) return decodePng(data, size);
    if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return decodeJpeg(data, size);
    if (data[0] == 'B' && data[1] == 'M') return decodeBmp(data, size);
    return std::nullopt;
}

std::unique_ptr<Texture> textureFromImage(Image image)
{
    if (!sizeOk(image.width, image.height) || image.argb.size() != static_cast<std::size_t>(image.width) * image.height)
        return nullptr;
    // Magenta with alpha 0 becomes plain zero. This has to happen before scaling, or the blend
    // would carry magenta into the neighbouring pixels. Magenta with any other alpha is left
    // alone.
    for (std::uint32_t& p : image.argb)
        if (p == 0x00FF00FFu) p = 0;
    int tw = nextPowerOfTwo(image.width), th = nextPowerOfTwo(image.height);
    // Sides that already fit need no resampling, and the pixel buffer is handed over by move.
    if (tw == image.width && th == image.height)
        return Texture::adopt(tw, th, PixelFormat::A8R8G8B8, std::move(image.argb));
    auto tex = Texture::create(tw, th, PixelFormat::A8R8G8B8);
    if (!tex) return nullptr;
    scaleInto(image, *tex);
    // Called after scaleInto, once the final pixels are in place.
    tex->updateOpaque();
    return tex;
}

std::unique_ptr<Texture> textureFromBytes(const std::uint8_t* data, std::size_t size)
{
    auto img = decodeImage(data, size);
    if (!img) return nullptr;
    return textureFromImage(std::move(*img));
}

bool writePng(const char* nativeFile, int width, int height, const std::uint32_t* argb, int pitchPixels)
{
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_BGRA;
    // libpng counts the row stride in components, not pixels, hence four per BGRA pixel.
    int ok = png_image_write_to_file(&img, nativeFile, 0, argb, pitchPixels * 4, nullptr);
    return ok != 0;
}

} // namespace plat
