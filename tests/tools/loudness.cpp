// loudness: the perceived loudness of 16-bit mono WAV files, as the sounds'
// and the voice's render scripts and their checks measure it.
//
//   loudness FILE...                  print each file's loudness, peak and length
//   loudness --value FILE             print only the loudness (for scripts)
//   loudness --within LO HI FILE...   also fail unless every file reads LO..HI
//   loudness --self-test              measure generated tones against known values
//
// The measure follows ITU-R BS.1770: the signal goes through the K-weighting
// filter (a high shelf of about +4 dB above 2 kHz, then a high pass near
// 38 Hz, both biquads computed from the standard's analog prototypes for the
// file's sample rate), and the mean square over a window of 400 ms gives the
// loudness -0.691 + 10 log10(mean square) in LUFS. The game plays its mono
// sounds on both speakers, so a file counts as two equal channels (+3.01 dB):
// a 1 kHz sine peaking at -20 dBFS reads -20.0. The loudness reported is that
// of the loudest 400 ms, the window sliding sample by sample; a sound shorter
// than the window is measured over 400 ms with the silence after it, so a
// short tick reads quieter than a long tone of the same level, as it sounds.
//
// Exits 1 when a file cannot be read or a reading is outside --within,
// 2 on a wrong command line. Only the standard library.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double WindowSeconds = 0.4;

struct Sound
{
    int rate = 0;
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

// Reads a RIFF WAV file of 16-bit signed mono PCM; anything else is an error.
std::optional<Sound> readWav(const std::string &path, std::string &error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF"
        || std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Sound sound;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + pos, bytes.begin() + pos + 4);
        const std::size_t size = le32(&bytes[pos + 4]);
        const std::size_t body = pos + 8;
        if (body + size > bytes.size()) {
            error = "chunk \"" + id + "\" runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "short fmt chunk";
                return std::nullopt;
            }
            const int format = le16(&bytes[body]);
            const int channels = le16(&bytes[body + 2]);
            const int bits = le16(&bytes[body + 14]);
            sound.rate = int(le32(&bytes[body + 4]));
            // WAVE_FORMAT_EXTENSIBLE (0xFFFE) carries PCM as well.
            if ((format != 1 && format != 0xFFFE) || channels != 1 || bits != 16) {
                error = "not 16-bit mono PCM (format " + std::to_string(format) + ", "
                    + std::to_string(channels) + " channels, " + std::to_string(bits) + " bits)";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "data before fmt";
                return std::nullopt;
            }
            sound.samples.reserve(size / 2);
            for (std::size_t i = 0; i + 1 < size; i += 2)
                sound.samples.push_back(std::int16_t(le16(&bytes[body + i])) / 32768.0);
            if (sound.rate <= 0) {
                error = "sample rate 0";
                return std::nullopt;
            }
            return sound;
        }
        pos = body + size + (size & 1);
    }
    error = "no data chunk";
    return std::nullopt;
}

struct Biquad
{
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    double operator()(double x)
    {
        // Transposed direct form II.
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting filter for a sample rate, from the
// analog prototypes behind BS.1770's 48 kHz coefficients.
std::pair<Biquad, Biquad> kWeighting(double rate)
{
    const double pi = std::numbers::pi;
    // Stage 1: the head's high shelf.
    double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    const Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                       (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                       (1.0 - k / q + k * k) / a0};
    // Stage 2: the high pass (RLB weighting).
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(pi * f0 / rate);
    a0 = 1.0 + k / q + k * k;
    const Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    return {shelf, highPass};
}

struct Reading
{
    double loudness; // LUFS, -inf for silence
    double peak;     // dBFS
    double seconds;
};

Reading measure(const Sound &sound)
{
    auto [shelf, highPass] = kWeighting(sound.rate);
    const std::size_t window = std::size_t(std::lround(WindowSeconds * sound.rate));
    // The sound, then silence: at least one full window, and enough for the
    // filter's ring to be counted in the sound's last window.
    const std::size_t total = std::max(sound.samples.size(), window) + window;
    std::vector<double> squares(total);
    double peak = 0;
    for (std::size_t i = 0; i < total; ++i) {
        const double x = i < sound.samples.size() ? sound.samples[i] : 0.0;
        peak = std::max(peak, std::fabs(x));
        const double y = highPass(shelf(x));
        squares[i] = y * y;
    }
    // Sliding sum over the window; a long double keeps the running sum exact
    // enough over a few seconds of samples.
    long double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < total; ++i) {
        sum += squares[i];
        if (i >= window)
            sum -= squares[i - window];
        if (i + 1 >= window)
            loudest = std::max(loudest, sum);
    }
    const double meanSquare = double(loudest) / double(window);
    const double twoChannels = 2.0 * meanSquare;
    return {meanSquare > 0 ? -0.691 + 10.0 * std::log10(twoChannels) : -INFINITY,
            peak > 0 ? 20.0 * std::log10(peak) : -INFINITY,
            double(sound.samples.size()) / sound.rate};
}

Sound sine(int rate, double hz, double peakDb, double seconds)
{
    Sound s;
    s.rate = rate;
    const double amplitude = std::pow(10.0, peakDb / 20.0);
    const auto n = std::size_t(seconds * rate);
    for (std::size_t i = 0; i < n; ++i) {
        // Rounded to 16 bits like a file would be.
        const double x = amplitude * std::sin(2.0 * std::numbers::pi * hz * double(i) / rate);
        s.samples.push_back(std::round(x * 32767.0) / 32768.0);
    }
    return s;
}

// Known values: at 48 kHz the filter's coefficients are the ones BS.1770
// prints; K-weighting is about 0 dB at 1 kHz, so a sine reads its peak
// level (as two channels); a tone shorter than the window reads quieter by
// the part of the window it fills.
int selfTest()
{
    int failed = 0;
    const auto [shelf, highPass] = kWeighting(48000);
    const double got[] = {shelf.b0, shelf.b1, shelf.b2, shelf.a1, shelf.a2, highPass.a1, highPass.a2};
    const double printed[] = {1.53512485958697, -2.69169618940638, 1.19839281085285,
                              -1.69065929318241, 0.73248077421585, -1.99004745483398,
                              0.99007225036621};
    double worst = 0;
    for (std::size_t i = 0; i < std::size(got); ++i)
        worst = std::max(worst, std::fabs(got[i] - printed[i]));
    const bool coefficientsOk = worst < 1e-8;
    std::printf("%-4s %-36s differ by at most %.1e\n", coefficientsOk ? "ok" : "FAIL",
                "48 kHz coefficients vs BS.1770", worst);
    failed += !coefficientsOk;

    struct Case { const char *what; int rate; double hz, peakDb, seconds, expected, tolerance; };
    const Case cases[] = {
        {"1 kHz sine at -20 dBFS, 44.1 kHz", 44100, 1000, -20, 2.0, -20.0, 0.1},
        {"1 kHz sine at -20 dBFS, 48 kHz", 48000, 1000, -20, 2.0, -20.0, 0.1},
        {"1 kHz sine at -6 dBFS, 44.1 kHz", 44100, 1000, -6, 1.0, -6.0, 0.1},
        {"1 kHz sine at -20 dBFS for 100 ms", 44100, 1000, -20, 0.1, -20.0 + 10 * std::log10(0.25), 0.1},
    };
    for (const Case &c : cases) {
        const Reading r = measure(sine(c.rate, c.hz, c.peakDb, c.seconds));
        const bool ok = std::fabs(r.loudness - c.expected) <= c.tolerance;
        std::printf("%-4s %-36s reads %7.2f LUFS, expected %7.2f +- %.1f\n", ok ? "ok" : "FAIL",
                    c.what, r.loudness, c.expected, c.tolerance);
        failed += !ok;
    }
    // Higher and lower tones, printed for the record: at 44.1 kHz the shelf
    // lifts 10 kHz by about 3.4 dB, the high pass cuts 20 Hz by about 14 dB.
    for (const double hz : {10000.0, 100.0, 20.0}) {
        const Reading r = measure(sine(44100, hz, -20, 2.0));
        std::printf("     %5.0f Hz sine at -20 dBFS, 44.1 kHz   reads %7.2f LUFS\n", hz, r.loudness);
    }
    const Reading silence = measure(sine(44100, 1000, -200, 1.0));
    std::printf("%-4s %-36s reads %7.2f LUFS\n", std::isinf(silence.loudness) ? "ok" : "FAIL",
                "silence", silence.loudness);
    failed += !std::isinf(silence.loudness);
    return failed ? 1 : 0;
}

int usage()
{
    std::fprintf(stderr, "usage: loudness [--value | --within LO HI] FILE... | loudness --self-test\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--self-test")
        return selfTest();
    bool valueOnly = false;
    std::optional<std::pair<double, double>> within;
    std::size_t first = 0;
    if (!args.empty() && args[0] == "--value") {
        valueOnly = true;
        first = 1;
    } else if (!args.empty() && args[0] == "--within") {
        if (args.size() < 3)
            return usage();
        char *end1 = nullptr, *end2 = nullptr;
        const double lo = std::strtod(args[1].c_str(), &end1);
        const double hi = std::strtod(args[2].c_str(), &end2);
        if (*end1 || *end2 || args[1].empty() || args[2].empty() || lo > hi)
            return usage();
        within = {lo, hi};
        first = 3;
    }
    if (first >= args.size() || (valueOnly && args.size() != 2))
        return usage();
    int status = 0;
    for (std::size_t i = first; i < args.size(); ++i) {
        std::string error;
        const std::optional<Sound> sound = readWav(args[i], error);
        if (!sound) {
            std::fprintf(stderr, "loudness: %s: %s\n", args[i].c_str(), error.c_str());
            status = 1;
            continue;
        }
        const Reading r = measure(*sound);
        if (valueOnly) {
            std::printf("%.2f\n", r.loudness);
            continue;
        }
        const bool ok = !within || (r.loudness >= within->first && r.loudness <= within->second);
        std::printf("%s  loudness %7.2f LUFS  peak %7.2f dBFS  %6.3f s%s\n", args[i].c_str(),
                    r.loudness, r.peak, r.seconds, ok ? "" : "  OUTSIDE");
        if (!ok) {
            std::fprintf(stderr, "loudness: %s reads %.2f LUFS, not %.2f to %.2f\n",
                         args[i].c_str(), r.loudness, within->first, within->second);
            status = 1;
        }
    }
    return status;
}
