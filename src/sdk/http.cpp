/*
 * Answers a GET in one of three ways: a failure when offline, a packaged file for the shipped
 * host, or a blocking libcurl request on a detached thread. Http::Get chooses between them from
 * the settings and from the host that Split cuts out of the address. Whichever way is taken, the
 * result travels through the Later queue, so `done` runs inside its pump. The queued answer holds
 * the caller's ticket weakly and checks it just before calling `done`.
 */
#include "sdk/http.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <thread>

#include "engine/storage/data_folder.h"
#include "engine/storage/file_io.h"
#include "sdk/call_log.h"
#include "sdk/settings.h"

namespace tessarel::sdk {

namespace {

// Empty until SetShippedFolder is called; ShippedFile then falls back to the packaged "web"
// folder.
std::filesystem::path& ShippedFolder() {
  static std::filesystem::path folder;
  return folder;
}

struct Url {
  std::string host;
  std::string path;
};

// Drops the scheme, port, query and fragment: "host:80/a/b?x=1" gives the host "host" and the path
// "/a/b". An address with no slash after its host gets the path "/".
Url Split(const std::string& url) {
  const auto scheme = url.find("://");
  const auto hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const auto pathStart = url.find('/', hostStart);
  Url parts;
  parts.host = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
  if (const auto port = parts.host.find(':'); port != std::string::npos) parts.host.resize(port);
  parts.path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  if (const auto query = parts.path.find_first_of("?#"); query != std::string::npos) parts.path.resize(query);
  return parts;
}

/// The packaged file of a shipped page; nothing for a path that would leave the folder.
std::optional<std::filesystem::path> ShippedFile(const std::string& path) {
  // Normalising first folds inner "..", so a path that climbs out is left with ".." in front:
  // "/a/../b" becomes "b", but "/a/../../b" becomes "../b" and is refused. The path "/" ends up
  // empty and is refused too.
  const std::filesystem::path relative = std::filesystem::path(path).relative_path().lexically_normal();
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  const auto& folder = ShippedFolder();
  return (folder.empty() ? PackagedContentFolder() / "web" : folder) / relative;
}

HttpResult AnswerShipped(const std::string& path) {
  HttpResult result;
  const auto file = ShippedFile(path);
  // A refused path and an unreadable file both end as the same 404.
  const auto body = file ? ReadWholeFile(*file) : std::nullopt;
  if (!body) {
    result.status = 404;
    result.error = "HTTP 404";
    return result;
  }
  result.ok = true;
  result.status = 200;
  result.body = *body;
  return result;
}

// libcurl may call this several times for one body, hence the append. Returning less than the full
// byte count would make it abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

HttpResult Fetch(const std::string& url, double timeoutSeconds) {
  // Fetch runs on several worker threads at once, so the global set-up is done by whichever comes
  // first while the others wait.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  HttpResult result;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "the HTTP client could not start";
    return result;
  }
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // Keeps libcurl from using signals for its timeouts, which do not suit a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
  const CURLcode code = curl_easy_perform(curl);
  // Must be read before the cleanup frees the handle; without any response the status stays 0.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    result.error = curl_easy_strerror(code);
  } else if (result.status < 200 || result.status >= 300) {
    result.error = "HTTP " + std::to_string(result.status);
  } else {
    result.ok = true;
  }
  return result;
}

void Deliver(const std::weak_ptr<bool>& ticket, double delay, Http::Done done, HttpResult result) {
  Later::Post(delay, [ticket, done = std::move(done), result = std::move(result)] {
    if (!ticket.expired()) done(result);
  });
}

}  // namespace

Later::Ticket Http::Get(const std::string& url, double timeoutSeconds, Done done) {
  CallLog::Record("http", "GET", {{"url", url}});
  auto ticket = std::make_shared<bool>(true);
  std::weak_ptr<bool> weak = ticket;
  const Url parts = Split(url);
  if (!Settings::Online()) {
    Deliver(weak, 0, std::move(done), HttpResult{false, 0, {}, "No internet"});
  } else if (parts.host == kShippedHost) {
    const Behaviour behaviour = Settings::For("http");
    // The ticket is still returned, but `done` is never called.
    if (behaviour.silent) return ticket;
    HttpResult result = behaviour.fail ? HttpResult{false, 0, {}, *behaviour.fail} : AnswerShipped(parts.path);
    Deliver(weak, behaviour.delay, std::move(done), std::move(result));
  } else {
    // The client blocks, so it runs beside the game; its answer reaches the main thread through Later.
    std::thread([url, timeoutSeconds, weak, done = std::move(done)]() mutable {
      // Fetch runs in the capture list, so it blocks this worker before anything is posted; only
      // the lambda's body runs on the main thread.
      Later::PostFromThread([weak, done = std::move(done), result = Fetch(url, timeoutSeconds)] {
        if (!weak.expired()) done(result);
      });
    }).detach();
  }
  return ticket;
}

void Http::SetShippedFolder(std::filesystem::path folder) { ShippedFolder() = std::move(folder); }

}  // namespace tessarel::sdk
