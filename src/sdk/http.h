// Web GET requests: real ones through the system's HTTP client, and the shipped host "tessarel.invalid", whose pages
// are answered from the packaged folder "web".
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "sdk/later.h"

namespace tessarel::sdk {

struct HttpResult {
  bool ok = false;
  long status = 0;
  std::string body;
  /// Why it failed: "No internet", the client's reason, or "HTTP <status>".
  std::string error;
};

/// GET requests whose completion runs on the main thread (through Later), on a later frame.
class Http {
 public:
  using Done = std::function<void(const HttpResult&)>;

  static constexpr std::string_view kShippedHost = "tessarel.invalid";

  /// Sends the request at once and calls `done` once with its result, unless the returned ticket is gone by then (the
  /// request is abandoned: its answer is dropped). Offline (Settings::Online() false) it fails with "No internet". A
  /// request takes at most `timeoutSeconds`. The stand-in settings of the service "http" (fail, silent, delay) apply
  /// to the shipped host.
  [[nodiscard]] static Later::Ticket Get(const std::string& url, double timeoutSeconds, Done done);

  /// Where the shipped host's pages are read from: "<packaged content>/web" unless set.
  static void SetShippedFolder(std::filesystem::path folder);
};

}  // namespace tessarel::sdk
