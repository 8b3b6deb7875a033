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
  Save();
}

void LocalVibrator::SetDataFolder(const std::filesystem::path& folder) {
  file_ = folder.empty() ? std::filesystem::path() : folder / "vibrator.txt";
  if (file_.empty()) return;
  std::ifstream in(file_);
  std::int64_t stored = 0;
  if (in >> stored) total_ = stored;
}

void LocalVibrator::Save() const {
  if (file_.empty()) return;
  std::ostringstream out;
  out << total_ << '\n';
  for (const std::string& haptic : played_) out << haptic << '\n';
  std::string error;
  if (!WriteFileAtomically(file_, out.str(), &error)) Log(LogSeverity::Warning, error);
}

}  // namespace local
}  // namespace tessarel::sdk
