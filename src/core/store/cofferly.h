// Cofferly: a small encrypted key-value store for values the player should not edit by hand.
//
// A store is a map from text keys to typed values (see store_value.h), identified by a store id. It lives in memory and
// is written as one enciphered record (encryptor.h) of the map's binary stream (binary_stream.h): either as Base64 text
// in the preferences under the store id, or as a file "<id>.cofferly" in the persistent folder. Each owner opens its
// store once and keeps it for the run. An unreadable record is reported to the error handler and the store starts
// empty; the record stays until the next save replaces it. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/extensions/preference_store.h"
#include "core/store/store_value.h"
#include "engine/crypto/bytes.h"
#include "engine/scene/enum_names.h"

namespace tessarel {

enum class CofferlyError : std::int32_t { Unknown = 0, CorruptedFile = 1 };

using CofferlyErrorHandler = std::function<void(CofferlyError)>;

class Cofferly {
 public:
  virtual ~Cofferly() = default;
  Cofferly(const Cofferly&) = delete;
  Cofferly& operator=(const Cofferly&) = delete;

  /// A store kept in `preferences` under `id`, loaded at once. `preferences` must outlive the store.
  template <PreferenceStore P>
  static std::unique_ptr<Cofferly> Preferences(P& preferences, std::string id, CofferlyErrorHandler onError,
                                               bool autosave);

  /// A store kept in the file "<id>.cofferly" in `folder`, loaded at once. The folder must exist when saving.
  static std::unique_ptr<Cofferly> PersistentPath(const std::filesystem::path& folder, std::string id,
                                                  CofferlyErrorHandler onError, bool autosave);

  bool Has(std::string_view key) const { return storedValues_.Has(key); }

  /// The value under `key` as a `T`; `defaultValue` when the key is absent. A stored null reads as null for kinds
  /// that have one (an optional, a raw StoreValue) and as `defaultValue` for the others. Throws StoreKindError when
  /// the key holds another kind.
  template <class T>
  T Get(std::string_view key, T defaultValue) const {
    const StoreValue* value = storedValues_.Find(key);
    if (value == nullptr) return defaultValue;
    if (value->IsNull() && !kStoreNullable<T>) return defaultValue;
    return StoreCodec<T>::Decode(*value);
  }
  template <class T>
  T Get(std::string_view key) const {
    return Get<T>(key, T{});
  }

  /// Adds or replaces the value under `key`, then saves when the store saves on every change.
  template <class T>
  void Set(std::string_view key, const T& value) {
    storedValues_.Set(key, StoreCodec<T>::Encode(value));
    if (autoSave_) Save();
  }

  /// Writes the whole map as a new record, with a new salt and vector. A failure is logged and leaves the previous
  /// record in place.
  virtual void Save() = 0;

  /// The map itself, for owners that fill or read it wholesale.
  StoreMap& StoredValues() { return storedValues_; }
  const StoreMap& StoredValues() const { return storedValues_; }
  const std::string& Id() const { return id_; }
  bool AutoSave() const { return autoSave_; }

  /// Called with CorruptedFile when a record cannot be read or written.
  CofferlyErrorHandler ErrorCallback;

  /// The record of `map`; empty after a failure, which is logged and reported to ErrorCallback.
  Bytes ToEncryptedBytes(const StoreMap& map);
  /// The map of `record`; empty after a failure, which is logged and reported to ErrorCallback.
  StoreMap FromDecryptedBytes(ByteView record);

 protected:
  Cofferly(std::string id, CofferlyErrorHandler onError, bool autosave);

  /// Loads the map from a record just read; an empty one means that there is none yet.
  void Load(ByteView record);
  /// The unreadable-record path: the log line, the error handler and an empty map.
  void ReportUnreadable(std::string_view why);

 private:
  StoreMap storedValues_;
  std::string id_;
  bool autoSave_;
};

/// A store whose record is Base64 text in the preferences under its id.
class CofferlyPreferences final : public Cofferly {
 public:
  /// The preferences operations the store uses, so that it works over any preferences store.
  class Slot {
   public:
    virtual ~Slot() = default;
    virtual std::optional<std::string> Read() const = 0;
    virtual void Write(std::string_view text) = 0;
    virtual void Flush() = 0;
  };

  CofferlyPreferences(std::unique_ptr<Slot> slot, std::string id, CofferlyErrorHandler onError, bool autosave);

  /// Stores the record's text and asks the preferences to write to disk at once.
  void Save() override;

 private:
  std::unique_ptr<Slot> slot_;
};

/// A store whose record is a file in the persistent folder.
class CofferlyPersistentPath final : public Cofferly {
 public:
  CofferlyPersistentPath(std::filesystem::path path, std::string id, CofferlyErrorHandler onError, bool autosave);

  /// Writes the record beside the file and renames it over the file, so a failed write leaves the old record whole.
  void Save() override;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

namespace CofferlyUtils {

/// The map's stream with its zero fill (see SerializeStoreMap), and the map read back.
Bytes Serialize(const StoreMap& map);
StoreMap Deserialize(ByteView bytes);

/// The whole file, or nothing when it does not exist. Throws std::runtime_error when it exists but cannot be read.
Bytes ReadFromDisk(const std::filesystem::path& path);

/// `folder`/"<id>.cofferly".
std::filesystem::path GetPersistentPath(const std::filesystem::path& folder, std::string_view id);

}  // namespace CofferlyUtils

namespace detail {

template <PreferenceStore P>
class PreferencesSlot final : public CofferlyPreferences::Slot {
 public:
  PreferencesSlot(P& preferences, std::string key) : preferences_(preferences), key_(std::move(key)) {}
  std::optional<std::string> Read() const override { return preferences_.GetText(key_); }
  void Write(std::string_view text) override { preferences_.SetText(key_, text); }
  void Flush() override { preferences_.Flush(); }

 private:
  P& preferences_;
  std::string key_;
};

}  // namespace detail

template <PreferenceStore P>
std::unique_ptr<Cofferly> Cofferly::Preferences(P& preferences, std::string id, CofferlyErrorHandler onError,
                                                bool autosave) {
  auto slot = std::make_unique<detail::PreferencesSlot<P>>(preferences, id);
  return std::make_unique<CofferlyPreferences>(std::move(slot), std::move(id), std::move(onError), autosave);
}

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::CofferlyError, {tessarel::CofferlyError::Unknown, "Unknown"},
                    {tessarel::CofferlyError::CorruptedFile, "CorruptedFile"});
