/*
 * Keeps pictures as plain 32-bit texel arrays together with two things derived from them: which
 * texels are opaque, and how many bytes the memory account holds for them. Construction, unlock
 * and a crop refresh both through updateOpaque, which finishes with recount. Texels written
 * through lock therefore show in the opacity data only after unlock.
 */
#include "platform/Texture.h"

#include <algorithm>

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

Texture::Texture(int w, int h, PixelFormat f, std::vector<std::uint32_t>&& px)
    : w_(w), h_(h), format_(f), px_(std::move(px)), account_(&memoryAccount(MemoryKind::Textures))
{
    updateOpaque();
}

Texture::~Texture() { account_->remove(held_); }

void Texture::setAccount(MemoryAccount& account)
{
    // The whole count moves over, so the old account keeps nothing of this texture.
    account_->remove(held_);
    account_ = &account;
    account_->add(held_);
}

void Texture::recount()
{
    // Capacity, not size, is what the vectors occupy. Only the change is posted, which can be
    // negative after a crop, so held_ stays equal to what the account was told.
    const std::int64_t now =
        static_cast<std::int64_t>((px_.capacity() + opaqueRun_.capacity()) * sizeof(std::uint32_t));
    account_->add(now - held_);
    held_ = now;
}

namespace {

bool sidesOk(int width, int height)
{
    // The upper limit also keeps a row's end within the 16 bits that opaqueRun_ gives it.
    return width > 0 && height > 0 && width <= Texture::maxSide && height <= Texture::maxSide;
}

} // namespace

std::unique_ptr<Texture> Texture::create(int width, int height, PixelFormat format)
{
    if (!sidesOk(width, height)) return nullptr;
    return std::unique_ptr<Texture>(
        new Texture(width, height, format, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0u)));
}

std::unique_ptr<Texture> Texture::adopt(int width, int height, PixelFormat format, std::vector<std::uint32_t>&& px)
{
    // A refused px is not moved from and stays with the caller.
    if (!sidesOk(width, height) || px.size() != static_cast<std::size_t>(width) * height) return nullptr;
    return std::unique_ptr<Texture>(new Texture(width, height, format, std::move(px)));
}

void Texture::cropToVisible()
{
    if (format_ == PixelFormat::X8R8G8B8) return;
    // The last column and row holding a texel with alpha above 0.
    int right = 0, bottom = 0;
    for (int y = 0; y < h_; ++y) {
        const std::uint32_t* r = row(y);
        int x = w_;
        while (x > 0 && r[x - 1] < 0x01000000u) --x;
        if (x == 0) continue;
        right = std::max(right, x);
        bottom = y + 1;
    }
    // A wholly transparent picture keeps one texel, since sides must be above 0.
    right = std::max(right, 1);
    bottom = std::max(bottom, 1);
    if (right == w_ && bottom == h_) return;
    std::vector<std::uint32_t> kept(static_cast<std::size_t>(right) * bottom);
    // Copied before w_ changes, because row() steps by the old width.
    for (int y = 0; y < bottom; ++y) std::copy_n(row(y), right, kept.data() + static_cast<std::size_t>(y) * right);
    px_.swap(kept);
    w_ = right;
    h_ = bottom;
    opaqueRun_.clear();
    opaqueRun_.shrink_to_fit();
    updateOpaque();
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
        // No runs are made here: rowOpaque returns on opaque_ before it would read them.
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
        // With texels 2 to 5 of 8 opaque, this stores end 6 and start 2; a row without any stores
        // 0, which fits no range that holds a texel.
        opaqueRun_[static_cast<std::size_t>(y)] =
            (static_cast<std::uint32_t>(bestEnd) << 16) | static_cast<std::uint32_t>(bestEnd - best);
        all = all && best == w_;
    }
    opaque_ = all;
    recount();
}

} // namespace plat
