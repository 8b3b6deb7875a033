// Leaving the game for a page or for the share sheet.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tessarel::sdk {

/// Opens web pages and the system's share sheet. Main thread only.
class Outward {
 public:
  enum class ShareResult { Shared, Cancelled, Failed };

  virtual ~Outward() = default;
  /// Hands a page to the system's browser (or store app). False when the address was refused.
  virtual bool OpenUrl(std::string_view url) = 0;
  /// Offers `text` for sharing; `done` hears on a later frame how it went (never when the sheet stays silent).
  virtual void Share(std::string_view text, std::function<void(ShareResult)> done = {}) = 0;
};

/// The one in use: the local stand-in unless one was set.
Outward& Links();
void SetLinks(Outward* outward);

}  // namespace tessarel::sdk
