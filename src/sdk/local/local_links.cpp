/*
 * Hands out the installed outward service or, when none is set, a desk one that records pages and
 * texts instead of showing them. Attach picks the scene that times the answers and the file Append
 * writes to; until then answers come at once and the record stays in memory.
 */
#include "sdk/local/local_links.h"

#include "engine/platform/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_io.h"

namespace tessarel::sdk {
namespace {

Outward* outward = nullptr;

// The callback and result are taken by value because the coroutine keeps them across its waits. A
// count of 0 or less still waits one frame.
Routine AnswerLater(int frames, std::function<void(Outward::ShareResult)> done, Outward::ShareResult result) {
  for (int i = 0; i < std::max(frames, 1); ++i) co_await NextFrame();
  done(result);
}

}  // namespace

Outward& Links() { return outward ? *outward : local::LocalLinks::Instance(); }
void SetLinks(Outward* replacement) { outward = replacement; }

namespace local {

LocalLinks& LocalLinks::Instance() {
  static LocalLinks instance;
  return instance;
}

bool LocalLinks::OpenUrl(std::string_view url) {
  if (fail || !(url.starts_with("https://") || url.starts_with("http://"))) {
    Log(LogSeverity::Warning, "The page was not opened: " + std::string(url));
    return false;
  }
  // Silence still reports success but records nothing; fail is tested earlier, so it wins when
  // both are set.
  if (silent) return true;
  opened_.emplace_back(url);
  Append("open " + std::string(url));
  return true;
}

void LocalLinks::Share(std::string_view text, std::function<void(ShareResult)> done) {
  if (!fail && !silent) {
    shared_.emplace_back(text);
    Append("share " + std::string(text));
  }
  if (silent || !done) return;
  const ShareResult result = fail ? ShareResult::Failed : ShareResult::Shared;
  if (scene_) {
    scene_->routines().Start(AnswerLater(delayFrames, std::move(done), result));
  } else {
    // Without a scene the callback runs before Share returns.
    done(result);
  }
}

void LocalLinks::Attach(Scene* scene, const std::filesystem::path& folder) {
  scene_ = scene;
  file_ = folder.empty() ? std::filesystem::path() : folder / "outward.txt";
}

void LocalLinks::Append(const std::string& line) const {
  if (file_.empty()) return;
  std::string error;
  if (!AppendToFile(file_, line + '\n', &error)) Log(LogSeverity::Warning, error);
}

}  // namespace local
}  // namespace tessarel::sdk
