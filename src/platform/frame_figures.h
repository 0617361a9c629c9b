#pragma once
// What a window's frames gave the player: how many, how many came more than 25 ms
// after the one before (a frame missed at 60 Hz), and the 99th percentile of the
// intervals, over the whole run and over its last minute (a benchmark that stops the
// game after a minute on one screen reads that screen's figures from the last minute).
// Counting takes no allocation: the whole run in a histogram of 0.1 ms steps, the last
// intervals in a ring.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

class FrameFigures {
 public:
  static constexpr double kMissedMs = 25;
  static constexpr double kWindowSeconds = 60;

  struct Summary {
    long frames = 0;
    long over = 0;      // intervals over kMissedMs
    double p99Ms = 0;   // 99 % of the intervals were this long or shorter
    double seconds = 0; // the intervals' sum
    bool operator==(const Summary&) const = default;
  };

  void Add(double seconds) {
    const double ms = seconds * 1000;
    ++whole_.frames;
    whole_.seconds += seconds;
    if (ms > kMissedMs) ++whole_.over;
    std::size_t bin = ms <= 0 ? 0 : static_cast<std::size_t>(ms * kBinsPerMs);
    ++bins_[std::min(bin, kBins - 1)];
    longestMs_ = std::max(longestMs_, ms);
    ring_[next_] = static_cast<float>(ms);
    next_ = (next_ + 1) % kRing;
    held_ = std::min(held_ + 1, kRing);
  }

  Summary Whole() const {
    Summary s = whole_;
    if (s.frames == 0) return s;
    // the first bin at which 99 % have been counted; its upper edge (or the longest
    // interval seen, when that is shorter or lies past the last bin)
    const long need = (s.frames * 99 + 99) / 100;
    long seen = 0;
    for (std::size_t i = 0; i < kBins; ++i) {
      seen += bins_[i];
      if (seen >= need) {
        s.p99Ms = i + 1 == kBins ? longestMs_ : std::min(longestMs_, (static_cast<double>(i) + 1) / kBinsPerMs);
        break;
      }
    }
    return s;
  }

  // the intervals of the last kWindowSeconds (or of as many frames as the ring holds)
  Summary LastMinute() const {
    Summary s;
    std::vector<float> last;
    last.reserve(held_);
    for (std::size_t k = 0; k < held_; ++k) {
      const float ms = ring_[(next_ + kRing - 1 - k) % kRing];
      if (s.seconds + ms / 1000.0 > kWindowSeconds + 1e-9) break;
      s.seconds += ms / 1000.0;
      ++s.frames;
      if (ms > kMissedMs) ++s.over;
      last.push_back(ms);
    }
    if (last.empty()) return s;
    const std::size_t at = (last.size() * 99 + 99) / 100 - 1;
    std::nth_element(last.begin(), last.begin() + static_cast<long>(at), last.end());
    s.p99Ms = last[at];
    return s;
  }

  // "N (K over 25 ms, p99 X ms)"
  static std::string Describe(const Summary& s) {
    char p99[32];
    std::snprintf(p99, sizeof p99, "%.1f", s.p99Ms);
    return std::to_string(s.frames) + " (" + std::to_string(s.over) + " over 25 ms, p99 " + p99 + " ms)";
  }

 private:
  static constexpr double kBinsPerMs = 10;
  static constexpr std::size_t kBins = 2000;  // to 200 ms; longer ones share the last bin
  static constexpr std::size_t kRing = 8192;  // a minute at up to 136 frames a second
  Summary whole_;
  double longestMs_ = 0;
  std::array<std::uint32_t, kBins> bins_{};
  std::array<float, kRing> ring_{};
  std::size_t next_ = 0, held_ = 0;
};

}  // namespace platform
