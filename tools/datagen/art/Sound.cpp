/*
 * Synthesises short loops and effects from seeded noise, sines and decaying envelopes, and stores
 * them as wave files. For each number, writeSounds gets a Track from music or effect; these place
 * notes by start time in seconds, and the instruments add their samples on top of what the buffer
 * already holds. The sum is unbounded until writeWave scales the whole buffer by its peak, so
 * gains only set the balance within one track. Seeds are fixed numbers, and changing one changes
 * the tune or the timbre.
 */
#include "Sound.h"

#include "Image.h" // hash01

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

namespace art {

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

// A mix buffer; a loop wraps the tails of its last notes round to its start.
struct Track {
    std::vector<double> s;
    bool loop = false;
    explicit Track(double seconds, bool isLoop) : s(static_cast<std::size_t>(seconds * kRate), 0.0), loop(isLoop) {}
    void add(std::size_t i, double v)
    {
        // Past the end, a loop of 176400 samples puts index 176410 at 10, while a one-shot drops
        // the sample. A looping track needs at least one sample, because the index is taken modulo
        // the length.
        if (i < s.size())
            s[i] += v;
        else if (loop)
            s[i % s.size()] += v;
    }
};

// Plucked string (koto-like): a Karplus-Strong delay line fed with seeded noise.
void pluck(Track& t, double at, double freq, double dur, double gain, std::uint32_t seed)
{
    // The delay is a whole number of samples, so pitch is only approximate: 440 Hz gives 50.1, cut
    // to 50. The minimum of 2 keeps the line from being empty, which the modulo below relies on.
    const int period = std::max(2, static_cast<int>(kRate / freq));
    std::vector<double> line(static_cast<std::size_t>(period));
    for (int i = 0; i < period; ++i) line[static_cast<std::size_t>(i)] = hash01(seed, i, 17) * 2.0 - 1.0;
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const int n = static_cast<int>(dur * kRate);
    double prev = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i % period);
        const double v = line[k];
        // Averaging each sample with its predecessor damps high frequencies faster than low ones,
        // so the noise mellows into a tone; the factor 0.996 makes the rest die away too. prev
        // must hold the unfiltered value.
        line[k] = 0.996 * 0.5 * (v + prev);
        prev = v;
        // The last 400 samples, about 18 ms, ramp down so that the cut makes no click. A note
        // shorter than that would start below full gain.
        const double fade = i > n - 400 ? (n - i) / 400.0 : 1.0;
        t.add(start + static_cast<std::size_t>(i), v * gain * fade);
    }
}

// Breathy flute (shakuhachi-like): sine and a soft octave with vibrato and breath noise.
void flute(Track& t, double at, double freq, double dur, double gain, std::uint32_t seed)
{
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const int n = static_cast<int>(dur * kRate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kRate;
        // Attack takes 80 ms and release 150 ms, so a note shorter than 0.23 s never reaches full
        // level.
        const double env = std::min(1.0, time / 0.08) * std::min(1.0, (dur - time) / 0.15);
        const double vib = 1.0 + 0.006 * std::sin(kTau * 5.0 * time) * std::min(1.0, time / 0.4);
        // The phase is summed step by step because the frequency varies; multiplying the varying
        // frequency by the elapsed time would make the vibrato widen as the note goes on.
        phase += kTau * freq * vib / kRate;
        const double breath = (hash01(seed, i, 3) - 0.5) * 0.18;
        const double v = std::sin(phase) + 0.25 * std::sin(2 * phase) + breath;
        t.add(start + static_cast<std::size_t>(i), v * env * gain);
    }
}

// Drum (taiko-like): a falling sine with a noise attack.
void drum(Track& t, double at, double pitch, double gain, std::uint32_t seed)
{
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const int n = static_cast<int>(0.45 * kRate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kRate;
        // The pitch starts at 2.5 times its final value and drops quickly: a 70 Hz drum begins at
        // 175 Hz and is near 75 Hz after 0.1 s.
        const double f = pitch * (1.0 + 1.5 * std::exp(-time * 30.0));
        phase += kTau * f / kRate;
        // The noise dies much faster than the tone. After 0.45 s the tone is down to about 2
        // percent, so there is no separate fade.
        const double v = std::sin(phase) * std::exp(-time * 9.0) + (hash01(seed, i, 5) - 0.5) * std::exp(-time * 60.0);
        t.add(start + static_cast<std::size_t>(i), v * gain);
    }
}

// Temple bell: inharmonic partials with a long decay.
void bell(Track& t, double at, double freq, double dur, double gain)
{
    // Each pair is a multiple of the base frequency and its amplitude.
    static constexpr double kPartials[][2] = {{1.0, 1.0}, {2.76, 0.5}, {5.40, 0.25}, {8.93, 0.12}};
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const int n = static_cast<int>(dur * kRate);
    for (int i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kRate;
        // Higher partials decay faster: the rate is 1.7 per second for the first and about 5.7 for
        // the last.
        double v = 0;
        for (const auto& p : kPartials)
            v += p[1] * std::sin(kTau * freq * p[0] * time) * std::exp(-time * (1.2 + p[0] * 0.5));
        // Short bells are cut while still ringing, at about 30 percent of the first partial after
        // 0.7 s, hence the ramp.
        const double fade = i > n - 800 ? (n - i) / 800.0 : 1.0;
        t.add(start + static_cast<std::size_t>(i), v * gain * std::min(1.0, time / 0.004) * fade);
    }
}

// Wood block click.
void block(Track& t, double at, double freq, double gain)
{
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    const int n = static_cast<int>(0.12 * kRate);
    for (int i = 0; i < n; ++i) {
        const double time = static_cast<double>(i) / kRate;
        t.add(start + static_cast<std::size_t>(i), std::sin(kTau * freq * time) * std::exp(-time * 45.0) * gain);
    }
}

// Low drone of a fifth with a slow swell, over the whole track; both tones
// are tuned to whole cycles of the track so that the loop joins without a click.
void drone(Track& t, double freq, double gain)
{
    const double len = static_cast<double>(t.s.size()) / kRate;
    // With 73.4 Hz over 8 s, 587.2 cycles round to 587, which gives 73.375 Hz.
    const double f1 = std::round(freq * len) / len, f2 = std::round(freq * 1.5 * len) / len;
    for (std::size_t i = 0; i < t.s.size(); ++i) {
        const double time = static_cast<double>(i) / kRate;
        // One swell cycle spans the track, moving between 0.5 and 1, so the level also matches at
        // the join.
        const double swell = 0.75 + 0.25 * std::sin(kTau * time / len);
        t.s[i] += gain * swell * (std::sin(kTau * f1 * time) + 0.5 * std::sin(kTau * f2 * time));
    }
}

// Turns a scale degree into a frequency; degrees outside the scale continue into the neighbouring
// octaves. The scale must not be empty.
double note(double base, const std::vector<int>& scale, int degree)
{
    const int n = static_cast<int>(scale.size());
    // Rounds down for negative degrees, where plain division would give a negative index. With
    // five notes, degree -1 gives octave -1 and step index 4; degree 5 gives octave 1 and index 0.
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int step = scale[static_cast<std::size_t>(degree - octave * n)];
    return base * std::pow(2.0, octave + step / 12.0);
}

// A melody: a seeded walk over the scale, one note per step of `beat` seconds,
// with rests; the walk returns home so that the loop joins.
std::vector<int> melody(std::uint32_t seed, int steps, int span)
{
    std::vector<int> out;
    int d = 0;
    for (int i = 0; i < steps; ++i) {
        const double h = hash01(seed, i, 0);
        if (i >= steps - 2)
            d = 0;
        else if (h < 0.35)
            d += 1;
        else if (h < 0.7)
            d -= 1;
        else if (h < 0.8)
            d += 2;
        else if (h < 0.9)
            d -= 2;
        // The clamped value is carried on, so the walk stays at a limit until a step leads back.
        d = std::clamp(d, -2, span);
        // A rest leaves d untouched, so the walk goes on beneath it. Every fourth step from the
        // first always sounds. Callers must test for 99 before calling note, which would take it
        // as a degree.
        out.push_back(hash01(seed, i, 1) < 0.15 && i % 4 != 0 ? 99 : d); // 99 = rest
    }
    return out;
}

// Semitones above the base note, ascending within one octave, as note expects.
const std::vector<int> kMiyako = {0, 1, 5, 7, 8};
const std::vector<int> kYo = {0, 2, 5, 7, 9};
const std::vector<int> kRitsu = {0, 2, 5, 7, 10};
const std::vector<int> kMinyo = {0, 3, 5, 7, 10};

Track music(int no)
{
    switch (no) {
    case 1: { // start menu: stately koto over a drone
        const double beat = 0.5;
        Track t(16 * beat, true);
        drone(t, 73.4, 0.05);
        const auto m = melody(101, 16, 6);
        // Notes last 1.6 s on a 0.5 s beat, so they overlap; the last starts at 7.5 s and wraps
        // 1.1 s onto the start.
        for (int i = 0; i < 16; ++i)
            if (m[i] != 99) pluck(t, i * beat, note(293.7, kMiyako, m[i]), 1.6, 0.55, 1000u + static_cast<unsigned>(i));
        for (int i = 0; i < 16; i += 4) pluck(t, i * beat, 146.8, 2.0, 0.35, 2000u + static_cast<unsigned>(i));
        return t;
    }
    case 2: { // main game: calm flute with sparse koto
        const double beat = 0.6;
        Track t(12 * beat, true);
        const auto m = melody(202, 6, 5);
        for (int i = 0; i < 6; ++i)
            if (m[i] != 99)
                flute(t, i * 2 * beat, note(392.0, kYo, m[i]), 2 * beat * 0.95, 0.3, 300u + static_cast<unsigned>(i));
        for (int i = 0; i < 12; i += 3)
            pluck(t, i * beat, note(196.0, kYo, i % 5), 1.5, 0.35, 400u + static_cast<unsigned>(i));
        return t;
    }
    case 3: { // main game, second: brisk koto arpeggios
        const double beat = 0.25;
        Track t(24 * beat, true);
        for (int i = 0; i < 24; ++i) {
            const int chord = (i / 8) % 3;
            // Each group of four plays degrees 0, 1, 2, 2 above the chord, which rises by one
            // every eight steps.
            const int d = chord + (i % 4 == 3 ? 2 : i % 4);
            pluck(t, i * beat, note(261.6, kRitsu, d), 0.9, 0.45, 500u + static_cast<unsigned>(i));
        }
        for (int i = 0; i < 24; i += 8) pluck(t, i * beat, 130.8, 1.8, 0.4, 600u + static_cast<unsigned>(i));
        return t;
    }
    case 4: { // unused by the game: slow bells
        Track t(6.0, true);
        bell(t, 0.0, 220.0, 3.0, 0.35);
        bell(t, 1.5, 261.6, 3.0, 0.3);
        bell(t, 3.0, 196.0, 3.0, 0.35);
        bell(t, 4.5, 233.1, 3.0, 0.3);
        return t;
    }
    case 5: { // battle: fast taiko with a low koto ostinato
        const double beat = 0.2;
        Track t(32 * beat, true);
        for (int i = 0; i < 32; ++i) {
            if (i % 2 == 0 || i % 8 == 7)
                drum(t, i * beat, i % 4 == 0 ? 70.0 : 95.0, i % 4 == 0 ? 0.9 : 0.5, 700u + static_cast<unsigned>(i));
            // Sixteen plucks cycle through three degrees, so the figure drifts against the drum
            // accents.
            if (i % 2 == 0)
                pluck(t, i * beat, note(110.0, kMinyo, (i / 2) % 3), 0.6, 0.4, 800u + static_cast<unsigned>(i));
        }
        return t;
    }
    case 6: { // battle, second: heavy drums and a shrill flute
        const double beat = 0.3;
        Track t(20 * beat, true);
        static constexpr int kHits[] = {1, 0, 0, 1, 0, 1, 1, 0, 1, 0};
        for (int i = 0; i < 20; ++i)
            if (kHits[i % 10]) drum(t, i * beat, 58.0, 1.0, 900u + static_cast<unsigned>(i));
        const auto m = melody(606, 5, 4);
        for (int i = 0; i < 5; ++i)
            if (m[i] != 99)
                flute(t, i * 4 * beat, note(587.3, kMiyako, m[i]), 3.2 * beat, 0.25, 950u + static_cast<unsigned>(i));
        return t;
    }
    default: { // 8, the chronicle: a solemn flute over bells
        Track t(9.0, true);
        bell(t, 0.0, 146.8, 4.5, 0.3);
        bell(t, 4.5, 130.8, 4.5, 0.3);
        const auto m = melody(808, 6, 4);
        for (int i = 0; i < 6; ++i)
            if (m[i] != 99) flute(t, i * 1.5, note(293.7, kMinyo, m[i]), 1.4, 0.28, 990u + static_cast<unsigned>(i));
        return t;
    }
    }
}

Track effect(int no)
{
    // The last note of each effect ends right at this length, as in 0.07 + 0.28 = 0.35; a longer
    // one would lose its fade and stop abruptly.
    Track t(no == 3 ? 0.9 : 0.35, false);
    if (no == 1) { // confirm: a bright rising pair
        pluck(t, 0.0, 659.3, 0.3, 0.6, 11);
        pluck(t, 0.07, 987.8, 0.28, 0.6, 12);
    } else if (no == 2) { // cancel: a falling pair, lower
        pluck(t, 0.0, 440.0, 0.3, 0.6, 21);
        pluck(t, 0.08, 293.7, 0.27, 0.6, 22);
    } else { // turn flow: clappers and a small gong
        block(t, 0.0, 1200.0, 0.7);
        block(t, 0.09, 1000.0, 0.6);
        bell(t, 0.2, 392.0, 0.7, 0.4);
    }
    return t;
}

bool writeWave(const std::string& path, const Track& t, std::string& error)
{
    // The tiny floor avoids dividing by zero on a silent track.
    double peak = 1e-9;
    for (double v : t.s) peak = std::max(peak, std::abs(v));
    // Every track peaks at 80 percent of full scale, about 26214, however many notes overlap.
    const double scale = 0.8 * 32767.0 / peak;
    std::vector<std::uint8_t> out;
    // Bytes are pushed lowest first, as RIFF requires, whatever the byte order of the host.
    auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(t.s.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(kRate);     // samples per second
    u32(kRate * 2); // bytes per second
    u16(2);         // block alignment
    u16(16);        // bits per sample
    tag("data");
    u32(dataBytes);
    // Going through the signed type keeps the two's complement bits, so -1 is stored as 0xFFFF.
    for (double v : t.s)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(v * scale, -32767.0, 32767.0)))));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A file that could not be opened also ends here; the stream creates no directories, so the
    // target one must exist.
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

// Stops at the first failure, with error set by writeWave; files written before it stay on disk.
bool writeSounds(const std::string& outDir, std::string& error)
{
    static constexpr int kMusic[] = {1, 2, 3, 4, 5, 6, 8};
    for (int no : kMusic) {
        char name[32];
        std::snprintf(name, sizeof name, "/SOUND/BGM%02d.kav", no);
        if (!writeWave(outDir + name, music(no), error)) return false;
    }
    for (int no = 1; no <= 3; ++no) {
        char name[32];
        std::snprintf(name, sizeof name, "/SOUND/SE%02d.kav", no);
        if (!writeWave(outDir + name, effect(no), error)) return false;
    }
    return true;
}

} // namespace art
