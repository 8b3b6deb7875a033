// Sound through OpenAL Soft for real, with its "wave" back end writing what it mixes to a file in place of speakers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"

namespace tessarel {
namespace {

TEST(AudioOpenAl, PlayedClipsReachTheDevice) {
  const auto folder = std::filesystem::temp_directory_path() / "tessarel-openal-test";
  std::filesystem::create_directories(folder);
  const auto wave = folder / "out.wav";
  std::ofstream(folder / "alsoft.conf") << "[general]\ndrivers=wave\n[wave]\nfile=" << wave.string() << "\n";
  unsetenv("SDL_AUDIODRIVER");
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
  {
    AudioDevice device;
    ASSERT_TRUE(device.HasOutput());
    AudioSource source(device);
    source.SetClip(std::make_shared<const AudioClip>("tone", 1, 8000, std::vector<std::int16_t>(8000, 12000)));
    source.SetLoop(true);
    source.SetPitch(1.5f);
    ASSERT_TRUE(source.Play());
    source.PlayOneShot(source.Clip(), 0.5f);
    for (int frame = 0; frame < 10; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      device.Update(0.02);
    }
    source.SetTime(0.5);
    source.Pause();
    source.UnPause();
    source.Stop();
  }
  std::ifstream file(wave, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  ASSERT_GT(bytes.size(), 44u);
  // The wave back end writes floats or 16-bit samples; either way a loud constant clip leaves many non-zero bytes.
  EXPECT_GT(std::count_if(bytes.begin() + 44, bytes.end(), [](char b) { return b != 0; }), 1000);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tessarel
