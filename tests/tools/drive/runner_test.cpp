/*
 * Plays short scripts against a headless game and checks the scene they leave behind, the failure
 * they return or the errors they log. Script text goes through ParseScript into a Runner made for
 * that one run, while the host outlives it, so a test can look at the scene afterwards. An empty
 * result means that the script held, which is why success is written as ASSERT_FALSE or
 * EXPECT_FALSE around Play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/time/utc_clock.h"
#include "engine/input/input_system.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/temp_folder.h"
#include "runner.h"
#include "script.h"

namespace tessarel::drive {
namespace {

/// Two buttons side by side and one scaled down to nothing, played headless through the runner.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  /// A fresh game showing the two buttons; a runner quits the game when its script ends.
  void Start() {
    // Destroys the old game before the new one is created; assigning over it would have both alive
    // for a moment on the same data folder.
    host.reset();
    const auto screen = folder.path() / "two.yaml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before ShowTemplate is given its path. Positions count from the centre of the screen,
    // 540,960: B at [200, 0] is at 740,960 and covers x from 640 to 840.
    std::ofstream(screen) << "size: [1080, 1920]\n"
                             "children:\n"
                             "  - A: {at: [-200, 0], size: 200, color: \"#FFFFFF\"}\n"
                             "    Button: {}\n"
                             "  - B: {at: [200, 0], size: 200, color: \"#FFFFFF\"}\n"
                             "    Button: {}\n"
                             "  - Folded: {at: [0, 400], size: 200, scale: [0, 0, 1], color: \"#FFFFFF\"}\n"
                             "    Button: {}\n";
    HostOptions options;
    options.windowed = false;
    options.dataFolder = folder.path() / "data";
    std::string error;
    host = Host::Create(options, error);
    ASSERT_TRUE(host) << error;
    host->ShowTemplate(screen.string());
  }

  std::optional<Failure> Play(const std::string& text) {
    Runner runner(*host, printed);
    return runner.Play(ParseScript(text, "test"));
  }
  bool Pressed(std::string_view path) {
    // The path must name a node in the scene, because the result of Find is dereferenced
    // unchecked.
    return host->scene().System<InputSystem>().IsPressed(*host->scene().Find(path));
  }

  // Declared before the host, so it is destroyed after it: the host's data folder lies inside.
  testing::TempFolder folder;
  std::unique_ptr<Host> host;
  std::ostringstream printed;
};

TEST_F(RunnerTest, HeldFingersStayDownTogetherWhileOthersTapUntilReleased) {
  // The tap at 540,200 falls between the buttons in x and well away from them in y, so it is a
  // further finger that touches neither. The script ends without a release, and both buttons must
  // still be down.
  ASSERT_FALSE(Play("hold A\nhold B\ntap 540,200\n"));
  EXPECT_TRUE(Pressed("Canvas/Template/A"));
  EXPECT_TRUE(Pressed("Canvas/Template/B"));
}

TEST_F(RunnerTest, FailuresSayWhatDidNotHoldAndWhere) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"wait 0.1\nexpect visible C", "expected visible C: nothing on screen is C"},
      {"expect not visible B", "expected not visible B: Canvas/Template/B is shown at 740,960"},
      {"until sound boing within 0.2", "sound boing did not come within 0.2 s: no sound has played"},
      {"tap Nowhere", "nothing on screen is Nowhere"},
      {"release", "release: no finger is held"},
  };
  // A case's script stops at its last line, so the expected line number is its count of line
  // breaks plus one: 2 for the first case and 1 for the others. The message only has to begin with
  // the expected text.
  for (const auto& [script, expected] : cases) {
    Start();
    const auto failure = Play(script);
    ASSERT_TRUE(failure) << script;
    EXPECT_EQ(failure->what.find(expected), 0u) << failure->what;
    EXPECT_EQ(failure->line, int(std::count(script.begin(), script.end(), '\n')) + 1) << script;
  }
}

TEST_F(RunnerTest, TheDevicesTimeOfDayCanBeSetAndRunsOnFromThere) {
  ASSERT_FALSE(Play("clock 23:59\n"));
  // Read before the source is replaced on the next line; the checks then work on this copy. The
  // source is global and not part of the fixture, so it has to be put back here or the set time
  // would reach later tests.
  const CivilTime set = UtcNow().ToLocal().Civil();
  SetUtcNowSource({});
  EXPECT_EQ(set.hour, 23);
  EXPECT_EQ(set.minute, 59);
  // Leaves room for the seconds that pass between setting the clock and reading it.
  EXPECT_LT(set.second, 5);
}

TEST_F(RunnerTest, ANodeScaledDownToNothingIsNotOnScreen) {
  EXPECT_FALSE(Play("expect not visible Folded\n"));
  Start();
  const auto failure = Play("tap Folded\n");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->what.find("nothing on screen is Folded"), 0u) << failure->what;
  Start();
  // The same node at full scale is found, so it was the zero scale alone that hid it.
  host->scene().Find("Canvas/Template/Folded")->SetLocalScale({1, 1, 1});
  EXPECT_FALSE(Play("expect visible Folded\n"));
}

TEST_F(RunnerTest, ALabelThatSpillsOrCannotBeDrawnIsLoggedOnceNamingItsNodeAndText) {
  const auto screen = folder.path() / "texts.yaml";
  // Tight cannot hold its words even at its smallest size of 40. The doubled backslash in Boxes
  // leaves the escape for the YAML parser, which turns it into a private-use character.
  std::ofstream(screen) << "size: [1080, 1920]\n"
                           "children:\n"
                           "  - Fits: {at: [0, 600], size: [600, 100], text: \"Short\"}\n"
                           "    Label: {size: 48}\n"
                           "  - Tight: {at: [0, 300], size: [200, 60], text: \"Far too many words for this\"}\n"
                           "    Label: {size: 48, minSize: 40}\n"
                           "  - Boxes: {at: [0, 0], size: [600, 100], text: \"a\\uE000\"}\n"
                           "    Label: {size: 48}\n";
  host->ShowTemplate(screen.string());
  std::vector<std::string> errors;
  // Listens until the test ends, so `errors` gathers from all three runs below.
  ScopedLogListener listener([&](LogSeverity severity, std::string_view message) {
    if (severity == LogSeverity::Error) errors.emplace_back(message);
  });
  ASSERT_FALSE(Play("wait 1\n"));
  // The wait spans many frames, so a label logged on each of them would give far more than two. It
  // is an ASSERT because the lines below index the vector.
  ASSERT_EQ(errors.size(), 2u);
  // Makes the checks independent of the order in which the labels are reported.
  std::sort(errors.begin(), errors.end());
  EXPECT_NE(errors[0].find("Canvas/Template/Boxes has 1 character no font can draw"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Canvas/Template/Tight spills from its 200 x 60 box"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("\"Far too many words for this\""), std::string::npos) << errors[1];

  // With --fail-on-error the run stops there; with the watch off nothing is said.
  host->ShowTemplate(screen.string());
  RunnerOptions failing;
  failing.failOnError = true;
  const auto failure = Runner(*host, printed, failing).Play(ParseScript("wait 1\n", "test"));
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->what.find("text check:"), std::string::npos) << failure->what;
  // Drops what the failing run logged, so that the last check sees the quiet run alone.
  errors.clear();
  host->ShowTemplate(screen.string());
  RunnerOptions quiet;
  quiet.watchTexts = false;
  EXPECT_FALSE(Runner(*host, printed, quiet).Play(ParseScript("wait 1\n", "test")));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tessarel::drive
