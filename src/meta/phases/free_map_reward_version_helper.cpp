/*
 * Turns the remote text into a number of visits and a starting kind, then picks the free item for
 * each map visit. The constructor just parses; Update must run for a visit before ActiveReward and
 * RequiredGuiState describe its offer. SetBought records both the kind and the visit, and the next
 * Update takes them into account.
 */
#include "meta/phases/free_map_reward_version_helper.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/ui_manager.h"
#include "core/logging/extensions.h"

namespace tessarel {

namespace {

// The order is the rotation: index 0 is Zennet, 1 Hint, 2 Skip, and the start index counts in it.
constexpr RewardType kRewards[] = {RewardType::Zennet, RewardType::Hint, RewardType::Skip};

GuiState StateOf(RewardType reward) {
  switch (reward) {
    case RewardType::Hint:
      return GuiState::FreeHintWithRv;
    case RewardType::Skip:
      return GuiState::FreeSkipWithRv;
    default:
      return GuiState::FreeZennetWithRv;
  }
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  // Surrounding spaces are allowed, as number parsers usually do.
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars does not accept a leading plus, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: "3a" stops early and is refused, as is a value too large
  // for 32 bits.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

FreeMapRewardVersionHelper::FreeMapRewardVersionHelper()
    : FreeMapRewardVersionHelper(RemoteConfigManager::AdmostConfig().freeMapRewardVersion) {}

FreeMapRewardVersionHelper::FreeMapRewardVersionHelper(std::string_view version) {
  for (const auto reward : kRewards) isBought_[reward] = false;
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= version.size()) {
    const auto comma = version.find(',', start);
    const auto piece = version.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // Empty pieces are dropped, so "3,,1" still yields the two pieces 3 and 1.
    if (!piece.empty()) pieces.push_back(piece);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  const auto first = pieces.size() == 2 ? ParseInt(pieces[0]) : std::nullopt;
  const auto second = pieces.size() == 2 ? ParseInt(pieces[1]) : std::nullopt;
  if (!first || !second) {
    Extensions::Error(*this, "freeMapRewardVersion parameter contains insufficient parameters: " +
                                 std::string(version) + ", disabling feature");
    // sessionCount_ stays 0 on this path, so a later Update for visit 1 or above keeps the offer
    // off.
    isEnabled_ = false;
    return;
  }
  // A negative count becomes 0, which switches the offer off.
  sessionCount_ = std::max(0, *first);
  isEnabled_ = sessionCount_ > 0;
  startItemIndex_ = *second % 3;
}

std::int32_t FreeMapRewardVersionHelper::CurrentSession() {
  const auto* ui = UIManager::Instance();
  if (!ui) return 1;
  const auto it = ui->HeadGuiSessionIndex.find(HeadGuiState::Main);
  return it == ui->HeadGuiSessionIndex.end() ? 1 : it->second;
}

void FreeMapRewardVersionHelper::Update() { Update(CurrentSession()); }

void FreeMapRewardVersionHelper::Update(std::int32_t sessionIndex) {
  const bool taken = std::find(purchasedSessionList_.begin(), purchasedSessionList_.end(), sessionIndex) !=
                     purchasedSessionList_.end();
  // Past the last offered visit, or once this visit's item is taken, nothing more is offered.
  if (sessionCount_ < sessionIndex || taken) {
    isEnabled_ = false;
    return;
  }
  isEnabled_ = true;
  // Visit 1 with start index 1 gives (1 + 1 + 2) % 3 = 1, which is Hint; visit 2 gives Skip. The
  // outer + 3 and % 3 keep the index within 0 to 2 even for a negative sum.
  const auto first = ((sessionIndex + startItemIndex_ + 3 - 1) % 3 + 3) % 3;
  // Starting from the visit's own kind, the loop steps over kinds already taken and wraps round,
  // so the three are tried once each.
  for (int step = 0; step < 3; ++step) {
    const auto reward = kRewards[(first + step) % 3];
    if (!isBought_[reward]) {
      activeReward_ = reward;
      requiredGuiState_ = StateOf(reward);
      return;
    }
  }
  isEnabled_ = false;
}

void FreeMapRewardVersionHelper::SetBought() { SetBought(CurrentSession()); }

void FreeMapRewardVersionHelper::SetBought(std::int32_t sessionIndex) {
  // The kind marked is the one the last Update chose, so Update has to come before this.
  isBought_[activeReward_] = true;
  purchasedSessionList_.push_back(sessionIndex);
}

}  // namespace tessarel
