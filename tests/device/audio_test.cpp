/*
 * Checks two layers of sound: the pooled sources and group volumes of the audio module, and the
 * manager that holds the player's music, effects and vibration switches. The pool is observed
 * through its requests, where a null source means that all are busy and the maximum is reached.
 * The manager's tests initialise it first, then compare its switches with the stored preferences
 * and with what is playing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "device/audio/audio_manager.h"
#include "device/audio/sonvar_audio.h"
#include "device/device_fixture.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/scene/audio_system.h"
#include "sdk/local/local_vibrator.h"

namespace tessarel::testing {
namespace {

class AudioModuleTest : public DeviceTest {
 protected:
  SonvarAudio& audio = SonvarAudio::GetInstance();
  Node& root = scene.CreateRoot("Audio");

  void Init(int initial, int maximum) {
    // A further call starts over with a new pool size, which the pool test relies on for its
    // cases.
    audio.Init("Main", {{"Effects", "Effects", 0, 0, false}}, initial, maximum, root);
    audio.AddGameAudios({{"Pop", true, "Effects", {"pop"}, false, 1, 1}});
  }
};

TEST_F(AudioModuleTest, ThePoolDoublesWhenEverySourceIsBusyUpToItsMaximum) {
  struct Case {
    int initial, maximum, requests;
    std::size_t granted, poolSize;
  };
  // With 2 of at most 3, doubling is cut off at 3 and the fourth request gets nothing. An initial
  // size of 0 stays 0 when doubled. A maximum of -1 sets no limit: the pool grows 1, 2, 4, 8 to
  // serve five requests.
  for (const Case& c : {Case{2, 3, 4, 3, 3}, Case{0, 8, 2, 0, 0}, Case{1, -1, 5, 5, 8}}) {
    Init(c.initial, c.maximum);
    std::size_t granted = 0;
    // A source that has been handed out counts as busy, so the requests add up.
    for (int i = 0; i < c.requests; ++i) granted += audio.GetAudioSource("") ? 1 : 0;
    EXPECT_EQ(granted, c.granted) << c.initial << "/" << c.maximum;
    EXPECT_EQ(audio.PoolSize(), c.poolSize) << c.initial << "/" << c.maximum;
  }
}

TEST_F(AudioModuleTest, VolumesAreStoredInDecibelsAndOutOfRangeSlidersAreRefused) {
  Init(2, 4);
  AudioGroupSetting* effects = audio.GetSetting("Effects");
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(preferences->GetFloat("EffectsVolume"), 0.0);  // first start: the mixer's value, stored
  effects->SetVolume(1.0f);
  // A full slider is stored as -0.05 and not as the 0 that 20 * log10(1) would give.
  EXPECT_FLOAT_EQ(static_cast<float>(*preferences->GetFloat("EffectsVolume")), -0.05f);
  effects->SetVolume(0.5f);
  // 20 * log10(0.5) is about -6.0206; the preference and the mixer must agree on it.
  EXPECT_NEAR(*preferences->GetFloat("EffectsVolume"), -6.0206, 1e-3);
  EXPECT_NEAR(*AudioSystem::Device().GetMixer().GetFloat("EffectsVolume"), -6.0206, 1e-3);
  // Too small a value is refused with a log line, and the earlier volume stays stored.
  effects->SetVolume(0.00005f);
  EXPECT_NEAR(*preferences->GetFloat("EffectsVolume"), -6.0206, 1e-3);
  EXPECT_EQ(LinesWith("Volume slider data out of bound").size(), 1u);
}

TEST_F(AudioModuleTest, AnUnknownClipPlaysNothingAndLeavesItsSourceFree) {
  // With a single source and no room to grow, a non-null result proves that the source is free.
  Init(1, 1);
  audio.SpawnAudioSource("NoSuchClip");
  EXPECT_NE(audio.GetAudioSource(""), nullptr);
}

TEST_F(AudioModuleTest, AFireAndForgetSoundGoesBackToThePoolWhenItEnds) {
  Init(1, 1);
  audio.SpawnAudioSource("Pop");
  EXPECT_EQ(audio.GetAudioSource(""), nullptr);
  // Three seconds in all, enough for the clip to end and its source to be released.
  Frames(30, 0.1);
  EXPECT_NE(audio.GetAudioSource(""), nullptr);
}

class AudioManagerTest : public DeviceTest {
 protected:
  AudioManager& StartManager() {
    AudioManager* manager = AudioManager::Instance();
    manager->Initialize(nullptr);
    Frames(1);
    return *manager;
  }
};

TEST_F(AudioManagerTest, TheSwitchesPersistAndVibrationConfirmsWhenSwitchedOn) {
  AudioManager& audio = StartManager();
  EXPECT_TRUE(audio.IsBgMusicOn());
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.SetIsBgMusicOn(false);
  audio.SetIsSfxOn(false);
  audio.SetIsVibrationOn(false);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FALSE(AudioSystem::EffectsOn());
  EXPECT_FALSE(Vibrator::Enabled());
  EXPECT_EQ(preferences->GetInt("PlayerPrefKeyMusic"), 0);
  EXPECT_EQ(preferences->GetInt("PlayerPrefKeySound"), 0);
  EXPECT_EQ(preferences->GetInt("PlayerPrefKeyVibrate"), 0);

  // The next start reads them back: haptics stay silent from the start.
  Vibrator::SetEnabled(true);
  // The flag was just forced to true, so only the stored 0 can turn it off again.
  audio.Initialize(nullptr);
  EXPECT_FALSE(Vibrator::Enabled());
  EXPECT_FALSE(audio.IsSfxOn());

  // Compared with a count taken beforehand, because the vibrator is a shared instance that may
  // already hold entries.
  const auto before = sdk::local::LocalVibrator::Instance().played().size();
  audio.SetIsVibrationOn(true);
  EXPECT_EQ(sdk::local::LocalVibrator::Instance().played().size(), before + 1);
  EXPECT_EQ(sdk::local::LocalVibrator::Instance().played().back(), "Heavy");
}

TEST_F(AudioManagerTest, TheMusicBlockHoldsOnlyWhileMusicIsOn) {
  AudioManager& audio = StartManager();
  audio.SetMusicBlock();
  EXPECT_FALSE(audio.IsMusicPlaying());
  // Switching the music off and on again clears the block, without a call to RemoveMusicBlock.
  audio.SetIsBgMusicOn(false);
  audio.SetIsBgMusicOn(true);
  EXPECT_FALSE(audio.IsMusicBlocked());
  EXPECT_TRUE(audio.IsMusicPlaying());

  // Lifting a block must not start music that the player has switched off.
  audio.SetIsBgMusicOn(false);
  audio.SetMusicBlock();
  audio.RemoveMusicBlock();
  EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioManagerTest, ALevelThatGoesLiftsItsMusicBlock) {
  AudioManager& audio = StartManager();
  Node& level = scene.CreateRoot("Level");
  level.Add<LevelMusicBlock>();
  // The block takes hold once a frame has run after the component is added, and is lifted once a
  // frame has run after the node is destroyed.
  Frames(1);
  EXPECT_TRUE(audio.IsMusicBlocked());
  level.Destroy();
  Frames(1);
  EXPECT_FALSE(audio.IsMusicBlocked());
  EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_F(AudioManagerTest, EffectsPlayOnlyWhileTheirSwitchIsOn) {
  AudioManager& audio = StartManager();
  EXPECT_TRUE(audio.CheckClip("Click"));
  EXPECT_FALSE(audio.CheckClip("Clap"));
  std::vector<bool> heard;
  AudioManager::SoundFxEvent().Add(Callback<bool>([&](bool on) { heard.push_back(on); }));
  audio.SetIsSfxOn(false);
  audio.SetIsSfxOn(true);
  // Listeners receive the new state of the switch, once per change.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace tessarel::testing
