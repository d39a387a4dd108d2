// Pictures from game paths: kept apart from the decoder, which needs no files.
#include "platform/Files.h"
#include "platform/ImageDecode.h"

namespace plat {

std::unique_ptr<Texture> loadTextureFile(std::string_view gamePath, TextureEdges edges)
{
    std::optional<Image> image;
    {
        // The file's bytes go as soon as they are decoded.
        auto bytes = readFile(gamePath, 128u << 20);
        if (!bytes) return nullptr;
        image = decodeImage(bytes->data(), bytes->size());
    }
    if (!image) return nullptr;
    auto tex = textureFromImage(std::move(*image));
    if (tex && edges == TextureEdges::CropInvisible) tex->cropToVisible();
    return tex;
}

} // namespace plat
