/*
 * Takes a snapshot of what the player owns, has reached and has set, as a map from names to text,
 * and tells after a kill which of those values were lost. CaptureSavedState fills such a map from
 * the running game, and a KillRecord carries two of them, from the last frame and the one before,
 * through a JSON file into the next launch. LostSince then holds both against a fresh snapshot.
 * The names made in the capture are also what Grows sorts by, so the two must change together.
 */
#include "saved_state.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/runtime/app_storage.h"
#include "device/audio/audio_manager.h"
#include "device/localization/polylo.h"
#include "engine/storage/preferences.h"
#include "profile/inventory/pellory.h"
#include "profile/profile_manager.h"

namespace tessarel::drive {
namespace {

/// Values that may only grow while the game is down: goods the store delivers or a membership pays, and progress.
bool Grows(const std::string& name) {
  // Names not listed here, such as the reward times and the settings, must come back exactly as
  // they were in one of the two frames.
  return name == "Coin" || name == "Hint" || name == "Skip" || name == "LuckyWheel" || name == "OpenedLevel" ||
         name == "PassedLevels" || name == "SkippedLevels" || name.starts_with("item ") || name.starts_with("chapter ");
}

/// The settings a player sets.
const std::vector<std::string> kSettings = {std::string(AudioManager::PrefMusic), std::string(AudioManager::PrefSound),
                                            std::string(AudioManager::PrefVibrate),
                                            std::string(LocalizationUtility::PrefActiveLanguage)};

// Tries whole number, text and fraction in turn, and gives an empty text for a key that holds none
// of them.
std::string PreferenceText(const Preferences& preferences, const std::string& key) {
  if (auto number = preferences.GetInt(key)) return std::to_string(*number);
  if (auto text = preferences.GetText(key)) return *text;
  if (auto number = preferences.GetFloat(key)) return fmt::format("{}", *number);
  return "";
}

long long Number(const std::string& text) {
  // An empty text, one that does not start with a number and one too large for the type all count
  // as 0, so a missing value compares as the smallest amount.
  try {
    return std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

std::optional<SavedState> CaptureSavedState() {
  if (!AppStorage::IsAttached()) return std::nullopt;
  ProfileManager* profile = nullptr;
  try {
    profile = ProfileManager::Instance();
  } catch (const std::logic_error&) {
    return std::nullopt;  // no game scene yet
  }
  // No snapshot is taken before the profile is ready with a user, as half-loaded values would
  // later look like losses.
  if (!profile || !profile->IsReady() || !profile->CurrentUser() || !AppStorage::IsAttached()) return std::nullopt;
  const UserModel& user = *profile->CurrentUser();
  SavedState state;
  state["Coin"] = std::to_string(user.Coin);
  state["Hint"] = std::to_string(user.Hint);
  state["Skip"] = std::to_string(user.Skip);
  state["LuckyWheel"] = std::to_string(user.LuckyWheel);
  state["OpenedLevel"] = std::to_string(user.OpenedLevel);
  state["PassedLevels"] = std::to_string(user.PassedLevels->size());
  state["SkippedLevels"] = std::to_string(user.SkippedLevels->size());
  state["LastRewardTime"] = user.LastRewardTime;
  state["LastDailyReward"] = std::to_string(user.LastDailyReward);
  for (const auto& chapter : *user.BonusProgress)
    state["chapter " + chapter.Chapter] = std::to_string(chapter.OpenedLevel);
  for (const auto& [id, entry] : Pellory::GetEntries()) state["item " + id] = std::to_string(entry.quantity);
  for (const auto& key : kSettings) state["pref " + key] = PreferenceText(AppStorage::preferences(), key);
  return state;
}

void KillRecord::Write(const std::filesystem::path& file) const {
  const nlohmann::json json{{"last", last}, {"before", before}, {"where", where}};
  std::ofstream(file) << json.dump(1);
}

std::optional<KillRecord> KillRecord::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  // A file that cannot be opened, is not valid JSON or lacks either snapshot gives no record,
  // while a missing "where" is merely left empty.
  if (!in) return std::nullopt;
  try {
    const auto json = nlohmann::json::parse(in);
    KillRecord record;
    record.last = json.at("last").get<SavedState>();
    record.before = json.at("before").get<SavedState>();
    record.where = json.value("where", "");
    return record;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<std::string> LostSince(const KillRecord& record, const SavedState& now) {
  std::vector<std::string> lost;
  // Goes by the names in the last snapshot, so anything that is new after the launch is not looked
  // at.
  for (const auto& [name, last] : record.last) {
    const auto found = now.find(name);
    const std::string after = found == now.end() ? "" : found->second;
    // A value the frame before did not hold (a chapter first entered, an item first granted on the last frame) was
    // not there yet: it is saved on the frame after it, so the next launch may be without it.
    const auto earlier = record.before.find(name);
    const std::string before = earlier == record.before.end() ? "" : earlier->second;
    if (after == last || after == before) continue;
    // The lower of the two frames is the floor. With 100 coins a frame before and 120 on the last,
    // 110 or 150 after the launch pass and 90 is reported; after spending from 80 down to 50,
    // anything from 50 up passes.
    if (Grows(name) && Number(after) >= std::min(Number(last), Number(before))) continue;
    lost.push_back(fmt::format("{} was {} (a frame before: {}) and is {} after the launch", name, last,
                               before.empty() ? "none" : before, after.empty() ? "gone" : after));
  }
  return lost;
}

}  // namespace tessarel::drive
