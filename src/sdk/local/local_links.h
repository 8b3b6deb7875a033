// The stand-in for the browser and the share sheet: it keeps what the player would have opened or shared.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/links.h"

namespace tessarel {
class Scene;
}

namespace tessarel::sdk::local {

/// Opens nothing on a desk: each page and shared text is kept in order and appended to `DIR/outward.txt` ("open
/// <url>", "share <text>"), and the share sheet answers Shared on the next frame. Only http and https addresses are
/// taken. It can be told to fail (OpenUrl refuses, the sheet answers Failed), to answer later, or to stay silent.
class LocalLinks final : public Outward {
 public:
  static LocalLinks& Instance();

  bool OpenUrl(std::string_view url) override;
  void Share(std::string_view text, std::function<void(ShareResult)> done) override;

  /// Where answers are scheduled and the record kept; an empty folder keeps it in memory only.
  void Attach(Scene* scene, const std::filesystem::path& folder);

  bool fail = false;
  bool silent = false;
  /// Frames the share sheet waits before it answers (at least one).
  int delayFrames = 1;

  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& shared() const { return shared_; }

 private:
  void Append(const std::string& line) const;

  Scene* scene_ = nullptr;
  std::filesystem::path file_;
  std::vector<std::string> opened_;
  std::vector<std::string> shared_;
};

}  // namespace tessarel::sdk::local
