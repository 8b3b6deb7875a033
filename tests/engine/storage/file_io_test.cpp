#include "engine/storage/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <random>

#include "engine/storage/child_process.h"
#include "engine/storage/temp_folder.h"
#include "engine/storage/write_faults.h"

namespace tessarel {
namespace {

using testing::TempFolder;

TEST(FileIo, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  TempFolder folder;
  const auto file = folder.path() / "store.bin";
  ASSERT_TRUE(WriteFileAtomically(file, std::string(100000, 'a')));
  const std::string binary("\0\x01\xff\n", 4);
  ASSERT_TRUE(WriteFileAtomically(file, binary));
  EXPECT_EQ(ReadWholeFile(file), binary);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"store.bin"});
}

TEST(FileIo, FailuresNameTheFileAndTouchNothing) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(folder.path() / "missing" / "store.bin", "x", &error));
  EXPECT_NE(error.find("missing/store.bin"), std::string::npos) << error;
  EXPECT_TRUE(folder.Entries().empty());

  error.clear();
  EXPECT_FALSE(ReadWholeFile(folder.path() / "absent.bin", &error).has_value());
  EXPECT_NE(error.find("absent.bin"), std::string::npos) << error;
  EXPECT_FALSE(ReadWholeFile(folder.path(), &error).has_value()) << "a folder is not a file";
}

// An append adds its bytes at the end; one refused leaves the file as it was, one cut short leaves part of its bytes,
// and both name the file; one followed by a crash is there in full.
TEST(FileIo, AppendsAddAtTheEndAndAFaultyOneSaysSo) {
  TempFolder folder;
  const auto file = folder.path() / "record.txt";
  ASSERT_TRUE(AppendToFile(file, "one\n"));
  ASSERT_TRUE(AppendToFile(file, "two\n"));
  EXPECT_EQ(ReadWholeFile(file), "one\ntwo\n");
  for (const auto& [fault, left] : {std::pair{WriteFault::Error, ""}, std::pair{WriteFault::Short, "thr"}}) {
    SCOPED_TRACE(left);
    ASSERT_TRUE(WriteFileAtomically(file, "one\n"));
    WriteFaults::Plan(WriteFaults::Count() + 1, fault);
    std::string error;
    EXPECT_FALSE(AppendToFile(file, "three\n", &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(file), std::string("one\n") + left);
  }
  testing::RunInChild([&] {
    WriteFaults::Plan(WriteFaults::Count() + 1, WriteFault::Crash);
    AppendToFile(file, "last\n");
    ADD_FAILURE() << "the process goes on after a crash";
  });
  EXPECT_EQ(ReadWholeFile(file), "one\nthrlast\n");
}

// A child rewrites a large file over and over with a different filler byte each time and is killed at random moments:
// the file must always hold one whole version, also when the writes are not synced (a level check's runs).
TEST(FileIo, KillAtAnyMomentLeavesOneWholeVersion) {
  for (const bool skipSyncs : {false, true}) {
    SCOPED_TRACE(skipSyncs ? "syncs skipped" : "synced");
    TempFolder folder;
    const auto file = folder.path() / "store.bin";
    constexpr size_t kSize = 1 << 20;
    ASSERT_TRUE(WriteFileAtomically(file, std::string(kSize, 'a')));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay_us(0, 20000);
    for (int attempt = 0; attempt < 25; ++attempt) {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        WriteFaults::SkipSyncs(skipSyncs);
        for (int round = 0;; ++round)
          WriteFileAtomically(file, std::string(kSize, static_cast<char>('a' + round % 26)));
      }
      ::usleep(static_cast<useconds_t>(delay_us(random)));
      ::kill(pid, SIGKILL);
      testing::WaitFor(pid);
      const std::string bytes = ReadWholeFile(file).value();
      ASSERT_EQ(bytes.size(), kSize);
      ASSERT_EQ(bytes.find_first_not_of(bytes[0]), std::string::npos) << "a mix of two versions";
    }
  }
}

}  // namespace
}  // namespace tessarel
