// Pictures from game paths: kept apart from the decoder, which needs no files.
#include "platform/Files.h"
#include "platform/ImageDecode.h"

namespace plat {

std::unique_ptr<Texture> loadTextureFile(std::string_view gamePath)
{
    auto bytes = readFile(gamePath, 128u << 20);
    if (!bytes) return nullptr;
    return textureFromBytes(bytes->data(), bytes->size());
}

} // namespace plat
