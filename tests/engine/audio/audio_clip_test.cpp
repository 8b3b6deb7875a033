#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/sound_library.h"
#include "fixtures_folder.h"

namespace tessarel {
namespace {

// The clips beside this file were made with sox and oggenc: a 440 Hz tone, mono at 22.05 kHz and stereo at 44.1 kHz.
const std::filesystem::path kClips =
    std::filesystem::path(tessarel::testing::FixturesFolder()).parent_path() / "engine/audio/clips";

struct DecodeCase {
  const char* file;
  int channels;
  int rate;
  std::int64_t frames;
};

TEST(AudioClip, DecodesMonoAndStereoToTheirExactLength) {
  for (const DecodeCase& c : {DecodeCase{"mono-half-second.ogg", 1, 22050, 11025},
                              DecodeCase{"stereo-quarter-second.ogg", 2, 44100, 11025}}) {
    SCOPED_TRACE(c.file);
    const auto clip = AudioClip::Decode(kClips / c.file);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->SampleRate(), c.rate);
    EXPECT_EQ(clip->Frames(), c.frames);
    EXPECT_DOUBLE_EQ(clip->Length(), static_cast<double>(c.frames) / c.rate);
    EXPECT_EQ(clip->Samples().size(), static_cast<std::size_t>(c.frames * c.channels));
    EXPECT_EQ(clip->Name(), std::filesystem::path(c.file).stem().string());
    // The tone is there, not silence: decoding really produced the waveform.
    EXPECT_GT(*std::max_element(clip->Samples().begin(), clip->Samples().end()), 8000);
  }
}

// A clip read by its header alone must play exactly as long as the decoded one and hold the same samples once they
// are asked for: the positions counted on a silent device are the ones speakers would play.
TEST(AudioClip, AnOpenedClipHasTheDecodedLengthAtOnceAndTheSameSamplesLater) {
  std::vector<std::filesystem::path> files;
  for (const auto& folder : {kClips, DefaultSoundFolder()})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".ogg") files.push_back(entry.path());
  ASSERT_GT(files.size(), 10u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const auto decoded = AudioClip::Decode(file);
    const auto opened = AudioClip::Open(file);
    EXPECT_EQ(opened->Name(), decoded->Name());
    EXPECT_EQ(opened->Channels(), decoded->Channels());
    EXPECT_EQ(opened->SampleRate(), decoded->SampleRate());
    EXPECT_EQ(opened->Frames(), decoded->Frames());
    EXPECT_TRUE(opened->Samples() == decoded->Samples());
  }
}

TEST(AudioClip, MissingOrBrokenFilesGiveAnErrorNamingTheFile) {
  const auto broken = std::filesystem::temp_directory_path() / "tessarel-broken-sound.ogg";
  std::ofstream(broken) << "OggS but not really a sound";
  for (const auto& path : {kClips / "absent.ogg", broken}) {
    for (const auto load : {&AudioClip::Decode, &AudioClip::Open}) {
      try {
        load(path);
        ADD_FAILURE() << path << " loaded";
      } catch (const AudioError& error) {
        EXPECT_NE(std::string(error.what()).find(path.filename().string()), std::string::npos) << error.what();
      }
    }
  }
  std::filesystem::remove(broken);
}

TEST(AudioClip, OnlyMonoAndStereoAreAccepted) {
  EXPECT_THROW(AudioClip("surround", 6, 32000, std::vector<std::int16_t>(60)), AudioError);
  EXPECT_THROW(AudioClip("no rate", 1, 0, {}), AudioError);
  // A stereo clip with a torn last frame drops it rather than pairing a left sample with nothing.
  EXPECT_EQ(AudioClip("torn", 2, 32000, std::vector<std::int16_t>(5)).Frames(), 2);
}

TEST(AudioSoundLibrary, FindsSoundsByNameIgnoringCaseAndKeepsThem) {
  SoundLibrary sounds(kClips);
  // With headers only the clips are found and kept alike.
  sounds.SetHeadersOnly(true);
  EXPECT_EQ(sounds.Names(), (std::vector<std::string>{"mono-half-second", "stereo-quarter-second"}));
  const auto first = sounds.Get("Mono-Half-Second");
  EXPECT_EQ(first, sounds.Get("mono-half-second"));
  EXPECT_TRUE(sounds.Has("STEREO-quarter-second"));
  EXPECT_FALSE(sounds.Has("mono"));
  try {
    sounds.Get("mono");
    ADD_FAILURE() << "an unknown sound was found";
  } catch (const AudioError& error) {
    EXPECT_NE(std::string(error.what()).find("\"mono\""), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace tessarel
