// The cross-promotion of the maker's other games: the remote model, the local artwork configuration, the manager that
// joins them, the remote test rule for big-card levels, and the tracked links.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/singleton_wrapper.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

class Node;

/// A level whose win page shows the big card, and the game it promotes.
struct PromoRow {
  std::int32_t Level = 0;
  std::int32_t GameIndex = 0;
};

struct PromoImages {
  std::string Name;
};

/// A promoted game. The empty record stands for no game.
struct OtherGame {
  std::string Name;
  std::string Link;
  std::string Impression;
  std::vector<PromoImages> LargeImages;
  std::vector<PromoImages> MediumImages;
  std::vector<PromoImages> SmallImages;

  bool IsEmpty() const { return Name.empty() && Link.empty() && Impression.empty(); }
};

/// The remote model, carried as JSON by "Cross_Promo_Games": {"DefaultGameIndex":0,"Row":[...],"Games":[...]}.
class CrossPromo {
 public:
  /// The attribution service's click and impression addresses; deployment values.
  static inline std::string ClickHost = "https://go.tessarel.games";
  static inline std::string ImpressionHost = "https://view.tessarel.games";
  static constexpr std::string_view TRACKER_FORMAT = "?label={0}";

  std::int32_t DefaultGameIndex = 0;
  std::vector<PromoRow> Row;
  std::vector<OtherGame> Games;

  /// Reads the model's JSON; nothing (and `error` set) when it is not JSON or a field has the wrong shape.
  static std::optional<CrossPromo> FromJson(std::string_view json, std::string* error = nullptr);

  /// The first game named `name`; otherwise (logged) the default game.
  OtherGame GetGame(const std::string& name) const;
  /// The game at the index, the default game when out of range, or the empty record when there are no games.
  OtherGame GetGame(int gameIndex) const;
  int GetAvailableGameIndex(int gameIndex) const;

  /// `link`, with "?label=<customParameter>" appended when the parameter is given.
  static std::string GetLink(const std::string& link, const std::string& customParameter);
  static std::string GetLinkByToken(const std::string& token, const std::string& customParameter);
  static std::string GetImpressionByToken(const std::string& token, const std::string& customParameter);
  /// Remote links are opened and requested only when they are plain http or https addresses, with no spaces or
  /// control characters.
  static bool IsWebLink(std::string_view url);
};

/// One promo design of a game: the card contents (template names) for the three sizes; any may be missing.
struct CrossPromoInfo {
  std::string Key;
  std::string CrossPromoImage;
  std::string Large;
  std::string Half;
  std::string Mini;

  static void Describe(Record<CrossPromoInfo>& record);
  /// The designs' keys in ascending order, joined with "-"; "" for none.
  static std::string SortKeysAndConcat(const std::vector<const CrossPromoInfo*>& promoInfos);
};

/// One promoted game's local artwork.
struct CrossPromoGameConfig {
  enum class PromoSize : std::int32_t { Mini = 0, Medium = 1, Large = 2 };

  std::string Name;
  std::string Code = "T1";
  std::vector<CrossPromoInfo> DataSet;
  std::vector<std::string> availablePromoIds;

  static void Describe(Record<CrossPromoGameConfig>& record);
  /// Comma-separated design keys to draw from; empty draws from all.
  void SetAvailablePromoCodesConfig(const std::string& codes);

  std::optional<std::vector<const CrossPromoInfo*>> GetRandomPromo(PromoSize size, int count) const;
  std::optional<std::vector<const CrossPromoInfo*>> GetRandomPromo(PromoSize size,
                                                                   const std::vector<std::string>* promoIdSpace,
                                                                   int count) const;

  /// Fills one card slot under `root` with a random design of `size`, replacing `instance`. False (slot untouched)
  /// when there is no design of that size.
  bool TryInstantiate(PromoSize size, Node& root, Ref<Node>& instance, const CrossPromoInfo** info) const;
  /// Fills several slots with distinct designs.
  bool TryInstantiate(PromoSize size, const std::vector<Node*>& roots, std::vector<Ref<Node>>& instances,
                      std::vector<const CrossPromoInfo*>* infos) const;
};

/// "config/CrossPromoConfig.yaml": the promoted games' local artwork.
class CrossPromoConfig final : public Object {
 public:
  static void Describe(Type<CrossPromoConfig>& type);
  /// Loaded on first use; a missing asset is looked for again on the next use.
  static CrossPromoConfig* Instance();

  /// The game with `gameCode`; otherwise the default game; null when that index is outside Games.
  const CrossPromoGameConfig* GetGame(const std::optional<std::string>& gameCode) const;

  std::int32_t DefaultGameIndex = 0;
  std::vector<CrossPromoGameConfig> Games;
  std::string CrossPromoJson;
};

/// The big-card test rule: every SkipCount-th level from StartIndex to EndIndex, alternating the listed games.
class CrossPromoTest {
 public:
  struct StartFinish {
    bool IsValid = false;
    int StartIndex = 0;
    int SkipCount = 1;
    int EndIndex = 0;
    void Update(const std::string& value);
  };
  struct GameIndexList {
    std::vector<int> AlternatingGameIndex;
    void Update(const std::string& value);
  };

  bool IsEnabled = false;
  /// Reads the remote rule afresh; true with the game of `currentLevel` when the rule gives it one.
  bool TryGetCrossPromoIndex(int currentLevel, const std::vector<OtherGame>& crossPromoGames, OtherGame& crossPromoGame,
                             int& gameIndex);

 private:
  StartFinish startFinish_;
  GameIndexList gameIndex_;
};

/// The game's entry to the cross-promotion. Main thread only.
class CrossPromoManager final : public SingletonWrapper<CrossPromoManager> {
 public:
  static void Describe(Type<CrossPromoManager>&) {}

  /// The remote model, read once (and again when the remote configuration becomes ready); a missing or malformed
  /// value gives an empty model (the malformed one is logged).
  const CrossPromo& GetCrossPromo();
  /// Game index -> game code, from "CrossPromoGameIndex", built once.
  const std::map<int, std::string>& CrossPromoCodeIndex();
  const CrossPromoGameConfig* GetCrossPromoGameConfig(int gameIndex);
  /// At least one game is promoted. False while there is no manager.
  static bool IsCrossPromoValid();
  /// Whether a row names `levelIndex` - 1, and the game it promotes.
  bool IsBigCrossPromoLevel(int levelIndex, OtherGame& game);

  void Initialize(IBaseManagerService*) override {}
  void WhenReady(std::function<void(InitializationResult)> callback) override {
    if (callback) callback(InitializationResult::Initialized);
  }

  /// Forgets the model and the code map (a changed remote value in tools and tests).
  void Reset();

 private:
  void ReadModel();
  std::optional<CrossPromo> crossPromo_;
  std::optional<std::map<int, std::string>> codeIndex_;
  bool waitingForRemote_ = false;
};

/// The parser of the model's map from codes: "code,index,code,index...", stopping at a repeated index.
std::map<int, std::string> ParseCrossPromoCodeIndex(const std::string& value);

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::CrossPromoGameConfig::PromoSize,
                    {tessarel::CrossPromoGameConfig::PromoSize::Mini, "Mini"},
                    {tessarel::CrossPromoGameConfig::PromoSize::Medium, "Medium"},
                    {tessarel::CrossPromoGameConfig::PromoSize::Large, "Large"});
