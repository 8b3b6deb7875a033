/*
 * Plays sounds through audio source components in a real scene and checks what the audio device in
 * use recorded. Nodes are built from YAML text, adopted under a root so that they become active,
 * and then moved on frame by frame. The device, the two switches and the list of played sounds sit
 * in AudioSystem, outside any one test, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/audio/scene/audio_system.h"
#include "engine/platform/clock.h"
#include "engine/platform/host.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"
#include "fixtures_folder.h"

namespace tessarel {
namespace {

class AudioSceneTest : public ::testing::Test {
 protected:
  // The device is reset before the list is cleared: Device() then gives the fallback device, and
  // it is that one's record that must be empty. Otherwise sounds of an earlier test would be
  // counted in this one.
  void SetUp() override {
    Clock().Reset();
    AudioSystem::SetDevice(nullptr);
    AudioSystem::SetEffectsOn(true);
    AudioSystem::SetMusicOn(true);
    AudioSystem::Device().ClearPlayed();
  }

  // The text is parsed under the name sounds.yaml, which errors then quote. The node returned is
  // not active yet, so playOnEnable has no effect until a test adopts the node under a root.
  std::unique_ptr<Node> Build(const std::string& yaml) {
    return library.Instantiate(scene, ParseYaml(yaml, "sounds.yaml"), ".");
  }

  void Frame(double seconds = 1.0 / 60) {
    scene.Update(seconds);
    scene.EndFrame();
  }

  // Compares with the name as the device recorded it, which is lower case: "Drop" in a template is
  // counted as "drop".
  int TimesPlayed(std::string_view clip) const {
    int times = 0;
    for (const PlayedSound& sound : AudioSystem::Device().Played()) times += sound.clip == clip;
    return times;
  }

  Scene scene;
  TemplateLibrary library{tessarel::testing::FixturesFolder() + "/templates"};
};

TEST_F(AudioSceneTest, ASourcePlaysWhenEnabledAndIsRecordedWithoutADevice) {
  auto built = Build("name: Chime\nAudioSource: {clip: Drop, volume: 0.5, playOnEnable: true}\n");
  auto* source = built->Get<AudioSourceComponent>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->TypeName(), "AudioSource");
  EXPECT_EQ(TimesPlayed("drop"), 0) << "nothing plays before the node is active";

  Node& chime = scene.CreateRoot("Level").Adopt(std::move(built));
  ASSERT_EQ(TimesPlayed("drop"), 1);
  const PlayedSound& played = AudioSystem::Device().Played().back();
  EXPECT_EQ(played.group, "Effects");
  EXPECT_FLOAT_EQ(played.gain, 0.5f * AudioSystem::Device().GetMixer().GroupGain("Effects"));
  EXPECT_TRUE(source->IsPlaying());

  // The private device runs on the game's real time: the clip ends.
  for (double t = 0; t < source->clipLength() + 0.1; t += 0.05) Frame(0.05);
  // The loop above runs until 0.1 s past the clip's length, so the end is passed even though the
  // steps of 0.05 s do not fit the length exactly.
  EXPECT_FALSE(source->IsPlaying());

  // Deactivating stops it; activating plays it again.
  source->Play();
  chime.SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(source->Play()) << "a disabled source refuses to play";
  chime.SetActive(true);
  // Three plays: the first activation, the explicit Play() and the second activation. The refused
  // Play() left no record.
  EXPECT_EQ(TimesPlayed("drop"), 3);
}

TEST_F(AudioSceneTest, TemplatesNameOnlySoundsThatExist) {
  try {
    Build("name: Chime\nAudioSource: {clip: dorp}\n");
    FAIL() << "no error";
  } catch (const DataError& error) {
    // The misspelt clip stands on the second line of the text, hence the 2 after the file name.
    EXPECT_NE(std::string(error.what()).find("sounds.yaml:2"), std::string::npos) << error.what();
    EXPECT_EQ(error.suggestion(), "drop");
  }
}

TEST_F(AudioSceneTest, TheSwitchesSilenceTheirGroupsAndGiveSoundBack) {
  auto built = Build(
      "name: Level\n"
      "AudioSource: {clip: music-level, group: Music, loop: true, playOnEnable: true}\n");
  Node& level = scene.CreateRoot("Root").Adopt(std::move(built));
  auto& music = *level.Get<AudioSourceComponent>();
  ASSERT_GT(music.heardGain(), 0.0f);

  AudioSystem::SetMusicOn(false);
  EXPECT_EQ(music.heardGain(), 0.0f);
  EXPECT_TRUE(music.IsPlaying()) << "it goes on, unheard, so that nothing waits differently";
  EXPECT_TRUE(PlaySound("pop")) << "effects are still on";
  EXPECT_GT(AudioSystem::Device().Played().back().gain, 0.0f);

  AudioSystem::SetEffectsOn(false);
  // A silenced sound still counts as played: the call returns true and the device records it with
  // gain 0. The result therefore does not tell whether anything is heard.
  EXPECT_TRUE(PlaySound("pop"));
  EXPECT_EQ(AudioSystem::Device().Played().back().gain, 0.0f);
  auto& effect = level.Add<AudioSourceComponent>();
  effect.SetClip("coin");
  EXPECT_TRUE(effect.Play());
  EXPECT_EQ(AudioSystem::Device().Played().back().gain, 0.0f);
  effect.SetMute(false);
  EXPECT_EQ(effect.heardGain(), 0.0f) << "its own mute flag does not beat the switch";

  AudioSystem::SetMusicOn(true);
  EXPECT_GT(music.heardGain(), 0.0f);
  // The switch is on again here, so the silence comes from the source's own flag. Both have to
  // allow the sound.
  music.SetMute(true);
  EXPECT_EQ(music.heardGain(), 0.0f);
}

TEST_F(AudioSceneTest, SoundsGoToTheHostsDeviceOnceItIsSet) {
  AudioDevice host{{.mode = AudioMode::Virtual}};
  auto& source = scene.CreateRoot("Node").Add<AudioSourceComponent>();
  source.SetClip("tap");
  source.Play();
  // The first play came before SetDevice, so it went to the fallback device and host knows nothing
  // of it.
  EXPECT_FALSE(host.WasPlayed("tap"));
  AudioSystem::SetDevice(&host);
  source.Play();
  EXPECT_TRUE(PlaySound("whoosh"));
  EXPECT_TRUE(host.WasPlayed("tap"));
  EXPECT_TRUE(host.WasPlayed("whoosh"));
  EXPECT_FALSE(PlaySound("no-such-sound"));
  // host is a local of this test, so AudioSystem has to let go of it before it is destroyed.
  AudioSystem::SetDevice(nullptr);
}

TEST_F(AudioSceneTest, SoundsGoBackToTheVirtualDeviceWhenTheHostGoes) {
  HostOptions options;
  options.windowed = false;
  options.dataFolder = std::filesystem::path(::testing::TempDir()) / "audio-scene-host";
  std::filesystem::remove_all(options.dataFolder);
  std::string error;
  auto host = Host::Create(options, error);
  ASSERT_TRUE(host) << error;
  ASSERT_EQ(&AudioSystem::Device(), &host->audio());
  // No SetDevice call follows: destroying the host has to bring the virtual device back by itself.
  host.reset();
  // A template naming a sound asks the device in use whether it has it; the host's device is gone.
  scene.CreateRoot("Level").Adopt(Build("name: Tap\nAudioSource: {clip: tap, playOnEnable: true}\n"));
  EXPECT_TRUE(PlaySound("whoosh"));
  EXPECT_TRUE(AudioSystem::Device().WasPlayed("tap"));
  EXPECT_TRUE(AudioSystem::Device().WasPlayed("whoosh"));
  std::filesystem::remove_all(options.dataFolder);
}

}  // namespace
}  // namespace tessarel
