#include "sdk/local/local_vibrator.h"

#include <fstream>
#include <sstream>

#include "engine/platform/log.h"
#include "engine/storage/file_io.h"

namespace tessarel::sdk {
namespace {
VibratorDevice* device = nullptr;
}

VibratorDevice& Vibrator() { return device ? *device : local::LocalVibrator::Instance(); }
void SetVibrator(VibratorDevice* replacement) { device = replacement; }

namespace local {

LocalVibrator& LocalVibrator::Instance() {
  static LocalVibrator instance;
  return instance;
}

void LocalVibrator::Play(std::string_view strength) {
  if (fail || silent) return;
  played_.emplace_back(strength);
  if (played_.size() > 64) played_.erase(played_.begin());
  ++total_;
  Save(strength);
}

void LocalVibrator::SetDataFolder(const std::filesystem::path& folder) {
  file_ = folder.empty() ? std::filesystem::path() : folder / "vibrator.txt";
  appendable_ = false;
  if (file_.empty()) return;
  std::ifstream in(file_);
  std::string heading;
  if (!std::getline(in, heading)) return;
  std::int64_t stored = 0;
  std::istringstream(heading) >> stored;
  total_ = stored;
  // Before the record took a line a haptic, the lines below the count were the last haptics, counted in it.
  if (!heading.ends_with(kEachLineBelow)) return;
  std::int64_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  total_ += lines;
  appendable_ = lines < kLongestRecord;
}

// A haptic is a line appended to the record, so that a vibration on a busy frame costs no rewrite of the file and no
// wait for the disk. The record is written whole (the count and this haptic) when it has no count heading of this
// kind yet, when it has grown long, and after a write that failed, which may have left a line cut short.
void LocalVibrator::Save(std::string_view strength) {
  if (file_.empty()) return;
  const std::string line = std::string(strength) + '\n';
  std::string error;
  const bool written =
      appendable_
          ? AppendToFile(file_, line, &error)
          : WriteFileAtomically(file_, std::to_string(total_ - 1) + std::string(kEachLineBelow) + '\n' + line, &error);
  appendable_ = written;
  if (!written) Log(LogSeverity::Warning, error);
}

}  // namespace local
}  // namespace tessarel::sdk
