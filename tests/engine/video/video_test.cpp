/*
 * Checks the decoder by itself, reading a known clip frame by frame, and then the player, which
 * shows its frames on an image in a small scene. The fixture puts image and player on one node,
 * and the player tests move time on by stepping that scene in sixtieths of a second. Expected
 * frame numbers therefore follow from seconds played times 12, counted from 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/log_capture.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"

namespace tessarel {
namespace {

// The clip tools/make-clips.sh draws: a face on sky blue, 240 x 240 at 12 frames a second, 36 frames long.
std::filesystem::path Clip() { return PackagedContentFolder() / "videos" / "speaking-face.ogv"; }

TEST(VideoDecoder, DecodesEveryFrameOfTheClipAndStartsAgainOnRewind) {
  VideoDecoder decoder;
  ASSERT_TRUE(decoder.Open(Clip())) << decoder.error();
  EXPECT_EQ(decoder.Width(), 240);
  EXPECT_EQ(decoder.Height(), 240);
  EXPECT_DOUBLE_EQ(decoder.FrameRate(), 12);
  auto first = decoder.Next();
  ASSERT_TRUE(first);
  ASSERT_EQ(first->pixels.size(), 240u * 240 * 4);
  // The top-left corner is the sky (#CDEBFA), within what the codec keeps.
  EXPECT_NEAR(first->pixels[0], 0xCD, 8);
  EXPECT_NEAR(first->pixels[1], 0xEB, 8);
  EXPECT_NEAR(first->pixels[2], 0xFA, 8);
  EXPECT_EQ(first->pixels[3], 255);
  // Reads to the end, where Next gives nothing; the first frame above is part of the 36.
  while (decoder.Next()) {
  }
  EXPECT_EQ(decoder.FramesRead(), 36);
  ASSERT_TRUE(decoder.Rewind());
  EXPECT_TRUE(decoder.Next());
  EXPECT_EQ(decoder.FramesRead(), 1);
}

TEST(VideoDecoder, RefusesWhatIsNoTheoraClipWithAReason) {
  testing::TempFolder folder;
  const auto notVideo = folder.path() / "sound.ogv";
  // The unnamed stream closes at the end of this statement, so the text is on disk before a
  // decoder opens the file.
  std::ofstream(notVideo) << "OggS but not really";
  const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
      {folder.path() / "missing.ogv", "cannot open video"},
      {notVideo, "holds no Theora video"},
      {PackagedContentFolder() / "sounds" / "drop.ogg", "holds no Theora video"},
  };
  for (const auto& [file, reason] : cases) {
    // A fresh decoder for each case keeps an earlier error from satisfying the check.
    VideoDecoder decoder;
    EXPECT_FALSE(decoder.Open(file));
    EXPECT_NE(decoder.error().find(reason), std::string::npos) << decoder.error();
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_FALSE(decoder.Next());
  }
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() {
    Clock().Reset();
    auto& node = scene.CreateRoot("Screen");
    image = &node.Add<ui::RawImage>();
    player = &node.Add<VideoPlayer>();
    player->SetClip(VideoClip::Find("speaking-face"));
    player->targetImage = image;
  }
  void Seconds(double seconds) {
    // Rounding to whole updates keeps a product just under an integer from losing one; 3.5 seconds
    // gives 210.
    for (long i = 0, frames = std::lround(seconds * 60); i < frames; ++i) {
      scene.Update(1.0 / 60);
      scene.EndFrame();
    }
  }
  // Declared before the scene, so it is destroyed after it.
  testing::LogCapture log;
  Scene scene;
  ui::RawImage* image = nullptr;
  VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, PlaysInGameTimeOntoItsImageAndStopsOnTheLastFrame) {
  ASSERT_TRUE(player->Prepare());
  EXPECT_EQ(player->frame(), 0);
  EXPECT_EQ(image->picture(), player->picture());
  player->Play();
  Seconds(1);
  EXPECT_EQ(player->frame(), 12);
  EXPECT_EQ(image->picture(), player->picture());
  player->Pause();
  Seconds(1);
  EXPECT_EQ(player->frame(), 12);
  player->Play();
  Seconds(3);
  EXPECT_FALSE(player->IsPlaying());
  // Four seconds played would be frame 48, past the end, so the player rests on the last of 36
  // frames, index 35.
  EXPECT_EQ(player->frame(), 35);
}

TEST_F(VideoPlayerTest, LoopsWithoutEndAndPausesWhileItsNodeIsInactive) {
  player->isLooping = true;
  player->Play();
  Seconds(3.5);
  EXPECT_TRUE(player->IsPlaying());
  // 3.5 seconds is 42 frames, and 42 - 36 = 6 in the second round.
  EXPECT_EQ(player->frame(), 6);
  player->node().SetActive(false);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, AClipThatCannotOpenFailsOnceAndShowsNothing) {
  player->SetClip({"gone", "/nowhere/gone.ogv"});
  player->Play();
  // The second Play must not log again, hence the single error below.
  player->Play();
  EXPECT_TRUE(player->HasFailed());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(image->picture(), nullptr);
  EXPECT_EQ(log.Count(LogSeverity::Error), 1);
  EXPECT_TRUE(VideoClip::Find("no-such-clip").Empty());
}

}  // namespace
}  // namespace tessarel
