/*
 * Checks the conversion between decibels and gains, then the mixer's tree of groups, whose volumes
 * are set through exposed parameter names. A group's gain is its own times that of every group
 * above it, so silencing Master silences all. Bad names are reported by the return value, and
 * out-of-range volumes are clamped.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessarel {
namespace {

TEST(AudioMixer, DecibelsAndGainsConvertWithMinusEightyAsSilence) {
  struct Case {
    float decibels;
    float gain;
  };
  // The gain is 10 to the power of decibels / 20, so -20 dB gives 0.1. At -80 dB that would be
  // 0.0001, but from there down it counts as exactly 0.
  for (const Case c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{20.0f, 10.0f},
                       Case{-80.0f, 0.0f}, Case{-200.0f, 0.0f}}) {
    SCOPED_TRACE(c.decibels);
    EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-4);
  }
  EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3);
  EXPECT_EQ(GainToDecibels(0.0f), Mixer::kSilentDecibels);
  // By the formula this is -180 dB; the result stops at the silent floor.
  EXPECT_EQ(GainToDecibels(1e-9f), Mixer::kSilentDecibels);
}

TEST(AudioMixer, ExposedParametersSetGroupVolumesThatMultiplyDownTheTree) {
  Mixer mixer = Mixer::Standard();
  ASSERT_TRUE(mixer.AddGroup("Voices", "Effects"));
  ASSERT_TRUE(mixer.Expose("VoiceVolume", "Voices"));
  EXPECT_EQ(mixer.ParameterNames(),
            (std::vector<std::string>{"MasterVolume", "MusicVolume", "SfxVolume", "VoiceVolume"}));

  ASSERT_TRUE(mixer.SetFloat("SfxVolume", -20.0f));
  ASSERT_TRUE(mixer.SetFloat("VoiceVolume", -6.0206f));
  // Voices sits below Effects: 0.5 times 0.1 gives 0.05.
  EXPECT_NEAR(mixer.GroupGain("Voices"), 0.05f, 1e-5);
  EXPECT_NEAR(mixer.GroupGain("Effects"), 0.1f, 1e-5);
  EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 1.0f);
  ASSERT_TRUE(mixer.SetFloat("MasterVolume", -80.0f));
  EXPECT_EQ(mixer.GroupGain("Voices"), 0.0f);
  EXPECT_EQ(mixer.GroupGain("Nowhere"), 0.0f);  // plays as Master

  EXPECT_EQ(mixer.GetFloat("SfxVolume"), -20.0f);
  EXPECT_FALSE(mixer.SetFloat("Volume", 0.0f));
  EXPECT_EQ(mixer.GetFloat("Volume"), std::nullopt);
}

TEST(AudioMixer, ValuesAreClampedAndNamesAreNotReused) {
  Mixer mixer = Mixer::Standard();
  mixer.SetFloat("MusicVolume", -500.0f);
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), Mixer::kSilentDecibels);
  mixer.SetFloat("MusicVolume", 300.0f);
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), Mixer::kLoudestDecibels);
  // NaN is stored as silence, so it cannot spread through the multiplied gains.
  mixer.SetFloat("MusicVolume", std::nanf(""));
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), Mixer::kSilentDecibels);

  EXPECT_FALSE(mixer.AddGroup("Music"));
  // With an unknown parent the group is not created, which is why exposing a parameter for
  // Ambience fails too. The list at the end shows that the refused calls left nothing behind.
  EXPECT_FALSE(mixer.AddGroup("Ambience", "Nowhere"));
  EXPECT_FALSE(mixer.Expose("MusicVolume", "Effects"));
  EXPECT_FALSE(mixer.Expose("AmbienceVolume", "Ambience"));
  EXPECT_EQ(mixer.GroupNames(), (std::vector<std::string>{"Master", "Music", "Effects"}));
}

}  // namespace
}  // namespace tessarel
