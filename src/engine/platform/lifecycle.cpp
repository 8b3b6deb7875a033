/*
 * Turns focus, pause and quit reports into events, dropping those that change nothing. A signal
 * takes a detour: the handler leaves its number in pending_signal, and Poll() turns that into
 * RequestQuit() on the thread that calls it.
 */
#include "engine/platform/lifecycle.h"

#include <csignal>
#include <cstring>
#include <string>

#include "engine/platform/log.h"

namespace tessarel {
namespace {

volatile std::sig_atomic_t pending_signal = 0;

void NoteSignal(int signal) { pending_signal = signal; }

std::string_view SignalName(int signal) {
  return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "signal";
}

}  // namespace

void Lifecycle::InstallSignalHandlers() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND restores the default action after the first delivery, which is how a second
  // signal ends the process.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void Lifecycle::ReportFocus(bool focused) {
  if (quitting_ || focused_ == focused) return;
  focused_ = focused;
  focus_.Raise(focused);
}

void Lifecycle::ReportPause(bool paused) {
  if (quitting_ || paused_ == paused) return;
  paused_ = paused;
  pause_.Raise(paused);
  if (paused) save_.Raise();
}

void Lifecycle::RequestQuit(std::string_view reason) {
  if (quitting_) return;
  // Set before the events go out, so that a listener which asks to quit again, or reports focus or
  // pause, changes nothing.
  quitting_ = true;
  Log(LogSeverity::Info, "Quitting: " + std::string(reason) + ".");
  quit_.Raise();
  save_.Raise();
}

bool Lifecycle::Poll() {
  if (const int signal = pending_signal; signal != 0 && !quitting_) {
    RequestQuit(std::string(SignalName(signal)) + " received");
  }
  return quitting_;
}

}  // namespace tessarel
