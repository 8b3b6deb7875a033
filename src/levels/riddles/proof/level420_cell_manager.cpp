// A two-stage proof. Target 1 shows the first clue; target 2 then opens a panel of letter tiles. Each tapped tile flies
// to the next of four slots; the fourth decides: in the right order the second proof shows and the answers count from
// then on, in any other the tiles fly back and the level fails. A small state machine keeps taps from crossing the
// flights. Answer 2 is right.
#include <algorithm>
#include <array>
#include <vector>

#include <glm/common.hpp>

#include "engine/platform/clock.h"
#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

// Drives a letter puzzle in which currentState decides which taps count. The two targets lead from
// None through FirstProofVisible to PanelOpen, and tile taps then append to OrderedLetterIndices
// and run FlyLetter. The fourth landing leads either to SecondProofVisible, which unlocks the
// answers, or through FlyAllLettersBack to PanelOpen again. The coroutines span many frames and
// share the list and the state with the click handlers, so the state has to change before a flight
// starts.
class Level420CellManager final : public BaseCellManager {
 public:
  enum class Level420StatusType {
    None = 0,
    FirstProofVisible = 1,
    PanelOpen = 2,
    LetterFlying = 3,
    LettersFlyingBack = 4,
    SecondProofVisible = 5,
    Finalized = 6,
  };

  static void Describe(Type<Level420CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level420CellManager::ShowYourProofText);
    type.Field("FirstProofDisplayTransition", &Level420CellManager::FirstProofDisplayTransition);
    type.Field("SecondPanel", &Level420CellManager::SecondPanel);
    type.Field("Letters", &Level420CellManager::Letters);
    type.Field("LetterEndPositions", &Level420CellManager::LetterEndPositions);
    type.Operation("OnTarget1Clicked", &Level420CellManager::OnTarget1Clicked);
    type.Operation("OnTarget2Clicked", &Level420CellManager::OnTarget2Clicked);
    type.Operation("OnLetterButtonClick", &Level420CellManager::OnLetterButtonClick);
    type.Operation("OnOutsidePanelClicked", &Level420CellManager::OnOutsidePanelClicked);
    type.Operation("OnOptionButtonClick", &Level420CellManager::OnOptionButtonClick);
  }

  /// The tiles that spell the second proof, in order.
  static constexpr std::array<int, 4> kRightOrder = {3, 2, 1, 0};

  void OnTarget1Clicked() {
    if (currentState != Level420StatusType::None) return;
    if (auto* transition = FirstProofDisplayTransition.Get()) transition->Start();
    currentState = Level420StatusType::FirstProofVisible;
  }
  void OnTarget2Clicked() {
    if (currentState != Level420StatusType::FirstProofVisible) return;
    PanelTransitions.Start(0);
    currentState = Level420StatusType::PanelOpen;
  }
  void OnLetterButtonClick(int index) {
    // Tiles may be tapped while others are still in the air. An index out of range or already in
    // the list is refused, so a tile fills at most one slot.
    if (!CanSetStatus(Level420StatusType::LetterFlying) || index < 0 ||
        static_cast<std::size_t>(index) >= Letters.size() ||
        std::find(OrderedLetterIndices.begin(), OrderedLetterIndices.end(), index) != OrderedLetterIndices.end())
      return;
    // Recorded before the flight starts, because FlyLetter works out its slot from the length of
    // the list.
    OrderedLetterIndices.push_back(index);
    ++flyingLetterCount;
    currentState = Level420StatusType::LetterFlying;
    Run(FlyLetter(index));
  }
  void OnOutsidePanelClicked() {
    if (currentState != Level420StatusType::PanelOpen) return;
    // With no tiles placed, the tap closes the panel and steps back to FirstProofVisible, from
    // where target 2 can open it again. With tiles placed, it can send them back but leaves the
    // panel open, so closing takes another tap.
    if (OrderedLetterIndices.empty()) {
      currentState = Level420StatusType::FirstProofVisible;
      PanelTransitions.Start(1);
    } else if (CanSetStatus(Level420StatusType::LettersFlyingBack)) {
      currentState = Level420StatusType::LettersFlyingBack;
      Run(FlyAllLettersBack());
    }
  }
  void OnOptionButtonClick(int index) {
    if (currentState == Level420StatusType::Finalized) return;
    // The win is kept in currentState rather than in a flag of its own, so the judge writes to a
    // local that is turned into Finalized below.
    bool finalized = false;
    proof::Judge(*this, ShowYourProofText.Get(), currentState == Level420StatusType::SecondProofVisible, index,
                 {{0, 1}, 2}, {}, &finalized);
    if (finalized) currentState = Level420StatusType::Finalized;
  }

  Ref<Node> ShowYourProofText;
  Ref<Transition> FirstProofDisplayTransition;
  Ref<Node> SecondPanel;
  std::vector<Ref<Node>> Letters;
  std::vector<glm::vec2> LetterStartPositions;
  std::vector<Ref<Node>> LetterEndPositions;
  std::vector<int> OrderedLetterIndices;
  int flyingLetterCount = 0;
  Level420StatusType currentState = Level420StatusType::None;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    currentState = Level420StatusType::None;
    PanelTransitions.Fetch(SecondPanel.Get());
    LetterStartPositions.clear();
    // Taken before any tile has moved. An empty reference still adds an entry, so that index i
    // means the same tile here and in Letters.
    for (const auto& letter : Letters)
      LetterStartPositions.push_back(letter ? glm::vec2(letter->localPosition()) : glm::vec2(0));
    OrderedLetterIndices.clear();
  }

 private:
  // Covers the two flight states and refuses any other. A fifth tile is refused because four are
  // already placed; flying back needs at least two placed tiles and the PanelOpen state.
  bool CanSetStatus(Level420StatusType next) const {
    const auto placed = OrderedLetterIndices.size();
    if (next == Level420StatusType::LetterFlying)
      return (currentState == Level420StatusType::PanelOpen || currentState == Level420StatusType::LetterFlying) &&
             placed < 4;
    if (next == Level420StatusType::LettersFlyingBack)
      return currentState == Level420StatusType::PanelOpen && placed > 1;
    return false;
  }

  Routine FlyLetter(int letterIndex) {
    Node* letter = Letters[static_cast<std::size_t>(letterIndex)].Get();
    // Read before the first suspension, since later taps lengthen the list: the second tile tapped
    // sees a size of 2 and takes slot 1.
    const int order = static_cast<int>(OrderedLetterIndices.size()) - 1;
    Node* slot = static_cast<std::size_t>(order) < LetterEndPositions.size()
                     ? LetterEndPositions[static_cast<std::size_t>(order)].Get()
                     : nullptr;
    if (!letter || !slot) co_return;
    const glm::vec3 from = letter->localPosition();
    float t = 0, f = 0;
    constexpr float kDuration = 0.5f;
    while (f <= 1) {
      f = t / kDuration;
      t += Clock().deltaTime;
      // Start and slot are both local positions, so tiles and slots need parents with the same
      // coordinate space.
      letter->SetLocalPosition(from + (slot->localPosition() - from) * f);
      co_await NextFrame{};
    }
    // The loop's last pass can go beyond the slot: at t = 0.51, f is 1.02. This puts the tile
    // exactly in place.
    letter->SetLocalPosition(slot->localPosition());
    co_await Seconds{0.5f};
    if (order != 3) {
      co_await NextFrame{};
      // The comparison uses the count before the decrement: at 2 a landing leaves the state alone,
      // at 1 it reopens the panel.
      if (flyingLetterCount-- == 1) currentState = Level420StatusType::PanelOpen;
      co_return;
    }
    // Order 3 means the list holds the four entries compared here. Taps 3, 2, 1, 0 match; 3, 2, 0,
    // 1 do not.
    const bool right = std::equal(kRightOrder.begin(), kRightOrder.end(), OrderedLetterIndices.begin());
    if (right) {
      currentState = Level420StatusType::SecondProofVisible;
      co_return;
    }
    // Set before the return flight starts, so tile taps and outside taps are refused while it
    // reads the list.
    currentState = Level420StatusType::LettersFlyingBack;
    Run(FlyAllLettersBack());
    ReportLevelFailed(*this);
  }

  Routine FlyAllLettersBack() {
    std::vector<glm::vec2> from;
    for (int index : OrderedLetterIndices) {
      const Node* letter = Letters[static_cast<std::size_t>(index)].Get();
      from.push_back(letter ? glm::vec2(letter->localPosition()) : glm::vec2(0));
    }
    // Entry i of from belongs to entry i of OrderedLetterIndices, so the list must not change
    // until the last call of place.
    const auto place = [&](float f) {
      for (std::size_t i = 0; i < OrderedLetterIndices.size(); ++i) {
        const auto letter = static_cast<std::size_t>(OrderedLetterIndices[i]);
        if (auto* node = Letters[letter].Get()) {
          const glm::vec2 at = from[i] + (LetterStartPositions[letter] - from[i]) * f;
          node->SetLocalPosition({at.x, at.y, 0});
        }
      }
    };
    float t = 0, f = 0;
    constexpr float kDuration = 0.5f;
    while (f <= 1) {
      f = t / kDuration;
      t += Clock().deltaTime;
      place(f);
      co_await NextFrame{};
    }
    place(1);
    // Cleared after place(1), which still walks the list; from then on the same tiles can be
    // tapped again.
    OrderedLetterIndices.clear();
    co_await NextFrame{};
    currentState = Level420StatusType::PanelOpen;
  }

  proof::TransitionList PanelTransitions;
};
TESSAREL_REGISTER(Level420CellManager);

}  // namespace tessarel
