#include "core/store/cofferly.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "core/logging/log_sink.h"
#include "core/store/binary_stream.h"
#include "core/store/encryptor.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/crypto_error.h"

namespace tessarel {
namespace {

constexpr std::string_view kNoSaveFile = "Cofferly : No save file found. Creating new one.";

std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes `record` to `path` whole or not at all: a temporary file beside it, synced, then renamed over it.
void WriteAtomically(const std::filesystem::path& path, ByteView record) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error(ErrnoText("cannot create", temporary));
  std::size_t written = 0;
  while (written < record.size()) {
    const ssize_t n = ::write(fd, record.data() + written, record.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = ErrnoText("cannot write", temporary);
      ::close(fd);
      ::unlink(temporary.c_str());
      throw std::runtime_error(why);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string why = ErrnoText("cannot finish", temporary);
    ::unlink(temporary.c_str());
    throw std::runtime_error(why);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = ErrnoText("cannot replace", path);
    ::unlink(temporary.c_str());
    throw std::runtime_error(why);
  }
}

}  // namespace

Cofferly::Cofferly(std::string id, CofferlyErrorHandler onError, bool autosave)
    : ErrorCallback(std::move(onError)), id_(std::move(id)), autoSave_(autosave) {}

Bytes Cofferly::ToEncryptedBytes(const StoreMap& map) {
  try {
    return Encryptor::Encrypt(CofferlyUtils::Serialize(map));
  } catch (const std::exception& error) {
    WriteLog(LogSeverity::Error, std::string("Error raised at serialization process ") + error.what());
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

void Cofferly::Load(ByteView record) {
  if (record.empty()) {
    WriteLog(LogSeverity::Info, kNoSaveFile);
    storedValues_.Clear();
    return;
  }
  storedValues_ = FromDecryptedBytes(record);
}

void Cofferly::ReportUnreadable(std::string_view why) {
  WriteLog(LogSeverity::Error, "Error raised at deserialization process " + std::string(why));
  if (ErrorCallback) ErrorCallback(CofferlyError::CorruptedFile);
  storedValues_.Clear();
}

CofferlyPreferences::CofferlyPreferences(std::unique_ptr<Slot> slot, std::string id, CofferlyErrorHandler onError,
                                         bool autosave)
    : Cofferly(std::move(id), std::move(onError), autosave), slot_(std::move(slot)) {
  const std::string text = slot_->Read().value_or("");
  try {
    Load(Base64Decode(text));
  } catch (const CryptoError& error) {
    ReportUnreadable(error.what());
  }
}

void CofferlyPreferences::Save() {
  const Bytes record = ToEncryptedBytes(StoredValues());
  if (record.empty()) return;
  slot_->Write(Base64Encode(record));
  slot_->Flush();
}

CofferlyPersistentPath::CofferlyPersistentPath(std::filesystem::path path, std::string id, CofferlyErrorHandler onError,
                                               bool autosave)
    : Cofferly(std::move(id), std::move(onError), autosave), path_(std::move(path)) {
  WriteLog(LogSeverity::Info, path_.string());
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
  try {
    WriteAtomically(path_, record);
  } catch (const std::exception& error) {
    WriteLog(LogSeverity::Error,
             std::string("CofferlyPersistentPath.Save() operation raised an error. ") + error.what());
  }
}

std::unique_ptr<Cofferly> Cofferly::PersistentPath(const std::filesystem::path& folder, std::string id,
                                                   CofferlyErrorHandler onError, bool autosave) {
  auto path = CofferlyUtils::GetPersistentPath(folder, id);
  return std::make_unique<CofferlyPersistentPath>(std::move(path), std::move(id), std::move(onError), autosave);
}

namespace CofferlyUtils {

Bytes Serialize(const StoreMap& map) { return SerializeStoreMap(map); }

StoreMap Deserialize(ByteView bytes) { return DeserializeStoreMap(bytes); }

Bytes ReadFromDisk(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

std::filesystem::path GetPersistentPath(const std::filesystem::path& folder, std::string_view id) {
  return folder / (std::string(id) + ".cofferly");
}

}  // namespace CofferlyUtils

}  // namespace tessarel
