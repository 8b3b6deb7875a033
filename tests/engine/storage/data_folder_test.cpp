/*
 * Checks where the game's data folder is placed, who may open it and what happens when it cannot
 * be written. An open folder holds a lock that moves with the object and is released when the
 * object lets go of it, so the tests open the same path from this process and from forked
 * children. Refusals come back as an empty result with a message meant to name the cause.
 */
#include "engine/storage/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/platform/captured_log.h"
#include "engine/storage/child_process.h"
#include "engine/storage/temp_folder.h"

namespace tessarel {
namespace {

using testing::TempFolder;

TEST(DataFolder, DefaultPathFollowsTheBaseDirectoryRules) {
  const struct {
    const char* xdg_data_home;  // nullptr: unset
    const char* expected;
  } cases[] = {
      {"/data/home", "/data/home/tessarel"},
      {nullptr, "/home/ada/.local/share/tessarel"},
      {"", "/home/ada/.local/share/tessarel"},
      {"relative/path", "/home/ada/.local/share/tessarel"},
  };
  ::setenv("HOME", "/home/ada", 1);
  // Only an absolute XDG_DATA_HOME counts; unset, empty and relative values all fall back to the
  // folder under HOME.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.xdg_data_home ? each.xdg_data_home : "(unset)");
    if (each.xdg_data_home) {
      ::setenv("XDG_DATA_HOME", each.xdg_data_home, 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(DataFolder::DefaultPath(), each.expected);
  }
}

TEST(DataFolder, OpenMakesTheFolderAndGivesItsAbsolutePath) {
  TempFolder temp;
  // The relative path given to Open is resolved against the current directory, so that is moved
  // into the temporary folder first.
  std::filesystem::current_path(temp.path());
  std::string error;
  const auto folder = DataFolder::Open("saves/./nested", &error);
  ASSERT_TRUE(folder.has_value()) << error;
  // The temporary path may itself run through a symbolic link, so it is made canonical before
  // comparing; the "." in the middle is gone from the result.
  EXPECT_EQ(folder->path(), std::filesystem::canonical(temp.path()) / "saves" / "nested");
  EXPECT_TRUE(std::filesystem::is_directory(folder->path()));
}

TEST(DataFolder, ASecondCopyIsRefusedUntilTheFirstLetsGo) {
  TempFolder temp;
  const auto path = temp.path() / "data";
  std::string error;
  auto first = DataFolder::Open(path, &error);
  ASSERT_TRUE(first.has_value()) << error;

  testing::RunInChild([&] {
    std::string refusal;
    EXPECT_FALSE(DataFolder::Open(path, &refusal).has_value());
    EXPECT_NE(refusal.find(path.string()), std::string::npos) << refusal;
    // The child's parent is the test process, which holds the lock, so its number must appear in
    // the message.
    EXPECT_NE(refusal.find("in use by another copy of the game (process " + std::to_string(::getppid()) + ")"),
              std::string::npos)
        << refusal;
  });
  // The same process opening it again is a second copy too.
  EXPECT_FALSE(DataFolder::Open(path, &error).has_value());

  // The optional still holds a moved-from object after this; destroying it with reset must not
  // release the lock that moved on.
  DataFolder moved = std::move(*first);
  first.reset();
  EXPECT_FALSE(DataFolder::Open(path, &error).has_value()) << "moving must keep the lock";
  moved = std::move(DataFolder::Open(temp.path() / "other", &error).value());  // releases the first folder
  testing::RunInChild([&] {
    std::string refusal;
    EXPECT_TRUE(DataFolder::Open(path, &refusal).has_value()) << refusal;
  });
}

TEST(DataFolder, AFolderOverlappingThePackagedContentIsRefusedAndNotMade) {
  const std::filesystem::path packaged = PackagedContentFolder();
  // The packaged folder itself, a folder inside it and the folder around it: an overlap in either
  // direction is refused.
  for (const auto& path : {packaged, packaged / "languages" / "saves", packaged.parent_path()}) {
    SCOPED_TRACE(path.string());
    std::string error;
    EXPECT_FALSE(DataFolder::Open(path, &error).has_value());
    EXPECT_NE(error.find("packaged content"), std::string::npos) << error;
  }
  // The refusal has to come before any folder is created, or it would leave a stray one among the
  // packaged files.
  EXPECT_FALSE(std::filesystem::exists(packaged / "languages" / "saves"));
}

// Nothing can be written there by any copy, so play goes on; the player is told that nothing is saved.
TEST(DataFolder, AReadOnlyFolderIsStillUsedAndReported) {
  TempFolder temp;
  const auto path = temp.path() / "data";
  std::filesystem::create_directory(path);
  // Done in a child because giving up super-user rights cannot be undone and would affect the
  // tests that follow.
  testing::RunInChild([&] {
    testing::MakeReadOnlyForThisProcess(path);
    testing::CapturedLog log;
    std::string error;
    EXPECT_TRUE(DataFolder::Open(path, &error).has_value()) << error;
    EXPECT_EQ(log.Find(LogSeverity::Warning, "nothing will be saved").size(), 1u);
  });
}

}  // namespace
}  // namespace tessarel
