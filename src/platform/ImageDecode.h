#pragma once
// Pictures from files, recognised by their content whatever the extension:
// PNG (libpng), JPEG (libjpeg) and uncompressed BMP. A corrupt, truncated or
// oversized file gives no picture; nothing here ends the process.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Texture.h"

namespace plat {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb; // width * height words, 0xAARRGGBB
};

// Pictures larger than this on a side are refused.
inline constexpr int maxPictureSide = 4096;

std::optional<Image> decodeImage(const std::uint8_t* data, std::size_t size);

// The texture the game's picture loader makes: the colour key 0x00FF00FF
// (compared on all four channels) becomes transparent black, and a picture
// whose sides are not powers of two is scaled up to the next powers of two.
// The image's pixels become the texture's when no scaling is needed.
std::unique_ptr<Texture> textureFromImage(Image image);
std::unique_ptr<Texture> textureFromBytes(const std::uint8_t* data, std::size_t size);

// How much of a picture file's texture is kept.
enum class TextureEdges {
    CropInvisible, // what is drawn: the edges that draw nothing are cut (Texture::cropToVisible)
    Whole,         // every texel, as for reading the picture (hit masks)
};
// From a CP932 game path; nullptr when the file is missing or not a picture.
std::unique_ptr<Texture> loadTextureFile(std::string_view gamePath, TextureEdges edges = TextureEdges::CropInvisible);

// Writes a PNG with alpha (golden images, screenshots); false on failure.
bool writePng(const char* nativeFile, int width, int height, const std::uint32_t* argb, int pitchPixels);

} // namespace plat
