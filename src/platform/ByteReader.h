#pragma once
// One bounded little-endian reader for every file the game loads. Reads past
// the end never touch memory outside the buffer: they fail, give 0 and mark
// the reader as short, so a truncated or hostile file is refused or cut.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace plat {

class ByteReader {
public:
    ByteReader(const void* data, std::size_t size) : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}
    explicit ByteReader(std::span<const std::uint8_t> bytes) : ByteReader(bytes.data(), bytes.size()) {}

    std::size_t size() const { return size_; }
    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return size_ - pos_; }
    // True once any read ran past the end.
    bool failed() const { return failed_; }

    bool seek(std::size_t pos)
    {
        if (pos > size_) {
            failed_ = true;
            return false;
        }
        pos_ = pos;
        return true;
    }
    bool skip(std::size_t n) { return n <= remaining() ? seek(pos_ + n) : (failed_ = true, false); }

    // Copies n bytes into out; on a short read copies nothing and fails.
    bool bytes(void* out, std::size_t n)
    {
        if (n > remaining()) {
            failed_ = true;
            return false;
        }
        if (n) std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(unsignedLe(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(unsignedLe(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(unsignedLe(4)); }
    std::int8_t s8() { return static_cast<std::int8_t>(u8()); }
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t s32() { return static_cast<std::int32_t>(u32()); }

    // How many whole records of recordSize bytes remain (a partial last record is cut).
    std::size_t wholeRecords(std::size_t recordSize) const { return recordSize ? remaining() / recordSize : 0; }

private:
    std::uint64_t unsignedLe(std::size_t n)
    {
        if (n > remaining()) {
            failed_ = true;
            pos_ = size_;
            return 0;
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// Little-endian stores into a byte buffer (for writers and record accessors).
inline void storeLe(void* dst, std::uint64_t v, std::size_t n)
{
    auto* p = static_cast<std::uint8_t*>(dst);
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace plat
