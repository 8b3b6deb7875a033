#include "engine/templates/data.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace tessarel {

std::string SourcePlace::ToString() const {
  if (!file) return "<code>";
  if (line <= 0) return *file;
  return fmt::format("{}:{}:{}", *file, line, column);
}

Data Data::Scalar(std::string text, SourcePlace place) {
  Data d;
  d.kind_ = Kind::Scalar;
  d.text_ = std::move(text);
  d.place_ = std::move(place);
  return d;
}

Data Data::List(std::vector<Data> items, SourcePlace place) {
  Data d;
  d.kind_ = Kind::List;
  d.items_ = std::move(items);
  d.place_ = std::move(place);
  return d;
}

Data Data::Map(std::vector<std::pair<std::string, Data>> entries, SourcePlace place) {
  Data d;
  d.kind_ = Kind::Map;
  d.entries_ = std::move(entries);
  d.place_ = std::move(place);
  return d;
}

const Data* Data::Find(std::string_view key) const {
  if (kind_ != Kind::Map) return nullptr;
  for (const auto& [k, v] : entries_)
    if (k == key) return &v;
  return nullptr;
}

void Data::Set(std::string key, Data value) {
  if (kind_ != Kind::Map) {
    kind_ = Kind::Map;
    entries_.clear();
  }
  for (auto& [k, v] : entries_) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

bool Data::AsBool() const {
  std::string lower = text_;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (kind_ == Kind::Scalar) {
    if (lower == "true" || lower == "yes" || lower == "on") return true;
    if (lower == "false" || lower == "no" || lower == "off") return false;
  }
  throw DataError(place_, fmt::format("expected true or false, found '{}'", text_));
}

long long Data::AsInt() const {
  long long value = 0;
  const char* begin = text_.data();
  const char* end = begin + text_.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (kind_ != Kind::Scalar || ec != std::errc() || ptr != end)
    throw DataError(place_, fmt::format("expected a whole number, found '{}'", text_));
  return value;
}

double Data::AsDouble() const {
  double value = 0;
  const char* begin = text_.data();
  const char* end = begin + text_.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (kind_ != Kind::Scalar || ec != std::errc() || ptr != end)
    throw DataError(place_, fmt::format("expected a number, found '{}'", text_));
  return value;
}

DataError::DataError(const SourcePlace& place, const std::string& message, std::string suggestion)
    : std::runtime_error(place.ToString() + ": " + message +
                         (suggestion.empty() ? std::string() : " (did you mean '" + suggestion + "'?)")),
      place_(place),
      message_(message),
      suggestion_(std::move(suggestion)) {}

namespace {

int EditDistance(std::string_view a, std::string_view b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = int(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = int(i);
    for (size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      const bool same = std::tolower((unsigned char)a[i - 1]) == std::tolower((unsigned char)b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

Data Convert(const YAML::Node& node, const std::shared_ptr<const std::string>& file) {
  const auto mark = node.Mark();
  SourcePlace place{file, mark.line + 1, mark.column + 1};
  switch (node.Type()) {
    case YAML::NodeType::Scalar:
      return Data::Scalar(node.Scalar(), place);
    case YAML::NodeType::Sequence: {
      std::vector<Data> items;
      items.reserve(node.size());
      for (const auto& item : node) items.push_back(Convert(item, file));
      return Data::List(std::move(items), place);
    }
    case YAML::NodeType::Map: {
      std::vector<std::pair<std::string, Data>> entries;
      for (const auto& entry : node) {
        const auto keyMark = entry.first.Mark();
        if (!entry.first.IsScalar())
          throw DataError({file, keyMark.line + 1, keyMark.column + 1}, "a map key must be a plain name");
        const std::string key = entry.first.Scalar();
        for (const auto& [existing, _] : entries)
          if (existing == key)
            throw DataError({file, keyMark.line + 1, keyMark.column + 1}, "'" + key + "' is given twice");
        entries.emplace_back(key, Convert(entry.second, file));
      }
      return Data::Map(std::move(entries), place);
    }
    default:
      return Data();
  }
}

}  // namespace

std::string NearestName(std::string_view name, const std::vector<std::string>& candidates) {
  std::string best;
  int bestDistance = 1 << 30;
  for (const auto& candidate : candidates) {
    const int d = EditDistance(name, candidate);
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  }
  // A suggestion that shares less than half of the name helps nobody.
  const int limit = std::max<int>(2, int(name.size()) / 2);
  return bestDistance <= limit ? best : std::string();
}

Data ParseYaml(std::string_view text, std::string fileName) {
  auto file = std::make_shared<const std::string>(std::move(fileName));
  try {
    return Convert(YAML::Load(std::string(text)), file);
  } catch (const YAML::Exception& e) {
    throw DataError({file, e.mark.line + 1, e.mark.column + 1}, e.msg);
  }
}

Data LoadYamlFile(const std::string& path, const std::string& shownName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError({std::make_shared<const std::string>(shownName)}, "file not found");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ParseYaml(buffer.str(), shownName);
}

}  // namespace tessarel
