// Finds known sounds in a recording:
//
//   soundmatch RECORDING.wav NAME=SOUND.wav...
//
// Both are 16-bit PCM WAV files, mono, at one sample rate. The recording
// comes from a null sink's monitor, so it is digital silence (zeros) where
// nothing plays. From the start, the first sample louder than the threshold
// is an onset; every known sound is tried there, lined up by its own first
// sample above the threshold give or take a few milliseconds, and the one
// that correlates best is taken when the correlation is high enough. Its
// copy, scaled to the amplitude found, is subtracted, so a sound that starts
// while another one still plays is found at its own onset next. A stretch
// that matches no known sound is reported as "?" and skipped, unless it is
// too quiet to be anything but what is left of an inexact copy.
//
// A monitor may lose the first milliseconds of a stream (the sink re-renders
// what its monitor has already passed on), so a known sound may also start
// up to 15 ms into itself; only the part from the onset on is compared.
//
// Prints one line per sound found, in the order found (which is the order
// of their onsets):
//   SECONDS NAME AMPLITUDE CORRELATION
// SECONDS is where the sound's first sample lies in the recording; AMPLITUDE
// is its level against the known sound (1 for a bit-exact copy).
//
//   soundmatch --endings RECORDING.wav
//
// prints one line for every place where the recording falls silent (5 ms or
// more of zeros after sound):
//   SECONDS TAIL
// TAIL is the peak of the last 3 ms before the silence against the peak of
// the 50 ms before those: small where the sound fades out, about 1 where it
// is cut off (a click).
// Exit status: 0 on success, 2 on bad input.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Wave
{
    std::uint32_t rate = 0;
    std::vector<double> samples; // -1 .. 1
};

std::uint32_t le32(const unsigned char *p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint16_t le16(const unsigned char *p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

bool readWave(const std::string &path, Wave &wave)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "soundmatch: cannot open %s\n", path.c_str());
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0
        || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        std::fprintf(stderr, "soundmatch: %s is not a WAV file\n", path.c_str());
        return false;
    }
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char *chunk = bytes.data() + pos;
        // A recorder that was stopped may leave the length of its data
        // chunk unset; what is in the file counts.
        const size_t length = std::min<size_t>(le32(chunk + 4), bytes.size() - pos - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16) {
            const std::uint16_t format = le16(chunk + 8);
            const std::uint16_t channels = le16(chunk + 10);
            const std::uint16_t bits = le16(chunk + 22);
            if (format != 1 || channels != 1 || bits != 16) {
                std::fprintf(stderr, "soundmatch: %s is not 16-bit mono PCM\n", path.c_str());
                return false;
            }
            wave.rate = le32(chunk + 12);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            wave.samples.resize(length / 2);
            for (size_t i = 0; i < wave.samples.size(); ++i)
                wave.samples[i] = std::int16_t(le16(chunk + 8 + 2 * i)) / 32768.0;
            return true;
        }
        pos += 8 + length + (length & 1);
    }
    std::fprintf(stderr, "soundmatch: %s has no audio data\n", path.c_str());
    return false;
}

struct Known
{
    std::string name;
    std::vector<double> samples;
    size_t onset = 0;   // first sample above the threshold
    double energy = 0;  // sum of squares
};

constexpr double Threshold = 100.0 / 32768.0; // about -50 dBFS
constexpr double MinCorrelation = 0.5;
// Left over when a known sound has been subtracted: quieter than any sound.
constexpr double UnknownPeak = 0.03; // about -30 dBFS
constexpr double MaxLostHead = 0.015;   // seconds
constexpr double Slack = 0.005;         // seconds

size_t firstAbove(const std::vector<double> &s, size_t from)
{
    for (size_t i = from; i < s.size(); ++i) {
        if (std::abs(s[i]) > Threshold)
            return i;
    }
    return s.size();
}

struct Match
{
    const Known *known = nullptr;
    long lag = 0;  // where the known sound's sample 0 lies in the recording
    long from = 0; // its first sample heard
    double amplitude = 0;
    double correlation = 0;
};

// Correlates `known` against the recording from `onset` on, with the known
// sound's own onset near it or up to `lostHead` samples before it.
void tryKnown(const std::vector<double> &rec, const Known &known, size_t onset, long slack,
              long lostHead, Match &best)
{
    const long n = long(rec.size());
    const long m = long(known.samples.size());
    const long centre = long(onset) - long(known.onset);
    for (long lag = centre - lostHead; lag <= centre + slack; ++lag) {
        double dot = 0;
        double energy = 0;
        double knownEnergy = 0;
        const long from = std::max(0L, long(onset) - lag);
        const long to = std::min(m, n - lag);
        for (long k = from; k < to; ++k) {
            const double r = rec[size_t(lag + k)];
            const double s = known.samples[size_t(k)];
            dot += r * s;
            energy += r * r;
            knownEnergy += s * s;
        }
        if (energy <= 0 || knownEnergy <= 0 || dot <= 0)
            continue;
        const double correlation = dot / std::sqrt(energy * knownEnergy);
        if (correlation > best.correlation)
            best = {&known, lag, from, dot / knownEnergy, correlation};
    }
}

} // namespace

// The --endings mode.
int printEndings(const std::vector<double> &rec, double rate)
{
    const size_t silence = size_t(rate * 0.005);
    const size_t tail = size_t(rate * 0.003);
    const size_t before = size_t(rate * 0.050);
    size_t zeros = 0;
    for (size_t i = 0; i < rec.size(); ++i) {
        if (rec[i] != 0) {
            zeros = 0;
            continue;
        }
        if (++zeros != silence)
            continue;
        const size_t end = i + 1 - silence; // the first zero of the silence
        if (end < tail + before)
            continue;
        double tailPeak = 0;
        double bodyPeak = 0;
        for (size_t k = end - tail; k < end; ++k)
            tailPeak = std::max(tailPeak, std::abs(rec[k]));
        for (size_t k = end - tail - before; k < end - tail; ++k)
            bodyPeak = std::max(bodyPeak, std::abs(rec[k]));
        if (bodyPeak < 0.01)
            continue; // what ends here is too quiet to click
        std::printf("%.4f %.3f\n", double(end) / rate, tailPeak / bodyPeak);
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--endings") {
        Wave recording;
        if (!readWave(argv[2], recording))
            return 2;
        return printEndings(recording.samples, recording.rate);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundmatch RECORDING.wav NAME=SOUND.wav...\n");
        return 2;
    }
    Wave recording;
    if (!readWave(argv[1], recording))
        return 2;
    std::vector<Known> knowns;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "soundmatch: expected NAME=FILE, got %s\n", arg.c_str());
            return 2;
        }
        Wave wave;
        if (!readWave(arg.substr(eq + 1), wave))
            return 2;
        if (wave.rate != recording.rate) {
            std::fprintf(stderr, "soundmatch: %s has %u Hz, the recording %u Hz\n",
                         arg.c_str() + eq + 1, wave.rate, recording.rate);
            return 2;
        }
        Known known{arg.substr(0, eq), std::move(wave.samples)};
        known.onset = firstAbove(known.samples, 0);
        for (double s : known.samples)
            known.energy += s * s;
        if (known.onset == known.samples.size()) {
            std::fprintf(stderr, "soundmatch: %s is silent\n", arg.c_str());
            return 2;
        }
        knowns.push_back(std::move(known));
    }

    std::vector<double> &rec = recording.samples;
    const double rate = recording.rate;
    const long slack = long(rate * Slack);
    const long lostHead = long(rate * MaxLostHead);
    const size_t quiet = size_t(rate * 0.010);
    // Where each known sound was last found: what is left of it while it
    // would still be playing is no new sound.
    std::vector<long> playingUntil(knowns.size(), -1);
    size_t cursor = 0;
    for (int guard = 0; guard < 10000; ++guard) {
        const size_t onset = firstAbove(rec, cursor);
        if (onset >= rec.size())
            break;
        Match best;
        for (size_t i = 0; i < knowns.size(); ++i) {
            if (long(onset) >= playingUntil[i])
                tryKnown(rec, knowns[i], onset, slack, lostHead, best);
        }
        if (best.known && best.correlation >= MinCorrelation) {
            std::printf("%.4f %s %.3f %.3f\n", (best.lag + long(best.known->onset)) / rate,
                        best.known->name.c_str(), best.amplitude, best.correlation);
            const std::vector<double> &s = best.known->samples;
            for (size_t k = size_t(best.from); k < s.size(); ++k) {
                const long at = best.lag + long(k);
                if (at >= 0 && at < long(rec.size()))
                    rec[size_t(at)] -= best.amplitude * s[k];
            }
            playingUntil[size_t(best.known - knowns.data())] = best.lag + long(s.size());
            cursor = onset;
            continue;
        }
        // Something else: report it unless it is only a remainder, and skip
        // to the next silence.
        size_t end = onset;
        size_t silent = 0;
        double peak = 0;
        while (end < rec.size() && silent < quiet) {
            const double a = std::abs(rec[end]);
            peak = std::max(peak, a);
            silent = a > Threshold ? 0 : silent + 1;
            ++end;
        }
        if (peak >= UnknownPeak)
            std::printf("%.4f ? %.3f %.3f\n", onset / rate, peak, best.correlation);
        cursor = end;
    }
    return 0;
}
