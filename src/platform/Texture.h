#pragma once
// CPU textures: 32-bit ARGB pixel arrays, one level, drawn by the back buffer.
// Lock and unlock give the words and the pitch, as the game's code expects;
// unlock notes whether every pixel is opaque, so opaque pictures take the
// copying fast path.
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

enum class PixelFormat : std::uint32_t {
    A8R8G8B8 = 21, // alpha from the pixel
    X8R8G8B8 = 22, // the top byte is ignored: drawn opaque
};

class Texture {
public:
    // Every pixel 0. Width and height above 0 and at most maxSide.
    static std::unique_ptr<Texture> create(int width, int height, PixelFormat format);
    static constexpr int maxSide = 4096;

    int width() const { return w_; }
    int height() const { return h_; }
    PixelFormat format() const { return format_; }

    // The pixels of level 0; pitch in bytes.
    std::uint32_t* lock(int& pitchBytes);
    bool unlock();

    const std::uint32_t* pixels() const { return px_.data(); }
    std::uint32_t* pixels() { return px_.data(); }
    const std::uint32_t* row(int y) const { return px_.data() + static_cast<std::size_t>(y) * w_; }
    std::uint32_t* row(int y) { return px_.data() + static_cast<std::size_t>(y) * w_; }
    // Every pixel has alpha 255 (or the format ignores alpha). Kept by unlock().
    bool opaque() const { return opaque_; }
    void updateOpaque();

private:
    Texture(int w, int h, PixelFormat f);
    int w_, h_;
    PixelFormat format_;
    bool opaque_ = false;
    std::vector<std::uint32_t> px_;
};

// The smallest power of two at least n (n >= 1).
int nextPowerOfTwo(int n);

} // namespace plat
