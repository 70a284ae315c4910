#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace acorn::sound_test {

// A coarse fingerprint of a sound's colour, for telling effects apart: the share of its energy
// in each of 24 bands a third of an octave wide (80 Hz to 20 kHz), in decibels. Loudness and
// length do not matter, only where in the spectrum the sound lives.
constexpr int kBands = 24;
constexpr float kLowestHz = 80.0f;
constexpr float kHighestHz = 20000.0f;
constexpr float kFloorDb = -60.0f;

inline void Fft(std::vector<std::complex<double>>& data) {
  const std::size_t n = data.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += length) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = data[i + k];
        const std::complex<double> odd = data[i + k + length / 2] * w;
        data[i + k] = even + odd;
        data[i + k + length / 2] = even - odd;
        w *= step;
      }
    }
  }
}

// Average power spectrum over Hann-windowed frames of 2048 samples, half overlapping.
inline std::vector<double> PowerSpectrum(const std::vector<float>& samples) {
  constexpr std::size_t kFrame = 2048;
  std::vector<double> power(kFrame / 2, 0.0);
  std::vector<float> padded = samples;
  if (padded.size() < kFrame) padded.resize(kFrame, 0.0f);
  for (std::size_t start = 0; start + kFrame <= padded.size(); start += kFrame / 2) {
    std::vector<std::complex<double>> frame(kFrame);
    for (std::size_t i = 0; i < kFrame; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kFrame - 1));
      frame[i] = hann * padded[start + i];
    }
    Fft(frame);
    for (std::size_t k = 0; k < kFrame / 2; ++k)
      power[k] += std::norm(frame[k]);
  }
  return power;
}

inline std::vector<float> BandFingerprint(const std::vector<float>& samples, int sampleRate) {
  const std::vector<double> power = PowerSpectrum(samples);
  const double binHz = static_cast<double>(sampleRate) / (2.0 * power.size());
  std::vector<double> bands(kBands, 0.0);
  const double ratio = std::pow(kHighestHz / kLowestHz, 1.0 / kBands);
  for (std::size_t k = 1; k < power.size(); ++k) {
    const double hz = k * binHz;
    if (hz < kLowestHz || hz >= kHighestHz) continue;
    const int band =
        std::min(kBands - 1, static_cast<int>(std::log(hz / kLowestHz) / std::log(ratio)));
    bands[static_cast<std::size_t>(band)] += power[k];
  }
  double total = 0.0;
  for (double e : bands)
    total += e;
  std::vector<float> db(kBands, kFloorDb);
  if (total <= 0.0) return db;
  for (int b = 0; b < kBands; ++b) {
    const double share = bands[static_cast<std::size_t>(b)] / total;
    db[static_cast<std::size_t>(b)] =
        std::max(kFloorDb, static_cast<float>(10.0 * std::log10(std::max(share, 1e-12))));
  }
  return db;
}

// Root-mean-square difference of two fingerprints, in decibels.
inline float FingerprintDistance(const std::vector<float>& a, const std::vector<float>& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i)
    sum += (a[i] - b[i]) * (a[i] - b[i]);
  return static_cast<float>(std::sqrt(sum / a.size()));
}

}  // namespace acorn::sound_test
