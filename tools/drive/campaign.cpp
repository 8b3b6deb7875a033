#include "campaign.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <utility>

#include "device/localization/localization_manager.h"
#include "engine/input/input_system.h"
#include "engine/platform/clock.h"
#include "engine/platform/game_probe.h"
#include "engine/platform/host.h"
#include "engine/render/pictures.h"
#include "engine/scene/scene.h"
#include "engine/text/text_cache.h"
#include "engine/ui/render_system.h"
#include "engine/ui/shape_pictures.h"
#include "launch_timing.h"
#include "launcher.h"
#include "saved_state.h"
#include "script.h"
#include "targets.h"

namespace tessarel::drive {

namespace {

/// Where the screens open: the start-up's screens, then the game's, the last child on top.
constexpr const char* kStartScreens = "Canvas/Bootstrap";
constexpr const char* kGameScreens = "Canvas/Main";
/// A full-screen ad (an interstitial or a rewarded video) playing over everything.
constexpr const char* kAd = "[AdOverlay]/AdOverlay/Full";
/// The map level or chapter question the game screen shows, as "Level N".
constexpr const char* kLevelTitle = "GameScreen/Root/HeaderSlot/Header/Title";

/// Game seconds the map is left still before the player taps its open level.
constexpr double kMapPatience = 4;

/// The entries of the chapters' list, and the swipes that scroll it from top to bottom, with some to spare.
constexpr int kChapterEntries = 11;
constexpr int kListSwipes = 30;

constexpr int kDay = 24 * 60 * 60;

/// The win pages on which the player watches the video for the bigger reward: one in this many.
constexpr int kVideoEvery = 10;

/// The player takes a break of this many game seconds after every so many map levels.
constexpr int kBreakEvery = 10;
constexpr double kBreak = 65;

/// Game seconds a player waits on a win page for its plain reward's button.
constexpr double kPlainRewardPatience = 8;

/// Game seconds a chapter's intro may take to show its title.
constexpr double kIntroPatience = 5;

/// Questions of a chapter played before a restart inside it.
constexpr int kChapterQuestionsBeforeKill = 3;

/// Frame times a leg holds before it appends them to the ledger's frames file.
constexpr std::size_t kFramesHeld = 8192;

/// The restart points, in the order the campaign uses them.
const std::vector<std::string> kRestartKinds = {"chapter", "mid-level", "win-page", "map"};

/// One frame's time, and where it was spent: a map level (its number), a chapter question (minus the chapter's place
/// in the ledger times 1000, minus the question) or neither (0).
struct FrameTime {
  float milliseconds;
  std::int32_t where;
  /// Whether a level was open (loaded, played or won) after the frame.
  std::int32_t levelOpen;
  /// Whether the frame was one of the clock's regular steps, as on a device, rather than a long step of a wait.
  std::int32_t regular;
  /// 1 for the frame in which a level was built, 2 for the frame after it (its first full draw list), else 0.
  std::int32_t loading;
};

/// Where a frame was spent, in words.
std::string PlaceName(std::int32_t where) {
  if (where > 0) return fmt::format("map level {}", where);
  if (where < 0) return fmt::format("chapter {} question {}", -where / 1000, -where % 1000);
  return std::string("outside a level");
}

/// What the legs have written so far.
struct Ledger {
  int lastWon = 0;
  std::vector<std::string> chapters;
  /// The chapter entered and not finished, when a leg was killed inside it.
  std::string inChapter;
  std::vector<std::string> restarts;
  double gameSeconds = 0;
  bool done = false;
  std::string failure;
  /// What the process that won a map level held just after the win, in KiB.
  struct Memory {
    long resident = 0;
    /// Pixels held by the caches of pictures, texts and shapes.
    long cached = 0;
    /// The heap allocated and not freed (0 in ledgers that do not say).
    long heap = 0;
    bool operator<(const Memory& other) const { return resident < other.resident; }
  };
  std::map<int, Memory> memory;

  static Ledger Read(const std::filesystem::path& file) {
    Ledger ledger;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      const auto space = line.find(' ');
      const std::string word = line.substr(0, space);
      const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
      if (word == "won") {
        ledger.lastWon = std::stoi(rest);
      } else if (word == "enter") {
        ledger.inChapter = rest;
      } else if (word == "chapter") {
        ledger.chapters.push_back(rest);
        ledger.inChapter.clear();
      } else if (word == "restart") {
        ledger.restarts.push_back(rest);
      } else if (word == "time") {
        ledger.gameSeconds += std::stod(rest);
      } else if (word == "done") {
        ledger.done = true;
      } else if (word == "fail") {
        ledger.failure = rest;
      } else if (word == "memory") {
        int level = 0;
        Memory held;
        if (std::sscanf(rest.c_str(), "%d %ld %ld %ld", &level, &held.resident, &held.cached, &held.heap) >= 2)
          ledger.memory[level] = held;
      }
    }
    return ledger;
  }
};

void Append(const std::filesystem::path& file, const std::string& line) {
  std::ofstream out(file, std::ios::app);
  out << line << '\n';
}

std::filesystem::path FramesFile(const std::filesystem::path& ledger) {
  return std::filesystem::path(ledger.string() + ".frames");
}

/// A script line as the runner plays it.
Command Line(const std::string& text) { return ParseScript(text, "campaign").commands.at(0); }

/// The number in a text such as "Level 12" (in any language), or 0.
int NumberIn(const std::string& text) {
  const auto digit = text.find_first_of("0123456789");
  if (digit == std::string::npos) return 0;
  std::string digits = text.substr(digit, text.find_first_not_of("0123456789", digit) - digit);
  // A right-to-left language's labels hold their texts in display order, a number's digits last to first.
  if (LocalizationManager::IsRtlLanguage()) std::reverse(digits.begin(), digits.end());
  return std::atoi(digits.c_str());
}

std::string Duration(double seconds) {
  const auto whole = static_cast<long>(seconds);
  if (whole >= 3600) return fmt::format("{}h {:02}m {:02}s", whole / 3600, whole / 60 % 60, whole % 60);
  if (whole >= 60) return fmt::format("{}m {:02}s", whole / 60, whole % 60);
  return fmt::format("{:.1f} s", seconds);
}

}  // namespace

/// The shop's products and its free video, as a kill run's player buys them.
const std::vector<std::string> kShopRows = {"Zennets", "Choice", "Ultimo", "NoAds", "Video", "Member"};

/// The settings a kill run's player changes, and the links whose one-time rewards they take.
const std::vector<std::string> kSettingsRows = {"Music", "Sound", "Vibration", "Share", "Follow"};

/// Game seconds a kill run's leg gives the launch to reach the game's screens, and then the store to deliver.
constexpr double kStartPatience = 90;
constexpr double kDeliveryWait = 3;
const std::vector<std::string>& ExpectedErrors() {
  // The modules' contracts have them log these at Error on a normal road: a new player's first save to the cloud,
  // whose update finds no document before it creates one; a purchase the player cancels; and, with the network down,
  // a module that waits for it to start, an ad that fails to load (and so to show), a product looked up (or asked of
  // a store that has yet to start), the consent region's fetch and the download of the privacy policy and terms.
  static const std::vector<std::string> expected = {
      "Exception: No document to update: Users/",
      "Purchase Failed (Code: UserCancelled)",
      "Purchase fail analytics:",
      "App is offline, will initialize again after being online.",
      "OnRewardedAdLoadFailed: ",
      "OnInterstitialLoadFailed: ",
      "OnBannerAdLoadFailed: ",
      "AdError{code=-1009, message='Offline'}",
      "OnInterstitialAdFailedToDisplay: ",
      "OnRewardedAdFailedToDisplay: ",
      "OnAppOpenAdFailedToDisplay: ",
      "AdError{code=-4205, message='Ad display failed'}",
      "There is no internet connection, can't get product. Returning NULL",
      "Attempted to use module before initialization. This might crash the app... Returning NULL",
      "GDPR fetching failed. Reason: Request error - No internet",
      "Privacy Policy couldn't be fetched",
      "Terms and conditions couldn't be fetched"};
  return expected;
}

struct CampaignLeg::State {
  CampaignOptions options;
  /// A kill run's leg: the player's choices, the record to check, whether it was checked, the last frames' states.
  std::mt19937_64 choices;
  std::optional<KillRecord> record;
  bool checked = false;
  std::optional<SavedState> lastState;
  std::optional<SavedState> beforeState;
  bool killing() const { return options.killAt > 0; }
  /// Whether the player goes to the shop from the map once it is still, and takes a hint in a level.
  bool shopDue = false;
  bool settingsDue = false;
  Ledger ledger;
  std::vector<FrameTime> frames;
  Host* host = nullptr;
  Runner* runner = nullptr;

  /// Where the frames go now: see FrameTime.
  std::int32_t where = 0;
  /// The chapter being played, "" on the map.
  std::string chapter;
  int chapterQuestions = 0;
  /// Whether the chapters' list is still to be looked over for a chapter that opened while no one saw its intro (the
  /// game was killed before the map showed it), and how far the look has scrolled.
  bool lookOverChapters = false;
  int listSwipes = 0;
  /// Whether the map's end was reached: its end-of-game page was shown.
  bool endOfMap = false;
  /// The map level after whose win the player last took a break.
  int breakAfter = 0;
  /// Whether the open level was played by its solution and its win is yet to be recorded.
  bool played = false;
  /// Whether the win of the level shown was recorded.
  bool recorded = false;
  /// What the screen showed at the last change, and when it changed.
  std::string lastSeen;
  double lastChange = 0;

  Scene& scene() { return host->scene(); }

  /// Whether a script's target ("a name", "a/path" or "\"a text\"") is on screen.
  bool Shown(const std::string& target) { return IsVisible(scene(), Line("tap " + target).targets.at(0)); }

  /// The slow frames' list, and what the caches had rasterised by the frame before.
  std::ofstream slowFrames;
  std::array<std::size_t, 3> drawnBefore{};

  /// Lists a frame slower than a millisecond: its time, place, the screen on top, whether a level was loading, and
  /// the labels, shapes and pictures it rasterised.
  void ListSlowFrame(double milliseconds, std::int32_t loading, bool regular) {
    if (!host || !slowFrames.is_open()) return;
    auto& render = scene().System<ui::RenderSystem>();
    const std::array<std::size_t, 3> drawn{render.texts().Drawn(), render.shapes().Drawn(), render.pictures().Drawn()};
    const std::array<std::size_t, 3> before = std::exchange(drawnBefore, drawn);
    constexpr double kSlow = 1.0;
    if (!regular || milliseconds < kSlow) return;
    const std::string top = TopScreen();
    // The monotonic clock at the frame's end, in seconds, finds the frame's samples in a profile recorded with
    // `perf record -k CLOCK_MONOTONIC` (its `--time` takes that clock's seconds).
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    slowFrames << fmt::format("{:.3f}\t{}\t{}\t{}\t{}\t{}\t{}\t{:.2f}\t{}.{:09d}\n", milliseconds, PlaceName(where),
                              top.empty() ? "-" : top, loading, drawn[0] - before[0], drawn[1] - before[1],
                              drawn[2] - before[2], Clock().unscaledTime, now.tv_sec, now.tv_nsec);
  }

  /// The level shown after the last frame, to tell the frame that built a new one.
  const Node* lastLevel = nullptr;
  /// The frames still to count as a level's load.
  std::int32_t loadingFrame = 0;

  std::optional<std::string> Do(const std::string& line) {
    if (auto failure = runner->Do(Line(line))) return failure->what;
    return std::nullopt;
  }

  /// Taps the first of the targets that is on screen and lets it act; `tapped` says whether one was.
  std::optional<std::string> TapFirst(const std::vector<std::string>& targets, bool& tapped) {
    tapped = false;
    for (const auto& target : targets) {
      if (!Shown(target)) continue;
      tapped = true;
      if (auto failure = Do("tap " + target)) return failure;
      runner->Idle(0.5);
      return std::nullopt;
    }
    return std::nullopt;
  }

  /// The screen on top: a start-up screen while the game's own are not up, else the game's last.
  std::string TopScreen() {
    auto screens = ShownChildren(scene(), kGameScreens);
    if (screens.empty()) screens = ShownChildren(scene(), kStartScreens);
    return screens.empty() ? std::string() : screens.back();
  }

  std::string Seen() {
    std::string top = TopScreen();
    return fmt::format("{} (level {}, {})", top.empty() ? "no screen" : top, ledger.lastWon + 1,
                       Probe().levelState ? Probe().levelState() : "");
  }

  std::string Describe() {
    std::string top = TopScreen();
    if (top.empty()) return "no screen is open";
    return DescribeShown(scene(), top);
  }

  void SaveFrames() {
    // The slow frames' list too: a kill ends the process without flushing its streams.
    if (slowFrames.is_open()) slowFrames.flush();
    if (frames.empty()) return;
    std::ofstream out(FramesFile(options.ledger), std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(frames.data()), std::streamsize(frames.size() * sizeof(FrameTime)));
    frames.clear();
  }

  /// Kills the game here, as the system ends an app: nothing is flushed.
  [[noreturn]] void Kill(const std::string& where) {
    Append(options.ledger, fmt::format("restart {} {}", options.restartAt, where));
    Append(options.ledger, fmt::format("time {:.3f}", Clock().unscaledTime));
    SaveFrames();
    std::fflush(stderr);
    (void)runner->Do(Line("kill"));
    std::_Exit(0);
  }

  /// A kill run's leg ends at its moment, wherever the game is; the state of the last two frames is left for the next
  /// launch to check against (the record checked at this launch stands while none could be read yet).
  void KillOnTime() {
    if (Clock().unscaledTime + 1 >= options.killAt) {
      beforeState = std::move(lastState);
      lastState = CaptureSavedState();
    }
    if (Clock().unscaledTime < options.killAt) return;
    // A record not yet checked stands: this launch's state may be the very one that lost something.
    if (lastState && (checked || !record)) {
      KillRecord next;
      next.last = *lastState;
      next.before = beforeState.value_or(*lastState);
      next.where = Seen();
      next.Write(options.killRecord);
    }
    Append(options.ledger, fmt::format("restart kill {:.2f} s: {}", options.killAt, Seen()));
    Append(options.ledger, fmt::format("time {:.3f}", Clock().unscaledTime));
    SaveFrames();
    std::fflush(stderr);
    std::fflush(stdout);
    std::_Exit(0);
  }

  /// At a kill run's launch: the game's screens come up, the store delivers what was paid, and then nothing that the
  /// last leg's game held is lost. Looked at before every act until it has run, so that the player goes through the
  /// start-up's pages meanwhile.
  std::optional<std::string> CheckLaunch() {
    if (ShownChildren(scene(), kGameScreens).empty()) {
      if (Clock().unscaledTime > kStartPatience)
        return fmt::format("the launch did not reach the game's screens in {:.0f} s: {}", kStartPatience, Describe());
      return std::nullopt;
    }
    runner->Wait(kDeliveryWait);
    checked = true;
    const auto now = CaptureSavedState();
    if (!now) return std::string("the game's screens are up but the profile is not");
    ledger.lastWon = std::max(0, std::stoi(now->at("OpenedLevel")) - 1);
    if (!record) return std::nullopt;
    const auto lost = LostSince(*record, *now);
    const std::string where = record->where;
    // Checked once: from here on the state moves on, and the next record is this leg's own.
    std::filesystem::remove(options.killRecord);
    record.reset();
    if (lost.empty()) return std::nullopt;
    std::string all;
    for (const auto& line : lost) all += (all.empty() ? "" : "; ") + line;
    return fmt::format("after a kill on {}: {}", where, all);
  }

  /// A kill run's player in the settings: flips a switch or takes a link's reward, then closes them.
  std::optional<std::string> Settings() {
    bool tapped = false;
    if (settingsDue) {
      settingsDue = false;
      const std::string& row = kSettingsRows[choices() % kSettingsRows.size()];
      if (auto failure = TapFirst({"SettingsController/Root/Panel/" + row}, tapped)) return failure;
      runner->Idle(1);
      return std::nullopt;
    }
    return TapFirst({"SettingsController/Root/Panel/Close"}, tapped);
  }

  /// A kill run's player in the shop: buys one product (or watches its video), then closes it.
  std::optional<std::string> Shop() {
    bool tapped = false;
    if (shopDue) {
      shopDue = false;
      const std::string& row = kShopRows[choices() % kShopRows.size()];
      if (auto failure = TapFirst({"ShopController/Root/List/" + row}, tapped)) return failure;
      runner->Idle(2);
      return std::nullopt;
    }
    return TapFirst({"ShopController/Root/Close"}, tapped);
  }

  bool RestartDue(const std::string& kind) const {
    return options.restartAt == kind && ledger.lastWon >= options.restartAfter;
  }

  /// A failure, as Tick and its helpers return it.
  static std::optional<std::string> Fail(const std::string& what) { return what; }

  /// The open level: solved once it has settled, its win recorded.
  std::optional<std::string> PlayLevel() {
    const std::string state = Probe().levelState ? Probe().levelState() : std::string();
    const Node* level = Probe().levelRoot ? Probe().levelRoot() : nullptr;
    const int number = NumberIn(TextShownBy(scene(), kLevelTitle));
    const std::string name =
        chapter.empty() ? fmt::format("map level {}", number) : fmt::format("{} question {}", chapter, number);
    if (state == "failed") return Fail(name + " was failed");
    if (state == "won" && !played && !recorded) return Fail(name + " was won without being played");
    if (state == "won") {
      if (played) {
        played = false;
        recorded = true;
        if (chapter.empty() && killing() && number <= ledger.lastWon) {
          // After a kill the game may offer a level already won again; the player plays it once more.
        } else if (chapter.empty()) {
          if (number != ledger.lastWon + 1)
            return Fail(fmt::format("map level {} was won after level {}", number, ledger.lastWon));
          ledger.lastWon = number;
          Append(options.ledger, fmt::format("won {}", number));
          auto& render = scene().System<ui::RenderSystem>();
          const std::size_t held = render.pictures().Bytes() + render.texts().Bytes() + render.shapes().Bytes();
          Append(options.ledger, fmt::format("memory {} {} {} {}", number, ResidentKiB(), held / 1024, HeapInUseKiB()));
        } else {
          ++chapterQuestions;
        }
        // The player takes the fingers off the screen, and holds the phone upright again if the level turned it.
        runner->LiftFingers();
        if (scene().System<InputSystem>().motion().target() != DeviceOrientation::Portrait)
          if (auto failure = Do("tilt flat")) return Fail(name + ": " + *failure);
      }
      runner->Idle(0.5);
      return std::nullopt;
    }
    if (state != "playing" || !level) {
      runner->Idle(0.25);
      return std::nullopt;
    }
    played = true;
    recorded = false;
    // As a player looks before the first move: the level has settled.
    runner->Wait(0.5);
    // A kill run's player takes a hint now and then (owned, bought with coins, or through its offers).
    if (killing() && choices() % 5 == 0) {
      bool tapped = false;
      if (auto failure = TapFirst({"GameScreen/Root/FooterSlot/Footer/Hint"}, tapped)) return Fail(*failure);
      if (TopScreen() != "GameScreen") return std::nullopt;
    }
    const auto solution = Probe().levelSolution ? Probe().levelSolution() : std::nullopt;
    if (!solution) return Fail(name + " has no solution");
    // Inside a chapter the kill comes a few questions in, so that the chapter goes on from there.
    const bool restartHere = chapter.empty() ? RestartDue("mid-level")
                                             : RestartDue("chapter") && chapterQuestions >= kChapterQuestionsBeforeKill;
    if (restartHere) {
      // Half the solution, then the kill: the level starts again at the next launch.
      const Script script = ParseScript(solution->text, solution->name);
      for (std::size_t i = 0; i < script.commands.size() / 2; ++i)
        if (auto failure = runner->Do(script.commands[i])) return Fail(name + ": " + failure->what);
      Kill(name);
    }
    if (auto failure = Do("solve")) return Fail(fmt::format("{} ({}): {}", name, solution->name, *failure));
    if (auto failure = Do("until won within 30"))
      return Fail(fmt::format("{} ({}): {}", name, solution->name, *failure));
    return PlayLevel();
  }

  /// The chapters' list, scrolled down entry by entry: the first open chapter that is not finished is played.
  std::optional<std::string> LookOverChapters() {
    for (int i = 0; i < kChapterEntries; ++i) {
      const std::string entry = fmt::format("BonusMainController/Root/List/Content/E{}", i);
      const std::string progress = TextShownBy(scene(), entry + "/Status/Open/Progress");
      int done = 0, of = 0;
      if (progress.empty() || std::sscanf(progress.c_str(), "%d/%d", &done, &of) != 2 || done >= of) continue;
      chapter = TextShownBy(scene(), entry + "/Ribbon/Title");
      if (chapter.empty()) return Fail("a chapter on the list shows no title: " + Describe());
      chapterQuestions = 0;
      lookOverChapters = false;
      Append(options.ledger, "enter " + chapter);
      bool tapped = false;
      return TapFirst({entry + "/Ribbon/Title"}, tapped);
    }
    const std::string last = fmt::format("BonusMainController/Root/List/Content/E{}/Status", kChapterEntries - 1);
    if (Shown(last) || listSwipes >= kListSwipes) {
      lookOverChapters = false;
      bool tapped = false;
      return TapFirst({"BonusMainController/Root/Header/Close"}, tapped);
    }
    ++listSwipes;
    if (auto failure = Do("swipe up BonusMainController/Root/List")) return failure;
    runner->Idle(0.5);
    return std::nullopt;
  }

  /// One look at the screen and one act.
  std::optional<std::string> Tick() {
    // Frames count for the level the player is on or going to, or the chapter's question.
    where = chapter.empty() ? ledger.lastWon + 1
                            : -(std::int32_t(ledger.chapters.size() + 1) * 1000 + chapterQuestions + 1);
    if (Shown(kAd)) {
      // The stand-in ad plays to its end, as a player watches it.
      runner->Idle(1);
      return std::nullopt;
    }
    const std::string top = TopScreen();
    bool tapped = false;
    auto tap = [&](const std::vector<std::string>& targets) -> std::optional<std::string> {
      if (auto failure = TapFirst(targets, tapped)) return failure;
      if (!tapped) runner->Idle(0.25);
      return std::nullopt;
    };
    // The win overlay stays open, empty, while a chapter's next question is played.
    if (top == "SuccessFailController" && Probe().levelState && Probe().levelState() == "playing") return PlayLevel();
    if (top.empty() || top == "Splash" || top == "SuccessFailController" || top == "RewardAnimationController" ||
        top == "MessageBoxController") {
      // Loading, the win or fail overlay, coins flying, a passing note: they go by themselves.
      runner->Idle(0.25);
      return std::nullopt;
    }
    if (top == "ConsentPrompt") return tap({"ConsentPrompt/Panel/Ok"});
    if (top == "Subscription") {
      // The membership's pages are walked to the paywall, which the player leaves without paying.
      if (Shown("Subscription/Root/Final")) return tap({"Subscription/Root/Back"});
      return tap({"Subscription/Root/Next"});
    }
    if (top == "GameScreen") return PlayLevel();
    if (top == "WinPanelController") {
      if (chapter.empty() && RestartDue("win-page") && Shown("WinPanelController/Root/ButtonArea/NextGroup/Root/Next"))
        Kill(fmt::format("win page of map level {}", ledger.lastWon));
      // The player watches the video for the bigger reward after every tenth level and goes on with the plain one
      // after the rest, so that interstitials (which a rewarded video holds back for a while) come too. The button
      // that goes on shows after a moment; a page that shows none is claimed with the video.
      const std::string claim = "WinPanelController/Root/ButtonArea/Claim";
      const std::string next = "WinPanelController/Root/ButtonArea/NextGroup/Root/Next";
      const std::string noThanks = "WinPanelController/Root/ButtonArea/NoThanksGroup/Root/NoThanks";
      const bool plain = chapter.empty() && ledger.lastWon % kVideoEvery != 0;
      if (plain && !Shown(next) && Clock().unscaledTime - lastChange < kPlainRewardPatience) {
        runner->Idle(0.25);
        return std::nullopt;
      }
      return tap(plain ? std::vector<std::string>{next, claim, noThanks}
                       : std::vector<std::string>{claim, noThanks, next});
    }
    if (top == "DailyBonusController") return tap({"DailyBonusController/Root/Claim"});
    if (top == "DailyMissedBonusController") return tap({"DailyMissedBonusController/Root/Card/Claim"});
    if (top == "GiftBoxPanelController")
      return tap({"GiftBoxPanelController/Root/Card/Rw/Claim", "GiftBoxPanelController/Root/Card/Free/Continue"});
    if (top == "MultiGiftBoxPanelController")
      return tap({"MultiGiftBoxPanelController/Root/Boxes/Box0", "MultiGiftBoxPanelController/Root/Claim",
                  "MultiGiftBoxPanelController/Root/Next"});
    if (top == "LuckyWheelController")
      return tap({"LuckyWheelController/Root/Popup/Card/Spin/Face/Free",
                  "LuckyWheelController/Root/Popup/Card/Claim/Face/First",
                  "LuckyWheelController/Root/Popup/Card/Claim/Face/Second",
                  "LuckyWheelController/Root/Popup/Card/Spin/Face/Video",
                  "LuckyWheelController/Root/Popup/NoThanks/Face/Button"});
    if (top == "SecondRewardedPanelController") return tap({"SecondRewardedPanelController/Root/Card/Claim"});
    if (top == "ProdigyInfoController") return tap({"ProdigyInfoController/Root/Card/Continue"});
    if (top == "EndGameCrossPromoController") return tap({"EndGameCrossPromoController/Root/Panel/Close"});
    if (top == "StarredRatingPrompt")
      return tap({"StarredRatingPrompt/Card/Stars/Star5", "StarredRatingPrompt/Card/Rate"});
    if (top == "LeaderBoardController") return tap({"LeaderBoardController/Root/Card/Close"});
    if (top == "OstrelsJourneyIntroController") return tap({"OstrelsJourneyIntroController/Root/Book/Play"});
    if (top == "LevelStartPanelController") {
      // Back in the game after a restart inside a chapter, the player goes back to the chapter first.
      if (!chapter.empty() || lookOverChapters) return tap({"LevelStartPanelController/Root/Card/Close"});
      if (RestartDue("map")) Kill(fmt::format("map, at level {}", ledger.lastWon + 1));
      // Every tenth level the player puts the phone down for a minute before the next: long enough after the last
      // rewarded video for an interstitial to come at the next win.
      if (!killing() && ledger.lastWon > 0 && ledger.lastWon % kBreakEvery == 0 && breakAfter != ledger.lastWon) {
        breakAfter = ledger.lastWon;
        runner->Idle(kBreak);
        return std::nullopt;
      }
      return tap({"LevelStartPanelController/Root/Card/Play"});
    }
    if (top == "BonusIntroController") {
      // A chapter is open: the player plays it now, unless this player leaves the chapters alone.
      if (chapter.empty() && !options.chapters) return tap({"BonusIntroController/Root/Card/Close"});
      if (chapter.empty()) {
        chapter = TextShownBy(scene(), "BonusIntroController/Root/Card/Ribbon/Title");
        chapterQuestions = 0;
        // The intro may still be scaling in, as after a popup that closes while it opens.
        if (chapter.empty() && Clock().unscaledTime - lastChange < kIntroPatience) {
          runner->Idle(0.25);
          return std::nullopt;
        }
        if (chapter.empty()) return Fail("a chapter's intro shows no title: " + Describe());
        Append(options.ledger, "enter " + chapter);
      }
      return tap({"BonusIntroController/Root/Card/Free/Go", "BonusIntroController/Root/Card/Paid/Watch"});
    }
    if (top == "BonusMainController") {
      if (chapter.empty() && lookOverChapters) return LookOverChapters();
      if (chapter.empty()) return tap({"BonusMainController/Root/Header/Close"});
      // The list scrolls to the chapter by itself; the player taps it once it is there.
      return tap({fmt::format("\"{}\"", chapter)});
    }
    if (top == "BonusFetchProgressController") return tap({"BonusFetchProgressController/Root/Card/Claim"});
    if (top == "BonusSuccessController") {
      if (!chapter.empty()) {
        Append(options.ledger, "chapter " + chapter);
        ledger.chapters.push_back(chapter);
        chapter.clear();
        where = 0;
        // After a restart another chapter may have opened unseen.
        lookOverChapters = options.chapters && !ledger.restarts.empty();
        listSwipes = 0;
      }
      return tap({"BonusSuccessController/Root/Card/Continue"});
    }
    if (top == "MainScreen") {
      // The map plays its phases by itself; once it has been still for a while it waits for the player, who taps the
      // level that is open.
      if (!chapter.empty() || lookOverChapters) return tap({"MainScreen/Root/Footer/Chapters"});
      if (Clock().unscaledTime - lastChange < kMapPatience) {
        runner->Idle(0.25);
        return std::nullopt;
      }
      if (killing()) {
        // Past the map's last level a kill run's player only runs errands until the kill.
        const auto errand = ledger.lastWon >= options.to ? choices() % 2 * 2 : choices() % 6;
        if (errand < 2) {
          shopDue = true;
          return tap({"MainScreen/Root/Footer/Shop"});
        }
        if (errand == 2) {
          settingsDue = true;
          return tap({"MainScreen/Root/Header/Settings"});
        }
      }
      const std::string button = fmt::format("Buttons/Level{}", ledger.lastWon + 1);
      if (auto failure = tap({button})) return failure;
      if (!tapped) return Fail(fmt::format("the map does not show level {}: {}", ledger.lastWon + 1, Describe()));
      return std::nullopt;
    }
    if (killing()) {
      if (top == "ShopController") return Shop();
      if (top == "SettingsController") return Settings();
      // Any other page the kill run's choices opened (the hint's popups and shops, the membership, the premium
      // page) is left as a player leaves it: by its close button, else with Back.
      for (const char* close : {"Root/Card/Close", "Root/Close", "Root/Header/Close", "Root/Back", "Root/Card/NoThanks",
                                "Root/NoThanks", "Root/Card/Continue"}) {
        if (auto failure = TapFirst({top + "/" + close}, tapped)) return failure;
        if (tapped) return std::nullopt;
      }
      if (auto failure = Do("back")) return failure;
      runner->Idle(0.5);
      return std::nullopt;
    }
    return Fail("a screen the campaign does not know: " + Describe());
  }

  bool Finished() {
    // The last level asked for is won and its win page left behind: the map is back, with the next level's start
    // panel or story intro, or the end-of-game page when it was the map's last. A kill run's leg only ends killed.
    if (ledger.lastWon < options.to || killing()) return false;
    const std::string top = TopScreen();
    if (top == "EndGameCrossPromoController") endOfMap = true;
    return top == "LevelStartPanelController" || top == "OstrelsJourneyIntroController" ||
           top == "EndGameCrossPromoController" || top == "MainScreen";
  }

  int Play() {
    // The player comes back to the game a day after each restart, and every other time a day later still, so that
    // the daily bonus and the missed day's bonus come too. The device's clock starts at the real time of each launch.
    if (const int restarts = int(ledger.restarts.size()); restarts > 0) {
      const int days = restarts + restarts / 2;
      if (auto failure = Do(fmt::format("clock +{}", days * kDay))) return Stop(*failure);
    }
    while (!Finished()) {
      // What the player sees: the screen, the level and what the screen shows (a page turned counts as a change).
      const std::string seen = Seen() + Describe();
      if (seen != lastSeen) {
        lastSeen = seen;
        lastChange = Clock().unscaledTime;
      } else if (Clock().unscaledTime - lastChange > options.stuckAfter) {
        return Stop(fmt::format("stuck for {:.0f} s of game time on {}: {}", options.stuckAfter, seen, Describe()));
      }
      if (killing() && !checked) {
        if (auto failure = CheckLaunch()) return Stop(*failure);
      }
      if (auto failure = Tick()) return Stop(*failure);
    }
    // At the map's end every chapter on the chapters' list has been played through.
    if (endOfMap && options.chapters && int(ledger.chapters.size()) < kChapterEntries)
      return Stop(
          fmt::format("at the map's end {} of the {} chapters are finished", ledger.chapters.size(), kChapterEntries));
    Append(options.ledger, fmt::format("time {:.3f}", Clock().unscaledTime));
    Append(options.ledger, "done");
    SaveFrames();
    return 0;
  }

  int Stop(const std::string& failure) {
    // The leg ends without a kill, so the game moves on from what the record holds.
    if (killing()) std::filesystem::remove(options.killRecord);
    std::string line = failure;
    std::replace(line.begin(), line.end(), '\n', ' ');
    // What the player saw when it went wrong.
    const std::string shot = options.ledger.string() + ".png";
    if (!runner->Do(Line("shot " + shot))) line += " (the screen: " + shot + ")";
    Append(options.ledger, fmt::format("time {:.3f}", Clock().unscaledTime));
    Append(options.ledger, "fail " + line);
    SaveFrames();
    std::fprintf(stderr, "campaign: %s\n", line.c_str());
    return 1;
  }
};

CampaignLeg::CampaignLeg(CampaignOptions options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
  state_->ledger = Ledger::Read(state_->options.ledger);
  state_->chapter = state_->ledger.inChapter;
  // A leg that follows a kill looks over the chapters first, for one that opened unseen.
  state_->lookOverChapters = state_->options.chapters && !state_->ledger.restarts.empty() && state_->chapter.empty();
  state_->choices.seed(state_->options.choices);
  if (state_->killing()) state_->record = KillRecord::Read(state_->options.killRecord);
  if (!state_->options.slowFrames.empty()) state_->slowFrames.open(state_->options.slowFrames, std::ios::app);
}

CampaignLeg::~CampaignLeg() = default;

RunnerOptions CampaignLeg::Watch(RunnerOptions options) {
  options.failOnError = true;
  options.expectedErrors.insert(options.expectedErrors.end(), ExpectedErrors().begin(), ExpectedErrors().end());
  options.frameTimed = [state = state_.get()](double seconds, double step) {
    if (state->killing()) state->KillOnTime();
    const Node* level = Probe().levelRoot ? Probe().levelRoot() : nullptr;
    const bool regular = step <= 1.0 / Runner::kFrameRate + 1e-9;
    // The frame that built a level and the one after it, which draws all of it for the first time, are its load.
    std::int32_t loading = 0;
    if (level && level != state->lastLevel) {
      loading = 1;
    } else if (state->loadingFrame == 1 && level) {
      loading = 2;
    }
    state->loadingFrame = loading;
    state->lastLevel = level;
    state->frames.push_back({float(seconds * 1000), state->where, level ? 1 : 0, regular ? 1 : 0, loading});
    state->ListSlowFrame(seconds * 1000, loading, regular);
    // Written out as they come, so that a long leg's own records do not swell the memory it reports.
    if (state->frames.size() >= kFramesHeld) state->SaveFrames();
  };
  return options;
}

int CampaignLeg::Play(Host& host, Runner& runner) {
  state_->host = &host;
  state_->runner = &runner;
  return state_->Play();
}

/// Runs one leg as a process, its output into `log`; its exit status, or -signal.
int RunLeg(const std::string& self, const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  std::vector<std::string> args{self};
  args.insert(args.end(), arguments.begin(), arguments.end());
  int status = 0;
  std::string error;
  if (!SpawnAndWait(self, args, log, status, error)) {
    std::fprintf(stderr, "tessarel-drive: could not start a leg: %s\n", error.c_str());
    return 2;
  }
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

/// The last lines of a leg's log, for a failure.
std::string Tail(const std::filesystem::path& log, std::size_t count) {
  std::ifstream in(log);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos || line.front() == '[') continue;
    lines.push_back(line);
    if (lines.size() > count) lines.erase(lines.begin());
  }
  std::string tail;
  for (const auto& l : lines) tail += "  " + l + "\n";
  return tail;
}

namespace {

/// The value below which `share` of `values` lie (the values are reordered).
float Percentile(std::vector<float>& values, double share) {
  if (values.empty()) return 0;
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::llround(double(values.size() - 1) * share));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

/// Each place's typical frame and how many of its frames miss the display's 1/60 s (a level's load left out; the
/// screens outside a level count as one place): the places over 1/60 s at the median, slowest first, or the slowest
/// place when none is. Without a window these are update and draw list only; with one, whole frames.
std::string PlacesReport(const std::vector<FrameTime>& frames) {
  constexpr float kBudget = 1000.0f / 60.0f;
  std::map<std::int32_t, std::vector<float>> byPlace;
  std::size_t over = 0;
  for (const auto& f : frames) {
    if (f.milliseconds > kBudget) ++over;
    if (!f.loading) byPlace[f.levelOpen ? f.where : 0].push_back(f.milliseconds);
  }
  struct Figure {
    float median;
    double overShare;
    std::int32_t where;
  };
  std::vector<Figure> places;
  places.reserve(byPlace.size());
  for (auto& [where, times] : byPlace) {
    const auto missed = std::count_if(times.begin(), times.end(), [&](float ms) { return ms > kBudget; });
    places.push_back({Percentile(times, 0.5), double(missed) / double(times.size()), where});
  }
  std::sort(places.begin(), places.end(), [](const Figure& a, const Figure& b) { return a.median > b.median; });
  const auto slow = std::count_if(places.begin(), places.end(), [&](const Figure& p) { return p.median > kBudget; });
  std::string report = fmt::format(
      "\nframes over 1/60 s: {} of {} ({:.1f} %); places whose median frame is over it: "
      "{} of {}",
      over, frames.size(), 100.0 * double(over) / double(frames.size()), slow, places.size());
  const std::size_t shown = std::max<std::size_t>(std::size_t(slow), places.empty() ? 0 : 1);
  for (std::size_t i = 0; i < shown; ++i)
    report += fmt::format("{}{} median {:.3f} ms, {:.0f} % over", i ? ", " : (slow ? ": " : "; the slowest: "),
                          PlaceName(places[i].where), places[i].median, 100.0 * places[i].overShare);
  return report;
}

/// The frames' figures. Update and draw list over the clock's regular steps (the long steps of waits do more work in
/// one frame than a device ever does): the 99th percentile and the slowest, with where it was, the slowest with a
/// level open, and the places whose own 99th percentile is highest, a level's load left out. Then the levels' loads,
/// over every frame: the frame that built the level and the one after it.
std::string FrameReport(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<FrameTime> frames;
  FrameTime frame{};
  std::size_t all = 0;
  std::vector<std::pair<float, std::int32_t>> loads;
  while (in.read(reinterpret_cast<char*>(&frame), sizeof frame)) {
    ++all;
    if (frame.loading == 1) loads.emplace_back(frame.milliseconds, frame.where);
    if (frame.loading == 2 && !loads.empty()) loads.back().first += frame.milliseconds;
    if (frame.regular) frames.push_back(frame);
  }
  if (frames.empty()) return "no frames were timed";
  std::vector<float> times;
  times.reserve(frames.size());
  for (const auto& f : frames) times.push_back(f.milliseconds);
  const float p99 = Percentile(times, 0.99);
  auto slower = [](const FrameTime& a, const FrameTime& b) { return a.milliseconds < b.milliseconds; };
  const auto worst = std::max_element(frames.begin(), frames.end(), slower);
  // The slowest frame with a level open: the heaviest level (the start-up's frames are not a level's).
  FrameTime worstInLevel{0, 0, 0, 0, 0};
  std::map<std::int32_t, std::vector<float>> byPlace;
  for (const auto& f : frames) {
    if (f.levelOpen && f.milliseconds > worstInLevel.milliseconds) worstInLevel = f;
    if (f.levelOpen && !f.loading) byPlace[f.where].push_back(f.milliseconds);
  }
  std::vector<std::pair<float, std::int32_t>> heaviest;
  heaviest.reserve(byPlace.size());
  for (auto& [where, placeTimes] : byPlace) heaviest.emplace_back(Percentile(placeTimes, 0.99), where);
  std::sort(heaviest.rbegin(), heaviest.rend());
  std::string heavy;
  for (std::size_t i = 0; i < std::min<std::size_t>(5, heaviest.size()); ++i)
    heavy += fmt::format("{}{} {:.3f} ms", i ? ", " : "", PlaceName(heaviest[i].second), heaviest[i].first);
  std::string report = fmt::format(
      "update + draw list over {} frames of 1/60 s ({} in all): 99th percentile {:.3f} ms, worst {:.3f} ms ({}), "
      "worst with a level open {:.3f} ms ({})\nheaviest places by their own 99th percentile, a level's load left "
      "out: {}",
      frames.size(), all, p99, worst->milliseconds, PlaceName(worst->where), worstInLevel.milliseconds,
      PlaceName(worstInLevel.where), heavy);
  // The typical frame, which says more of a whole frame's drawing than the rare slow ones that rasterise.
  std::vector<float> inLevel;
  std::vector<float> outside;
  for (const auto& f : frames) (f.levelOpen ? inLevel : outside).push_back(f.milliseconds);
  report += fmt::format("\nmedian frame: {:.3f} ms with a level open, {:.3f} ms without", Percentile(inLevel, 0.5),
                        Percentile(outside, 0.5));
  report += PlacesReport(frames);
  if (!loads.empty()) {
    const auto slowest = *std::max_element(loads.begin(), loads.end());
    std::vector<float> loadTimes;
    loadTimes.reserve(loads.size());
    for (const auto& load : loads) loadTimes.push_back(load.first);
    report += fmt::format("\nlevel loads, pictures included: {}, median {:.1f} ms, worst {:.1f} ms ({})", loads.size(),
                          Percentile(loadTimes, 0.5), slowest.first, PlaceName(slowest.second));
  }
  return report;
}

/// Resident memory after the wins of the first and last levels, of level 30 and of the last level won.
std::string MemoryReport(const Ledger& ledger) {
  if (ledger.memory.empty()) return "no memory figures";
  auto mib = [](long kib) { return double(kib) / 1024.0; };
  std::string report = "resident memory after the win (of it, cached pixels; heap in use):";
  std::vector<int> levels{1, 30, ledger.memory.rbegin()->first};
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  for (const int level : levels)
    if (const auto it = ledger.memory.find(level); it != ledger.memory.end())
      report += fmt::format(" level {} {:.1f} MiB ({:.1f}; {:.1f}),", level, mib(it->second.resident),
                            mib(it->second.cached), mib(it->second.heap));
  const auto [peakLevel, peak] = *std::max_element(ledger.memory.begin(), ledger.memory.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
  report += fmt::format(" most {:.1f} MiB (level {})", mib(peak.resident), peakLevel);
  return report;
}

}  // namespace

int RunCampaign(const CampaignOptions& options, const std::string& self, const std::vector<std::string>& arguments,
                const std::filesystem::path& data, bool tidy) {
  const auto started = std::chrono::steady_clock::now();
  const std::filesystem::path ledgerFile = data.string() + ".campaign";
  std::filesystem::remove(ledgerFile);
  std::filesystem::remove(FramesFile(ledgerFile));
  if (!options.slowFrames.empty()) {
    std::ofstream slow(options.slowFrames, std::ios::trunc);
    slow << "milliseconds\twhere\tscreen\tloading\tlabels\tshapes\tpictures\tgame seconds\tmonotonic end\n";
  }
  std::vector<std::string> kinds;
  for (const auto& kind : kRestartKinds)
    if (kind != "chapter" || options.chapters) kinds.push_back(kind);
  int legs = 0;
  Ledger ledger;
  std::vector<std::filesystem::path> logs;
  for (;; ++legs) {
    std::vector<std::string> legArgs = arguments;
    legArgs.insert(legArgs.end(), {"--data", data.string(), "--ledger", ledgerFile.string()});
    const int restarts = int(ledger.restarts.size());
    if (restarts < options.restarts) {
      // The first restart is inside the first chapter; then the others take turns.
      const std::size_t first = kinds.front() == "chapter" ? 1 : 0;
      const std::string kind = restarts == 0 || kinds.size() == first
                                   ? kinds.front()
                                   : kinds[first + std::size_t(restarts - (first ? 1 : 0)) % (kinds.size() - first)];
      // Spread over the road; the first chapter restart comes in the first chapter played.
      const int after = kind == "chapter" && restarts == 0 ? 0 : (restarts + 1) * options.to / (options.restarts + 1);
      legArgs.insert(legArgs.end(), {"--restart-at", kind, "--restart-after", std::to_string(after)});
    }
    const auto log = std::filesystem::path(data.string() + fmt::format(".leg{}.log", legs));
    logs.push_back(log);
    const int status = RunLeg(self, legArgs, log);
    ledger = Ledger::Read(ledgerFile);
    if (status != 0 || !ledger.failure.empty()) {
      std::fprintf(stderr, "campaign: FAILED in leg %d (exit %d): %s\nthe leg's last lines (%s):\n%s", legs + 1, status,
                   ledger.failure.empty() ? "the leg stopped without saying why" : ledger.failure.c_str(), log.c_str(),
                   Tail(log, 12).c_str());
      return 1;
    }
    if (ledger.done) break;
    if (int(ledger.restarts.size()) == restarts) {
      std::fprintf(stderr, "campaign: FAILED: leg %d ended neither killed nor done\n", legs + 1);
      return 1;
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::string restarts;
  for (const auto& restart : ledger.restarts) restarts += fmt::format("\n  restart: {}", restart);
  std::string chapters;
  for (const auto& chapter : ledger.chapters) chapters += (chapters.empty() ? "" : ", ") + chapter;
  std::printf(
      "campaign: map levels won: 1 to %d\nchapters finished: %zu%s%s\nrestarts: %zu%s\ngame time %s, wall time %s: "
      "%.0f times real time\n%s\n%s\n",
      ledger.lastWon, ledger.chapters.size(), chapters.empty() ? "" : " (",
      chapters.empty() ? "" : (chapters + ")").c_str(), ledger.restarts.size(), restarts.c_str(),
      Duration(ledger.gameSeconds).c_str(), Duration(wall).c_str(), ledger.gameSeconds / wall,
      FrameReport(FramesFile(ledgerFile)).c_str(), MemoryReport(ledger).c_str());
  if (tidy) {
    std::error_code ignored;
    for (const auto& log : logs) std::filesystem::remove(log, ignored);
    std::filesystem::remove(ledgerFile, ignored);
    std::filesystem::remove(FramesFile(ledgerFile), ignored);
    std::filesystem::remove_all(data, ignored);
  }
  return 0;
}

}  // namespace tessarel::drive
