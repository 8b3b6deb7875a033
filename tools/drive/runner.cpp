/*
 * Turns script commands into touches, keys, device events and checks on the running game, whose
 * time advances through Frame. Play and Do both send a command to Run and then ask ErrorLogged
 * whether an error came up meanwhile. Run hands touches, conditions and solutions on to Touch,
 * Check and Solve, and Solve feeds the open level's own commands back into Run. The log listener
 * gathers messages as they come, while Frame marks where the current level's sounds and log lines
 * begin; Holds uses those marks while a solution plays. Fingers put down by a hold stay down
 * across commands until they are released.
 */
#include "runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "core/time/utc_clock.h"
#include "engine/audio/audio_device.h"
#include "engine/input/input_system.h"
#include "engine/platform/clock.h"
#include "engine/platform/game_probe.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/render/image_file.h"
#include "engine/scene/scene.h"
#include "targets.h"

namespace tessarel::drive {

namespace {

// The one finger of taps and drags. A swipe numbers its fingers from 0 as well, so the fingers of
// a hold need ids well away from these.
constexpr int kFinger = 0;
/// `hold` leaves fingers of their own resting, so that taps and drags can go on beside them (two buttons held at once).
constexpr int kFirstHeldFinger = DesktopTouchEmulator::kFirstRestingFinger;
/// Touches move at a steady finger's pace: this many frames from one point to the next.
constexpr int kDragFrames = 12;
// In the same units as the touch points; a swipe covers it in six frames, 70 units in each.
constexpr float kSwipeLength = 420;

// The middle of a 1080 by 1920 screen, where a swipe, pinch or twist happens when the command
// names no target.
glm::vec2 ScreenCentre() { return {540, 960}; }

/// The device's clock from now on shows `hour`:`minute` (local time, second 0) on today's date, and runs on in
/// real time from there.
void SetDeviceTimeOfDay(int hour, int minute) {
  // Clears a source set by an earlier call first, so that today's date and the offset below are
  // not read from an already moved clock. If the wanted time cannot be made into a date, the
  // function returns with the source still cleared.
  SetUtcNowSource({});
  CivilTime wanted = UtcNow().ToLocal().Civil();
  wanted.hour = hour;
  wanted.minute = minute;
  wanted.second = 0;
  wanted.fraction = 0;
  const auto local = DateTime::FromCivil(wanted, DateTimeKind::Local);
  if (!local) return;
  // The distance from now to the wanted time, negative when that time has already passed today: at
  // 14:30 a wanted 9:00 gives minus five and a half hours.
  const TimeSpan offset{local->ToUniversal().ticks - UtcNow().ticks};
  const auto start = std::chrono::steady_clock::now();
  const DateTime base = UtcNow();
  SetUtcNowSource([=] {
    const auto ran = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    // A microsecond is ten ticks. The steady clock supplies the time that has run, so a change to
    // the system's clock does not disturb it. A sum outside the range of dates falls back to the
    // moment the source was set.
    return base.Add(TimeSpan{offset.ticks + ran.count() * 10}).value_or(base);
  });
}

/// Typed text with "{year}" replaced by the year of the device's local date, for answers that are today's year.
std::string Expanded(std::string text) {
  const std::string year = std::to_string(UtcNow().ToLocal().Civil().year);
  // The search goes on behind the inserted year, so replaced text is not scanned again; 6 is the
  // length of the placeholder.
  for (auto at = text.find("{year}"); at != std::string::npos; at = text.find("{year}", at + year.size()))
    text.replace(at, 6, year);
  return text;
}

// Touch points have y growing upwards, so "up" is positive. Any word other than the three tested
// here means right.
glm::vec2 SwipeDirection(const std::string& direction) {
  if (direction == "up") return {0, 1};
  if (direction == "down") return {0, -1};
  if (direction == "left") return {-1, 0};
  return {1, 0};
}

}  // namespace

// The listener writes to logged_ and errors_ through `this`. Both are declared before
// logListener_, so they exist before the first message can arrive and outlive the listener; keep
// that order in the class.
Runner::Runner(Host& host, std::ostream& out, RunnerOptions options)
    : host_(host),
      out_(out),
      options_(std::move(options)),
      logListener_([this](LogSeverity severity, std::string_view message) {
        // Every message is kept, expected errors included, because log conditions search this
        // list. It only ever grows, which keeps levelLogsSince_ a valid index into it.
        logged_.emplace_back(message);
        if (severity != LogSeverity::Error && severity != LogSeverity::Exception) return;
        for (const auto& expected : options_.expectedErrors)
          if (message.find(expected) != std::string_view::npos) return;
        errors_.emplace_back(message);
      }) {
  if (options_.watchTexts) textWatch_.emplace(host_.scene());
}

// Every frame of a run goes through here, so the level marks, the text watch and the win picture
// are kept up whichever command is playing.
void Runner::Frame(double seconds) {
  if (options_.frameTimed) {
    const auto start = std::chrono::steady_clock::now();
    host_.Frame(seconds);
    options_.frameTimed(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), seconds);
  } else {
    host_.Frame(seconds);
  }
  const Node* level = Probe().levelRoot ? Probe().levelRoot() : nullptr;
  const bool playing = level && Probe().levelState && Probe().levelState() == "playing";
  // A level starts anew when another root node appears, or when the same one returns to "playing"
  // after some other state, as on a retry.
  if (level != level_ || (playing && !levelPlaying_)) {
    // Set back by the step just run, so that a sound started during the opening frame still counts
    // as this level's.
    levelSoundsSince_ = host_.audio().Now() - seconds;
    levelLogsSince_ = logged_.size();
  }
  level_ = level;
  levelPlaying_ = playing;
  if (textWatch_) textWatch_->AfterFrame();
  if (options_.winShot.empty() || winShotTaken_ || !Probe().levelState || Probe().levelState() != "won") return;
  // The first frame of the win: the scene as the solution left it, before the overlay draws over it.
  winShotTaken_ = true;
  std::string error;
  // The flag is already set, so a picture that fails is not tried again on later frames. The
  // failure goes to stderr and does not fail the run.
  const Image picture = host_.Picture(error);
  if (picture.Empty() || !WritePng(picture, options_.winShot, error))
    std::fprintf(stderr, "win shot: %s\n", error.c_str());
}

std::optional<Failure> Runner::ErrorLogged(int line) {
  if (!options_.failOnError || errors_.empty()) return std::nullopt;
  // Only the first line of the oldest error is reported, and the rest are dropped with it, so one
  // command that logs five errors gives one failure and the next command starts with an empty
  // list.
  const std::string first = errors_.front().substr(0, errors_.front().find('\n'));
  errors_.clear();
  return Failure{line, "an error was logged: " + first};
}

void Runner::Wait(double seconds) {
  // Rounds to whole frames and runs at least one, so even a wait of 0 lets the game take in what
  // was fed: 0.5 seconds gives 30 frames, 0.01 gives 1.
  const auto frames = std::max<long>(1, std::lround(seconds * kFrameRate));
  for (long i = 0; i < frames && !stopped_; ++i) Frame();
}

void Runner::Idle(double seconds) {
  // The clock counts a longer step as a third of a second.
  constexpr double kLongestStep = 1.0 / 3.0;
  // Measured on the unscaled clock, so a game that slows or pauses its scaled time does not
  // stretch the wait. The tiny addition to the last step carries it past the end; without it,
  // rounding could leave a sliver that costs another frame.
  const double until = Clock().unscaledTime + seconds;
  while (Clock().unscaledTime < until && !stopped_) Frame(std::min(kLongestStep, until - Clock().unscaledTime + 1e-9));
}

void Runner::LiftFingers() {
  if (held_.empty()) return;
  auto& input = host_.scene().System<InputSystem>();
  // A finger the input system no longer knows is skipped. The others are lifted where they are
  // now, which after a carried hold is the last target and not the first.
  for (const int id : held_)
    if (const auto* finger = input.fingers().Find(id)) input.Feed(FingerEvent{FingerPhase::Up, id, finger->position});
  held_.clear();
  Frame();
}

std::optional<Failure> Runner::Do(const Command& command) {
  // The command's own failure wins. An error logged during it then stays in errors_ and is
  // reported by the next command that passes.
  if (auto failure = Run(command)) return failure;
  return ErrorLogged(command.line);
}

std::optional<Failure> Runner::Play(const Script& script) {
  for (std::size_t i = 0; i < script.commands.size(); ++i) {
    const Command& command = script.commands[i];
    if (command.line <= options_.resumeAfter) continue;
    // Has to be set before Run, since a kill reads it there and does not come back: a kill as the
    // last command ends the process and launches nothing.
    moreToPlay_ = i + 1 < script.commands.size();
    if (auto failure = Run(command)) return failure;
    if (auto failure = ErrorLogged(command.line)) return failure;
    // A game that quits by itself ends the script without a failure, even with commands left over.
    if (stopped_ || host_.lifecycle().IsQuitting()) break;
  }
  // Reached only when no command failed; after a failure the game is left as it is, with no quit
  // requested.
  if (!host_.lifecycle().IsQuitting()) host_.lifecycle().RequestQuit("script ended");
  return std::nullopt;
}

std::optional<Failure> Runner::Run(const Command& command) {
  auto& input = host_.scene().System<InputSystem>();
  using K = Command::Kind;
  switch (command.kind) {
    case K::Tap:
    case K::Drag:
    case K::Swipe:
    case K::Hold:
    case K::Pinch:
    case K::Twist:
      return Touch(command);
    // Unlike LiftFingers, a release with nothing held is a mistake in the script and fails.
    case K::Release:
      if (held_.empty()) return Failure{command.line, "release: no finger is held"};
      for (const int id : held_) input.Feed(FingerEvent{FingerPhase::Up, id, input.fingers().Find(id)->position});
      held_.clear();
      Frame();
      return std::nullopt;
    case K::Tilt: {
      auto& motion = input.motion();
      if (command.text == "left")
        motion.TurnLeft();
      else if (command.text == "right")
        motion.TurnRight();
      else if (command.text == "up")
        motion.FaceUp();
      else if (command.text == "down")
        motion.FaceDown();
      else if (command.text == "flat")
        motion.TiltTo(DeviceOrientation::Portrait);
      else
        return Failure{command.line, "tilt goes left, right, up, down or flat"};
      // Half a second, 30 frames, gives the game time to respond to the new tilt before the next
      // command.
      Wait(0.5);
      return std::nullopt;
    }
    case K::Shake:
      input.motion().Shake();
      Wait(0.5);
      return std::nullopt;
    case K::Type:
      // Fed as one event, so the whole text arrives in a single frame and not letter by letter.
      input.Feed(TextEvent{Expanded(command.text)});
      Frame();
      return std::nullopt;
    case K::Back:
      input.Feed(KeyEvent{Key::Back});
      Frame();
      return std::nullopt;
    case K::Wait:
      Wait(command.numbers[0]);
      return std::nullopt;
    case K::Until:
    case K::Expect:
      return Check(command);
    case K::Solve:
      return Solve(command);
    case K::Shot:
      return Shot(command);
    case K::Tree:
      PrintTree(host_.scene(), out_);
      return std::nullopt;
    case K::Focus:
      host_.lifecycle().ReportFocus(command.text == "on");
      Frame();
      return std::nullopt;
    case K::Online:
      if (!Probe().setOnline) return Failure{command.line, "online: this build has no network to switch"};
      Probe().setOnline(command.text == "on");
      Frame();
      return std::nullopt;
    case K::Clock:
      // The command has two forms: with text it sets the time of day from an hour and a minute,
      // without it the single number is passed on to the game's own device clock.
      if (!command.text.empty()) {
        SetDeviceTimeOfDay(int(command.numbers[0]), int(command.numbers[1]));
        Frame();
        return std::nullopt;
      }
      if (!Probe().moveDeviceClock) return Failure{command.line, "clock: this build has no device clock"};
      Probe().moveDeviceClock(command.numbers[0]);
      Frame();
      return std::nullopt;
    case K::Quit:
      host_.lifecycle().RequestQuit("quit");
      Frame();
      // Stops Wait, Idle and the command loops at once, so nothing more is played after the frame
      // that saw the request.
      stopped_ = true;
      return std::nullopt;
    case K::Kill:
      // No goodbye: what the game did not flush is lost, as when the system ends it. The driver's own output is not
      // the game's, so it still goes out.
      if (options_.beforeKill) options_.beforeKill();
      // _Exit runs no destructors and flushes no streams, so whatever is still buffered here would
      // be lost.
      out_.flush();
      std::fflush(stdout);
      std::fflush(stderr);
      // No relaunch from inside a solution: command.line would then be a line of the solution,
      // while the new launch skips by lines of the outer script.
      if (options_.relaunch && moreToPlay_ && solving_ == 0) options_.relaunch(command.line);
      std::_Exit(0);
  }
  return std::nullopt;
}

// All targets are located before the first finger goes down, so one that is missing fails the
// command without leaving a half-made gesture. The points are not looked up again, so a target
// that moves meanwhile is not followed.
std::optional<Failure> Runner::Touch(const Command& command) {
  auto& input = host_.scene().System<InputSystem>();
  std::vector<glm::vec2> points;
  for (const auto& target : command.targets) {
    std::string why;
    const auto place = Locate(host_.scene(), target, why);
    if (!place) return Failure{command.line, why};
    points.push_back(place->point);
  }
  using K = Command::Kind;
  auto down = [&](int id, glm::vec2 p) { input.Feed(FingerEvent{FingerPhase::Down, id, p}); };
  auto move = [&](int id, glm::vec2 p) { input.Feed(FingerEvent{FingerPhase::Move, id, p}); };
  auto up = [&](int id, glm::vec2 p) { input.Feed(FingerEvent{FingerPhase::Up, id, p}); };
  switch (command.kind) {
    case K::Tap:
      down(kFinger, points[0]);
      // Press and release fall into different frames, two apart, and two more follow so that the
      // game can react before the next command.
      Wait(2 / kFrameRate);
      up(kFinger, points[0]);
      Wait(2 / kFrameRate);
      break;
    case K::Hold: {
      // Ids stay distinct because held_ only grows until all its fingers are lifted together: the
      // first hold takes kFirstHeldFinger, the second the id after it.
      const int id = kFirstHeldFinger + int(held_.size());
      down(id, points[0]);
      held_.push_back(id);
      Frame();
      // Carried along the further targets, it stays down at the last one.
      for (std::size_t i = 1; i < points.size(); ++i) {
        for (int step = 1; step <= kDragFrames; ++step) {
          move(id, glm::mix(points[i - 1], points[i], float(step) / kDragFrames));
          Frame();
        }
      }
      break;
    }
    case K::Drag: {
      down(kFinger, points[0]);
      Frame();
      // Each stretch between two targets takes kDragFrames frames whatever its length, so a drag
      // over three targets moves for 24 frames and long stretches go faster.
      for (std::size_t i = 1; i < points.size(); ++i) {
        for (int step = 1; step <= kDragFrames; ++step) {
          move(kFinger, glm::mix(points[i - 1], points[i], float(step) / kDragFrames));
          Frame();
        }
      }
      up(kFinger, points.back());
      Wait(2 / kFrameRate);
      break;
    }
    case K::Swipe: {
      const glm::vec2 from = points.empty() ? ScreenCentre() : points[0];
      const glm::vec2 to = from + SwipeDirection(command.text) * kSwipeLength;
      const int fingers = std::max(1, int(command.numbers[0]));
      // Further fingers lie 60 units to the right of the one before. All of them go down, move and
      // lift in the same frames, so that the game sees one gesture.
      auto at = [&](int f, glm::vec2 p) { return p + glm::vec2(float(f) * 60.0f, 0); };
      for (int f = 0; f < fingers; ++f) down(f, at(f, from));
      Frame();
      for (int step = 1; step <= 6; ++step) {
        for (int f = 0; f < fingers; ++f) move(f, at(f, glm::mix(from, to, static_cast<float>(step) / 6.0f)));
        Frame();
      }
      for (int f = 0; f < fingers; ++f) up(f, at(f, to));
      Wait(2 / kFrameRate);
      break;
    }
    case K::Pinch:
    case K::Twist: {
      const glm::vec2 at = points.empty() ? ScreenCentre() : points[0];
      const bool pinch = command.kind == K::Pinch;
      const float amount = command.numbers[0];
      // The logarithm below has no value for a factor of 0 or less.
      if (pinch && amount <= 0) return Failure{command.line, "pinch takes a factor above 0"};
      // One notch of the wheel scales by 1.1 or turns by 10 degrees; spread the gesture over several frames.
      const float notches = pinch ? std::log(amount) / std::log(1.1f) : amount / 10.0f;
      // At most one notch a frame, and at least one frame. A pinch by 2 is about 7.3 notches, sent
      // as 8 wheel steps of about 0.91; a twist by 45 is 4.5 notches, sent as 5 steps of 0.9. A
      // factor below 1 or a negative angle gives negative notches.
      const int frames = std::max(1, int(std::ceil(std::abs(notches))));
      for (int i = 0; i < frames; ++i) {
        input.desktop().Wheel(notches / float(frames), at, Modifiers{.shift = !pinch});
        Frame();
      }
      Wait(0.5);
      break;
    }
    default:
      break;
  }
  return std::nullopt;
}

bool Runner::Holds(const Condition& condition) {
  bool holds = false;
  switch (condition.kind) {
    case Condition::Kind::Won:
    case Condition::Kind::Failed:
    case Condition::Kind::Playing: {
      // Without the probe the state is empty, so none of the three conditions holds and their
      // negations all do.
      const std::string state = Probe().levelState ? Probe().levelState() : std::string();
      const char* wanted = condition.kind == Condition::Kind::Won      ? "won"
                           : condition.kind == Condition::Kind::Failed ? "failed"
                                                                       : "playing";
      holds = state == wanted;
      break;
    }
    case Condition::Kind::Visible:
      holds = IsVisible(host_.scene(), condition.target);
      break;
    case Condition::Kind::Sound:
      // Outside a solution any sound since the start of the run counts.
      holds = host_.audio().WasPlayed(condition.text, solving_ > 0 ? levelSoundsSince_ : 0.0);
      break;
    case Condition::Kind::Log:
      holds = std::any_of(logged_.begin() + std::ptrdiff_t(solving_ > 0 ? levelLogsSince_ : 0), logged_.end(),
                          [&](const std::string& line) { return line.find(condition.text) != std::string::npos; });
      break;
    case Condition::Kind::Texts:
      holds = TextsWhyNot().empty();
      break;
    case Condition::Kind::Pieces:
      holds = PiecesWhyNot().empty();
      break;
  }
  // Flips the result for a negated condition and leaves it alone otherwise.
  return holds != condition.negated;
}

std::optional<Failure> Runner::Check(const Command& command) {
  const Condition& condition = *command.condition;
  // `expect` judges the present moment and runs no frame, whereas `until` runs frames until the
  // condition holds.
  if (command.kind == Command::Kind::Expect) {
    if (Holds(condition)) return std::nullopt;
    return Failure{command.line, fmt::format("expected {}: {}", condition.ToString(), WhyNot(condition))};
  }
  const double deadline = Clock().time + command.timeout;
  // The condition is tested before the quit and the deadline, so one that already holds passes
  // even with a timeout of 0 or in a game that is quitting.
  while (!Holds(condition)) {
    if (host_.lifecycle().IsQuitting())
      return Failure{command.line, fmt::format("the game quit while waiting for {}", condition.ToString())};
    if (Clock().time >= deadline)
      return Failure{command.line, fmt::format("{} did not come within {} s: {}", condition.ToString(), command.timeout,
                                               WhyNot(condition))};
    Frame();
  }
  return std::nullopt;
}

std::string Runner::WhyNot(const Condition& condition) {
  switch (condition.kind) {
    case Condition::Kind::Won:
    case Condition::Kind::Failed:
    case Condition::Kind::Playing: {
      const std::string state = Probe().levelState ? Probe().levelState() : std::string();
      return state.empty() ? "no level is open" : "the level is " + state;
    }
    case Condition::Kind::Visible: {
      std::string why;
      const auto place = Locate(host_.scene(), condition.target, why);
      // Found although the check failed means that the condition was negated, so the message says
      // where the unwanted thing is.
      if (!place) return why;
      const std::string what = place->node ? place->node->Path() : condition.target.ToString();
      return fmt::format("{} is shown at {:.0f},{:.0f}", what, place->point.x, place->point.y);
    }
    case Condition::Kind::Sound: {
      std::string played;
      for (const auto& sound : host_.audio().Played()) played += (played.empty() ? "" : ", ") + sound.clip;
      return played.empty() ? "no sound has played" : "played so far: " + played;
    }
    case Condition::Kind::Texts: {
      const std::string why = TextsWhyNot();
      return why.empty() ? "every text is there and fits" : why;
    }
    case Condition::Kind::Pieces: {
      const std::string why = PiecesWhyNot();
      return why.empty() ? "every piece can be reached" : why;
    }
    case Condition::Kind::Log:
      for (const auto& line : logged_)
        if (line.find(condition.text) != std::string::npos) return "logged: " + line;
      return fmt::format("none of the {} lines logged has it", logged_.size());
  }
  return {};
}

// An empty result means the condition holds, so a probe that is missing or a level that is not
// open has to return a reason. For each role only the first fault is named, in the order missing,
// too large, undrawable, and the roles are joined with semicolons.
std::string Runner::TextsWhyNot() {
  if (!Probe().levelTexts) return "this build shows no level texts";
  const auto texts = Probe().levelTexts();
  if (texts.empty()) return "no level is open";
  std::string why;
  for (const char* role : {"question", "hint", "congratulation"}) {
    const auto found =
        std::find_if(texts.begin(), texts.end(), [&](const ShownText& shown) { return shown.role == role; });
    if (found == texts.end() || found->text.empty())
      why += fmt::format("{}the {} is missing", why.empty() ? "" : "; ", role);
    else if (!found->fits)
      why += fmt::format("{}the {} \"{}\" does not fit its box", why.empty() ? "" : "; ", role, found->text);
    else if (found->missingGlyphs > 0)
      why += fmt::format("{}the {} \"{}\" has {} character(s) no font can draw", why.empty() ? "" : "; ", role,
                         found->text, found->missingGlyphs);
  }
  return why;
}

// Keeps the same convention as TextsWhyNot: empty when every piece can be reached, otherwise the
// reason.
std::string Runner::PiecesWhyNot() {
  if (!Probe().levelRoot) return "this build shows no levels";
  const Node* level = Probe().levelRoot();
  if (!level) return "no level is open";
  return drive::PiecesWhyNot(host_.scene(), *level);
}

std::optional<Failure> Runner::Solve(const Command& command) {
  // The solution's commands come back through Run, so a solve among them would start the solution
  // over without end.
  if (solving_ > 0) return Failure{command.line, "solve: a solution cannot solve again"};
  const auto script = Probe().levelSolution ? Probe().levelSolution() : std::nullopt;
  if (!script) return Failure{command.line, "solve: no level is open, or it has no solution"};
  Script solution;
  try {
    solution = ParseScript(script->text, script->name);
  } catch (const ScriptError& error) {
    return Failure{command.line, fmt::format("solve: {}: {}", script->name, error.what())};
  }
  ++solving_;
  std::optional<Failure> failure;
  for (const auto& step : solution.commands) {
    // Uses Run and not Play, since Play would ask the game to quit at the end and overwrite
    // moreToPlay_, which belongs to the outer script.
    failure = Run(step);
    if (!failure) failure = ErrorLogged(step.line);
    if (failure) {
      failure->what = fmt::format("{}:{}: {}", script->name, failure->line, failure->what);
      failure->line = command.line;
      break;
    }
    if (stopped_ || host_.lifecycle().IsQuitting()) break;
  }
  --solving_;
  return failure;
}

std::optional<Failure> Runner::Shot(const Command& command) {
  std::string error;
  const Image picture = host_.Picture(error);
  // An empty picture and a failed write both fail the command, unlike the win picture in Frame.
  if (picture.Empty()) return Failure{command.line, "shot: " + error};
  if (!WritePng(picture, command.text, error)) return Failure{command.line, "shot: " + error};
  return std::nullopt;
}

}  // namespace tessarel::drive
