#include "engine/templates/data.h"
#include "engine/templates/yaml_entry.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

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

/// Builds Data from the parser's events as they come, as the parser's own node tree would convert: the same values
/// and places, the same errors. An alias gives a copy of its anchor's value, and the place of the anchored node.
/// With `stopAt` set, the build stops at the first top-level map entry of that key, once its value is complete.
class DataBuilder final : public YAML::EventHandler {
 public:
  DataBuilder(std::shared_ptr<const std::string> file, std::optional<std::string_view> stopAt)
      : file_(std::move(file)), stopAt_(stopAt) {}

  /// Thrown through the parser to end it once the entry asked for is complete.
  struct Stop {};

  /// The first problem found in the structure (a key that is not a name, a key given twice): it is thrown only
  /// after the whole text has parsed, so that a syntax error anywhere is told first, as before.
  const std::optional<DataError>& problem() const { return problem_; }
  Data TakeRoot() { return std::move(root_); }
  /// With `stopAt`: the entry's value, once found.
  std::optional<Data> TakeFound() { return std::move(found_); }

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Complete(Data(), PlaceOf(mark), anchor); }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    const auto it = anchored_.find(anchor);
    if (it == anchored_.end()) {
      // An alias inside the node it names: the tree would hold a cycle.
      Fail(DataError(PlaceOf(mark), "an alias refers to a node that contains it"));
      Complete(Data(), PlaceOf(mark), YAML::NullAnchor);
      return;
    }
    Complete(it->second.first, it->second.second, YAML::NullAnchor);
  }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& value) override {
    const SourcePlace place = PlaceOf(mark);
    Data scalar = Data::Scalar(value, place);
    Complete(std::move(scalar), place, anchor);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    open_.push_back(Open{false, PlaceOf(mark), anchor});
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    open_.push_back(Open{true, PlaceOf(mark), anchor});
  }
  void OnMapEnd() override { Close(); }

 private:
  struct Open {
    bool map = false;
    SourcePlace place;
    YAML::anchor_t anchor = YAML::NullAnchor;
    std::vector<Data> items;
    std::vector<std::pair<std::string, Data>> entries;
    /// A map's key waiting for its value.
    std::optional<std::string> key;
    /// The keys so far, once a map is long enough that looking through its entries would be slow.
    std::unordered_set<std::string> keys;
  };

  SourcePlace PlaceOf(const YAML::Mark& mark) const { return {file_, mark.line + 1, mark.column + 1}; }

  void Fail(DataError error) {
    if (!problem_) problem_ = std::move(error);
  }

  void Close() {
    Open open = std::move(open_.back());
    open_.pop_back();
    Data value =
        open.map ? Data::Map(std::move(open.entries), open.place) : Data::List(std::move(open.items), open.place);
    Complete(std::move(value), open.place, open.anchor);
  }

  /// A node is whole: it goes into the collection around it, or becomes the root.
  void Complete(Data value, const SourcePlace& place, YAML::anchor_t anchor) {
    if (anchor != YAML::NullAnchor) anchored_.insert_or_assign(anchor, std::pair(value, place));
    if (open_.empty()) {
      root_ = std::move(value);
      return;
    }
    Open& into = open_.back();
    if (!into.map) {
      into.items.push_back(std::move(value));
      return;
    }
    if (!into.key) {
      if (!value.IsScalar()) {
        Fail(DataError(place, "a map key must be a plain name"));
        into.key.emplace();
        return;
      }
      constexpr std::size_t kLookedThrough = 16;
      bool twice = false;
      if (into.entries.size() < kLookedThrough) {
        for (const auto& [existing, _] : into.entries) twice = twice || existing == value.Text();
      } else {
        if (into.keys.empty())
          for (const auto& [existing, _] : into.entries) into.keys.insert(existing);
        twice = into.keys.contains(value.Text());
      }
      if (twice) Fail(DataError(place, "'" + value.Text() + "' is given twice"));
      if (!into.keys.empty()) into.keys.insert(value.Text());
      into.key = value.Text();
      return;
    }
    const bool stop = stopAt_ && open_.size() == 1 && *into.key == *stopAt_ && !problem_;
    if (stop) {
      found_ = std::move(value);
      throw Stop{};
    }
    into.entries.emplace_back(std::move(*into.key), std::move(value));
    into.key.reset();
  }

  std::shared_ptr<const std::string> file_;
  std::optional<std::string_view> stopAt_;
  std::vector<Open> open_;
  std::unordered_map<YAML::anchor_t, std::pair<Data, SourcePlace>> anchored_;
  Data root_;
  std::optional<Data> found_;
  std::optional<DataError> problem_;
};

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
  DataBuilder builder(file, std::nullopt);
  try {
    std::istringstream in{std::string(text)};
    YAML::Parser parser(in);
    parser.HandleNextDocument(builder);
  } catch (const YAML::Exception& e) {
    throw DataError({file, e.mark.line + 1, e.mark.column + 1}, e.msg);
  }
  if (builder.problem()) throw *builder.problem();
  return builder.TakeRoot();
}

std::optional<Data> ParseYamlEntry(std::string_view text, std::string fileName, std::string_view key) {
  DataBuilder builder(std::make_shared<const std::string>(std::move(fileName)), key);
  try {
    std::istringstream in{std::string(text)};
    YAML::Parser parser(in);
    parser.HandleNextDocument(builder);
  } catch (const DataBuilder::Stop&) {
    return builder.TakeFound();
  } catch (const YAML::Exception&) {
  }
  return std::nullopt;
}

Data LoadYamlFile(const std::string& path, const std::string& shownName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError({std::make_shared<const std::string>(shownName)}, "file not found");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ParseYaml(buffer.str(), shownName);
}

}  // namespace tessarel
