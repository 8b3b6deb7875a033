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
  EXPECT_TRUE(std::regex_match(first.device_id, std::regex("[0-9a-f]{32}"))) << first.device_id;
  EXPECT_EQ(AppInfo::Load(folder.path()).device_id, first.device_id);
  EXPECT_NE(AppInfo::Load(other.path()).device_id, first.device_id);
  EXPECT_EQ(first.product_name, "Tessarel");
  EXPECT_EQ(first.version_text, TESSAREL_VERSION_TEXT);
}

TEST(AppInfo, ADamagedDeviceIdIsReplacedAndReported) {
  TempFolder folder;
  ASSERT_TRUE(WriteFileAtomically(folder.path() / "device-id", "not an id\n"));
  testing::CapturedLog log;
  const std::string id = AppInfo::Load(folder.path()).device_id;
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  EXPECT_EQ(AppInfo::Load(folder.path()).device_id, id);
  EXPECT_EQ(log.Find(LogSeverity::Warning, "damaged").size(), 1u);
}

}  // namespace
}  // namespace tessarel
