/*
 * Starts timed routines on the object's own scene that end by handing the object back to the asset
 * store. The public functions refuse null and wrap the pointer in a Ref, which the routines test
 * again after each wait because the object may be destroyed meanwhile. The store is looked up at
 * the moment of release, so it has to be set then, not when the routine starts.
 */
#include "core/assets/asset_store_extensions.h"

#include <exception>
#include <string>

#include "core/assets/asset_store.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace tessarel::AssetStoreExtensions {
namespace {

void Release(Node& object) { AssetStore::Instance().ReleaseInstance(object); }

void ReleaseLoggingFailure(Node& object) {
  try {
    Release(object);
  } catch (const std::exception& failure) {
    Log(LogSeverity::Error, std::string("Releasing an instance to the asset store failed: ") + failure.what());
  }
}

Routine ReleaseAfter(Ref<Node> object, float releaseDelay) {
  co_await Seconds(releaseDelay);
  if (object) ReleaseLoggingFailure(*object);
}

Routine DisableAndReleaseAfter(Ref<Node> object, float disableDelay, float releaseDelay, bool catchFailure,
                               std::function<void()> callback) {
  co_await Seconds(disableDelay);
  if (!object) co_return;
  object->SetActive(false);
  if (callback) callback();
  co_await Seconds(releaseDelay);
  // The callback and the second wait both lie behind the first check, so the object may be gone by
  // now. With delays of 2 and 3 this runs 5 seconds after the start.
  if (!object) co_return;
  if (catchFailure) {
    ReleaseLoggingFailure(*object);
  } else {
    Release(*object);
  }
}

}  // namespace

void ReleaseWithDelay(Node* object, float releaseDelay) {
  if (object == nullptr) return;
  object->scene().routines().Start(ReleaseAfter(Ref<Node>(object), releaseDelay));
}

void DisableAndReleaseWithDelay(Node* object, float disableDelay, float releaseDelay) {
  if (object == nullptr) return;
  object->scene().routines().Start(DisableAndReleaseAfter(Ref<Node>(object), disableDelay, releaseDelay, true, {}));
}

void DisableAndReleaseWithDelay(Node* object, float disableDelay, float releaseDelay, std::function<void()> callback) {
  if (object == nullptr) return;
  object->scene().routines().Start(
      DisableAndReleaseAfter(Ref<Node>(object), disableDelay, releaseDelay, false, std::move(callback)));
}

}  // namespace tessarel::AssetStoreExtensions
