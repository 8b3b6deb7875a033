/*
 * Plays short scripts against the game's levels and turns how each run ended into a verdict or a
 * picture. CheckLevels and MakeSheet choose the ids, make a scratch folder and pass their work to
 * ForEachLevel, whose threads draw ids from one counter and each use a Launcher of their own. The
 * work reaches RunChild, which writes the script, runs this driver on it and answers with nothing
 * when the run held, else with the reason. The scratch folder may be removed only once
 * ForEachLevel has returned, as the runs keep their scripts, output and data there.
 */
#include "level_checks.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/levels/level_scripts.h"
#include "engine/render/image_file.h"
#include "engine/render/pictures.h"
#include "engine/storage/data_folder.h"
#include "engine/text/text_layout.h"
#include "launcher.h"
#include "script.h"

namespace tessarel::drive {

namespace {

std::filesystem::path LevelsFolder(const LevelRunOptions& options) {
  const std::filesystem::path content =
      options.content.empty() ? PackagedContentFolder() : std::filesystem::path(options.content);
  return content / "levels";
}

// The random name keeps checks running at the same time apart; the caller removes the folder.
std::filesystem::path Scratch() {
  std::random_device entropy;
  auto folder = std::filesystem::temp_directory_path() / fmt::format("tessarel-check-{:08x}", entropy());
  std::filesystem::create_directories(folder);
  return folder;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// What a child said went wrong: its script's failure line ("<script>.play:N: ..."), which the level's own logs while
/// it closes may follow; else its last line.
std::string LastLine(const std::string& text) {
  std::istringstream lines(text);
  std::string line, last, failure;
  while (std::getline(lines, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    last = line;
    if (line.find(".play:") != std::string::npos) failure = line;
  }
  if (!failure.empty()) return failure;
  return last.empty() ? "it stopped without saying why" : last;
}

/// One `run` of this driver in a process of its own; nothing when it held, else why not.
std::optional<std::string> RunChild(Launcher& launcher, const std::string& id, const std::string& script,
                                    std::uint64_t seed, const LevelRunOptions& options,
                                    const std::filesystem::path& folder, const std::vector<std::string>& extra = {},
                                    const std::string& language = {}) {
  // The run's script, output and data folder take this name, such as 12-1-ar for level 12, seed 1
  // and language ar, so runs that share a folder must differ in id, seed or language.
  const std::string name = fmt::format("{}-{}{}", id, seed, language.empty() ? "" : "-" + language);
  const auto scriptFile = folder / (name + ".play");
  // The temporary stream closes at the end of the statement, so the script is written out before
  // the run opens it.
  std::ofstream(scriptFile) << script;
  const auto output = folder / (name + ".out");
  // The run's data folder goes with the scratch folder, so nothing waits for the disk to hold its writes.
  std::vector<std::string> args{"/proc/self/exe",
                                "run",
                                scriptFile.string(),
                                "--settled",
                                "--question",
                                id,
                                "--seed",
                                std::to_string(seed),
                                "--fail-on-error",
                                "--no-sync",
                                "--data",
                                (folder / (name + "-data")).string()};
  if (!options.content.empty()) args.insert(args.end(), {"--content", options.content});
  if (!language.empty()) args.insert(args.end(), {"--language", language});
  // The stand-in level is reached through the table's "not configured" entry, whose fallback is logged as an error.
  if (id == "Demo") args.insert(args.end(), {"--expect-error", "0 not found, loading Demo"});
  args.insert(args.end(), extra.begin(), extra.end());
  int status = 0;
  std::string error;
  if (!launcher.Run(args, output, status, error)) return fmt::format("could not start a run: {}", error);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  if (WIFSIGNALED(status)) return fmt::format("the run crashed (signal {})", WTERMSIG(status));
  return LastLine(ReadText(output));
}

/// A solution that never touches the screen means the level is won by waiting.
bool OnlyWaits(const Script& solution) {
  // A script with no commands also counts as waiting, since all_of holds for an empty range.
  return std::all_of(solution.commands.begin(), solution.commands.end(), [](const Command& c) {
    return c.kind == Command::Kind::Wait || c.kind == Command::Kind::Until || c.kind == Command::Kind::Expect;
  });
}

// Put before the commands of every script made here, so it has to end with a line end.
constexpr const char* kOpen = "until playing within 15\nwait 0.5\n";

/// The languages the game ships texts for.
const std::vector<std::string> kLanguages{"en", "es", "ar"};

/// Nothing when the level is ok, else why not.
std::optional<std::string> CheckLevel(Launcher& launcher, const std::string& id, const LevelRunOptions& options,
                                      const std::filesystem::path& folder) {
  // Goes from cheap to dear: the solution is found and parsed before any process starts. With the
  // three default languages a level then takes up to 7 runs: 3 for the openings, one of which may
  // be the English run left alone, 3 for the solution and 1 for the mistake. The first failure
  // ends the check.
  const auto levels = LevelsFolder(options);
  const auto tableIds = TableLevelIds(levels);
  const bool inTable = std::find(tableIds.begin(), tableIds.end(), id) != tableIds.end();
  if (!inTable && !std::filesystem::exists(levels / id / "level.yaml")) return "there is no level.yaml";
  const auto script = FindLevelScript(levels, id, "solution");
  if (!script) return inTable ? "its row has no solution" : "there is no solution.play";
  // Parsed here to report a syntax error early and to learn whether it only waits; the runs are
  // told to solve and are not given this text.
  Script solution;
  try {
    solution = ParseScript(script->text, script->name);
  } catch (const ScriptError& error) {
    return fmt::format("solution: {}", error.what());
  }
  const std::string opening = std::string(kOpen) + "expect texts\nexpect pieces\n";
  const std::vector<std::string> languages = options.languages.empty() ? kLanguages : options.languages;
  const bool english = std::find(languages.begin(), languages.end(), "en") != languages.end();
  // The English opening is checked by the run left alone below, where there is one: a process fewer for each level.
  const bool leftAlone = english && !OnlyWaits(solution);
  for (const std::string& language : languages) {
    if (language == "en" && leftAlone) continue;
    if (auto why = RunChild(launcher, id, opening, 1, options, folder, {}, language))
      return language == "en" ? "left alone: " + *why : fmt::format("in {}, as it opens: {}", language, *why);
  }
  // The solutions and mistakes are written against the English screen.
  if (!english) return std::nullopt;
  const auto mistakeScript = FindLevelScript(levels, id, "mistake");
  // A level whose wrong move is doing nothing (a bird that must dodge) says so with a mistake that only waits.
  bool failsWhenIdle = false;
  // Read before the run left alone, whose verdict depends on it.
  if (mistakeScript) {
    try {
      failsWhenIdle = OnlyWaits(ParseScript(mistakeScript->text, mistakeScript->name));
    } catch (const ScriptError& error) {
      return fmt::format("mistake: {}", error.what());
    }
  }
  if (leftAlone) {
    // Left alone it must still be in play after 20 s. The run stops at the win, before the win page's own logs.
    const auto why = RunChild(launcher, id, opening + "until won within 20\n", 2, options, folder, {}, "en");
    // The result is read the other way round: the script waits for a win that must not come, so a
    // run that held is the fault and "won did not come" is the wanted end. Any other message is a
    // failure of its own.
    if (!why) return "left alone: it is won by itself";
    if (why->find("won did not come") == std::string::npos) return "left alone: " + *why;
    if (why->find("the level is failed") != std::string::npos && !failsWhenIdle)
      return "left alone: it fails by itself";
  }
  // Adding 10 gives seeds 11, 12 and 13, so these files do not overwrite those of seeds 1 and 2
  // above or 20 below; the message shows the plain 1 to 3.
  for (std::uint64_t seed : {1, 2, 3}) {
    if (auto why =
            RunChild(launcher, id, std::string(kOpen) + "solve\nuntil won within 60\n", seed + 10, options, folder))
      return fmt::format("solution, seed {}: {}", seed, *why);
  }
  if (mistakeScript) {
    const std::string mistake = std::string(kOpen) + mistakeScript->text + "\nuntil failed within 15\n";
    if (auto why = RunChild(launcher, id, mistake, 20, options, folder)) return "mistake: " + *why;
  }
  return std::nullopt;
}

/// Runs `work` for every id on `jobs` threads, each starting its runs through a launcher of its own.
template <class Work>
void ForEachLevel(const std::vector<std::string>& ids, int jobs, Work work) {
  // At least 1 and otherwise no more than the ids: 8 jobs for 3 ids make 3 threads, and 0 jobs
  // make 1.
  const int count = std::max(1, std::min(jobs, static_cast<int>(ids.size())));
  // A launcher sends a request and reads its answer on one channel without a lock, so threads
  // cannot share one.
  std::vector<std::unique_ptr<Launcher>> launchers;
  launchers.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) launchers.push_back(std::make_unique<Launcher>("/proc/self/exe"));
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  threads.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    // The threads call the same work object at the same time, so whatever it shares needs a lock,
    // an atomic or a separate slot for each n.
    threads.emplace_back([&, i] {
      // The increment gives each index to one thread only, and a thread that is done early takes
      // the next id, so a long level does not hold up the others.
      for (std::size_t n = next++; n < ids.size(); n = next++) work(*launchers[i], n, ids[n]);
    });
  }
  for (auto& thread : threads) thread.join();
}

/// `image` scaled down by a whole factor, by averaging.
Image Shrink(const Image& image, int factor) {
  // Whole division drops what is left at the right and bottom edges: 1083 pixels by 4 give 270,
  // and the last 3 columns are ignored.
  Image small{image.width / factor, image.height / factor, {}};
  small.pixels.resize(static_cast<std::size_t>(small.width) * small.height * 4);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx) sum += image.Row(y * factor + dy)[(x * factor + dx) * 4 + c];
        small.Row(y)[x * 4 + c] = static_cast<std::uint8_t>(sum / (factor * factor));
      }
    }
  }
  return small;
}

/// Draws `top` over `base` at x, y (both premultiplied).
void Paste(Image& base, const Image& top, int x0, int y0) {
  // Clips at the right and bottom edges only, so x0 and y0 must not be negative.
  for (int y = 0; y < top.height && y0 + y < base.height; ++y) {
    for (int x = 0; x < top.width && x0 + x < base.width; ++x) {
      const std::uint8_t* s = top.Row(y) + static_cast<std::ptrdiff_t>(x) * 4;
      std::uint8_t* d = base.Row(y0 + y) + static_cast<std::ptrdiff_t>(x0 + x) * 4;
      // The colours of top already carry its alpha, so only base is scaled: 100 at alpha 128 over
      // 200 gives 100 + 200 * 127 / 255 = 199.
      for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>(s[c] + d[c] * (255 - s[3]) / 255);
    }
  }
}

Image Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = r;
    image.pixels[i + 1] = g;
    image.pixels[i + 2] = b;
    image.pixels[i + 3] = 255;
  }
  return image;
}

}  // namespace

std::vector<std::string> LevelIds(const std::filesystem::path& levels) {
  std::vector<std::string> ids;
  if (!std::filesystem::is_directory(levels)) return ids;
  for (const auto& entry : std::filesystem::directory_iterator(levels))
    if (std::filesystem::exists(entry.path() / "level.yaml")) ids.push_back(entry.path().filename().string());
  for (std::string& id : TableLevelIds(levels)) ids.push_back(std::move(id));
  // Names come before numbers, and numbers go by length before text, which puts 9 before 10: Demo,
  // 2, 9, 10.
  std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
    const bool aNumber = !a.empty() && std::isdigit(static_cast<unsigned char>(a[0]));
    const bool bNumber = !b.empty() && std::isdigit(static_cast<unsigned char>(b[0]));
    if (aNumber != bNumber) return !aNumber;
    if (aNumber && a.size() != b.size()) return a.size() < b.size();
    return a < b;
  });
  return ids;
}

int CheckLevels(const LevelRunOptions& options) {
  const std::vector<std::string> listed = options.ids.empty() ? LevelIds(LevelsFolder(options)) : options.ids;
  std::vector<std::string> ids;
  // Takes a share of the list: with offset 1 and every 3, a list of 7 ids gives indices 1 and 4.
  // The step must be at least 1, or n would not move.
  for (auto n = static_cast<std::size_t>(options.offset); n < listed.size();
       n += static_cast<std::size_t>(options.every))
    ids.push_back(listed[n]);
  if (ids.empty()) {
    std::fprintf(stderr, "tessarel-drive check: there are no levels in %s\n", LevelsFolder(options).c_str());
    return 1;
  }
  const auto folder = Scratch();
  std::mutex print;
  std::atomic<int> failed{0};
  ForEachLevel(ids, options.jobs, [&](Launcher& launcher, std::size_t, const std::string& id) {
    // Runs outside the lock, which is held only for the printing, so levels are checked side by
    // side and their lines stay whole.
    const auto why = CheckLevel(launcher, id, options, folder);
    std::lock_guard lock(print);
    if (why) {
      ++failed;
      std::printf("%s FAILED: %s\n", id.c_str(), why->c_str());
    } else {
      std::printf("%s ok\n", id.c_str());
    }
    std::fflush(stdout);
  });
  std::filesystem::remove_all(folder);
  return failed == 0 ? 0 : 1;
}

int MakeSheet(const std::filesystem::path& out, const LevelRunOptions& options) {
  if (options.ids.empty()) {
    std::fprintf(stderr, "tessarel-drive sheet: name the levels to picture\n");
    return 2;
  }
  const auto folder = Scratch();
  // One slot for each id, sized beforehand: each thread writes only to its own n, so no lock is
  // needed.
  std::vector<std::optional<std::string>> failures(options.ids.size());
  ForEachLevel(options.ids, options.jobs, [&](Launcher& launcher, std::size_t n, const std::string& id) {
    const auto open = folder / fmt::format("{}-{}-open.png", id, n);
    const auto won = folder / fmt::format("{}-{}-won.png", id, n);
    // The seed also names the run's files, so two pictures of one level stay apart.
    const std::string script =
        std::string(kOpen) + "wait 0.5\nshot " + open.string() + "\nsolve\nuntil won within 60\n";
    failures[n] =
        RunChild(launcher, id, script, 100 + n, options, folder, {"--win-shot", won.string()}, options.language);
  });

  constexpr int kFactor = 4, kThumbW = 1080 / kFactor, kThumbH = 1920 / kFactor, kGap = 24, kLabel = 64;
  constexpr int kPerRow = 4;
  const int cellW = 2 * kThumbW + kGap, cellH = kThumbH + kLabel;
  const int rows = static_cast<int>((options.ids.size() + kPerRow - 1) / kPerRow);
  const int columns = static_cast<int>(std::min<std::size_t>(kPerRow, options.ids.size()));
  // With 5 levels there are (5 + 3) / 4 = 2 rows of 4 columns and cells of 564 by 544, so the
  // sheet is 2376 by 1160 pixels.
  Image sheet = Filled(kGap + columns * (cellW + kGap), kGap + rows * (cellH + kGap), 0x2D, 0x2A, 0x4A);
  TextStyle label;
  label.size = 34;
  label.colour = {1, 0.973f, 0.925f, 1};
  int pictured = 0;
  for (std::size_t n = 0; n < options.ids.size(); ++n) {
    const int x = kGap + static_cast<int>(n % kPerRow) * (cellW + kGap);
    const int y = kGap + static_cast<int>(n / kPerRow) * (cellH + kGap);
    const std::string& id = options.ids[n];
    for (const auto& [file, dx] : {std::pair{folder / fmt::format("{}-{}-open.png", id, n), 0},
                                   {folder / fmt::format("{}-{}-won.png", id, n), kThumbW + kGap}}) {
      std::string error;
      const Image shot = LoadBitmap(file, error);
      // A run that failed may have left no picture; its place then stays background and the
      // caption gives the reason.
      if (!shot.Empty()) Paste(sheet, Shrink(shot, kFactor), x + dx, y);
    }
    std::string caption = id;
    if (failures[n])
      caption += "  -  " + *failures[n];
    else
      ++pictured;
    Paste(sheet, TextLayout(caption, label, {static_cast<float>(cellW), static_cast<float>(kLabel)}).Rasterise(), x,
          y + kThumbH + 8);
  }
  std::filesystem::remove_all(folder);
  std::string error;
  // The sheet is written even when some levels failed; the return value at the end tells whether
  // all were pictured.
  if (!WritePng(sheet, out.string(), error)) {
    std::fprintf(stderr, "tessarel-drive sheet: %s\n", error.c_str());
    return 1;
  }
  for (std::size_t n = 0; n < options.ids.size(); ++n)
    if (failures[n]) std::fprintf(stderr, "%s: %s\n", options.ids[n].c_str(), failures[n]->c_str());
  return pictured == static_cast<int>(options.ids.size()) ? 0 : 1;
}

}  // namespace tessarel::drive
