#pragma once
// CPU textures: 32-bit ARGB pixel arrays, one level, drawn by the back buffer.
// Lock and unlock give the words and the pitch, as the game's code expects;
// unlock notes whether every pixel is opaque, so opaque pictures take the
// copying fast path.
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

class MemoryAccount;

enum class PixelFormat : std::uint32_t {
    A8R8G8B8 = 21, // alpha from the pixel
    X8R8G8B8 = 22, // the top byte is ignored: drawn opaque
};

class Texture {
public:
    // Every pixel 0. Width and height above 0 and at most maxSide.
    static std::unique_ptr<Texture> create(int width, int height, PixelFormat format);
    // These width * height pixels, taken over without a copy (nullptr when
    // the sizes are not as for create, or do not match the pixels).
    static std::unique_ptr<Texture> adopt(int width, int height, PixelFormat format, std::vector<std::uint32_t>&& px);
    static constexpr int maxSide = 4096;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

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
    // Texels left..right-1 of row y all have alpha 255, as far as the longest
    // opaque run of that row tells (kept by unlock() too): a picture that is
    // opaque where it is drawn copies fast although its sheet is not.
    bool rowOpaque(int y, int left, int right) const
    {
        if (opaque_) return true;
        const std::uint32_t run = opaqueRun_[static_cast<std::size_t>(y)];
        return left >= static_cast<int>(run & 0xFFFFu) && right <= static_cast<int>(run >> 16);
    }
    void updateOpaque();
    // Keeps only the smallest top-left part holding every texel with alpha
    // above 0 (at least one texel). The texels cut off draw nothing in any
    // way a texture is drawn, so this changes no pixel on screen: it drops
    // what a power-of-two sheet holds beyond its parts. Nothing is cut from
    // an X8R8G8B8 texture, whose texels are all drawn opaque.
    void cropToVisible();

    // The account its pixels are counted in (the Textures kind until set).
    void setAccount(MemoryAccount& account);
    // Bytes held for the pixels and the opaque runs.
    std::int64_t heldBytes() const { return held_; }

private:
    Texture(int w, int h, PixelFormat f, std::vector<std::uint32_t>&& px);
    void recount();
    int w_, h_;
    PixelFormat format_;
    bool opaque_ = false;
    std::vector<std::uint32_t> px_;
    std::vector<std::uint32_t> opaqueRun_; // per row: (end << 16) | first of its longest opaque run
    MemoryAccount* account_;
    std::int64_t held_ = 0;
};

// The smallest power of two at least n (1 for n below 1), never above 2^30:
// callers hold sides to Texture::maxSide first.
int nextPowerOfTwo(int n);

} // namespace plat
