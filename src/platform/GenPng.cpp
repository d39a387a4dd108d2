/*
 * Writes and reads PNG files as packed 8-bit RGBA rows through libpng. Both functions follow one
 * pattern: open the file, create the libpng structures, set the jump target, then process the rows
 * from top to bottom. A libpng error goes through pngError, which jumps back into the calling
 * function, where the structures are destroyed and the message is passed on with the path.
 */
#include "platform/GenPng.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace plat {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libpng requires that an error handler does not return. The message is copied first, because the
// jump abandons the frames that raised it.
void pngError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

} // namespace

bool writePngRgba(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error)
{
    if (width <= 0 || height <= 0 || !rgba) {
        error = "empty picture: " + path;
        return false;
    }
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    std::string pngMessage;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngMessage, pngError, pngWarning);
    if (!png) {
        error = "libpng: out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Comes back a second time, with a nonzero value, when a libpng call below fails. The calls
    // that can fail must therefore stay after this point.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        error = path + ": " + pngMessage;
        return false;
    }
    png_init_io(png, file.get());
    // Level 3 with the "up" filter only: the adaptive filter search costs
    // more than it saves on these mostly flat pictures.
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // stdio may still hold the last bytes, so a full disk can show up only at this flush. FilePtr
    // closes the file afterwards without a check.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        error = "write failed: " + path;
        return false;
    }
    return true;
}

bool readPngRgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::string pngMessage;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngMessage, pngError, pngWarning);
    if (!png) {
        error = "libpng: out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        error = path + ": " + pngMessage;
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // These conversions bring the accepted colour types to four bytes per pixel: palette and
    // low-depth grey are expanded, 16-bit samples cut to 8, grey copied to three channels, and a
    // missing alpha added as 0xFF.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Applies the conversions to info, so that it describes the rows as they will be delivered.
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    // Checked before the allocation, which is thereby at most 16384 * 16384 * 4 bytes, or 1 GiB.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + ": unsupported size";
        return false;
    }
    rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, rgba.data() + static_cast<std::size_t>(y) * w * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace plat
