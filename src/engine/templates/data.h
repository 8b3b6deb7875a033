// The parsed form of a template or configuration file: a tree of texts, lists and maps that remembers where each came
// from.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessarel {

/// Where a value was written: file, line and column (1-based). Empty for values made in code.
struct SourcePlace {
  std::shared_ptr<const std::string> file;
  int line = 0;
  int column = 0;

  std::string ToString() const;
};

/// One value of a template file. Maps keep the order in which their keys were written.
class Data {
 public:
  enum class Kind { Null, Scalar, List, Map };

  Data() = default;
  static Data Scalar(std::string text, SourcePlace place = {});
  static Data List(std::vector<Data> items, SourcePlace place = {});
  static Data Map(std::vector<std::pair<std::string, Data>> entries, SourcePlace place = {});

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsScalar() const { return kind_ == Kind::Scalar; }
  bool IsList() const { return kind_ == Kind::List; }
  bool IsMap() const { return kind_ == Kind::Map; }
  const SourcePlace& place() const { return place_; }

  /// The text of a scalar; empty for other kinds.
  const std::string& Text() const { return text_; }
  const std::vector<Data>& Items() const { return items_; }
  const std::vector<std::pair<std::string, Data>>& Entries() const { return entries_; }
  std::vector<std::pair<std::string, Data>>& MutableEntries() { return entries_; }

  /// The value under a map key, or null when absent or not a map.
  const Data* Find(std::string_view key) const;
  /// Sets a map entry, replacing one of the same key in place.
  void Set(std::string key, Data value);

  /// Readers: throw DataError (with this value's place) when the text does not parse as the kind asked for.
  bool AsBool() const;
  long long AsInt() const;
  double AsDouble() const;
  float AsFloat() const { return static_cast<float>(AsDouble()); }

 private:
  Kind kind_ = Kind::Null;
  std::string text_;
  std::vector<Data> items_;
  std::vector<std::pair<std::string, Data>> entries_;
  SourcePlace place_;
};

/// A problem in content, reported with the place it was written and, where there is one, the nearest valid name.
class DataError : public std::runtime_error {
 public:
  DataError(const SourcePlace& place, const std::string& message, std::string suggestion = {});

  const SourcePlace& place() const { return place_; }
  const std::string& message() const { return message_; }
  const std::string& suggestion() const { return suggestion_; }

 private:
  SourcePlace place_;
  std::string message_;
  std::string suggestion_;
};

/// The candidate nearest to `name` by edit distance (ignoring case), or empty when none is reasonably close.
std::string NearestName(std::string_view name, const std::vector<std::string>& candidates);

/// Parses YAML text into Data. Throws DataError with the place of a syntax error.
Data ParseYaml(std::string_view text, std::string fileName);
/// Reads and parses a YAML file. Throws DataError when it is missing or broken.
Data LoadYamlFile(const std::string& path, const std::string& shownName);

}  // namespace tessarel
