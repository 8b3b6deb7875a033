// The game's screen states and head states.
#pragma once

#include "engine/scene/enum_names.h"

namespace tessarel {

/// The two worlds a player is in, each with a root screen and a stack of screens over it.
enum class HeadGuiState { None = 0, Loading = 1, Main = 2, GamePlay = 3 };

/// Every screen the game can ask for. The numbers are fixed (19 is unused); a GuiState may hold any other number,
/// which opens the placeholder.
enum class GuiState : int {
  // Numbers below zero and None lie outside the run of ordinary screens that starts at 1. Each
  // value is written out, so a line can be moved or added without shifting the numbers of the
  // others.
  Demo = -4,
  Missing = -3,
  Error = -2,
  Message = -1,
  None = 0,
  Settings = 1,
  Shop = 2,
  AdSettings = 3,
  Premium = 4,
  Hint = 5,
  HintShop = 6,
  // These numbers are not those of MainScenePhase, even where the names agree: DailyBonus is 7
  // here and 1 there, GiftBox 15 here and 6 there. Going from a phase to its screen takes a
  // lookup, not a cast.
  DailyBonus = 7,
  DailyMissedBonus = 8,
  Fail = 9,
  Success = 10,
  Skip = 11,
  Win = 12,
  Prodigy = 13,
  LevelStart = 14,
  GiftBox = 15,
  LuckyWheel = 16,
  EndGameCrossPromo = 17,
  LeaderBoard = 18,
  // The screen of the phase called BonusLevel; the two names differ. The value has to be written,
  // as counting on from 18 would give 19.
  SpecialLevelIntro = 20,
  SpecialLevelMain = 21,
  SpecialLevelFetchProgress = 22,
  SpecialLevelSecondChance = 23,
  SpecialLevelSuccess = 24,
  VideoAdWaiting = 25,
  OstrelsJourney = 26,
  Language = 27,
  RewardAnimation = 28,
  Subscription = 29,
  FreeHintWithRv = 30,
  FreeSkipWithRv = 31,
  // The phase IapOfferAfterSplash opens this screen and then tells it which offer to show.
  IapOffer = 32,
  SpecialLevelBlackFriday = 33,
  MultiGiftBox = 34,
  FreeZennetWithRv = 35,
};

}  // namespace tessarel

// Stands outside the namespace, which is why each name is written in full.
TESSAREL_ENUM_NAMES(tessarel::HeadGuiState, {tessarel::HeadGuiState::None, "None"},
                    {tessarel::HeadGuiState::Loading, "Loading"}, {tessarel::HeadGuiState::Main, "Main"},
                    {tessarel::HeadGuiState::GamePlay, "GamePlay"});

// Pairs every enumerator above with its own spelling. The compiler does not tie the two lists
// together, so a new screen needs a line in both. A number that is only cast to GuiState, such as
// 19, has no entry here.
TESSAREL_ENUM_NAMES(
    tessarel::GuiState, {tessarel::GuiState::Demo, "Demo"}, {tessarel::GuiState::Missing, "Missing"},
    {tessarel::GuiState::Error, "Error"}, {tessarel::GuiState::Message, "Message"}, {tessarel::GuiState::None, "None"},
    {tessarel::GuiState::Settings, "Settings"}, {tessarel::GuiState::Shop, "Shop"},
    {tessarel::GuiState::AdSettings, "AdSettings"}, {tessarel::GuiState::Premium, "Premium"},
    {tessarel::GuiState::Hint, "Hint"}, {tessarel::GuiState::HintShop, "HintShop"},
    {tessarel::GuiState::DailyBonus, "DailyBonus"}, {tessarel::GuiState::DailyMissedBonus, "DailyMissedBonus"},
    {tessarel::GuiState::Fail, "Fail"}, {tessarel::GuiState::Success, "Success"}, {tessarel::GuiState::Skip, "Skip"},
    {tessarel::GuiState::Win, "Win"}, {tessarel::GuiState::Prodigy, "Prodigy"},
    {tessarel::GuiState::LevelStart, "LevelStart"}, {tessarel::GuiState::GiftBox, "GiftBox"},
    {tessarel::GuiState::LuckyWheel, "LuckyWheel"}, {tessarel::GuiState::EndGameCrossPromo, "EndGameCrossPromo"},
    {tessarel::GuiState::LeaderBoard, "LeaderBoard"}, {tessarel::GuiState::SpecialLevelIntro, "SpecialLevelIntro"},
    {tessarel::GuiState::SpecialLevelMain, "SpecialLevelMain"},
    {tessarel::GuiState::SpecialLevelFetchProgress, "SpecialLevelFetchProgress"},
    {tessarel::GuiState::SpecialLevelSecondChance, "SpecialLevelSecondChance"},
    {tessarel::GuiState::SpecialLevelSuccess, "SpecialLevelSuccess"},
    {tessarel::GuiState::VideoAdWaiting, "VideoAdWaiting"}, {tessarel::GuiState::OstrelsJourney, "OstrelsJourney"},
    {tessarel::GuiState::Language, "Language"}, {tessarel::GuiState::RewardAnimation, "RewardAnimation"},
    {tessarel::GuiState::Subscription, "Subscription"}, {tessarel::GuiState::FreeHintWithRv, "FreeHintWithRv"},
    {tessarel::GuiState::FreeSkipWithRv, "FreeSkipWithRv"}, {tessarel::GuiState::IapOffer, "IapOffer"},
    {tessarel::GuiState::SpecialLevelBlackFriday, "SpecialLevelBlackFriday"},
    {tessarel::GuiState::MultiGiftBox, "MultiGiftBox"}, {tessarel::GuiState::FreeZennetWithRv, "FreeZennetWithRv"});
