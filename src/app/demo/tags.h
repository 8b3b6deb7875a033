// The object tags and the layer name that level code and the level pool compare scene objects with.
#pragma once

#include <string_view>

namespace tessarel {

// Each constant is text to be compared by content, so upper and lower case count. A constant may
// be renamed freely in code, but its text has to stay equal to the tag the scene objects carry, or
// the comparison silently stops matching.
struct Tag {
  static constexpr std::string_view Target = "Target";
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view ZennetImage = "ZennetImage";
  static constexpr std::string_view DCLevelContainer = "DCLevelContainer";
  static constexpr std::string_view DCCanvas = "DCCanvas";
  static constexpr std::string_view SSCamera = "SSCamera";
  static constexpr std::string_view SSLevelContainer = "SSLevelContainer";
  static constexpr std::string_view Shield = "Shield";
  static constexpr std::string_view Translate = "Translate";
  static constexpr std::string_view SettingsButton = "SettingsButton";
  static constexpr std::string_view LevelNumberButton = "LevelNumberButton";
  // A C++ name cannot begin with a digit, so the constant has a prefix that its text does not
  // have: compare with "94ImageTypeAnswerPanel".
  static constexpr std::string_view Tag94ImageTypeAnswerPanel = "94ImageTypeAnswerPanel";
  static constexpr std::string_view SubHint = "SubHint";
  static constexpr std::string_view SubSkip = "SubSkip";
  static constexpr std::string_view SSCanvas = "SSCanvas";
  static constexpr std::string_view GiftIcoRewarded = "GiftIcoRewarded";
  static constexpr std::string_view GiftIcoInsta = "GiftIcoInsta";
  static constexpr std::string_view RingBlock = "RingBlock";
  static constexpr std::string_view Water = "Water";
  static constexpr std::string_view Poison = "Poison";
  static constexpr std::string_view ShopButton = "ShopButton";
  static constexpr std::string_view WatchAds = "WatchAds";
  static constexpr std::string_view Admix = "Admix";
  static constexpr std::string_view MainWatchAds = "MainWatchAds";
};

// Kept apart from Tag, so that a layer name is not passed by mistake where an object's tag is
// meant.
struct Layer {
  /// The layer of the loaded level templates.
  static constexpr std::string_view Questions = "Questions";
};

}  // namespace tessarel
