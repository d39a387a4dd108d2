#pragma once
// A RIFF WAVE file read whole into memory and walked through the bounded
// reader: the "RIFF" form "WAVE", its "fmt " chunk and its "data" chunk.
// Chunks of odd size are followed by a pad byte; sizes are never trusted
// beyond the bytes present, so the data is cut at the end of the file.
#include <cstddef>
#include <cstdint>
#include <vector>

// The format block as the file holds it (the extra bytes follow only for
// formats other than PCM).
struct WaveFormatData {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};

class GWaveFile {
public:
    // Result codes.
    static constexpr int kOk = 0;
    static constexpr int kInvalidArg = -1;
    static constexpr int kFail = -2;
    static constexpr std::uint16_t kFormatPcm = 1;
    static constexpr std::uint16_t kFormatExtensible = 0xFFFE;

    GWaveFile() = default;
    ~GWaveFile() { close(); }

    // Opens a game path (CP932) and reads its header up to the data chunk.
    int open(const char* fileName);
    // The same on bytes in memory (copied).
    int openMemory(const std::uint8_t* data, std::size_t size);
    // Parses the RIFF header and the format chunk.
    int readMmio();
    // Size of the data chunk in bytes (what is present of it).
    std::uint32_t getSize() const { return dataSize_; }
    // Seeks to the start of the data chunk.
    int resetFile();
    // Reads up to n bytes of sample data; *bytesRead gets the count.
    int read(void* dest, std::uint32_t n, std::uint32_t* bytesRead);
    void close();

    const WaveFormatData& format() const { return format_; }
    const std::vector<std::uint8_t>& extraBytes() const { return extra_; }

private:
    // Finds the chunk `id` among the chunks from `pos` up to `end`; gives the
    // offset of its data and its size cut to `end`.
    bool findChunk(const char* id, std::size_t pos, std::size_t end, std::size_t& dataPos, std::size_t& size) const;

    std::vector<std::uint8_t> bytes_;
    bool open_ = false;
    WaveFormatData format_;
    std::vector<std::uint8_t> extra_;
    std::size_t riffData_ = 0, riffEnd_ = 0; // the RIFF chunk's data and its end
    std::size_t dataPos_ = 0;                // start of the data chunk's bytes
    std::uint32_t dataSize_ = 0;
    std::uint32_t dataRead_ = 0;
};
