#include "platform/Texture.h"

#include "platform/MemoryAccount.h"

namespace plat {

int nextPowerOfTwo(int n)
{
    // Beyond 2^30 the next power of two is no int.
    constexpr int kLargest = 1 << 30;
    if (n >= kLargest) return kLargest;
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

Texture::Texture(int w, int h, PixelFormat f)
    : w_(w), h_(h), format_(f), px_(static_cast<std::size_t>(w) * h, 0u), account_(&textureAccount())
{
    updateOpaque();
}

Texture::~Texture() { account_->remove(held_); }

void Texture::setAccount(MemoryAccount& account)
{
    account_->remove(held_);
    account_ = &account;
    account_->add(held_);
}

void Texture::recount()
{
    const std::int64_t now =
        static_cast<std::int64_t>((px_.capacity() + opaqueRun_.capacity()) * sizeof(std::uint32_t));
    account_->add(now - held_);
    held_ = now;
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
        recount();
        return;
    }
    opaqueRun_.assign(static_cast<std::size_t>(h_), 0u);
    bool all = true;
    for (int y = 0; y < h_; ++y) {
        const std::uint32_t* r = row(y);
        std::uint32_t rowAlpha = 0xFF000000u;
        for (int x = 0; x < w_; ++x) rowAlpha &= r[x];
        int best = 0, bestEnd = 0;
        if (rowAlpha >= 0xFF000000u) {
            best = bestEnd = w_;
        } else {
            for (int x = 0; x < w_;) {
                if (r[x] < 0xFF000000u) {
                    ++x;
                    continue;
                }
                int start = x;
                while (x < w_ && r[x] >= 0xFF000000u) ++x;
                if (x - start > best) {
                    best = x - start;
                    bestEnd = x;
                }
            }
        }
        opaqueRun_[static_cast<std::size_t>(y)] =
            (static_cast<std::uint32_t>(bestEnd) << 16) | static_cast<std::uint32_t>(bestEnd - best);
        all = all && best == w_;
    }
    opaque_ = all;
    recount();
}

} // namespace plat
