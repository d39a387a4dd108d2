#include "platform/Texture.h"

namespace plat {

int nextPowerOfTwo(int n)
{
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

Texture::Texture(int w, int h, PixelFormat f) : w_(w), h_(h), format_(f), px_(static_cast<std::size_t>(w) * h, 0u)
{
    updateOpaque();
}

std::unique_ptr<Texture> Texture::create(int width, int height, PixelFormat format)
{
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return nullptr;
    return std::unique_ptr<Texture>(new Texture(width, height, format));
}

std::uint32_t* Texture::lock(int& pitchBytes)
{
    pitchBytes = w_ * 4;
    return px_.data();
}

bool Texture::unlock()
{
    updateOpaque();
    return true;
}

void Texture::updateOpaque()
{
    if (format_ == PixelFormat::X8R8G8B8) {
        opaque_ = true;
        return;
    }
    std::uint32_t all = 0xFF000000u;
    for (std::uint32_t p : px_) all &= p;
    opaque_ = (all & 0xFF000000u) == 0xFF000000u;
}

} // namespace plat
