#pragma once
// Builds RIFF WAVE files in memory for the tests.
#include <cstdint>
#include <string>
#include <vector>

namespace wavetest {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, unsigned v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
inline void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

struct Format {
    unsigned tag = 1, channels = 2, rate = 44100, bits = 16;
    int blockAlign = -1; // -1: channels * bits / 8
};

inline Bytes fmtBody(const Format& f)
{
    Bytes b;
    const unsigned block = f.blockAlign >= 0 ? unsigned(f.blockAlign) : f.channels * f.bits / 8;
    put16(b, f.tag);
    put16(b, f.channels);
    put32(b, f.rate);
    put32(b, f.rate * block);
    put16(b, block);
    put16(b, f.bits);
    return b;
}

// The extensible format block: the plain block with tag 0xFFFE, then the
// extra size and its `extraSize` bytes of valid bits, channel mask and the
// sub-format GUID (`subFormat` is its first byte: 1 PCM, 3 floating point).
inline Bytes extensibleFmtBody(Format f, unsigned validBits, unsigned subFormat = 1, unsigned extraSize = 22)
{
    f.tag = 0xFFFE;
    Bytes b = fmtBody(f);
    put16(b, extraSize);
    Bytes extra;
    put16(extra, validBits);
    put32(extra, f.channels == 2 ? 3 : 4); // front left and right, or front centre
    const std::uint8_t guid[16] = {
        std::uint8_t(subFormat), 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    extra.insert(extra.end(), guid, guid + 16);
    extra.resize(extraSize, 0);
    b.insert(b.end(), extra.begin(), extra.end());
    return b;
}

// One chunk; `declared` overrides the size field (a lying header).
inline Bytes chunk(const char* id, const Bytes& body, long long declared = -1)
{
    Bytes b(id, id + 4);
    put32(b, declared >= 0 ? std::uint32_t(declared) : std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (declared < 0 && (body.size() & 1)) b.push_back(0); // pad byte
    return b;
}

inline Bytes riff(const std::vector<Bytes>& chunks)
{
    Bytes inner{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) inner.insert(inner.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    put32(b, std::uint32_t(inner.size()));
    b.insert(b.end(), inner.begin(), inner.end());
    return b;
}

// 16-bit samples, the same value on every channel.
inline Bytes constantSamples(unsigned frames, unsigned channels, std::int16_t value)
{
    Bytes b;
    for (unsigned i = 0; i < frames * channels; ++i) put16(b, std::uint16_t(value));
    return b;
}

inline Bytes pcmWave(unsigned frames, std::int16_t value = 1000, Format f = {})
{
    return riff({chunk("fmt ", fmtBody(f)), chunk("data", constantSamples(frames, f.channels, value))});
}

} // namespace wavetest
