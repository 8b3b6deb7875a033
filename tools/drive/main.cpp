// tessarel-drive: plays the whole game with no window, on a virtual clock, as fast as it can, as a player and a device
// would. Exit 0 means all held; otherwise it says what failed, where.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/scene_loading.h"
#include "campaign.h"
#include "core/config/config_assets.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/launch.h"
#include "core/time/utc_clock.h"
#include "device/localization/localization_manager.h"
#include "device/localization/polylo.h"
#include "engine/platform/clock.h"
#include "engine/platform/game_probe.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/storage/write_faults.h"
#include "engine/templates/template_library.h"
#include "kill_runs.h"
#include "launch_timing.h"
#include "launcher.h"
#include "level_checks.h"
#include "monkey.h"
#include "runner.h"
#include "saved_state.h"
#include "script.h"
#include "sdk/call_log.h"
#include "sdk/settings.h"
#include "services/consent/data_usage_consent_manager.h"

namespace {

struct RunOptions {
  std::string script;
  std::string data;
  /// A fresh data folder that this run made before a kill launched it again: played on, and removed once all held.
  std::string freshData;
  std::string content;
  std::string startTemplate;
  std::string question;
  std::uint64_t seed = 1;
  bool offline = false;
  bool debug = false;
  bool settled = false;
  /// The language the player chose in the settings; empty leaves the device's.
  std::string language;
  /// No error for texts that spill or cannot be drawn.
  bool noTextWatch = false;
  std::vector<std::string> sets;
  /// The device's clock at launch, in ticks since year 1 (UTC); 0 takes the real time.
  std::int64_t deviceTime = 0;
  tessarel::drive::RunnerOptions watch;
  /// "WxH": play in a window of that size, every frame drawn and shown (and timed with the rest by a campaign).
  std::string window;
  /// A launch as the game makes it: in its own window, with the phone strip.
  bool gameWindow = false;
  /// "N:error", "N:short" or "N:crash": write number N to the data folder goes wrong so.
  std::string failWrite;
  /// The data folder is thrown away after the run: nothing waits for the disk to hold its writes.
  bool noSync = false;
  /// Where the game's state is recorded when the run is killed or crashes (see saved_state.h).
  std::string record;
  /// A record whose state the game must still hold at the end of the script.
  std::string checkRecord;
};

/// The window size of "--window WxH"; false (with a message) for one that is not of that form.
bool ParseWindow(const std::string& text, int& width, int& height) {
  char x = 0;
  if (std::sscanf(text.c_str(), "%d%c%d", &width, &x, &height) == 3 && x == 'x' && width > 0 && height > 0) return true;
  std::fprintf(stderr, "tessarel-drive: --window %s: expected WIDTHxHEIGHT\n", text.c_str());
  return false;
}

/// The state of the last two frames, for a run that records it.
struct RecordedFrames {
  std::optional<tessarel::drive::SavedState> last;
  std::optional<tessarel::drive::SavedState> before;

  void Write(const std::string& file, const std::string& where) const {
    std::fprintf(stderr, "tessarel-drive: %d writes to the data folder\n", tessarel::WriteFaults::Count());
    // Before the profile is loaded the game holds nothing of its own yet: the next launch need only start.
    const auto now = tessarel::drive::CaptureSavedState().value_or(tessarel::drive::SavedState{});
    tessarel::drive::KillRecord record;
    record.last = now;
    record.before = last.value_or(now);
    record.where = where;
    record.Write(file);
  }
};

/// Sets up the run's planned write fault and the recording of the game's state; false (with a message) when the
/// fault is not of the form N:kind.
bool WatchWrites(RunOptions& options, RecordedFrames& frames) {
  tessarel::WriteFaults::SkipSyncs(options.noSync);
  if (!options.failWrite.empty()) {
    const auto colon = options.failWrite.find(':');
    tessarel::WriteFault fault = tessarel::WriteFault::None;
    int n = 0;
    try {
      n = std::stoi(options.failWrite.substr(0, colon));
    } catch (const std::exception&) {
      n = 0;
    }
    if (colon == std::string::npos || n < 1 ||
        !tessarel::WriteFaults::Parse(options.failWrite.substr(colon + 1), fault)) {
      std::fprintf(stderr, "tessarel-drive: --fail-write %s: expected N:error, N:short or N:crash\n",
                   options.failWrite.c_str());
      return false;
    }
    tessarel::WriteFaults::Plan(n, fault);
  }
  if (options.record.empty()) return true;
  options.watch.frameTimed = [&frames](double, double) {
    frames.before = std::move(frames.last);
    frames.last = tessarel::drive::CaptureSavedState();
  };
  options.watch.beforeKill = [&frames, file = options.record] { frames.Write(file, "a kill"); };
  tessarel::WriteFaults::OnCrash([&frames, file = options.record] { frames.Write(file, "a crash after a write"); });
  return true;
}

/// What of the record the game no longer holds; 0 when it holds all.
int CheckRecord(const std::string& file) {
  const auto record = tessarel::drive::KillRecord::Read(file);
  if (!record) {
    std::fprintf(stderr, "tessarel-drive: no record to check in %s\n", file.c_str());
    return 1;
  }
  const auto now = tessarel::drive::CaptureSavedState();
  if (!now) {
    std::fprintf(stderr, "tessarel-drive: the profile is not loaded at the end of the script\n");
    return 1;
  }
  const auto lost = tessarel::drive::LostSince(*record, *now);
  for (const auto& line : lost)
    std::fprintf(stderr, "tessarel-drive: lost after %s: %s\n", record->where.c_str(), line.c_str());
  return lost.empty() ? 0 : 1;
}

/// This command's arguments, for a launch again after a kill.
std::vector<std::string> gArguments;

/// The arguments given, without these options (each with its value, as "--x v" or "--x=v").
std::vector<std::string> Without(const std::vector<std::string>& arguments, const std::vector<std::string>& options) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto named = [&](const std::string& option) {
      return argument == option || argument.rfind(option + "=", 0) == 0;
    };
    const auto found = std::find_if(options.begin(), options.end(), named);
    if (found == options.end()) {
      kept.push_back(argument);
      continue;
    }
    if (argument == *found) ++i;
  }
  return kept;
}

/// Applies "--set Asset.field=value" overrides; false (with a message) for one that is not of that form.
bool ApplySets(const std::vector<std::string>& sets) {
  for (const auto& set : sets) {
    const auto dot = set.find('.');
    const auto equals = set.find('=');
    if (dot == std::string::npos || equals == std::string::npos || dot == 0 || equals < dot + 2) {
      std::fprintf(stderr, "tessarel-drive: --set %s: expected Asset.field=value\n", set.c_str());
      return false;
    }
    tessarel::ConfigAssets::SetOverride(set.substr(0, dot), set.substr(dot + 1, equals - dot - 1),
                                        set.substr(equals + 1));
  }
  return true;
}

/// A player who has answered the consent prompt and is past the after-splash pages.
void Settle() {
  tessarel::DataUsageConsentManager::SetUserConsent(tessarel::DataUsageConsentManager::UserResponse::Yes);
  tessarel::ConfigAssets::SetOverride("AdmostRemoteConfig", "admostAfterSplashSubsEnabled", "false");
  tessarel::ConfigAssets::SetOverride("FirebaseRemoteConfig", "firebaseAfterSplashSubsEnabled", "false");
}

/// The device's wall clock on the virtual one: it starts at `startTicks` (or the real time of launch, for 0) and runs
/// with the frames, so that a minute's cooldown passes in a minute of play; `clock +S` moves it, as a player changing
/// the date would.
void RunWallClockWithTheFrames(std::int64_t startTicks) {
  static double moved = 0;
  const tessarel::DateTime start =
      startTicks > 0 ? tessarel::DateTime{startTicks, tessarel::DateTimeKind::Utc} : tessarel::UtcNow();
  const double from = tessarel::Clock().unscaledTime;
  tessarel::SetUtcNowSource([start, from] {
    const double seconds = tessarel::Clock().unscaledTime - from + moved;
    const auto ticks = static_cast<std::int64_t>(seconds * tessarel::DateTime::kTicksPerSecond);
    return tessarel::DateTime{start.ticks + ticks, tessarel::DateTimeKind::Utc};
  });
  tessarel::Probe().moveDeviceClock = [](double seconds) { moved += seconds; };
}

/// Makes the data folder (and those above it); false, having said why on standard error, when the disk refuses.
bool MakeDataFolder(const std::filesystem::path& folder) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (!failure) return true;
  std::fprintf(stderr, "tessarel-drive: cannot make the data folder %s: %s\n", folder.c_str(),
               failure.message().c_str());
  return false;
}

/// The folder that a run plays on: `named`, or when that is empty a fresh one, so that driving never touches a
/// player's own data. Nothing (the reason on standard error) when it cannot be made.
std::optional<std::filesystem::path> DataFolder(const std::string& named) {
  std::filesystem::path folder(named);
  if (named.empty()) {
    std::random_device entropy;
    std::error_code failure;
    folder = std::filesystem::temp_directory_path(failure) / fmt::format("tessarel-drive-{:08x}", entropy());
  }
  if (!MakeDataFolder(folder)) return std::nullopt;
  return folder;
}

/// Launches the game as the run options say, on its data folder (told in `dataFolder`); none (with the reason on
/// standard error) when it cannot start.
std::unique_ptr<tessarel::Host> Launch(const RunOptions& options, std::filesystem::path* dataFolder = nullptr) {
  // A question id names a level's template: its number, or "Demo" (which stands in for question 0).
  const bool questionIsNumber =
      !options.question.empty() && options.question.find_first_not_of("0123456789") == std::string::npos;
  if (!options.question.empty() && !questionIsNumber && options.question != "Demo") {
    std::fprintf(stderr, "tessarel-drive: --question takes a question id (digits) or Demo, not '%s'\n",
                 options.question.c_str());
    return nullptr;
  }
  tessarel::HostOptions host;
  host.windowed = false;
  if (!options.window.empty()) {
    if (!ParseWindow(options.window, host.windowWidth, host.windowHeight)) return nullptr;
    host.windowed = true;
    host.strip = false;
  }
  if (options.gameWindow) host.windowed = true;
  // The frames run on the virtual clock, drawn as fast as they come; so do the sounds, but for a launch timed as the
  // game makes it.
  host.vsync = false;
  host.virtualAudio = !options.gameWindow;
  host.seed = options.seed;
  host.offline = options.offline;
  host.debug = options.debug;
  if (!options.freshData.empty()) {
    host.dataFolder = options.freshData;
  } else if (options.data.empty()) {
    const auto fresh = DataFolder({});
    if (!fresh) return nullptr;
    host.dataFolder = *fresh;
  } else {
    host.dataFolder = options.data;
  }
  if (dataFolder) *dataFolder = host.dataFolder;
  host.contentFolder = options.content;
  std::string error;
  auto game = tessarel::Host::Create(host, error);
  if (!game) {
    std::fprintf(stderr, "tessarel-drive: %s\n", error.c_str());
    return nullptr;
  }
  // Another content folder brings its own texts.
  if (const auto languages = std::filesystem::path(options.content) / "languages";
      !options.content.empty() && std::filesystem::is_directory(languages))
    tessarel::LocalizationUtility::SetLocalLanguagesFolder(languages);
  // A driver run records every call to an outside service, for its checks.
  tessarel::sdk::CallLog::Open(host.dataFolder / "sdk-calls.jsonl");
  RunWallClockWithTheFrames(options.deviceTime);
  try {
    if (!ApplySets(options.sets)) return nullptr;
    tessarel::LaunchCore(*game, [&] {
      // A question to play comes through the level table's remote values: the first map level, where a new player
      // starts, plays it.
      if (!options.question.empty())
        tessarel::sdk::Settings::SetRemote("admost", "newLevel1", questionIsNumber ? options.question : "0");
      // The stand-in level plays where a level has neither a question nor a default.
      if (options.question == "Demo") tessarel::ConfigAssets::SetOverride("LevelRemoteConfig", "Defaults", "{1: 0}");
      if (options.settled || !options.question.empty()) Settle();
      // As the settings' language list does: the texts change now if they are loaded, and the choice is kept for
      // when they load.
      if (!options.language.empty()) {
        tessarel::AppStorage::preferences().SetText(tessarel::LocalizationUtility::PrefActiveLanguage,
                                                    options.language);
        if (tessarel::Polylo::Instance()) tessarel::LocalizationManager::SetLanguage(options.language);
      }
      game->ShowTemplate(options.startTemplate.empty() ? tessarel::SceneTemplate(0) : options.startTemplate);
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessarel-drive: %s\n", e.what());
    return nullptr;
  }
  return game;
}

int Run(RunOptions options) {
  RecordedFrames frames;
  if (!WatchWrites(options, frames)) return 2;
  tessarel::drive::Script script;
  try {
    script = tessarel::drive::LoadScript(options.script);
  } catch (const tessarel::drive::ScriptError& e) {
    std::fprintf(stderr, "%s: %s\n", options.script.c_str(), e.what());
    return 2;
  }
  std::filesystem::path data;
  // A folder of the run's own making goes once the run has held; one that failed is kept for a look.
  const bool fresh = options.data.empty();
  const auto tidy = [&] {
    std::error_code ignored;
    if (fresh && !data.empty()) std::filesystem::remove_all(data, ignored);
  };
  const auto keep = [&] {
    if (fresh) std::fprintf(stderr, "tessarel-drive: the run's data folder is kept: %s\n", data.c_str());
  };
  auto game = Launch(options, &data);
  if (!game) {
    tidy();
    return 2;
  }
  tessarel::drive::RunnerOptions watch = options.watch;
  if (watch.failOnError)
    watch.expectedErrors.insert(watch.expectedErrors.end(), tessarel::drive::ExpectedErrors().begin(),
                                tessarel::drive::ExpectedErrors().end());
  // The lines after a kill play in the game launched again on the same data folder, the device's clock going on.
  watch.relaunch = [data, fresh](int line) {
    auto arguments = Without(gArguments, {"--data", "--fresh-data", "--resume-after", "--device-time"});
    arguments.insert(arguments.end(),
                     {fresh ? "--fresh-data" : "--data", data.string(), "--resume-after", std::to_string(line),
                      "--device-time", std::to_string(tessarel::UtcNow().ticks)});
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fprintf(stderr, "tessarel-drive: killed at line %d; launching again on %s\n", line, data.c_str());
    std::fflush(stderr);
    execv("/proc/self/exe", argv.data());
    std::perror("tessarel-drive: cannot launch again");
    std::_Exit(2);
  };
  tessarel::drive::Runner runner(*game, std::cout, watch);
  const auto failure = runner.Play(script);
  if (failure && !options.record.empty()) {
    // A recorded run that stops early ends as a killed one, so that its record is what the next launch must find.
    std::fprintf(stderr, "%s:%d: %s\n", script.name.c_str(), failure->line, failure->what.c_str());
    keep();
    frames.Write(options.record, "a script stopped early");
    std::fflush(nullptr);
    std::_Exit(1);
  }
  const int lost = failure || options.checkRecord.empty() ? 0 : CheckRecord(options.checkRecord);
  tessarel::ShutDownCore();
  if (lost) {
    keep();
    return 1;
  }
  if (failure) {
    std::fprintf(stderr, "%s:%d: %s\n", script.name.c_str(), failure->line, failure->what.c_str());
    keep();
    return 1;
  }
  game.reset();
  tidy();
  return 0;
}

/// One leg of a campaign: the game launched on the campaign's data folder, played to the leg's restart point.
int CampaignLeg(const RunOptions& options, const tessarel::drive::CampaignOptions& campaign) {
  tessarel::drive::CampaignLeg leg(campaign);
  auto game = Launch(options);
  if (!game) return 2;
  tessarel::drive::Runner runner(*game, std::cout, leg.Watch(options.watch));
  const int result = leg.Play(*game, runner);
  game->lifecycle().RequestQuit("campaign ended");
  game->Frame(1.0 / tessarel::drive::Runner::kFrameRate);
  tessarel::ShutDownCore();
  return result;
}

/// One leg of a monkey run: the game launched on the run's data folder, played with random input to the next kill or
/// the end of the run.
int PlayMonkeyLeg(const RunOptions& options, const tessarel::drive::MonkeyOptions& monkey) {
  auto game = Launch(options);
  if (!game) return 2;
  tessarel::drive::Runner runner(*game, std::cout, tessarel::drive::MonkeyLeg::Watch(options.watch));
  const int result = tessarel::drive::MonkeyLeg(monkey, *game, runner).Play();
  game->lifecycle().RequestQuit("monkey ended");
  game->Frame(1.0 / tessarel::drive::Runner::kFrameRate);
  tessarel::ShutDownCore();
  return result;
}

/// The languages the game ships texts for.
const std::vector<std::string> kLanguages{"en", "es", "ar"};

/// The options of a launch that `run` and `campaign` share.
void AddLaunchOptions(CLI::App& command, RunOptions& run) {
  command.add_option("--data", run.data, "Data folder (default: a fresh one)");
  command.add_option("--seed", run.seed, "Seed of the game's random numbers");
  command.add_flag("--offline", run.offline, "Start with the network down");
  command.add_flag("--debug", run.debug, "Offer the debug panel");
  command.add_option("--content", run.content, "Folder of templates, texts and sounds instead of the packaged ones");
  command.add_option("--set", run.sets, "Set a configuration field before launch: Asset.field=value");
  command.add_option("--language", run.language, "Play in this language, as chosen in the settings")
      ->check(CLI::IsMember(kLanguages));
  command.add_option("--window", run.window,
                     "Play in a window of this size (WIDTHxHEIGHT), each frame drawn and shown: a campaign's frame "
                     "times are then whole frames");
  command.add_flag("--no-text-watch", run.noTextWatch,
                   "Do not log an error for a text that spills from its box or has characters no font can draw");
  command.add_option("--device-time", run.deviceTime,
                     "The device's clock at launch, in ticks of 100 ns since year 1 UTC (default: the real time)");
}

/// The options of a launch as arguments again, for a run that plays the same from the start.
std::vector<std::string> LaunchArguments(const RunOptions& run) {
  std::vector<std::string> arguments{"--seed", std::to_string(run.seed)};
  if (run.offline) arguments.emplace_back("--offline");
  if (run.debug) arguments.emplace_back("--debug");
  if (!run.content.empty()) arguments.insert(arguments.end(), {"--content", run.content});
  for (const auto& set : run.sets) arguments.insert(arguments.end(), {"--set", set});
  if (!run.language.empty()) arguments.insert(arguments.end(), {"--language", run.language});
  if (run.noTextWatch) arguments.emplace_back("--no-text-watch");
  if (run.settled) arguments.emplace_back("--settled");
  if (!run.question.empty()) arguments.insert(arguments.end(), {"--question", run.question});
  if (!run.startTemplate.empty()) arguments.insert(arguments.end(), {"--template", run.startTemplate});
  return arguments;
}

}  // namespace

namespace {

int Drive(int argc, char** argv) {
  CLI::App app{"Plays Tessarel headless on a virtual clock, as a player would.", "tessarel-drive"};
  app.require_subcommand(1);
  RunOptions run;
  auto* runCommand = app.add_subcommand("run", "Play a script from launch ('-' reads it from standard input)");
  runCommand->add_option("SCRIPT", run.script, "The script")->required();
  AddLaunchOptions(*runCommand, run);
  runCommand->add_flag("--settled", run.settled, "Start as a player who has consented and is past the start-up pages");
  runCommand->add_option(
      "--question", run.question,
      "As --settled, and play this question (its id, or Demo) as the first level a new player meets");
  runCommand->add_option("--template", run.startTemplate,
                         "Open this template (a content name or a .yaml file) instead of the game");
  runCommand->add_flag("--fail-on-error", run.watch.failOnError,
                       "Fail as soon as the game logs an error (bar those it logs on a normal road)");
  runCommand->add_option("--expect-error", run.watch.expectedErrors,
                         "An error containing this text does not fail --fail-on-error");
  runCommand->add_option("--win-shot", run.watch.winShot, "Picture the screen on the first frame the level is won");
  runCommand->add_option("--fail-write", run.failWrite,
                         "N:error, N:short or N:crash: the Nth write to the data folder is refused, cut short, or "
                         "followed by a crash");
  runCommand->add_flag("--no-sync", run.noSync,
                       "A data folder thrown away after the run: its writes are not synced to the disk");
  runCommand->add_option("--record", run.record, "Record what the game holds when the run is killed or crashes");
  runCommand->add_option("--check-record", run.checkRecord,
                         "Fail unless the game still holds what this record says at the end of the script");

  tessarel::drive::LevelRunOptions levels;
  levels.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
  auto* checkCommand = app.add_subcommand("check", "Check every level, or those named, a process each");
  checkCommand->add_option("ID", levels.ids, "Question ids (default: every level)");
  checkCommand->add_option("--content", levels.content, "Folder of content instead of the packaged one");
  checkCommand->add_option("--jobs", levels.jobs, "Levels checked at once");
  checkCommand
      ->add_option("--language", levels.languages,
                   "A language whose texts are checked (default: all); English also plays the solutions")
      ->check(CLI::IsMember(kLanguages));
  checkCommand->add_option("--every", levels.every, "Check only every Nth level of the list (a spread share of them)")
      ->check(CLI::PositiveNumber);
  checkCommand
      ->add_option("--offset", levels.offset, "With --every: the place in the list to start at (0 is the first)")
      ->check(CLI::NonNegativeNumber);
  std::string sheetFile;
  auto* sheetCommand = app.add_subcommand("sheet", "Picture levels as they open and just before they are won");
  sheetCommand->add_option("OUT", sheetFile, "The PNG to write")->required();
  sheetCommand->add_option("ID", levels.ids, "Question ids")->required();
  sheetCommand->add_option("--content", levels.content, "Folder of content instead of the packaged one");
  sheetCommand->add_option("--jobs", levels.jobs, "Levels pictured at once");
  sheetCommand->add_option("--language", levels.language, "Picture the levels in this language")
      ->check(CLI::IsMember(kLanguages));

  tessarel::drive::CampaignOptions campaign;
  auto* campaignCommand = app.add_subcommand(
      "campaign", "Play a fresh install through the map to its last level and every bonus chapter, with restarts");
  AddLaunchOptions(*campaignCommand, run);
  campaignCommand->add_option("--to", campaign.to, "Stop once this map level is won")
      ->check(CLI::Range(1, tessarel::drive::kMapLevels));
  campaignCommand->add_option("--chapters", campaign.chapters, "Play the bonus chapters as they unlock (on or off)");
  campaignCommand->add_option("--restarts", campaign.restarts, "Times the game is killed and launched again");
  campaignCommand->add_option("--slow-frames", campaign.slowFrames,
                              "List every regular frame slower than 1 ms in this file (tab-separated), with its place, "
                              "the screen on top and the labels, shapes and pictures it rasterised");
  campaignCommand->add_option("--stuck-after", campaign.stuckAfter,
                              "Game seconds with nothing changing on screen that count as stuck");
  // Set by the campaign for each of its legs.
  campaignCommand->add_option("--ledger", campaign.ledger)->group("");
  campaignCommand->add_option("--restart-at", campaign.restartAt)->group("");
  campaignCommand->add_option("--restart-after", campaign.restartAfter)->group("");
  campaignCommand->add_option("--kill-at", campaign.killAt)->group("");
  campaignCommand->add_option("--kill-record", campaign.killRecord)->group("");
  campaignCommand->add_option("--choices", campaign.choices)->group("");

  tessarel::drive::KillRunOptions kills;
  std::string killFolder;
  auto* killsCommand = app.add_subcommand(
      "kills", "Play and buy, kill the game at random moments and check each next launch: it starts, nothing is lost");
  killsCommand->add_option("COUNT", kills.kills, "Kills in all");
  killsCommand->add_option("--jobs", kills.jobs, "Data folders played side by side")->check(CLI::Range(1, 3));
  killsCommand->add_option("--seed", kills.seed, "Seed of the kill moments and the player's choices");
  killsCommand->add_option("--longest", kills.longest, "The latest kill, in game seconds after launch");
  killsCommand->add_option("--folder", killFolder,
                           "An empty folder for the data folders and logs (default: a fresh one)");

  tessarel::drive::LaunchTimingOptions launch;
  bool bareLaunch = false;
  bool gameLaunch = false;
  auto* launchCommand = app.add_subcommand(
      "launch", "Time launches to the first frame and to a usable map, in a window, beside a bare window's");
  AddLaunchOptions(*launchCommand, run);
  launchCommand->add_option("--times", launch.times, "Launches of each kind");
  launchCommand->add_option("--level", launch.level,
                            "The map level whose button shows on the usable map (default: after the last won)");
  launchCommand->add_flag("--bare", bareLaunch)->group("");
  launchCommand->add_flag("--game", gameLaunch)->group("");

  tessarel::drive::MonkeyOptions monkey;
  auto* monkeyCommand = app.add_subcommand(
      "monkey", "Play seeded random input from launch, as a player and a device give it, for this much game time");
  monkeyCommand->add_option("SECONDS", monkey.seconds, "Game seconds to play")->required();
  AddLaunchOptions(*monkeyCommand, run);
  monkeyCommand->add_flag("--settled", run.settled,
                          "Start as a player who has consented and is past the start-up pages");
  monkeyCommand->add_option("--question", run.question,
                            "As --settled, and play this question (its id, or Demo) as the first level a new player "
                            "meets");
  monkeyCommand->add_option("--template", run.startTemplate,
                            "Open this template (a content name or a .yaml file) instead of the game");
  monkeyCommand->add_option("--stuck-after", monkey.stuckAfter,
                            "Game seconds a screen may stay the same before every way out of it is tried");
  monkeyCommand->add_option("--script", monkey.script,
                            "Where the inputs are written, as a script for run (default: beside the data folder)");
  // Set by the monkey for each of its legs.
  monkeyCommand->add_option("--ledger", monkey.ledger)->group("");
  monkeyCommand->add_option("--leg", monkey.leg)->group("");
  monkeyCommand->add_option("--elapsed", monkey.elapsed)->group("");
  runCommand->add_option("--resume-after", run.watch.resumeAfter)->group("");
  runCommand->add_option("--fresh-data", run.freshData)->group("");

  gArguments.assign(argv, argv + argc);
  CLI11_PARSE(app, argc, argv);
  run.watch.watchTexts = !run.noTextWatch;
  if (runCommand->parsed()) {
    tessarel::SetLogToStandardError(true);
    return Run(run);
  }
  if (campaignCommand->parsed()) {
    tessarel::SetLogToStandardError(true);
    if (!campaign.ledger.empty()) return CampaignLeg(run, campaign);
    // The legs take this command's own arguments again, on one data folder.
    std::vector<std::string> arguments{"campaign"};
    for (int i = 2; i < argc; ++i) {
      if (std::string(argv[i]).rfind("--data=", 0) == 0) continue;
      if (std::string(argv[i]) == "--data") {
        ++i;
        continue;
      }
      arguments.emplace_back(argv[i]);
    }
    const auto data = DataFolder(run.data);
    if (!data) return 2;
    return tessarel::drive::RunCampaign(campaign, "/proc/self/exe", arguments, *data, run.data.empty());
  }
  if (launchCommand->parsed()) {
    if (bareLaunch) return tessarel::drive::BareWindowLaunch();
    if (gameLaunch) {
      run.gameWindow = true;
      return tessarel::drive::GameLaunch([&] { return Launch(run); }, launch.level);
    }
    launch.data = run.data;
    // Each launch takes this command's own arguments again, with its kind and its copy of the data folder.
    std::vector<std::string> arguments{"launch"};
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--data" || arg == "--times" || arg == "--level") {
        ++i;
        continue;
      }
      if (arg.rfind("--data=", 0) == 0 || arg.rfind("--times=", 0) == 0 || arg.rfind("--level=", 0) == 0) continue;
      arguments.push_back(arg);
    }
    return tessarel::drive::MeasureLaunches(launch, arguments);
  }
  if (killsCommand->parsed()) return tessarel::drive::RunKills(kills, "/proc/self/exe", {"campaign"}, killFolder);
  if (monkeyCommand->parsed()) {
    tessarel::SetLogToStandardError(true);
    monkey.seed = run.seed;
    if (!monkey.ledger.empty()) return PlayMonkeyLeg(run, monkey);
    const auto folder = DataFolder(run.data);
    if (!folder) return 2;
    const std::filesystem::path& data = *folder;
    const bool defaultScript = monkey.script.empty();
    if (defaultScript) monkey.script = data.string() + ".play";
    // The device's clock starts where the first launch found it, and the script says where, so that it plays the same
    // again.
    const std::int64_t deviceTime = run.deviceTime > 0 ? run.deviceTime : tessarel::UtcNow().ticks;
    std::vector<std::string> arguments{"monkey", fmt::format("{}", monkey.seconds)};
    const auto launch = LaunchArguments(run);
    arguments.insert(arguments.end(), launch.begin(), launch.end());
    arguments.insert(arguments.end(), {"--stuck-after", fmt::format("{}", monkey.stuckAfter)});
    monkey.replay = fmt::format("tessarel-drive run {} {} --device-time {} --fail-on-error", monkey.script.string(),
                                fmt::join(launch, " "), deviceTime);
    const int result =
        tessarel::drive::RunMonkey(monkey, "/proc/self/exe", arguments, data, deviceTime, run.data.empty());
    if (result == 0 && run.data.empty() && defaultScript) std::filesystem::remove(monkey.script);
    return result;
  }
  if (checkCommand->parsed()) return tessarel::drive::CheckLevels(levels);
  if (sheetCommand->parsed()) return tessarel::drive::MakeSheet(sheetFile, levels);
  return 2;
}

int Main(int argc, char** argv) {
  // A disk that is full or a folder that cannot be made is said plainly, never left to end the process unexplained.
  try {
    return Drive(argc, argv);
  } catch (const std::filesystem::filesystem_error& error) {
    std::fprintf(stderr, "tessarel-drive: %s\n", error.what());
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // `check` and `sheet` fork their runs from a copy of this driver that does nothing else.
  if (argc >= 2 && std::strcmp(argv[1], tessarel::drive::kServeRunsCommand) == 0)
    return tessarel::drive::ServeRuns(3, Main);
  return Main(argc, argv);
}
