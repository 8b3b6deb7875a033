#include "engine/platform/lifecycle.h"

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace tessarel {
namespace {

volatile std::sig_atomic_t pending_signal = 0;

void NoteSignal(int signal) { pending_signal = signal; }

enum class Kind { kFocus, kPause, kQuit, kSave };

struct Entry {
  int id;
  Kind kind;
  std::function<void(bool)> call;
  bool removed = false;
};

std::string_view SignalName(int signal) {
  return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "signal";
}

}  // namespace

struct Lifecycle::Handlers {
  std::vector<std::shared_ptr<Entry>> entries;
  int next_id = 1;
  bool focused = true;
  bool paused = false;
  bool quitting = false;

  Subscription Add(const std::shared_ptr<Handlers>& self, Kind kind, std::function<void(bool)> call) {
    const int id = next_id++;
    entries.push_back(std::make_shared<Entry>(Entry{id, kind, std::move(call)}));
    return Subscription(self, id);
  }

  void Remove(int id) {
    std::erase_if(entries, [id](const std::shared_ptr<Entry>& entry) {
      if (entry->id != id) return false;
      entry->removed = true;
      return true;
    });
  }

  // Calls a snapshot, so that handlers may subscribe or cancel while being called.
  void Raise(Kind kind, bool argument) {
    const std::vector<std::shared_ptr<Entry>> snapshot = entries;
    for (const auto& entry : snapshot) {
      if (entry->kind != kind || entry->removed) continue;
      try {
        entry->call(argument);
      } catch (const std::exception& error) {
        LogException("A life-cycle handler failed", error);
      } catch (...) {
        LogUnknownException("A life-cycle handler failed");
      }
    }
  }
};

Lifecycle::Subscription& Lifecycle::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Cancel();
    owner_ = std::move(other.owner_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Lifecycle::Subscription::~Subscription() { Cancel(); }

void Lifecycle::Subscription::Cancel() {
  if (const std::shared_ptr<void> owner = owner_.lock()) std::static_pointer_cast<Handlers>(owner)->Remove(id_);
  owner_.reset();
}

Lifecycle::Lifecycle() : handlers_(std::make_shared<Handlers>()) {}

Lifecycle::~Lifecycle() = default;

void Lifecycle::InstallSignalHandlers() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

Lifecycle::Subscription Lifecycle::OnFocus(std::function<void(bool focused)> handler) {
  return handlers_->Add(handlers_, Kind::kFocus, std::move(handler));
}

Lifecycle::Subscription Lifecycle::OnPause(std::function<void(bool paused)> handler) {
  return handlers_->Add(handlers_, Kind::kPause, std::move(handler));
}

Lifecycle::Subscription Lifecycle::OnQuit(std::function<void()> handler) {
  return handlers_->Add(handlers_, Kind::kQuit, [handler = std::move(handler)](bool) { handler(); });
}

Lifecycle::Subscription Lifecycle::OnSave(std::function<void()> handler) {
  return handlers_->Add(handlers_, Kind::kSave, [handler = std::move(handler)](bool) { handler(); });
}

// Each report holds its own reference to the handlers, since a handler may destroy this Lifecycle.
void Lifecycle::ReportFocus(bool focused) {
  const std::shared_ptr<Handlers> handlers = handlers_;
  if (handlers->quitting || handlers->focused == focused) return;
  handlers->focused = focused;
  handlers->Raise(Kind::kFocus, focused);
}

void Lifecycle::ReportPause(bool paused) {
  const std::shared_ptr<Handlers> handlers = handlers_;
  if (handlers->quitting || handlers->paused == paused) return;
  handlers->paused = paused;
  handlers->Raise(Kind::kPause, paused);
  if (paused) handlers->Raise(Kind::kSave, true);
}

void Lifecycle::RequestQuit(std::string_view reason) {
  const std::shared_ptr<Handlers> handlers = handlers_;
  if (handlers->quitting) return;
  handlers->quitting = true;
  Log(LogSeverity::Info, "Quitting: " + std::string(reason) + ".");
  handlers->Raise(Kind::kQuit, true);
  handlers->Raise(Kind::kSave, true);
}

bool Lifecycle::Poll() {
  if (const int signal = pending_signal; signal != 0 && !handlers_->quitting) {
    RequestQuit(std::string(SignalName(signal)) + " received");
  }
  return handlers_->quitting;
}

bool Lifecycle::IsQuitting() const { return handlers_->quitting; }

bool Lifecycle::HasFocus() const { return handlers_->focused; }

bool Lifecycle::IsPaused() const { return handlers_->paused; }

}  // namespace tessarel
