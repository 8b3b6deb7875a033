/*
 * Turns remote configuration text and local artwork into the games, designs and tracked links that
 * the promotion cards use. CrossPromoManager reads the remote JSON on first use, keeps the
 * resulting CrossPromo, and reads it again once the remote configuration is ready. A game's index
 * in that model leads through the code map to its CrossPromoGameConfig, which draws random designs
 * and builds their nodes under the card's slots. CrossPromoTest works apart from the manager and
 * reads its remote rule afresh on each call. Malformed remote values end in an empty model, a
 * skipped entry or a disabled rule, so no exception from parsing reaches the cards.
 */
#include "commerce/crosspromo/cross_promo.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "core/config/config_assets.h"
#include "core/logging/logger.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/templates/template_library.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

TESSAREL_REGISTER(CrossPromoConfig);
TESSAREL_REGISTER(CrossPromoManager);

namespace {

Logger& Log() { return Logging::GetLogger("CrossPromo"); }

// Empty pieces vanish, so later pieces move up: "a,,b," gives {a, b}. Spaces are kept; the numeric
// callers trim them through ParseInt, while codes and design keys have to match exactly.
std::vector<std::string> SplitDroppingEmpty(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == ',') {
      if (!part.empty()) parts.push_back(std::move(part));
      // A moved-from string has no specified content, so it is cleared before the next piece is
      // gathered.
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// Accepts a whole 32-bit number with optional spaces or tabs around it: " 7 " gives 7, while "7x",
// "" and 3000000000 give nothing.
std::optional<int> ParseInt(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::nullopt;
  const std::string trimmed = text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
  try {
    std::size_t used = 0;
    const long long value = std::stoll(trimmed, &used);
    // stoll stops quietly at the first character it cannot use, so the count of used characters is
    // what refuses "7x".
    if (used != trimmed.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

using Json = nlohmann::json;

// A missing or null field reads as empty text; a value of another type throws, and FromJson turns
// that into a failure of the whole model. IntOf and ListOf follow the same pattern.
std::string TextOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::invalid_argument(std::string(key) + " is not a text");
  return it->get<std::string>();
}

std::int32_t IntOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return 0;
  // A number written with a fraction, even 1.0, is not an integer to the JSON library and is
  // refused.
  if (!it->is_number_integer()) throw std::invalid_argument(std::string(key) + " is not a whole number");
  const auto value = it->get<std::int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) throw std::invalid_argument(std::string(key) + " is out of range");
  return static_cast<std::int32_t>(value);
}

const Json* ListOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  if (!it->is_array()) throw std::invalid_argument(std::string(key) + " is not a list");
  return &*it;
}

std::vector<PromoImages> ImagesOf(const Json& object, const char* key) {
  std::vector<PromoImages> images;
  if (const Json* list = ListOf(object, key))
    for (const auto& entry : *list) {
      // Looking up a key in a value that is not an object just finds nothing, so without this
      // check a bare number would pass as a record with an empty name.
      if (!entry.is_object()) throw std::invalid_argument(std::string(key) + " holds a value that is not a record");
      images.push_back({TextOf(entry, "Name")});
    }
  return images;
}

// The reference points into `info`, so it lives no longer than the design does. An empty name
// means that the design has no card of this size.
const std::string& TemplateFor(const CrossPromoInfo& info, CrossPromoGameConfig::PromoSize size) {
  switch (size) {
    case CrossPromoGameConfig::PromoSize::Large:
      return info.Large;
    case CrossPromoGameConfig::PromoSize::Medium:
      return info.Half;
    case CrossPromoGameConfig::PromoSize::Mini:
      break;
  }
  return info.Mini;
}

// The new node belongs to `root`; the caller gets only a reference, null when the template could
// not be instantiated.
Ref<Node> Create(const std::string& templateName, Node& root) {
  std::unique_ptr<Node> made = TemplateLibrary::Instance().Instantiate(root.scene(), templateName);
  if (!made) return nullptr;
  return &root.Adopt(std::move(made));
}

}  // namespace

// ---- The remote model ----

std::optional<CrossPromo> CrossPromo::FromJson(std::string_view json, std::string* error) {
  // With exceptions switched off, bad syntax yields a discarded value, tested below. The field
  // readers do throw, hence the try block.
  const Json root = Json::parse(json, nullptr, false);
  auto fail = [&](const std::string& why) -> std::optional<CrossPromo> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (root.is_discarded()) return fail("not JSON");
  if (!root.is_object()) return fail("not a record");
  CrossPromo model;
  // One bad field rejects the whole model: the partly filled `model` is dropped, so a caller sees
  // either all the rows and games or none.
  try {
    model.DefaultGameIndex = IntOf(root, "DefaultGameIndex");
    if (const Json* rows = ListOf(root, "Row"))
      for (const auto& row : *rows) {
        if (!row.is_object()) return fail("Row holds a value that is not a record");
        model.Row.push_back({IntOf(row, "Level"), IntOf(row, "GameIndex")});
      }
    if (const Json* games = ListOf(root, "Games"))
      for (const auto& game : *games) {
        if (!game.is_object()) return fail("Games holds a value that is not a record");
        model.Games.push_back({TextOf(game, "Name"), TextOf(game, "Link"), TextOf(game, "Impression"),
                               ImagesOf(game, "LargeImages"), ImagesOf(game, "MediumImages"),
                               ImagesOf(game, "SmallImages")});
      }
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return model;
}

// Falls back in two steps. With 3 games and a default of 1, index 7 gives 1; if the default were
// 5, it would give 0. With no games the 0 is not a usable index, so GetGame tests for an empty
// list first.
int CrossPromo::GetAvailableGameIndex(int gameIndex) const {
  const int count = static_cast<int>(Games.size());
  if (gameIndex >= 0 && gameIndex < count) return gameIndex;
  if (DefaultGameIndex >= 0 && DefaultGameIndex < count) return DefaultGameIndex;
  return 0;
}

OtherGame CrossPromo::GetGame(int gameIndex) const {
  if (Games.empty()) return {};
  return Games[static_cast<std::size_t>(GetAvailableGameIndex(gameIndex))];
}

OtherGame CrossPromo::GetGame(const std::string& name) const {
  for (const auto& game : Games)
    if (game.Name == name) return game;
  Log().Error("ArgumentException: " + name + " names cross promo does not exist.");
  return GetGame(DefaultGameIndex);
}

std::string CrossPromo::GetLink(const std::string& link, const std::string& customParameter) {
  if (customParameter.empty()) return link;
  return link + fmt::format(fmt::runtime(TRACKER_FORMAT), customParameter);
}

std::string CrossPromo::GetLinkByToken(const std::string& token, const std::string& customParameter) {
  return GetLink(ClickHost + "/" + token, customParameter);
}

std::string CrossPromo::GetImpressionByToken(const std::string& token, const std::string& customParameter) {
  return GetLink(ImpressionHost + "/impression/" + token, customParameter);
}

bool CrossPromo::IsWebLink(std::string_view url) {
  std::string lower(url.substr(0, std::min<std::size_t>(url.size(), 8)));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::size_t hostStart = 0;
  if (lower.starts_with("https://"))
    hostStart = 8;
  else if (lower.starts_with("http://"))
    hostStart = 7;
  else
    return false;
  if (url.size() <= hostStart || url[hostStart] == '/') return false;
  // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative and count as
  // control characters.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// ---- Local artwork ----

void CrossPromoInfo::Describe(Record<CrossPromoInfo>& record) {
  record.Field("Key", &CrossPromoInfo::Key)
      .Field("CrossPromoImage", &CrossPromoInfo::CrossPromoImage)
      .Field("Large", &CrossPromoInfo::Large)
      .Field("Half", &CrossPromoInfo::Half)
      .Field("Mini", &CrossPromoInfo::Mini);
}

// Sorting makes the label independent of the draw order: designs B and A give "A-B", just as A and
// B do. Null entries are skipped.
std::string CrossPromoInfo::SortKeysAndConcat(const std::vector<const CrossPromoInfo*>& promoInfos) {
  std::vector<std::string> keys;
  for (const CrossPromoInfo* info : promoInfos)
    if (info) keys.push_back(info->Key);
  std::sort(keys.begin(), keys.end());
  std::string joined;
  for (const auto& key : keys) joined += (joined.empty() ? "" : "-") + key;
  return joined;
}

void CrossPromoGameConfig::Describe(Record<CrossPromoGameConfig>& record) {
  // availablePromoIds is not a described field; it is filled through SetAvailablePromoCodesConfig.
  record.Field("Name", &CrossPromoGameConfig::Name)
      .Field("Code", &CrossPromoGameConfig::Code)
      .Field("DataSet", &CrossPromoGameConfig::DataSet);
}

void CrossPromoGameConfig::SetAvailablePromoCodesConfig(const std::string& codes) {
  availablePromoIds = SplitDroppingEmpty(codes);
}

std::optional<std::vector<const CrossPromoInfo*>> CrossPromoGameConfig::GetRandomPromo(PromoSize size,
                                                                                       int count) const {
  return GetRandomPromo(size, availablePromoIds.empty() ? nullptr : &availablePromoIds, count);
}

// The pointers lead into DataSet, so they hold only while that list is unchanged. Fewer than
// `count` designs come back when there are not enough: asking for 4 with 3 candidates gives 3.
std::optional<std::vector<const CrossPromoInfo*>> CrossPromoGameConfig::GetRandomPromo(
    PromoSize size, const std::vector<std::string>* promoIdSpace, int count) const {
  std::vector<const CrossPromoInfo*> candidates;
  for (const auto& info : DataSet) {
    if (TemplateFor(info, size).empty()) continue;
    if (promoIdSpace && std::find(promoIdSpace->begin(), promoIdSpace->end(), info.Key) == promoIdSpace->end())
      continue;
    candidates.push_back(&info);
  }
  if (candidates.empty()) {
    // When none of the listed keys has a design of this size, the restriction is dropped and the
    // draw repeats over all designs. The null list ends the recursion after one step.
    if (promoIdSpace) return GetRandomPromo(size, nullptr, count);
    Log().Error("No " + EnumName(size) + " Promo Whatsoever");
    return std::nullopt;
  }
  std::vector<const CrossPromoInfo*> drawn;
  while (static_cast<int>(drawn.size()) < count && !candidates.empty()) {
    // The game's own generator, so that a seeded run draws the same designs.
    const auto at = static_cast<std::size_t>(GlobalRandom().Range(0, static_cast<int>(candidates.size())));
    drawn.push_back(candidates[at]);
    // Removing the drawn design keeps the result free of repeats and lets the loop end when the
    // candidates run out.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return drawn;
}

// The result tells whether a design was drawn. The old node is destroyed only after a successful
// draw, so a failed one leaves the card's artwork in place, though `info` becomes null.
bool CrossPromoGameConfig::TryInstantiate(PromoSize size, Node& root, Ref<Node>& instance,
                                          const CrossPromoInfo** info) const {
  const auto designs = GetRandomPromo(size, 1);
  if (!designs || designs->empty()) {
    if (info) *info = nullptr;
    return false;
  }
  if (info) *info = designs->front();
  if (Node* old = instance.Get()) old->Destroy();
  instance = Create(TemplateFor(*designs->front(), size), root);
  return true;
}

// The caller sizes `instances` beforehand, since the shorter of the two lists sets how many
// designs are drawn. After a successful draw all old nodes go, and slots beyond the drawn designs
// stay null: 3 slots with 2 designs leave the third empty.
bool CrossPromoGameConfig::TryInstantiate(PromoSize size, const std::vector<Node*>& roots,
                                          std::vector<Ref<Node>>& instances,
                                          std::vector<const CrossPromoInfo*>* infos) const {
  const auto designs = GetRandomPromo(size, static_cast<int>(std::min(roots.size(), instances.size())));
  if (!designs) {
    if (infos) infos->clear();
    return false;
  }
  if (infos) *infos = *designs;
  for (auto& instance : instances) {
    if (Node* old = instance.Get()) old->Destroy();
    instance = nullptr;
  }
  for (std::size_t i = 0; i < instances.size() && i < designs->size(); ++i)
    if (roots[i]) instances[i] = Create(TemplateFor(*(*designs)[i], size), *roots[i]);
  return true;
}

void CrossPromoConfig::Describe(Type<CrossPromoConfig>& type) {
  type.Field("DefaultGameIndex", &CrossPromoConfig::DefaultGameIndex)
      .Field("Games", &CrossPromoConfig::Games)
      .Field("CrossPromoJson", &CrossPromoConfig::CrossPromoJson);
}

CrossPromoConfig* CrossPromoConfig::Instance() { return ConfigAssets::Load<CrossPromoConfig>(); }

// An unknown code is treated like no code and leads to the default game. The pointer leads into
// Games.
const CrossPromoGameConfig* CrossPromoConfig::GetGame(const std::optional<std::string>& gameCode) const {
  if (gameCode)
    for (const auto& game : Games)
      if (game.Code == *gameCode) return &game;
  if (DefaultGameIndex < 0 || DefaultGameIndex >= static_cast<int>(Games.size())) return nullptr;
  return &Games[static_cast<std::size_t>(DefaultGameIndex)];
}

// ---- The test rule ----

void CrossPromoTest::StartFinish::Update(const std::string& value) {
  const auto parts = SplitDroppingEmpty(value);
  if (parts.size() != 3) {
    Log().Error("CrossPromoStartRangeFinish input format is faulty.");
    IsValid = false;
  } else {
    int* fields[] = {&StartIndex, &SkipCount, &EndIndex};
    bool parsed = true;
    for (std::size_t i = 0; i < 3; ++i) {
      const auto number = ParseInt(parts[i]);
      if (!number) {
        *fields[i] = 0;
        parsed = false;
        break;
      }
      *fields[i] = *number;
    }
    // "10,5,30" is valid and covers levels 10, 15, 20, 25 and 30. An end before the start, or an
    // end of 0 or less, disables the rule.
    IsValid = parsed && EndIndex >= StartIndex && EndIndex > 0;
  }
  // Runs for invalid input too, because the rule divides by SkipCount.
  if (SkipCount <= 0) SkipCount = 1;
}

void CrossPromoTest::GameIndexList::Update(const std::string& value) {
  AlternatingGameIndex.clear();
  // Unreadable entries are left out and the rest close up: "0,x,2" alternates between 0 and 2.
  for (const auto& part : SplitDroppingEmpty(value))
    if (const auto number = ParseInt(part)) AlternatingGameIndex.push_back(*number);
}

bool CrossPromoTest::TryGetCrossPromoIndex(int currentLevel, const std::vector<OtherGame>& crossPromoGames,
                                           OtherGame& crossPromoGame, int& gameIndex) {
  // The outputs are cleared first, so a false result leaves an empty game and index 0.
  crossPromoGame = {};
  gameIndex = 0;
  const AdmostRemoteConfig& remote = RemoteConfigManager::AdmostConfig();
  startFinish_.Update(remote.crossPromoStartRangeFinish);
  gameIndex_.Update(remote.crossPromoGameIndex);
  IsEnabled = remote.crossPromoTestEnabled;
  const auto& list = gameIndex_.AlternatingGameIndex;
  // The order counts: the start test keeps the difference below from being negative, and the empty
  // test keeps `count` from being 0.
  if (!IsEnabled || !startFinish_.IsValid || currentLevel < startFinish_.StartIndex ||
      currentLevel > startFinish_.EndIndex || list.empty() ||
      (currentLevel - startFinish_.StartIndex) % startFinish_.SkipCount != 0)
    return false;
  // The position among the rule's levels picks the list entry. With "10,5,30" and the list "0,2",
  // level 10 has n = 0 and gets game 0, level 15 has n = 1 and gets game 2, and level 20 wraps
  // round to game 0.
  const int n = (currentLevel - startFinish_.StartIndex) / startFinish_.SkipCount;
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    const int index = list[static_cast<std::size_t>((n % count + i) % count)];
    // An entry outside the model's games passes the turn to the next one, wrapping round. With
    // only two games, level 15 above finds 2 out of range and takes game 0.
    if (index >= 0 && index < static_cast<int>(crossPromoGames.size())) {
      crossPromoGame = crossPromoGames[static_cast<std::size_t>(index)];
      gameIndex = index;
      return true;
    }
  }
  return false;
}

// ---- The manager ----

std::map<int, std::string> ParseCrossPromoCodeIndex(const std::string& value) {
  std::map<int, std::string> codes;
  const auto parts = SplitDroppingEmpty(value);
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const auto index = ParseInt(parts[i + 1]);
    if (!index) continue;
    if (codes.contains(*index)) break;
    codes.emplace(*index, parts[i]);
  }
  return codes;
}

void CrossPromoManager::ReadModel() {
  const std::string& value = RemoteConfigManager::FirebaseConfig().CrossPromoGames;
  // A blank value counts as no promotion and is not logged. Here and after an error an empty model
  // is stored, so later calls do not parse the text again.
  if (value.find_first_not_of(" \t\r\n") == std::string::npos) {
    crossPromo_.emplace();
    return;
  }
  std::string error;
  if (auto model = CrossPromo::FromJson(value, &error)) {
    crossPromo_ = std::move(*model);
    return;
  }
  Log().Error("The cross-promoted games are not readable (" + error + "); no game is promoted.");
  crossPromo_.emplace();
}

// A later read replaces the model's contents, so callers should copy a game rather than hold a
// reference into Games.
const CrossPromo& CrossPromoManager::GetCrossPromo() {
  if (crossPromo_) return *crossPromo_;
  ReadModel();
  if (!RemoteConfigManager::IsReady() && !waitingForRemote_) {
    // Set before WhenReady, since a callback that ran at once would clear the flag and a later
    // assignment would leave it set for good. While set, it prevents a second registration, even
    // after Reset.
    waitingForRemote_ = true;
    Sorvane::Instance().WhenReady([self = Ref<CrossPromoManager>(this)](InitializationResult result) {
      if (!self) return;
      self->waitingForRemote_ = false;
      // If the remote configuration fails to initialize, the model read earlier stays in use.
      if (result == InitializationResult::Initialized) self->ReadModel();
    });
  }
  return *crossPromo_;
}

const std::map<int, std::string>& CrossPromoManager::CrossPromoCodeIndex() {
  if (!codeIndex_) codeIndex_ = ParseCrossPromoCodeIndex(RemoteConfigManager::FirebaseConfig().CrossPromoGameIndex);
  return *codeIndex_;
}

// An index without a code is logged and gets the default game's artwork. Null means that the
// configuration is absent or its default index is outside Games.
const CrossPromoGameConfig* CrossPromoManager::GetCrossPromoGameConfig(int gameIndex) {
  std::optional<std::string> code;
  const auto& codes = CrossPromoCodeIndex();
  if (const auto it = codes.find(gameIndex); it != codes.end())
    code = it->second;
  else
    Log().Error(fmt::format("KeyNotFoundException: the game index {} has no game code", gameIndex));
  const CrossPromoConfig* config = CrossPromoConfig::Instance();
  return config ? config->GetGame(code) : nullptr;
}

bool CrossPromoManager::IsCrossPromoValid() {
  CrossPromoManager* manager = Instance();
  return manager && !manager->GetCrossPromo().Games.empty();
}

bool CrossPromoManager::IsBigCrossPromoLevel(int levelIndex, OtherGame& game) {
  const CrossPromo& model = GetCrossPromo();
  // Rows count levels one lower than `levelIndex`: 12 matches a row whose Level is 11. The first
  // matching row wins.
  const auto row =
      std::find_if(model.Row.begin(), model.Row.end(), [&](const PromoRow& r) { return r.Level == levelIndex - 1; });
  const int index = row != model.Row.end() ? row->GameIndex : model.DefaultGameIndex;
  // Unlike GetGame, an index out of range gives the empty record here, not the default game.
  // Without a row, `game` still receives the default game while the result is false.
  game = index >= 0 && index < static_cast<int>(model.Games.size()) ? model.Games[static_cast<std::size_t>(index)]
                                                                    : OtherGame{};
  return row != model.Row.end();
}

void CrossPromoManager::Reset() {
  crossPromo_.reset();
  codeIndex_.reset();
}

}  // namespace tessarel
