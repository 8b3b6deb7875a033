/*
 * Checks text streams, JSON, pictures and file copies made through FileUtilities against real
 * files in a temporary folder. The fixture attaches AppStorage to that folder before a test body
 * runs, so relative names resolve there and tests can reach the same files directly through the
 * path. Failures show mostly as empty results and log lines, which the tests count, while
 * CopyFiles hands its exception over through its future. Loading pictures by routine and reporting
 * copy progress depend on frames being run, so those tests step frames before they look at the
 * results.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/core_fixture.h"
#include "core/runtime/app_storage.h"
#include "core/services/main_thread_dispatcher.h"
#include "core/services/routine_manager.h"
#include "engine/render/image.h"
#include "engine/render/image_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "profile/files/file_utilities.h"
#include "profile/models/obsolete_profile.h"

namespace tessarel {
namespace {

// Gives each test an empty data folder with its own preferences, and attaches AppStorage to both
// for as long as the test object lives.
class FileUtilitiesTest : public testing::CoreTest {
 protected:
  // Tests run side by side, a process each: every one gets a folder of its own.
  FileUtilitiesTest()
      : folder(std::filesystem::path(::testing::TempDir()) /
               ("file-utilities-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    // Files left by an earlier run would upset the checks for missing files. The folder must be
    // emptied and made again before Preferences is built on it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    preferences.emplace(folder);
    AppStorage::Attach(*preferences, folder, AppInfo{});
  }
  // The destructor body runs before the members are destroyed, so AppStorage is detached while the
  // preferences still exist.
  ~FileUtilitiesTest() override { AppStorage::Detach(); }

  std::filesystem::path folder;
  std::optional<Preferences> preferences;
};

TEST_F(FileUtilitiesTest, SerialisedTextIsTheStreamToTheByte) {
  using namespace std::string_literals;
  // The s suffix is needed because the bytes contain zeros, at which a plain literal would end
  // when made into a string. The \x07 is the length of the seven-character JSON text that follows
  // it.
  const std::string expected = "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"s +
                               "\x06\x01\x00\x00\x00\x07"s + R"({"a":1})" + "\x0B"s;
  EXPECT_EQ(FileUtilities::SerializeText(R"({"a":1})"), expected);
  ASSERT_TRUE(FileUtilities::SerializeObjectToFile(R"({"a":1})", "legacy.dat"));
  EXPECT_EQ(FileUtilities::LoadFile("legacy.dat", false), expected);
  EXPECT_EQ(FileUtilities::DeserializeObjectFromFile("legacy.dat"), R"({"a":1})");

  const std::string long200(200, 'x');
  // The length starts at offset 22 and holds seven bits per byte, low bits first, with the top bit
  // set when another byte follows. For 200 that is 72 + 128 = 0xC8, then 1 for the remaining 128.
  EXPECT_EQ(FileUtilities::SerializeText(long200).substr(22, 2), "\xC8\x01"s);
  EXPECT_EQ(FileUtilities::DeserializeText(FileUtilities::SerializeText(long200)), long200);
}

TEST_F(FileUtilitiesTest, DamagedStreamsReadAsNothing) {
  const std::string good = FileUtilities::SerializeText("hello");
  // Four kinds of damage: the closing byte missing, a cut at 20 before the length is reached, text
  // without any header, and a length with all 35 bits set, far beyond the five letters present and
  // too large for 32 bits.
  for (const std::string& bad : {good.substr(0, good.size() - 1), good.substr(0, 20), std::string("plain text"),
                                 good.substr(0, 22) + "\xFF\xFF\xFF\xFF\x7F" + "hello\x0B"}) {
    EXPECT_FALSE(FileUtilities::DeserializeText(bad));
  }
  EXPECT_FALSE(FileUtilities::DeserializeObjectFromFile("missing.dat"));
  // Deleting a file that does not exist is quiet: the error count below covers this call, the
  // failed read and the damaged streams.
  FileUtilities::DeleteFile("missing.dat", false);
  EXPECT_EQ(Count(LogSeverity::Error), 0);
}

TEST_F(FileUtilitiesTest, ALegacyRecordIsReadFromItsJsonAndAnEmptyTextIsWarnedAbout) {
  // Takes plain JSON text, not the byte stream that DeserializeObjectFromFile expects.
  const auto user = FileUtilities::DeserializeObjectFromText<Obsolete::UserProfile>(R"({"UserId":"u-7","Coin":40})");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->UserId, "u-7");
  EXPECT_EQ(user->Coin, 40);
  EXPECT_FALSE(FileUtilities::DeserializeObjectFromText<Obsolete::UserProfile>(""));
  // The text must match the logged line exactly. A count of one also shows that the valid record
  // above did not cause the warning.
  EXPECT_EQ(LinesWith("Trying to de-serialize object from empty text T_T, wtf man?").size(), 1u);
}

TEST_F(FileUtilitiesTest, RelativePathsStayInTheDataFolder) {
  EXPECT_FALSE(FileUtilities::GetWritablePath("../outside.dat"));
  // This path begins inside the folder and climbs out later, so looking at its start would not be
  // enough to refuse it.
  EXPECT_FALSE(FileUtilities::SaveFile("x", "a/../../outside.dat", false));
  // A leading slash does not make the path absolute. It is dropped and the rest is placed under
  // the data folder.
  EXPECT_EQ(FileUtilities::GetWritablePath("/etc/passwd"), folder / "etc/passwd");
}

TEST_F(FileUtilitiesTest, FormatJsonIndentsOutsideStrings) {
  EXPECT_EQ(FileUtilities::FormatJson(R"({"a":[1,2]})", ""), "{\n  \"a\": [\n    1,\n    2\n  ]\n}");
  // The two backslashes are one escaped backslash, so the quote after them ends the string and the
  // comma that follows starts a new line.
  EXPECT_EQ(FileUtilities::FormatJson(R"({"q":"x\\","b":1})", ""), "{\n  \"q\": \"x\\\\\",\n  \"b\": 1\n}");
  // Here the backslash escapes the quote, so the string goes on and its comma causes no line
  // break.
  EXPECT_EQ(FileUtilities::FormatJson(R"({"q":"a\",b"})", ""), "{\n  \"q\": \"a\\\",b\"\n}");
  EXPECT_EQ(FileUtilities::FormatJson("}}{", ""), "\n}\n}{\n  ") << "an extra closer keeps the level at 0";
}

TEST_F(FileUtilitiesTest, NamesAndCopies) {
  // The slash becomes one underscore and the run of dots at the end becomes another.
  EXPECT_EQ(FileUtilities::SanitizeFileName("a/b..."), "a_b_");
  // Slashes directly before the closing dots are replaced together with them, giving one
  // underscore for the whole run.
  EXPECT_EQ(FileUtilities::SanitizeFileName("a//..."), "a_");
  EXPECT_EQ(FileUtilities::SanitizeFileName("a./"), "a._") << "no dots at the very end";
  ASSERT_TRUE(FileUtilities::SaveFile("png bytes", "img.png", false));
  const std::string copy = FileUtilities::CopyFile((folder / "img.png").string(), "copy.png", true);
  // With true as the last argument the copy gets 32 extra characters between name and extension.
  // The returned name is relative to the data folder, so it can go straight into LoadFile.
  EXPECT_EQ(copy.size(), std::string("copy.png").size() + 32);
  EXPECT_TRUE(copy.starts_with("copy") && copy.ends_with(".png"));
  EXPECT_EQ(FileUtilities::LoadFile(copy, false), "png bytes");
  const std::string plain = FileUtilities::CopyFile((folder / "img.png").string(), "noext", true);
  // Without an extension the 32 characters are simply added to the five of the name.
  EXPECT_EQ(plain.size(), 5u + 32u);
  EXPECT_EQ(FileUtilities::Md5("img.png").size(), 32u);
  EXPECT_EQ(FileUtilities::Md5("none.png"), "");
}

TEST_F(FileUtilitiesTest, PicturesFromTheDataFolder) {
  // Four bytes per pixel, so 3 * 2 * 4 = 24 bytes, all 255.
  Image pixels{3, 2, std::vector<std::uint8_t>(std::size_t{3} * 2 * 4, 255)};
  std::string error;
  ASSERT_TRUE(WritePng(pixels, (folder / "pic.png").string(), error)) << error;
  // The name ends in .png but the content is no picture, so loading must fail on decoding and not
  // on a missing file.
  ASSERT_TRUE(FileUtilities::SaveFile("not a picture", "broken.png", false));

  // The leading slash still leads into the data folder, and the 64 by 64 asked for does not resize
  // the 3 by 2 picture.
  const auto sprite = FileUtilities::GetCacheSprite("/pic.png", 64, 64);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->width, 3) << "the picture keeps its own size";
  EXPECT_EQ(sprite->texture->height, 2);
  EXPECT_EQ(sprite->pivot, glm::vec2(0.5f, 0.5f));
  ASSERT_TRUE(FileUtilities::GetTexture("pic.png"));

  EXPECT_FALSE(FileUtilities::GetCacheSprite("", 4, 4));
  EXPECT_FALSE(FileUtilities::GetCacheSprite("missing.png", 4, 4));
  EXPECT_EQ(LinesWith("Image URL: missing.png").size(), 1u);
  EXPECT_FALSE(FileUtilities::GetTexture("broken.png"));
  EXPECT_FALSE(FileUtilities::GetTexture("../pic.png"));

  std::vector<std::shared_ptr<const Image>> received;
  // Writes into a local vector by reference, so the routines must finish while this test is still
  // running, which the frames below see to.
  auto receive = [&](std::shared_ptr<const Image> image) { received.push_back(std::move(image)); };
  RoutineExtensions::Start(FileUtilities::LoadLocalTexture("pic.png", receive));
  RoutineExtensions::Start(FileUtilities::LoadLocalTexture("missing.png", receive));
  EXPECT_TRUE(received.empty()) << "the picture arrives on a later frame";
  Frames(2);
  // Two routines were started but one picture arrives: for the missing file the callback is not
  // called, and a log line reports it.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]->width, 3);
  EXPECT_EQ(LinesWith("Cannot load the picture missing.png").size(), 1u);
}

TEST_F(FileUtilitiesTest, CopiesFromThePackagedContent) {
  const std::string copy = FileUtilities::CopyFileFromStreamingAsset("sdk.yaml", "stand-ins.yaml", true);
  EXPECT_EQ(copy.size(), std::string("stand-ins.yaml").size() + 32);
  EXPECT_TRUE(copy.starts_with("stand-ins") && copy.ends_with(".yaml"));
  const auto packaged = FileUtilities::LoadFile((PackagedContentFolder() / "sdk.yaml").string(), true);
  ASSERT_TRUE(packaged);
  EXPECT_EQ(FileUtilities::LoadFile(copy, false), packaged);
  // This variant returns the plain name although the last argument is true, so no characters are
  // added.
  EXPECT_EQ(FileUtilities::CopyFileFromStreamingAssetAndroid("sdk.yaml", "same.yaml", true), "same.yaml");
  EXPECT_EQ(FileUtilities::LoadFile("same.yaml", false), packaged);

  // A failed copy still returns the target name, so the result does not tell whether a file was
  // written. That is why the files are looked up below and the two errors counted.
  EXPECT_EQ(FileUtilities::CopyFileFromStreamingAsset("no-such-file", "x.bin", false), "x.bin");
  EXPECT_EQ(FileUtilities::CopyFileFromStreamingAsset("../preferences.db", "y.bin", false), "y.bin");
  EXPECT_FALSE(FileUtilities::IsFileExist("x.bin", false));
  EXPECT_FALSE(FileUtilities::IsFileExist("y.bin", false));
  EXPECT_EQ(Count(LogSeverity::Error), 2);

  // The JSON part of a packaged text: from its first "{" up to, without, its last character.
  ASSERT_TRUE(FileUtilities::ReadAndWriteFile("sdk.yaml"));
  const std::string& text = *packaged;
  const auto brace = text.find('{');
  // The count leaves out the text before the brace and the last character. For the seven
  // characters of "ab{xy}" plus a newline the brace is at 2, so 7 - 1 - 2 = 4 characters give
  // "{xy}".
  EXPECT_EQ(FileUtilities::DeserializeObjectFromFile("sdk.yaml"), text.substr(brace, text.size() - 1 - brace));
  EXPECT_FALSE(FileUtilities::ReadAndWriteFile("config/GameConfig.yaml")) << "a text without \"{\"";
  // Without a brace nothing is written to the data folder, not even an empty file.
  EXPECT_FALSE(FileUtilities::IsFileExist("config/GameConfig.yaml", false));
  EXPECT_EQ(LinesWith("No JSON object in config/GameConfig.yaml").size(), 1u);
}

TEST_F(FileUtilitiesTest, CopyFilesRunsOffTheMainThreadAndReportsOnIt) {
  const auto source = folder / "source";
  const auto target = folder / "target";
  std::filesystem::create_directories(source / "sub");
  std::filesystem::create_directories(target);
  const std::string big(300000, 'b');
  ASSERT_TRUE(FileUtilities::SaveFile("a", "source/a.txt", false));
  ASSERT_TRUE(FileUtilities::SaveFile(big, "source/big.bin", false));
  // The .meta file and the subfolder must both be left out of the copy, as the checks on the
  // target show.
  ASSERT_TRUE(FileUtilities::SaveFile("m", "source/a.txt.meta", false));
  ASSERT_TRUE(FileUtilities::SaveFile("d", "source/sub/d.txt", false));

  // Progress is reported through the dispatcher on the main thread, so it has to be in place
  // before the copy starts.
  MainThreadDispatcher::Inject();
  std::vector<int> progress;
  auto copying = FileUtilities::CopyFiles(source, target, [&](int percent) { progress.push_back(percent); });
  // Each pass waits up to 5 ms for the copy and then runs a frame, so that work queued for the
  // main thread can be delivered. The limit of 200 frames keeps a stuck copy from hanging the
  // test.
  for (int frame = 0; frame < 200 && copying.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready;
       ++frame)
    Frames(1);
  // Checked without waiting, so that a copy which is not done fails here instead of blocking in
  // get().
  ASSERT_EQ(copying.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  copying.get();
  // One report of 100 for the whole run, not one per file, though two files were copied.
  EXPECT_EQ(progress, std::vector<int>{100});
  EXPECT_EQ(FileUtilities::LoadFile("target/a.txt", false), "a");
  EXPECT_EQ(FileUtilities::LoadFile("target/big.bin", false), big);
  EXPECT_FALSE(FileUtilities::IsFileExist("target/a.txt.meta", false));
  EXPECT_FALSE(std::filesystem::exists(target / "sub"));

  auto failing =
      FileUtilities::CopyFiles(folder / "nowhere", target, [&](int percent) { progress.push_back(percent); });
  // The call itself returns normally for a missing source. The exception is stored in the future
  // and comes out of get(), with no frame needed.
  EXPECT_THROW(failing.get(), std::exception);
  // Still the single entry of the first copy: the failed one has reported no progress.
  EXPECT_EQ(progress.size(), 1u);
}

}  // namespace
}  // namespace tessarel
