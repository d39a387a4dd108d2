// The picture decoder over any bytes: a picture or none, never an overrun,
// an exit or an oversized allocation; then its texture cut to its visible part.
#include "platform/ImageDecode.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size); // exact size, so ASan sees overruns
    auto img = plat::decodeImage(bytes.data(), bytes.size());
    if (!img) return 0;
    if (img->width <= 0 || img->height <= 0 || img->width > plat::maxPictureSide ||
        img->height > plat::maxPictureSide || img->argb.size() != std::size_t(img->width) * img->height)
        std::abort();
    auto tex = plat::textureFromImage(*img);
    if (!tex || tex->width() < img->width || tex->height() < img->height) std::abort();
    if ((tex->width() & (tex->width() - 1)) || (tex->height() & (tex->height() - 1))) std::abort();
    // What the game keeps of it: at least one texel, never more than the sheet.
    const int w = tex->width(), h = tex->height();
    tex->cropToVisible();
    if (tex->width() < 1 || tex->height() < 1 || tex->width() > w || tex->height() > h) std::abort();
    return 0;
}
