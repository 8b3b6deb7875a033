// Handing instances back to the asset store after a while.
#pragma once

#include <functional>

namespace tessarel {

class Node;

/// Each operation starts a routine of game time on the object's scene, only when the object still exists; the routine
/// outlives the object and does nothing more once the object is gone. Releasing goes to AssetStore::Instance().
namespace AssetStoreExtensions {

/// Waits `releaseDelay` seconds, then releases the object to the asset store. A failure of the release is logged as an
/// error line with the failure's message.
void ReleaseWithDelay(Node* object, float releaseDelay);

/// Waits `disableDelay` seconds; stops if the object was destroyed meanwhile; otherwise deactivates it, waits
/// `releaseDelay` seconds and releases it as ReleaseWithDelay does.
void DisableAndReleaseWithDelay(Node* object, float disableDelay, float releaseDelay);

/// The same, calling `callback` (when set) right after deactivating. A failure of this release is not caught here: it
/// ends the routine and reaches the engine's log as an exception.
void DisableAndReleaseWithDelay(Node* object, float disableDelay, float releaseDelay, std::function<void()> callback);

}  // namespace AssetStoreExtensions

}  // namespace tessarel
