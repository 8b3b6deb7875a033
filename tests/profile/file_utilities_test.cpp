#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/core_fixture.h"
#include "core/runtime/app_storage.h"
#include "engine/storage/preferences.h"
#include "profile/files/file_utilities.h"

namespace tessarel {
namespace {

class FileUtilitiesTest : public testing::CoreTest {
 protected:
  // Tests run side by side, a process each: every one gets a folder of its own.
  FileUtilitiesTest()
      : folder(std::filesystem::path(::testing::TempDir()) /
               ("file-utilities-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    preferences.emplace(folder);
    AppStorage::Attach(*preferences, folder, AppInfo{});
  }
  ~FileUtilitiesTest() override { AppStorage::Detach(); }

  std::filesystem::path folder;
  std::optional<Preferences> preferences;
};

TEST_F(FileUtilitiesTest, SerialisedTextIsTheStreamToTheByte) {
  using namespace std::string_literals;
  const std::string expected = "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"s +
                               "\x06\x01\x00\x00\x00\x07"s + R"({"a":1})" + "\x0B"s;
  EXPECT_EQ(FileUtilities::SerializeText(R"({"a":1})"), expected);
  ASSERT_TRUE(FileUtilities::SerializeObjectToFile(R"({"a":1})", "legacy.dat"));
  EXPECT_EQ(FileUtilities::LoadFile("legacy.dat", false), expected);
  EXPECT_EQ(FileUtilities::DeserializeObjectFromFile("legacy.dat"), R"({"a":1})");

  const std::string long200(200, 'x');
  EXPECT_EQ(FileUtilities::SerializeText(long200).substr(22, 2), "\xC8\x01"s);
  EXPECT_EQ(FileUtilities::DeserializeText(FileUtilities::SerializeText(long200)), long200);
}

TEST_F(FileUtilitiesTest, DamagedStreamsReadAsNothing) {
  const std::string good = FileUtilities::SerializeText("hello");
  for (const std::string& bad : {good.substr(0, good.size() - 1), good.substr(0, 20), std::string("plain text"),
                                 good.substr(0, 22) + "\xFF\xFF\xFF\xFF\x7F" + "hello\x0B"}) {
    EXPECT_FALSE(FileUtilities::DeserializeText(bad));
  }
  EXPECT_FALSE(FileUtilities::DeserializeObjectFromFile("missing.dat"));
  FileUtilities::DeleteFile("missing.dat", false);
  EXPECT_EQ(Count(LogSeverity::Error), 0);
}

TEST_F(FileUtilitiesTest, RelativePathsStayInTheDataFolder) {
  EXPECT_FALSE(FileUtilities::GetWritablePath("../outside.dat"));
  EXPECT_FALSE(FileUtilities::SaveFile("x", "a/../../outside.dat", false));
  EXPECT_EQ(FileUtilities::GetWritablePath("/etc/passwd"), folder / "etc/passwd");
}

TEST_F(FileUtilitiesTest, FormatJsonIndentsOutsideStrings) {
  EXPECT_EQ(FileUtilities::FormatJson(R"({"a":[1,2]})", ""), "{\n  \"a\": [\n    1,\n    2\n  ]\n}");
  EXPECT_EQ(FileUtilities::FormatJson(R"({"q":"x\\","b":1})", ""), "{\n  \"q\": \"x\\\\\",\n  \"b\": 1\n}");
  EXPECT_EQ(FileUtilities::FormatJson(R"({"q":"a\",b"})", ""), "{\n  \"q\": \"a\\\",b\"\n}");
  EXPECT_EQ(FileUtilities::FormatJson("}}{", ""), "\n}\n}{\n  ") << "an extra closer keeps the level at 0";
}

TEST_F(FileUtilitiesTest, NamesAndCopies) {
  EXPECT_EQ(FileUtilities::SanitizeFileName("a/b..."), "a_b_");
  ASSERT_TRUE(FileUtilities::SaveFile("png bytes", "img.png", false));
  const std::string copy = FileUtilities::CopyFile((folder / "img.png").string(), "copy.png", true);
  EXPECT_EQ(copy.size(), std::string("copy.png").size() + 32);
  EXPECT_TRUE(copy.starts_with("copy") && copy.ends_with(".png"));
  EXPECT_EQ(FileUtilities::LoadFile(copy, false), "png bytes");
  const std::string plain = FileUtilities::CopyFile((folder / "img.png").string(), "noext", true);
  EXPECT_EQ(plain.size(), 5u + 32u);
  EXPECT_EQ(FileUtilities::Md5("img.png").size(), 32u);
  EXPECT_EQ(FileUtilities::Md5("none.png"), "");
}

}  // namespace
}  // namespace tessarel
