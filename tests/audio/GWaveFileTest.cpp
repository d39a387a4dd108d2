/*
 * Feeds RIFF files built in memory to the wave reader and checks the format it reports, the size
 * of its data and what its reads return. A successful open must come first: after a failed one,
 * reads fail too. Reads go on from where the last one ended until resetFile returns to the start
 * of the data. Sizes declared in the file are limited to the bytes really there.
 */
#include "audio/GWaveFile.h"

#include "WaveBytes.h"

#include <gtest/gtest.h>

using namespace wavetest;

namespace {

int openBytes(GWaveFile& w, const Bytes& b) { return w.openMemory(b.data(), b.size()); }

TEST(GWaveFile, ReadsAValidPcmFile)
{
    Bytes data = constantSamples(10, 2, 1234);
    Bytes file = riff({chunk("fmt ", fmtBody({})), chunk("data", data)});
    GWaveFile w;
    ASSERT_EQ(openBytes(w, file), GWaveFile::kOk);
    EXPECT_EQ(w.format().formatTag, 1);
    EXPECT_EQ(w.format().channels, 2);
    EXPECT_EQ(w.format().samplesPerSec, 44100u);
    EXPECT_EQ(w.format().blockAlign, 4);
    EXPECT_EQ(w.format().bitsPerSample, 16);
    EXPECT_EQ(w.getSize(), 40u);

    // Reads are cut at the end of the data chunk.
    Bytes out(64, 0xEE);
    std::uint32_t got = 0;
    EXPECT_EQ(w.read(out.data(), 30, &got), GWaveFile::kOk);
    EXPECT_EQ(got, 30u);
    // 30 bytes are asked for and 10 are left. A short read still counts as success, so a caller
    // has to look at the count and not only at the result.
    EXPECT_EQ(w.read(out.data() + 30, 30, &got), GWaveFile::kOk);
    EXPECT_EQ(got, 10u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 40), data);
    // The filler byte is still there, so the cut read wrote nothing past the data.
    EXPECT_EQ(out[40], 0xEE);

    // Rewinding starts the data again.
    EXPECT_EQ(w.resetFile(), GWaveFile::kOk);
    EXPECT_EQ(w.read(out.data(), 64, &got), GWaveFile::kOk);
    EXPECT_EQ(got, 40u);
}

TEST(GWaveFile, SkipsOddChunksAndTheirPadBytes)
{
    // An odd-sized chunk before and between the ones we want: each is followed by a pad byte.
    Bytes data = constantSamples(3, 1, 7);
    Format mono;
    mono.channels = 1;
    // LIST takes 8 header bytes, 3 data bytes and 1 pad byte. A reader that skipped 11 bytes
    // instead of 12 would look for the next chunk id one byte too early.
    Bytes file = riff(
        {chunk("LIST", Bytes{1, 2, 3}), chunk("fmt ", fmtBody(mono)), chunk("junk", Bytes{9}), chunk("data", data)});
    GWaveFile w;
    ASSERT_EQ(openBytes(w, file), GWaveFile::kOk);
    EXPECT_EQ(w.format().channels, 1);
    EXPECT_EQ(w.getSize(), 6u);
    Bytes out(6);
    std::uint32_t got = 0;
    w.read(out.data(), 6, &got);
    EXPECT_EQ(out, data);
}

TEST(GWaveFile, CutsADataChunkLongerThanTheFile)
{
    Bytes file = riff({chunk("fmt ", fmtBody({})), chunk("data", constantSamples(4, 2, 5), 100000)});
    GWaveFile w;
    ASSERT_EQ(openBytes(w, file), GWaveFile::kOk);
    // 4 frames of 2 channels at 2 bytes each are 16 bytes, whatever the header declares.
    EXPECT_EQ(w.getSize(), 16u);

    // The same when the whole file ends inside the data chunk.
    file.resize(file.size() - 6);
    ASSERT_EQ(openBytes(w, file), GWaveFile::kOk);
    // 16 - 6 = 10 bytes, which is two and a half frames: the size is not rounded to whole frames.
    // The same reader is opened twice, so the second open has to replace the first one's state.
    EXPECT_EQ(w.getSize(), 10u);
}

TEST(GWaveFile, RefusesBrokenHeaders)
{
    Bytes fmt14 = fmtBody({});
    fmt14.resize(14);
    Bytes adpcm = fmtBody({.tag = 2});
    put16(adpcm, 8); // 8 extra bytes announced, 2 present
    adpcm.push_back(0);
    adpcm.push_back(0);
    Bytes adpcmNoExtraSize = fmtBody({.tag = 2});
    Bytes data = constantSamples(4, 2, 5);
    Bytes notWave = riff({chunk("fmt ", fmtBody({})), chunk("data", data)});
    // Offset 8 follows the RIFF id and its 4-byte size, so this spoils the W of WAVE.
    notWave[8] = 'X';

    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"RIFF header only", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0}},
        {"form not WAVE", notWave},
        {"14-byte format chunk", riff({chunk("fmt ", fmt14), chunk("data", data)})},
        {"extra size past the chunk", riff({chunk("fmt ", adpcm), chunk("data", data)})},
        {"non-PCM without extra size", riff({chunk("fmt ", adpcmNoExtraSize), chunk("data", data)})},
        {"no format chunk", riff({chunk("data", data)})},
        {"no data chunk", riff({chunk("fmt ", fmtBody({}))})},
        {"format chunk size past the file", riff({chunk("fmt ", fmtBody({}), 5000)})},
    };
    for (const Case& c : cases) {
        GWaveFile w;
        EXPECT_NE(openBytes(w, c.file), GWaveFile::kOk) << c.what;
        // Starting at 1 shows that a failed read still sets the count to 0.
        std::uint32_t got = 1;
        Bytes out(8);
        EXPECT_NE(w.read(out.data(), 8, &got), GWaveFile::kOk) << c.what;
        EXPECT_EQ(got, 0u) << c.what;
    }
}

TEST(GWaveFile, KeepsTheExtraBytesOfOtherFormats)
{
    Bytes f = fmtBody({.tag = 3, .bits = 32});
    put16(f, 2);
    f.push_back(0xAB);
    f.push_back(0xCD);
    Bytes file = riff({chunk("fmt ", f), chunk("data", Bytes(16))});
    GWaveFile w;
    ASSERT_EQ(openBytes(w, file), GWaveFile::kOk);
    EXPECT_EQ(w.format().extraSize, 2);
    // The extra bytes come back without the two-byte size field in front of them.
    EXPECT_EQ(w.extraBytes(), (Bytes{0xAB, 0xCD}));
}

TEST(GWaveFile, OpenWithoutANameIsAnInvalidArgument)
{
    GWaveFile w;
    EXPECT_EQ(w.open(nullptr), GWaveFile::kInvalidArg);
}

} // namespace
