// Wiring of the outside services' local stand-ins into the running game: their settings, their answers once a frame,
// and the network reachability they count as.
#pragma once

#include <filesystem>

#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// Runs the stand-ins' due answers once a frame (sdk::Later), on the main thread.
class StandInPump final : public SingletonBehaviour<StandInPump> {
 protected:
  void OnUpdate() override;
};

/// Reads the stand-ins' settings (the shipped "sdk.yaml" with `dataFolder`/sdk.yaml over it), makes the
/// reachability follow their "online" setting and starts the pump. Runs at load with the attached data folder; a
/// driver run also opens `dataFolder`/sdk-calls.jsonl with sdk::CallLog::Open.
void StartStandIns(const std::filesystem::path& dataFolder);

}  // namespace tessarel
