/*
 * Checks playback on a virtual audio device, where time moves only when Update is called, so
 * positions and endings can be computed exactly. A source plays one main clip with a position,
 * plus any number of overlapping one-shots, and counts as playing while either is sounding. The
 * device keeps a record of what was started, with time, gain and group, and its mixer scales the
 * gain of the source's group. The last tests cover a device without output, a source that outlives
 * its device and an unknown group.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/platform/log.h"

namespace tessarel {
namespace {

/// Collects what is logged while it lives.
class LogRecorder {
 public:
  // The listener captures this, so the recorder must stay where it was built. The lines member is
  // declared before id_ and therefore exists before the listener is added; the destructor removes
  // the listener before lines goes away.
  LogRecorder() : id_(AddLogListener([this](LogSeverity, std::string_view text) { lines.emplace_back(text); })) {}
  ~LogRecorder() { RemoveLogListener(id_); }
  std::vector<std::string> lines;

 private:
  int id_;
};

// At 1000 Hz in mono, one sample is one millisecond: 0.2 seconds makes 200 frames.
std::shared_ptr<const AudioClip> Clip(std::string name, double seconds) {
  return std::make_shared<const AudioClip>(std::move(name), 1, 1000,
                                           std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 100));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The device is declared before the source, so it is built first and destroyed last.
  AudioDevice device{{.mode = AudioMode::Virtual}};
  AudioSource source{device, "Effects"};
  std::shared_ptr<const AudioClip> second = Clip("second", 1.0);
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthAtItsPitchThenStops) {
  struct Case {
    float pitch;
    double seconds_to_end;
  };
  // Time counts seconds within the clip, not elapsed seconds: at pitch 2, 0.45 s of updates
  // reaches 0.9. The second update takes the total to 1.1 times the needed time, past the end,
  // where the position returns to 0.
  for (const Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
    SCOPED_TRACE(c.pitch);
    source.SetClip(second);
    source.SetPitch(c.pitch);
    ASSERT_TRUE(source.Play());
    device.Update(c.seconds_to_end * 0.9);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.9, 1e-9);
    device.Update(c.seconds_to_end * 0.2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
  }
}

TEST_F(AudioSourceTest, LoopingWrapsAndNeverFinishes) {
  source.SetClip(second);
  source.SetLoop(true);
  source.Play();
  // Two whole passes and a quarter in one update leave the position at 0.25, so wrapping must cope
  // with more than one loop at a time.
  device.Update(2.25);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.25, 1e-9);
  // Turning the loop off lets the current time through end.
  source.SetLoop(false);
  // From 0.25 this would reach 1.05, past the end of the clip.
  device.Update(0.8);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SeekStartPauseAndStopMoveThePosition) {
  source.SetClip(second);
  source.SetTime(0.6);  // while stopped: Play starts there
  source.Play();
  device.Update(0.1);
  EXPECT_NEAR(source.Time(), 0.7, 1e-9);
  source.SetTime(0.2);  // while playing
  EXPECT_NEAR(source.Time(), 0.2, 1e-9);
  source.Pause();
  device.Update(5.0);
  EXPECT_TRUE(source.IsPaused());
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.2, 1e-9);
  source.Play();  // resumes from the pause
  device.Update(0.1);
  EXPECT_NEAR(source.Time(), 0.3, 1e-9);
  source.Play();  // restarts while playing
  EXPECT_EQ(source.Time(), 0.0);
  // Seeking is clamped to the clip: 7.0 becomes its length of 1.0, and -1.0 becomes 0.
  source.SetTime(7.0);
  EXPECT_EQ(source.Time(), 1.0);
  source.SetTime(-1.0);
  EXPECT_EQ(source.Time(), 0.0);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
  source.SetClip(second);
  source.Play();
  device.Update(0.5);
  EXPECT_TRUE(source.PlayOneShot(Clip("pop", 0.2)));
  device.Update(0.1);
  EXPECT_TRUE(source.PlayOneShot(Clip("pop", 0.2), 0.5f));
  // The clock stands at 0.75: the first pop ran from 0.5 to 0.7, the second runs from 0.6 to 0.8.
  device.Update(0.15);  // the first pop is over, the second is not
  EXPECT_NEAR(source.Time(), 0.75, 1e-9);
  device.Update(0.3);  // the clip is over, and so is the second pop
  EXPECT_FALSE(source.IsPlaying());

  // Entry 0 is the clip itself. The times are those of the device's clock when each sound started,
  // and the gain of the last pop carries its own volume of 0.5.
  ASSERT_EQ(device.Played().size(), 3u);
  EXPECT_EQ(device.Played()[1].clip, "pop");
  EXPECT_NEAR(device.Played()[1].time, 0.5, 1e-9);
  EXPECT_NEAR(device.Played()[2].time, 0.6, 1e-9);
  EXPECT_FLOAT_EQ(device.Played()[2].gain, 0.5f);
  EXPECT_TRUE(device.Played()[2].oneShot);

  // One-shots alone keep the source playing; Stop ends them too.
  source.PlayOneShot(Clip("long", 3.0));
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TheRecordAnswersWhetherASoundPlayedSinceAMoment) {
  source.PlayOneShot(Clip("Coin", 0.1));
  device.Update(1.0);
  source.SetMute(true);
  source.PlayOneShot(Clip("tap", 0.1));
  // Names match whatever their case. Coin started at 0 and tap at 1.0, so asking from 0.5 onwards
  // finds tap alone.
  EXPECT_TRUE(device.WasPlayed("coin"));
  EXPECT_FALSE(device.WasPlayed("coin", 0.5));
  EXPECT_TRUE(device.WasPlayed("tap", 0.5));
  EXPECT_EQ(device.Played().back().gain, 0.0f);  // muted sounds still count as played
  EXPECT_EQ(device.Played().back().group, "Effects");
  device.ClearPlayed();
  EXPECT_FALSE(device.WasPlayed("tap"));
}

TEST_F(AudioSourceTest, RefusesToPlayWhenSwitchedOffDisabledOrWithoutAClip) {
  EXPECT_FALSE(source.Play());  // no clip
  source.SetClip(second);
  source.Play();
  device.SetSoundEnabled(false);
  EXPECT_FALSE(source.PlayOneShot(Clip("pop", 0.1)));
  EXPECT_TRUE(source.IsPlaying());  // what already played goes on
  device.SetSoundEnabled(true);

  // Unlike the device's sound switch, which only refuses new sounds, disabling the source also
  // stops what is playing.
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.Play());
  EXPECT_FALSE(source.PlayOneShot(Clip("pop", 0.1)));
  // Refused requests leave no record; the one entry is the Play made before the switch was turned
  // off.
  EXPECT_EQ(device.Played().size(), 1u);
  source.SetEnabled(true);
  EXPECT_TRUE(source.Play());
}

TEST_F(AudioSourceTest, VolumeMuteAndTheMixerMakeTheGain) {
  Mixer& mixer = device.GetMixer();
  source.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(source.Gain(), 0.5f);
  // -6.0206 dB is a gain of 0.5. The source's 0.5 times the group's 0.5 gives 0.25, and halving
  // Master as well gives 0.125.
  ASSERT_TRUE(mixer.SetFloat("SfxVolume", -6.0206f));
  EXPECT_NEAR(source.Gain(), 0.25f, 1e-4);
  ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
  EXPECT_NEAR(source.Gain(), 0.125f, 1e-4);
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));  // another group: no effect here
  EXPECT_NEAR(source.Gain(), 0.125f, 1e-4);
  ASSERT_TRUE(source.SetGroup("Music"));
  EXPECT_EQ(source.Gain(), 0.0f);
  // An unknown group is refused and the current one kept, whereas a source constructed with an
  // unknown group goes to Master.
  EXPECT_FALSE(source.SetGroup("Voices"));
  EXPECT_EQ(source.Group(), "Music");

  ASSERT_TRUE(source.SetGroup("Effects"));
  source.SetMute(true);
  EXPECT_EQ(source.Gain(), 0.0f);
  source.SetMute(false);
  source.SetVolume(7.0f);
  EXPECT_EQ(source.Volume(), 1.0f);
  // NaN fails every comparison, so a plain clamp could let it through into the gain; it must come
  // out as silence.
  source.SetVolume(std::nanf(""));
  EXPECT_EQ(source.Volume(), 0.0f);
  // A pitch of zero would hold the position still and the clip would never end, so the pitch has a
  // lower limit.
  source.SetPitch(0.0f);
  EXPECT_EQ(source.Pitch(), AudioSource::kMinPitch);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItButNotTheOneShots) {
  source.SetClip(second);
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(Clip("pop", 0.5));
  device.Update(0.2);
  source.SetClip(Clip("other", 2.0));
  EXPECT_EQ(source.Time(), 0.0);
  EXPECT_DOUBLE_EQ(source.ClipLength(), 2.0);
  EXPECT_TRUE(source.IsPlaying());  // the pop
  // The pop lasts until 0.5 and the clock now reaches 0.6. Looping is still on, so falling silent
  // also proves that the new clip was not started by the change.
  device.Update(0.4);
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioDevice, WithoutASoundDeviceItPlaysSilentlyAndSaysSoOnce) {
  // Both variables are cleared before one is set, so each pass loses its output through one
  // library alone: OpenAL Soft in the first, SDL in the second.
  for (const auto& [variable, value] : {std::pair{"ALSOFT_DRIVERS", "null"}, std::pair{"SDL_AUDIODRIVER", "dummy"}}) {
    SCOPED_TRACE(variable);
    unsetenv("ALSOFT_DRIVERS");
    unsetenv("SDL_AUDIODRIVER");
    setenv(variable, value, 1);
    // The recorder must exist before the device, whose constructor logs the message.
    LogRecorder log;
    AudioDevice device;
    EXPECT_FALSE(device.HasOutput());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("silently"), std::string::npos) << log.lines[0];

    AudioSource source(device);
    source.SetClip(Clip("a", 1.0));
    EXPECT_TRUE(source.Play());
    device.Update(0.5);
    EXPECT_NEAR(source.Time(), 0.5, 1e-9);
    EXPECT_TRUE(device.WasPlayed("a"));
  }
}

TEST(AudioDevice, ASourceOutlivingItsDeviceDoesNothing) {
  auto device = std::make_unique<AudioDevice>(AudioDevice::Options{.mode = AudioMode::Virtual});
  AudioSource source(*device, "Music");
  source.SetClip(Clip("a", 1.0));
  source.Play();
  // The source must notice that its device is gone: later calls return false or do nothing, and
  // the gain reads 0.
  device.reset();
  EXPECT_FALSE(source.Play());
  EXPECT_FALSE(source.PlayOneShot(Clip("b", 1.0)));
  source.Stop();
  EXPECT_EQ(source.Gain(), 0.0f);
}

TEST(AudioDevice, AnUnknownGroupPlaysIntoMaster) {
  AudioDevice device({.mode = AudioMode::Virtual});
  // Created after the device, so the one line counted comes from the source's constructor.
  LogRecorder log;
  AudioSource source(device, "Voices");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("\"Voices\""), std::string::npos);
  EXPECT_EQ(source.Group(), "Master");
}

}  // namespace
}  // namespace tessarel
