// Eight face-down cards in four pairs: card i and card i xor 1. A card shown beside its open partner counts a pair;
// a mismatch closes again half a second later (with any card turned in that half second). Found pairs stay open.
#include <array>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"

namespace tessarel {

// The flags in `_cardsSituation` decide what counts as open; a picture's alpha only follows them.
// Every button ends in `SetCards`, which either counts a pair or, on a mismatch, leaves the
// closing to a delayed `CloseUnpairedCards`.
class Level1221CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1221CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("cards", &Level1221CellManager::cards);
    type.Operation("Anger1ButtonClicked", &Level1221CellManager::Anger1ButtonClicked);
    type.Operation("Anger2ButtonClicked", &Level1221CellManager::Anger2ButtonClicked);
    type.Operation("Happy1ButtonClicked", &Level1221CellManager::Happy1ButtonClicked);
    type.Operation("Happy2ButtonClicked", &Level1221CellManager::Happy2ButtonClicked);
    type.Operation("Love1ButtonClicked", &Level1221CellManager::Love1ButtonClicked);
    type.Operation("Love2ButtonClicked", &Level1221CellManager::Love2ButtonClicked);
    type.Operation("Sad1ButtonClicked", &Level1221CellManager::Sad1ButtonClicked);
    type.Operation("Sad2ButtonClicked", &Level1221CellManager::Sad2ButtonClicked);
    type.Operation("OpenCard", &Level1221CellManager::OpenCard);
    type.Operation("CloseUnpairedCards", &Level1221CellManager::CloseUnpairedCards);
  }

  static constexpr int kCards = 8;
  static constexpr float kOpenAlpha = 1;
  static constexpr float kClosedAlpha = 0.004f;
  static constexpr float kCloseSeconds = 0.5f;

  // The order is part of the rules: entries 0 and 1 must show one pair, 2 and 3 the next, and so
  // on. A missing entry is tolerated: its flag still changes, with no picture to show it.
  std::vector<Ref<ui::Image>> cards;
  std::array<bool, kCards> _cardsSituation{};

  void Anger1ButtonClicked() { SetCards(0); }
  void Anger2ButtonClicked() { SetCards(1); }
  void Happy1ButtonClicked() { SetCards(2); }
  void Happy2ButtonClicked() { SetCards(3); }
  void Love1ButtonClicked() { SetCards(4); }
  void Love2ButtonClicked() { SetCards(5); }
  void Sad1ButtonClicked() { SetCards(6); }
  void Sad2ButtonClicked() { SetCards(7); }

  void SetCards(int index) {
    if (index < 0 || index >= kCards || _cardsSituation[index]) return;
    // Xor 1 flips the lowest bit, so 4 looks at 5 and 5 at 4. A close still pending from an
    // earlier mismatch leaves this new pair alone, since both its flags are now set.
    if (_cardsSituation[index ^ 1]) {
      OpenCard(index);
      NextStep();
      return;
    }
    // Counted before this card opens. Found pairs add an even number, so an odd count means a lone
    // card was waiting: with 0, 1 and 2 open the count is 3, and turning 5 schedules the close.
    const int openBefore = CountOpenCards();
    OpenCard(index);
    if (openBefore % 2 == 1) InvokeLater(*this, kCloseSeconds, [this] { CloseUnpairedCards(); });
  }

  void OpenCard(int index) {
    if (index < 0 || index >= kCards) return;
    _cardsSituation[index] = true;
    SetAlpha(index, kOpenAlpha);
  }

  int CountOpenCards() const {
    int open = 0;
    for (bool card : _cardsSituation) open += card ? 1 : 0;
    return open;
  }

  void CloseUnpairedCards() {
    for (int first = 0; first < kCards; first += 2) {
      // Equal flags mean a found pair or two closed cards. With 2 and 5 open, the second round
      // closes 2 and the third closes 5.
      if (_cardsSituation[first] == _cardsSituation[first + 1]) continue;
      const int open = _cardsSituation[first] ? first : first + 1;
      SetAlpha(open, kClosedAlpha);
      _cardsSituation[open] = false;
    }
  }

 private:
  void SetAlpha(int index, float alpha) {
    ui::Image* card = static_cast<std::size_t>(index) < cards.size() ? cards[index].Get() : nullptr;
    if (!card) return;
    Color color = card->color();
    color.a = alpha;
    card->SetColor(color);
  }
};
TESSAREL_REGISTER(Level1221CellManager);

}  // namespace tessarel
