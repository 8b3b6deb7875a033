// Remote configuration values: the text the remote-configuration services hand over for each marked field (JSON for a
// field read as JSON, a scalar's text otherwise), written into a fresh configuration. Any text is taken or refused with
// a reason, and a refused one leaves the field as it was.
#include "ads/applovin/applovin_config.h"
#include "app/config/remote_config_models.h"
#include "core/config/remote_setting.h"
#include "core/player/game_config.h"
#include "fuzz_common.h"

using namespace tessarel;

namespace {

template <class T>
void ApplyToEveryField(std::string_view text) {
  for (const RemoteFieldInfo* field : RemoteFieldsOf(TypeOf<T>())) {
    T config;
    const std::string before = field->text(config);
    if (field->apply(config, text)) {
      fuzz::Require(field->text(config) == before, "refused remote text leaves the field as it was");
    } else {
      // What was taken is sent back as the field's text, and that text is taken again.
      T again;
      fuzz::Require(!field->apply(again, field->text(config)), "a field's own text is taken back");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  ApplyToEveryField<GameConfig>(text);
  ApplyToEveryField<ApplovinMediationServiceConfig>(text);
  ApplyToEveryField<AdmostRemoteConfig>(text);
  ApplyToEveryField<FirebaseRemoteConfig>(text);
  return 0;
}
