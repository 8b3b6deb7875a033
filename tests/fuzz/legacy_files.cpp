// The old version's save files: a serialised text holding the legacy profile's JSON (and the bonus chapters' JSON). Any
// file is read or refused; a legacy profile that is read converts to a profile that saves and reads back.
#include "fuzz_common.h"
#include "profile/files/file_utilities.h"
#include "profile/models/obsolete_profile.h"
#include "profile/models/user_model.h"

using namespace tessarel;

namespace {

void Convert(std::string_view json) {
  const auto user = Obsolete::UserProfile::FromJson(json);
  const auto bonus = Obsolete::BonusProfile::FromJson(json);
  if (!user) return;
  const UserModel converted(*user, bonus ? &*bonus : nullptr);
  const std::string saved = converted.ToJson();
  const auto back = UserModel::FromJson(saved);
  fuzz::Require(back.has_value(), "a converted legacy profile reads back after saving");
  fuzz::Require(back->ToJson() == saved, "a converted legacy profile saves the same way twice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Text(data, size);
  if (const auto text = FileUtilities::DeserializeText(bytes)) {
    fuzz::Require(FileUtilities::DeserializeText(FileUtilities::SerializeText(*text)) == text,
                  "a serialised text written again reads the same");
    Convert(*text);
  }
  // The JSON itself, without the wrapper, so that the fuzzer reaches it at once.
  Convert(bytes);
  return 0;
}
