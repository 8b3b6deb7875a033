// Plays a script against the running game, frame by frame on the virtual clock, touching the screen as a finger would.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/log.h"

#include "script.h"
#include "text_watch.h"

namespace tessarel {
class Host;
class Node;
}  // namespace tessarel

namespace tessarel::drive {

/// Why a script stopped early: the command's line and what did not hold.
struct Failure {
  int line = 0;
  std::string what;
};

/// What a run watches besides its script.
struct RunnerOptions {
  /// An error or exception logged anywhere fails the run at the end of the command that caused it.
  bool failOnError = false;
  /// Errors that contain one of these texts are expected and do not fail the run.
  std::vector<std::string> expectedErrors;
  /// Written on the first frame the open level counts as won, before its win overlay has drawn.
  std::string winShot;
  /// Told the wall-clock seconds that each frame's update and draw list took, and the frame's step of game time.
  std::function<void(double seconds, double step)> frameTimed;
  /// Logs an error for each shown label that spills from its box or has characters no font can draw.
  bool watchTexts = true;
  /// Runs just before a `kill` ends the process.
  std::function<void()> beforeKill;
  /// Called at a `kill` that more commands follow, in place of ending the process: it launches the game again on the
  /// same data folder, to play on from the line after `line`. It does not return.
  std::function<void(int line)> relaunch;
  /// Play skips the commands up to this line: they were played before the kill that this launch follows.
  int resumeAfter = 0;
};

class Runner {
 public:
  /// `out` receives what `tree` prints.
  Runner(Host& host, std::ostream& out, RunnerOptions options = {});

  /// Plays every command in order. Returns the first failure, or none when all held.
  std::optional<Failure> Play(const Script& script);

  /// Runs frames for this many seconds of the virtual clock.
  void Wait(double seconds);
  /// Runs this many seconds of the virtual clock in the longest steps the clock takes, for waits where nothing needs
  /// every frame (an ad playing, a popup's timer).
  void Idle(double seconds);

  /// Runs one command, as a script line would; an error logged meanwhile fails it as in Play.
  std::optional<Failure> Do(const Command& command);

  /// Lifts the fingers that `hold` left resting, if any, as a player takes the hand off the screen.
  void LiftFingers();

  bool Holds(const Condition& condition);
  /// Why a condition does not hold, for the failure message: what is missing, or where the unwanted thing is.
  std::string WhyNot(const Condition& condition);

  /// Frames run per second of game time.
  static constexpr double kFrameRate = 60;

 private:
  std::optional<Failure> Run(const Command& command);
  std::optional<Failure> Touch(const Command& command);
  std::optional<Failure> Check(const Command& command);
  std::optional<Failure> Shot(const Command& command);
  std::optional<Failure> Solve(const Command& command);
  std::optional<Failure> ErrorLogged(int line);
  std::string TextsWhyNot();
  std::string PiecesWhyNot();
  void Frame(double seconds = 1.0 / kFrameRate);

  Host& host_;
  std::ostream& out_;
  RunnerOptions options_;
  std::vector<std::string> logged_;
  /// Errors and exceptions logged and not yet reported.
  std::vector<std::string> errors_;
  bool winShotTaken_ = false;
  /// The open level and its state at the last frame, and when it opened: on the sound device's clock and as a count
  /// of lines logged. A solution's sound and log conditions count from there, not from what earlier levels did.
  const Node* level_ = nullptr;
  bool levelPlaying_ = false;
  double levelSoundsSince_ = 0;
  std::size_t levelLogsSince_ = 0;
  /// Solutions being played, innermost last (a solution may not call solve again).
  int solving_ = 0;
  ScopedLogListener logListener_;
  std::optional<TextWatch> textWatch_;
  /// Fingers left resting by `hold`, in order; `release` lifts them all.
  std::vector<int> held_;
  bool stopped_ = false;
  /// Whether the script being played has commands after the one running.
  bool moreToPlay_ = false;
};

}  // namespace tessarel::drive
