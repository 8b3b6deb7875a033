// The persistent preferences store: typed values under text keys, kept in the data folder's preferences.db.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessarel {

/// A stored value keeps its kind: reading a key as another kind gives nothing.
using PreferenceValue = std::variant<std::int64_t, double, std::string>;

/// Typed key-value preferences backed by SQLite (table `preferences(key, value)`).
///
/// Writes are collected in memory and reach the disk on Flush(), atomically: after a kill at any moment the file holds
/// either the old or the new values. An unreadable file is set aside (renamed, never overwritten) and a fresh one is
/// started, with a clear message in the log. A read-only folder or a full disk is reported once and play goes on with
/// the values in memory; the changes stay pending, and the next Flush() that the disk accepts writes them all.
///
/// Nothing is written on destruction: the owner flushes (the life cycle's save handlers do it on pause and quit).
/// Used from one thread.
class Preferences {
 public:
  /// Opens (or creates) `folder`/preferences.db.
  explicit Preferences(std::filesystem::path folder);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  void SetInt(std::string_view key, std::int64_t value);
  /// NaN is refused with a warning and the key keeps its value, since the file cannot hold it.
  void SetFloat(std::string_view key, double value);
  void SetText(std::string_view key, std::string_view value);

  /// Each gives nothing (or `fallback`) when the key is missing or holds another kind.
  std::optional<std::int64_t> GetInt(std::string_view key) const;
  std::optional<double> GetFloat(std::string_view key) const;
  std::optional<std::string> GetText(std::string_view key) const;
  std::int64_t GetInt(std::string_view key, std::int64_t fallback) const;
  double GetFloat(std::string_view key, double fallback) const;
  std::string GetText(std::string_view key, std::string_view fallback) const;

  bool Has(std::string_view key) const;
  void Delete(std::string_view key);
  void DeleteAll();

  /// Writes every change since the last successful flush in one transaction. Returns false when the disk refused; the
  /// first of a run of failures is logged, and the next success says that saving works again.
  bool Flush();

  /// True while the last flush failed, so that the game can tell the player that progress is not being saved.
  bool IsFailing() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tessarel
