// Sound synthesis for Sooth's chimes (additive inharmonic bell + small reverb) and a WAV writer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "pictures.h"

namespace art {

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

struct Partial {
    double ratio, amp, decay;  // frequency ratio to the note, level, e-folding time in seconds
};

// Adds one struck bell note. Every partial is a pair of oscillators a hertz or two apart:
// their slow beating is the shimmer of a real bell.
void bell(std::vector<double>& out, double start, double freq, double level, double attack,
          const std::vector<Partial>& partials) {
    size_t s0 = static_cast<size_t>(start * kRate);
    for (size_t i = s0; i < out.size(); ++i) {
        double t = static_cast<double>(i - s0) / kRate;
        // Raised-cosine attack: soft onset, no click.
        double env = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
        double v = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            const Partial& p = partials[k];
            // Unequal pair: the beat swells and dips the partial by about half, never to silence.
            double f = freq * p.ratio, beat = 1.1 + 0.6 * k;
            double a = p.amp * std::exp(-t / p.decay);
            v += a * (0.75 * std::sin(kTau * f * t + k) + 0.25 * std::sin(kTau * (f + beat) * t + 2.0 * k));
        }
        out[i] += level * env * v;
    }
}

// Tiny Schroeder reverb (four damped combs into two allpasses) for a sense of room.
std::vector<double> reverb(const std::vector<double>& in, double wet) {
    const int comb_len[] = {1116, 1188, 1277, 1356};
    const int ap_len[] = {556, 441};
    std::vector<double> acc(in.size(), 0.0);
    for (int L : comb_len) {
        std::vector<double> buf(L, 0.0);
        double lp = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            double y = buf[i % L];
            lp = y * 0.7 + lp * 0.3;  // damping: highs die faster, like a soft room
            buf[i % L] = in[i] + lp * 0.72;
            acc[i] += y * 0.25;
        }
    }
    for (int L : ap_len) {
        std::vector<double> buf(L, 0.0);
        for (size_t i = 0; i < acc.size(); ++i) {
            double b = buf[i % L];
            double y = -acc[i] + b;
            buf[i % L] = acc[i] + b * 0.5;
            acc[i] = y;
        }
    }
    std::vector<double> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = in[i] + wet * acc[i];
    return out;
}

// Fades both ends with raised cosines and scales the peak to `peak` (linear).
void finish(std::vector<double>& s, double fade_in, double fade_out, double peak) {
    size_t fi = static_cast<size_t>(fade_in * kRate), fo = static_cast<size_t>(fade_out * kRate);
    for (size_t i = 0; i < fi && i < s.size(); ++i) s[i] *= 0.5 - 0.5 * std::cos(kPi * i / fi);
    for (size_t i = 0; i < fo && i < s.size(); ++i) s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / fo);
    double m = 0;
    for (double v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (double& v : s) v *= peak / m;
}

void writeWav(const std::filesystem::path& path, const std::vector<double>& s) {
    std::ofstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot write " + path.string());
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 255));
    };
    auto u16 = [&](uint16_t v) {
        f.put(static_cast<char>(v & 255));
        f.put(static_cast<char>(v >> 8));
    };
    uint32_t data = static_cast<uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);  // PCM fmt chunk size
    u16(1);   // PCM
    u16(1);   // mono
    u32(kRate);
    u32(kRate * 2);  // byte rate
    u16(2);          // block align
    u16(16);         // bits per sample
    f.write("data", 4);
    u32(data);
    for (double v : s) {
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    if (!f) throw std::runtime_error("write failed: " + path.string());
}

const double kPeak = 0.5012;  // -6 dBFS

std::vector<double> chimeSphere() {
    std::vector<double> s(static_cast<size_t>(std::lround(1.4 * kRate)), 0.0);
    // Partials of a small glass bowl: deliberately not integer multiples.
    const std::vector<Partial> p = {{0.5, 0.18, 0.9},   {1.0, 1.0, 0.55}, {2.005, 0.32, 0.38},
                                    {2.76, 0.26, 0.28}, {3.93, 0.1, 0.2}, {5.40, 0.05, 0.13}};
    bell(s, 0.0, 659.26, 1.0, 0.012, p);   // E5
    bell(s, 0.05, 987.77, 0.28, 0.02, p);  // B5, a soft fifth that blooms just after
    s = reverb(s, 0.22);
    finish(s, 0.004, 0.18, kPeak);
    return s;
}

std::vector<double> chimeReveal() {
    std::vector<double> s(static_cast<size_t>(std::lround(0.9 * kRate)), 0.0);
    const std::vector<Partial> p = {{1.0, 1.0, 0.3}, {2.0, 0.22, 0.18}, {2.76, 0.16, 0.12}, {5.40, 0.04, 0.06}};
    bell(s, 0.0, 1318.51, 1.0, 0.004, p);    // E6
    bell(s, 0.045, 1975.53, 0.4, 0.006, p);  // B6
    s = reverb(s, 0.2);
    finish(s, 0.003, 0.12, kPeak);
    return s;
}

}  // namespace

void writeSounds(const std::filesystem::path& dir) {
    writeWav(dir / "chime_sphere.wav", chimeSphere());
    writeWav(dir / "chime_reveal.wav", chimeReveal());
}

}  // namespace art
