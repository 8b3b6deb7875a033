#include "device/haptics/vibrator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/core_fixture.h"
#include "engine/storage/file_io.h"
#include "engine/storage/write_faults.h"
#include "sdk/local/local_vibrator.h"

namespace tessarel::testing {
namespace {

class VibratorTest : public CoreTest {
 protected:
  // The tests compare this whole list, so it has to be empty when each of them starts.
  const std::vector<std::string>& Played() const { return sdk::local::LocalVibrator::Instance().played(); }
};

TEST_F(VibratorTest, PresetsPlayTheirStepsAtTheSumsOfTheDelays) {
  Vibrator::VibratePreset(VibrationPreset::Error);
  EXPECT_EQ(Played(), std::vector<std::string>{"Heavy"});
  // The first step sounds within the request itself; the second falls due after 0.1 s and by 0.2
  // s, the third by 0.4 s.
  Frames(1, 0.1);
  EXPECT_EQ(Played().size(), 1u);
  Frames(1, 0.1);
  EXPECT_EQ(Played().size(), 2u);
  Frames(2, 0.1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Heavy", "Heavy", "Heavy"}));
}

TEST_F(VibratorTest, TheRunSwitchSilencesRequestsAndStepsThatFallDueWhileOff) {
  Vibrator::VibratePreset(VibrationPreset::Success);
  Vibrator::SetEnabled(false);
  Frames(3, 0.1);
  Vibrator::Vibrate(VibrationType::Medium);
  EXPECT_EQ(Played(), std::vector<std::string>{"Light"});
  // The step that fell due while the switch was off is dropped, not held back: switching on again
  // adds just the new Medium.
  Vibrator::SetEnabled(true);
  Vibrator::Vibrate(VibrationType::Medium);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Light", "Medium"}));
}

TEST_F(VibratorTest, NegativeDelaysMakeEarlierStepsSoundAtOnce) {
  // Delays add up: Soft is due at 0.2 s and Rigid at 0.2 - 0.5 = -0.3 s, which has already passed,
  // so Rigid overtakes Soft.
  Vibrator::VibrateSequence({{VibrationType::Soft, 0.2f}, {VibrationType::Rigid, -0.5f}});
  EXPECT_EQ(Played(), std::vector<std::string>{"Rigid"});
  Frames(3, 0.1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Rigid", "Soft"}));
}

TEST_F(VibratorTest, TheStandInKeepsItsCountInTheDataFolder) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "vibrator-count";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  auto& vibrator = sdk::local::LocalVibrator::Instance();
  vibrator.SetDataFolder(folder);
  Vibrator::Vibrate(VibrationType::Heavy);
  Vibrator::Vibrate(VibrationType::Light);
  sdk::local::LocalVibrator other;
  other.SetDataFolder(folder);
  EXPECT_EQ(other.total(), 2);
  // While silent, a haptic is not counted either.
  vibrator.silent = true;
  Vibrator::Vibrate(VibrationType::Heavy);
  EXPECT_EQ(vibrator.total(), 2);
}

// The record takes a line a haptic; a write cut short, or a record of the older kind (the count, then the last haptics
// it already counts), is written whole at the next haptic, so the count read back stays right.
TEST_F(VibratorTest, TheStandInsCountSurvivesACutShortWriteAndAnOlderRecord) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "vibrator-record";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "vibrator.txt") << "5\nHeavy\nLight\n";
  const auto counted = [&] {
    sdk::local::LocalVibrator reader;
    reader.SetDataFolder(folder);
    return reader.total();
  };
  // The 5 already includes the two names below it, so the answer must not be 7.
  EXPECT_EQ(counted(), 5);
  sdk::local::LocalVibrator vibrator;
  vibrator.SetDataFolder(folder);
  vibrator.Play("Heavy");
  vibrator.Play("Light");
  EXPECT_EQ(counted(), 7);
  // The fault hits the very next write, Medium's. The count has reached 8 by then, so Soft's write
  // starts the record afresh with 8 and one line, which reads back as 9.
  WriteFaults::Plan(WriteFaults::Count() + 1, WriteFault::Short);
  vibrator.Play("Medium");
  vibrator.Play("Soft");
  EXPECT_EQ(counted(), 9);
  EXPECT_EQ(*ReadWholeFile(folder / "vibrator.txt"), "8 and each line below\nSoft\n");
}

}  // namespace
}  // namespace tessarel::testing
