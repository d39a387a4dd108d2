#pragma once
// Bytes held in memory by one kind of data (the pictures of a folder, hit
// masks, text canvases, glyph caches, sounds), kept by the code that owns
// that data as it allocates and frees it, so that the memory report reads
// what is held without walking anything.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class MemoryAccount {
public:
    explicit MemoryAccount(std::string name) : name_(std::move(name)) {}
    MemoryAccount(const MemoryAccount&) = delete;
    MemoryAccount& operator=(const MemoryAccount&) = delete;

    const std::string& name() const { return name_; }
    std::int64_t bytes() const { return bytes_.load(std::memory_order_relaxed); }
    void add(std::int64_t n) { bytes_.fetch_add(n, std::memory_order_relaxed); }
    void remove(std::int64_t n) { bytes_.fetch_sub(n, std::memory_order_relaxed); }

private:
    std::string name_;
    std::atomic<std::int64_t> bytes_{0};
};

// The account of that name, made at its first use; it lives as long as the
// process, so owners may keep the reference.
MemoryAccount& memoryAccount(std::string_view name);
// Every account made so far, in the order they were made.
std::vector<const MemoryAccount*> memoryAccounts();

// The kinds besides the pictures, whose accounts the picture loader names
// after their folders.
enum class MemoryKind {
    Textures,     // textures nobody has named an account for
    HitMasks,     // the bits of hit masks
    TextCanvases, // text canvases
    GlyphCaches,  // the fonts' rendered glyphs
    Sounds,       // the voices' samples in the device format
    Count
};
MemoryAccount& memoryAccount(MemoryKind kind);

// What a table's vector holds (its capacity), for the tables' own counts.
template <class T> std::int64_t vectorBytes(const std::vector<T>& v)
{
    return static_cast<std::int64_t>(v.capacity() * sizeof(T));
}

} // namespace plat
