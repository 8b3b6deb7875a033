// The consent management platform: whether to ask, and its two layers of consent screens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/enum_names.h"

namespace tessarel::sdk {

enum class ConsentInteraction { AcceptAll = 0, DenyAll = 1, Granular = 2, NoInteraction = 3 };

struct ServiceConsent {
  std::string templateId;
  bool status = false;
};

struct ConsentResponse {
  ConsentInteraction userInteraction = ConsentInteraction::NoInteraction;
  std::vector<ServiceConsent> consents;
};

enum class ConsentLayout { Undefined = 0, Full = 1, Sheet = 2, PopupBottom = 3, PopupCenter = 4 };

class ConsentPlatform {
 public:
  using Dismissed = std::function<void(std::optional<ConsentResponse>)>;

  virtual ~ConsentPlatform() = default;
  /// The platform's instance; none when it is absent from this device.
  static ConsentPlatform* Instance();

  /// Exactly one of the two runs, once, on a later frame.
  virtual void Initialize(std::function<void(bool shouldCollectConsent)> onReady,
                          std::function<void(std::string error)> onError) = 0;
  /// The layers; `onDismiss` once with the player's answer (on the platform's thread in the real SDK).
  virtual void ShowFirstLayer(ConsentLayout layout, Dismissed onDismiss) = 0;
  virtual void ShowSecondLayer(bool showCloseButton, Dismissed onDismiss) = 0;
};

}  // namespace tessarel::sdk

TESSAREL_ENUM_NAMES(tessarel::sdk::ConsentInteraction, {tessarel::sdk::ConsentInteraction::AcceptAll, "AcceptAll"},
                    {tessarel::sdk::ConsentInteraction::DenyAll, "DenyAll"},
                    {tessarel::sdk::ConsentInteraction::Granular, "Granular"},
                    {tessarel::sdk::ConsentInteraction::NoInteraction, "NoInteraction"});
