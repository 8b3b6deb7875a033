// The saved profile's JSON (kept in the preferences and in the cloud copy): any text is read or refused; a profile read
// saves to text that reads back as the same profile.
#include "fuzz_common.h"
#include "profile/models/user_model.h"

using namespace tessarel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto user = UserModel::FromJson(fuzz::Text(data, size));
  if (!user) return 0;
  const std::string saved = user->ToJson();
  const auto back = UserModel::FromJson(saved);
  fuzz::Require(back.has_value(), "a profile read saves to text that reads back");
  fuzz::Require(back->ToJson() == saved, "a profile saves the same way twice");
  return 0;
}
