// Checks on the committed sounds that tools/make-sounds.sh makes: all there, short, at one loudness, and loops that
// have no seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/audio/sound_library.h"

namespace tessarel {
namespace {

const char* const kEffects[] = {"tap",        "button",     "pop",    "drop",   "pick",   "whoosh",
                                "slide",      "success",    "fail",   "coin",   "reward", "gift-open",
                                "wheel-tick", "wheel-stop", "unlock", "hint",   "key",    "error",
                                "camera",     "splash",     "bubble", "sparkle"};
const char* const kMusic[] = {"music-map", "music-level"};

/// The RMS level in dBFS of the loudest 50 ms (or the whole sound, when shorter), as make-sounds.sh measures an effect.
double LoudestWindowDb(const AudioClip& clip) {
  const auto& samples = clip.Samples();
  const std::size_t window =
      std::min(samples.size(), static_cast<std::size_t>(clip.SampleRate() / 20) * clip.Channels());
  double best = 0.0;
  for (std::size_t start = 0; start < samples.size(); start += window / 4) {
    const std::size_t end = std::min(samples.size(), start + window);
    double sum = 0.0;
    for (std::size_t i = start; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    best = std::max(best, sum / static_cast<double>(window));
  }
  return 10.0 * std::log10(best / (32768.0 * 32768.0));
}

double WholeDb(const AudioClip& clip) {
  double sum = 0.0;
  for (const std::int16_t s : clip.Samples()) sum += static_cast<double>(s) * s;
  return 10.0 * std::log10(sum / static_cast<double>(clip.Samples().size()) / (32768.0 * 32768.0));
}

TEST(AudioShippedSounds, EveryEffectIsAShortMonoSoundAtTheSharedLoudness) {
  SoundLibrary sounds;
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const auto clip = sounds.Get(name);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_GT(clip->Length(), 0.01);
    EXPECT_LT(clip->Length(), 2.0);
    // The script aims at -18 dB; Vorbis moves that a little.
    EXPECT_NEAR(LoudestWindowDb(*clip), -18.0, 1.0);
  }
}

TEST(AudioShippedSounds, MusicLoopsLastTwentyToFortySecondsAndWrapWithoutASeam) {
  SoundLibrary sounds;
  for (const char* name : kMusic) {
    SCOPED_TRACE(name);
    const auto clip = sounds.Get(name);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_GE(clip->Length(), 20.0);
    EXPECT_LE(clip->Length(), 40.0);
    EXPECT_NEAR(WholeDb(*clip), -18.0, 1.5);
    // At the wrap the last frame is followed by the first. A seam shows as a jump larger than nearly every step the
    // music takes from one frame to the next (a cut at a random place jumps by about the music's whole swing).
    const auto& s = clip->Samples();
    const std::size_t channels = clip->Channels();
    for (std::size_t c = 0; c < channels; ++c) {
      std::vector<int> steps;
      for (std::size_t i = channels + c; i < s.size(); i += channels) steps.push_back(std::abs(s[i] - s[i - channels]));
      const std::size_t percentile = steps.size() * 99 / 100;
      std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(percentile), steps.end());
      const int wrap = std::abs(s[c] - s[s.size() - channels + c]);
      EXPECT_LE(wrap, steps[percentile]) << "channel " << c;
    }
  }
}

}  // namespace
}  // namespace tessarel
