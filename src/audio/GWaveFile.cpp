/*
 * Holds a WAVE file in one byte buffer and hands out its sample data from there. open and
 * openMemory fill the buffer, then call readMmio for the RIFF bounds and the format, then
 * resetFile, which searches for the data chunk inside those bounds and so must come second. If
 * either step fails the object is closed again. read copies from the data chunk and advances
 * dataRead_, which resetFile sets back to 0.
 */
#include "audio/GWaveFile.h"

#include "platform/ByteReader.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstring>

int GWaveFile::open(const char* fileName)
{
    // A null name leaves a file opened earlier in place; any later failure leaves the object
    // closed.
    if (!fileName) return kInvalidArg;
    close();
    auto bytes = plat::readFile(fileName);
    if (!bytes) return kFail;
    bytes_ = std::move(*bytes);
    open_ = true;
    int r = readMmio();
    if (r != kOk) {
        close();
        return r;
    }
    r = resetFile();
    if (r != kOk) {
        close();
        return r;
    }
    return kOk;
}

int GWaveFile::openMemory(const std::uint8_t* data, std::size_t size)
{
    // Null with size 0 passes here and fails in readMmio, which finds no tag.
    if (!data && size) return kInvalidArg;
    close();
    bytes_.assign(data, data + size);
    open_ = true;
    int r = readMmio();
    if (r == kOk) r = resetFile();
    if (r != kOk) close();
    return r;
}

void GWaveFile::close()
{
    bytes_.clear();
    bytes_.shrink_to_fit();
    open_ = false;
    format_ = {};
    extra_.clear();
    riffData_ = riffEnd_ = dataPos_ = 0;
    dataSize_ = dataRead_ = 0;
}

bool GWaveFile::findChunk(const char* id, std::size_t pos, std::size_t end, std::size_t& dataPos,
                          std::size_t& size) const
{
    // The reader starts at the buffer's first byte and stops at end, so its positions are offsets
    // into bytes_.
    plat::ByteReader r(bytes_.data(), end);
    if (!r.seek(pos)) return false;
    while (r.remaining() >= 8) {
        char tag[4];
        r.bytes(tag, 4);
        const std::uint32_t n = r.u32();
        const std::size_t start = r.pos();
        // A chunk that claims 1000 bytes with 600 left before end is reported as 600.
        const std::size_t avail = std::min<std::size_t>(n, end - start);
        if (std::memcmp(tag, id, 4) == 0) {
            dataPos = start;
            size = avail;
            return true;
        }
        // Skip the chunk and its pad byte.
        const std::size_t next = start + std::size_t(n) + (n & 1);
        // With data at 20 and an odd size of 5, the next header is at 20 + 5 + 1 = 26. A chunk
        // reaching past end leaves nothing to search.
        if (next > end || !r.seek(next)) return false;
    }
    return false;
}

int GWaveFile::readMmio()
{
    if (!open_) return kFail;
    plat::ByteReader r(bytes_.data(), bytes_.size());
    char tag[4], form[4];
    if (!r.bytes(tag, 4)) return kFail;
    const std::uint32_t riffSize = r.u32();
    if (!r.bytes(form, 4) || std::memcmp(tag, "RIFF", 4) != 0 || std::memcmp(form, "WAVE", 4) != 0) return kFail;
    // The RIFF size counts from byte 8, after the tag and the size itself. The form name takes 4
    // bytes, so chunks start at 12.
    riffData_ = 8;
    // A RIFF size past the end of the file is cut to the file.
    riffEnd_ = std::min<std::size_t>(bytes_.size(), riffData_ + std::size_t(riffSize));
    if (riffEnd_ < riffData_ + 4) return kFail;

    std::size_t fmtPos = 0, fmtSize = 0;
    // 16 bytes are the fields every format has, as read below.
    if (!findChunk("fmt ", riffData_ + 4, riffEnd_, fmtPos, fmtSize) || fmtSize < 16) return kFail;
    plat::ByteReader f(bytes_.data() + fmtPos, fmtSize);
    WaveFormatData w;
    w.formatTag = f.u16();
    w.channels = f.u16();
    w.samplesPerSec = f.u32();
    w.avgBytesPerSec = f.u32();
    w.blockAlign = f.u16();
    w.bitsPerSample = f.u16();
    extra_.clear();
    // Other formats must carry the extra size field, so a bare 16-byte block fails for them. Extra
    // bytes after a PCM block are ignored.
    if (w.formatTag != kFormatPcm) {
        w.extraSize = f.u16();
        if (f.failed() || w.extraSize > f.remaining()) return kFail;
        extra_.resize(w.extraSize);
        f.bytes(extra_.data(), w.extraSize);
    }
    if (f.failed()) return kFail;
    format_ = w;
    return kOk;
}

int GWaveFile::resetFile()
{
    if (!open_ || riffEnd_ < riffData_ + 4) return kFail;
    std::size_t pos = 0, size = 0;
    // The search starts at the first chunk again, so the data chunk may stand before the format
    // chunk.
    if (!findChunk("data", riffData_ + 4, riffEnd_, pos, size)) return kFail;
    dataPos_ = pos;
    dataSize_ = static_cast<std::uint32_t>(size);
    dataRead_ = 0;
    return kOk;
}

int GWaveFile::read(void* dest, std::uint32_t n, std::uint32_t* bytesRead)
{
    if (bytesRead) *bytesRead = 0;
    if (!open_ || (!dest && n)) return kFail;
    // dataRead_ does not pass dataSize_, so the subtraction cannot wrap. With 100 bytes of data
    // and 80 read, a request for 50 gives 20. At the end the count is 0 and the result still kOk.
    const std::uint32_t count = std::min(n, dataSize_ - dataRead_);
    if (count) std::memcpy(dest, bytes_.data() + dataPos_ + dataRead_, count);
    dataRead_ += count;
    if (bytesRead) *bytesRead = count;
    return kOk;
}
