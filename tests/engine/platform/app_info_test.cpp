/*
 * Checks how AppInfo::Load keeps the device id: a folder without one gets a fresh id, a later load
 * of that folder returns the same id, and a file holding something else is replaced with a
 * warning. The tests use temporary folders, so no id carries over between them.
 */
#include "engine/platform/app_info.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/captured_log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/temp_folder.h"

namespace tessarel {
namespace {

using testing::TempFolder;

TEST(AppInfo, TheDeviceIdIsMadeOnceAndKeptInTheDataFolder) {
  TempFolder folder;
  TempFolder other;
  const AppInfo first = AppInfo::Load(folder.path());
  EXPECT_TRUE(std::regex_match(first.deviceId, std::regex("[0-9a-f]{32}"))) << first.deviceId;
  EXPECT_EQ(AppInfo::Load(folder.path()).deviceId, first.deviceId);
  EXPECT_NE(AppInfo::Load(other.path()).deviceId, first.deviceId);
  EXPECT_EQ(first.productName, "Tessarel");
  EXPECT_EQ(first.versionText, TESSAREL_VERSION_TEXT);
}

TEST(AppInfo, ADamagedDeviceIdIsReplacedAndReported) {
  TempFolder folder;
  ASSERT_TRUE(WriteFileAtomically(folder.path() / "device-id", "not an id\n"));
  // Two loads follow but one warning is expected: the second load finds the new, valid id and has
  // nothing to report.
  testing::CapturedLog log;
  const std::string id = AppInfo::Load(folder.path()).deviceId;
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  EXPECT_EQ(AppInfo::Load(folder.path()).deviceId, id);
  EXPECT_EQ(log.Find(LogSeverity::Warning, "damaged").size(), 1u);
}

}  // namespace
}  // namespace tessarel
