/*
 * Moves a store's map between memory and its saved form. Saving passes the map through the stream
 * writer and the encryptor, then on to Base64 text or an atomic file write; the derived
 * constructors load by the same steps backwards. Exceptions from encoding or decoding become a log
 * line, a CorruptedFile call and an empty result, which Save must take as a failure and not as a
 * record.
 */
#include "core/store/cofferly.h"

#include <stdexcept>

#include "core/store/binary_stream.h"
#include "core/store/encryptor.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/crypto_error.h"
#include "engine/platform/log.h"
#include "engine/storage/file_io.h"

namespace tessarel {
namespace {

constexpr std::string_view kNoSaveFile = "Cofferly : No save file found. Creating new one.";

}  // namespace

// Does not load: the derived constructors do so in their bodies, once their slot or path is set.
Cofferly::Cofferly(std::string id, CofferlyErrorHandler onError, bool autosave)
    : ErrorCallback(std::move(onError)), id_(std::move(id)), autoSave_(autosave) {}

Bytes Cofferly::ToEncryptedBytes(const StoreMap& map) {
  try {
    return Encryptor::Encrypt(CofferlyUtils::Serialize(map));
  } catch (const std::exception& error) {
    Log(LogSeverity::Error, std::string("Error raised at serialization process ") + error.what());
    if (ErrorCallback) ErrorCallback(CofferlyError::CorruptedFile);
    return {};
  }
}

StoreMap Cofferly::FromDecryptedBytes(ByteView record) {
  try {
    return CofferlyUtils::Deserialize(Encryptor::Decrypt(record));
  } catch (const std::exception& error) {
    ReportUnreadable(error.what());
    return {};
  }
}

// An empty record is a fresh start and not an error, so the handler is not called for it.
void Cofferly::Load(ByteView record) {
  if (record.empty()) {
    Log(LogSeverity::Info, kNoSaveFile);
    storedValues_.Clear();
    return;
  }
  storedValues_ = FromDecryptedBytes(record);
}

void Cofferly::ReportUnreadable(std::string_view why) {
  Log(LogSeverity::Error, "Error raised at deserialization process " + std::string(why));
  // The handler runs before the map is cleared, so a handler that looks at the store sees the map
  // as it was.
  if (ErrorCallback) ErrorCallback(CofferlyError::CorruptedFile);
  storedValues_.Clear();
}

CofferlyPreferences::CofferlyPreferences(std::unique_ptr<Slot> slot, std::string id, CofferlyErrorHandler onError,
                                         bool autosave)
    : Cofferly(std::move(id), std::move(onError), autosave), slot_(std::move(slot)) {
  const std::string text = slot_->Read().value_or("");
  try {
    // Load deals with decryption and stream errors itself, so the catch below is for text that
    // cannot be decoded from Base64.
    Load(Base64Decode(text));
  } catch (const CryptoError& error) {
    ReportUnreadable(error.what());
  }
}

void CofferlyPreferences::Save() {
  const Bytes record = ToEncryptedBytes(StoredValues());
  // Encoding has failed and been reported; returning here keeps the previous text.
  if (record.empty()) return;
  slot_->Write(Base64Encode(record));
  slot_->Flush();
}

CofferlyPersistentPath::CofferlyPersistentPath(std::filesystem::path path, std::string id, CofferlyErrorHandler onError,
                                               bool autosave)
    : Cofferly(std::move(id), std::move(onError), autosave), path_(std::move(path)) {
  Log(LogSeverity::Info, path_.string());
  try {
    Load(CofferlyUtils::ReadFromDisk(path_));
  } catch (const std::runtime_error& error) {
    // A file that is there but cannot be read is as unreadable as a damaged one.
    ReportUnreadable(error.what());
  }
}

void CofferlyPersistentPath::Save() {
  const Bytes record = ToEncryptedBytes(StoredValues());
  if (record.empty()) return;
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(record.data()), record.size());
  if (!WriteFileAtomically(path_, bytes, &error)) {
    Log(LogSeverity::Error, "CofferlyPersistentPath.Save() operation raised an error. " + error);
  }
}

std::unique_ptr<Cofferly> Cofferly::PersistentPath(const std::filesystem::path& folder, std::string id,
                                                   CofferlyErrorHandler onError, bool autosave) {
  // Built before the next line moves `id` away.
  auto path = CofferlyUtils::GetPersistentPath(folder, id);
  return std::make_unique<CofferlyPersistentPath>(std::move(path), std::move(id), std::move(onError), autosave);
}

namespace CofferlyUtils {

Bytes Serialize(const StoreMap& map) { return SerializeStoreMap(map); }

StoreMap Deserialize(ByteView bytes) { return DeserializeStoreMap(bytes); }

Bytes ReadFromDisk(const std::filesystem::path& path) {
  std::error_code ec;
  // Only a clear answer that the file is missing counts as no store. If the check itself fails,
  // `ec` is set and the read below is tried, so the trouble is not mistaken for a fresh start.
  if (!std::filesystem::exists(path, ec) && !ec) return {};
  std::string error;
  const auto text = ReadWholeFile(path, &error);
  if (!text) throw std::runtime_error(error);
  return Bytes(text->begin(), text->end());
}

std::filesystem::path GetPersistentPath(const std::filesystem::path& folder, std::string_view id) {
  return folder / (std::string(id) + ".cofferly");
}

}  // namespace CofferlyUtils

}  // namespace tessarel
