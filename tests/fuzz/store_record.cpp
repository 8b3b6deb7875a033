// The encrypted store's record, both as it is kept: Base64 text in the preferences, and the raw bytes of a store's
// file. Whatever the bytes, the store opens (empty after an unreadable record, reported once) and never throws.
#include <memory>
#include <optional>
#include <string>

#include "core/store/cofferly.h"
#include "fuzz_common.h"

using namespace tessarel;

namespace {

class FixedSlot final : public CofferlyPreferences::Slot {
 public:
  explicit FixedSlot(std::string text) : text_(std::move(text)) {}
  std::optional<std::string> Read() const override { return text_; }
  void Write(std::string_view) override {}
  void Flush() override {}

 private:
  std::string text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int errors = 0;
  CofferlyPreferences store(
      std::make_unique<FixedSlot>(std::string(fuzz::Text(data, size))), "fuzz", [&errors](CofferlyError) { ++errors; },
      false);
  fuzz::Require(errors <= 1, "an unreadable record is reported once");
  fuzz::Require(errors == 0 || store.StoredValues().size() == 0, "an unreadable record leaves the store empty");
  errors = 0;
  const StoreMap map = store.FromDecryptedBytes(ByteView(data, size));
  fuzz::Require(errors <= 1, "an unreadable file is reported once");
  fuzz::Require(errors == 0 || map.size() == 0, "an unreadable file gives an empty map");
  return 0;
}
