// The driver's level commands: `check` plays every level (or those named) in processes of its own, side by side, and
// `sheet` puts each level's first look and its last look before the win on one picture.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessarel::drive {

struct LevelRunOptions {
  /// Question ids; empty means every level folder.
  std::vector<std::string> ids;
  /// `check`: only every `every`-th of the levels (named or all), starting with the one at `offset` (0 is the first).
  int every = 1;
  int offset = 0;
  /// Content folder instead of the packaged one.
  std::string content;
  /// Processes at once.
  int jobs = 1;
  /// `check`: the languages whose texts are checked as each level opens; empty means every language. English also
  /// plays the solutions and mistakes, which are written against the English screen.
  std::vector<std::string> languages;
  /// `sheet`: the language the levels are pictured in; empty leaves the device's.
  std::string language;
};

/// Prints "ID ok" or "ID FAILED: why" for each level as it finishes. A level is ok when in each language checked it
/// opens with no error logged (a text that spills from its box or has characters no font can draw is one); its
/// question, hint and congratulation are there, fit their boxes and can be drawn; every piece it lets a finger drag
/// lies on the stage where a touch reaches it; and in English, left alone for 20 s it is not won
/// (unless its solution only waits); its solution.play wins it under seeds 1, 2 and 3; and its mistake.play, if any,
/// fails it. Returns 0 when every level is ok.
int CheckLevels(const LevelRunOptions& options);

/// Writes a contact sheet of the levels named: for each, the level as it opens and at the moment before its win
/// overlay, with its id. Returns 0 when every level was pictured.
int MakeSheet(const std::filesystem::path& out, const LevelRunOptions& options);

/// The question ids of the level folders under `levels`, "Demo" first and then by number.
std::vector<std::string> LevelIds(const std::filesystem::path& levels);

}  // namespace tessarel::drive
