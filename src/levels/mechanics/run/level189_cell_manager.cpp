// The kid's two jumps along the rooftops: one path lands on the chimney and slides off into the garden, the other
// hops the gap to the far roof. The template decides which button starts which, and what each landing means.
#include <memory>

#include "engine/motion/scene/tween_system.h"
#include "engine/motion/tween.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel {

class Level189CellManager final : public Component {
 public:
  static void Describe(Type<Level189CellManager>& type) {
    type.Field("kid", &Level189CellManager::kid);
    type.Operation("FailJump", &Level189CellManager::FailJump);
    type.Operation("SuccesJump", &Level189CellManager::SuccesJump);
  }

  Ref<Node> kid;

  void FailJump() {
    JumpTo({-227, 524}, 150, 1, [this] { JumpTo({118, -305}, 400, 1.5f, [this] { MoveTo({-430, 466}, 1); }); });
  }
  void SuccesJump() {
    JumpTo({-227, 556}, 150, 1, [this] { JumpTo({415, 454}, 300, 1.5f, {}); });
  }

 private:
  void JumpTo(glm::vec2 to, float power, float seconds, std::function<void()> then) {
    if (!kid) return;
    Node* n = kid.Get();
    auto tween = motion::Jump<glm::vec2>([n] { return n->anchoredPosition(); },
                                         [n](const glm::vec2& p) { n->SetAnchoredPosition(p); }, to, power, 1, seconds);
    tween->SetTarget(n->LifeToken()).SetKey(n, "position");
    if (then) tween->OnComplete(std::move(then));
    Tweens(scene()).Play(std::move(tween));
  }
  void MoveTo(glm::vec2 to, float seconds) {
    if (!kid) return;
    Node* n = kid.Get();
    auto tween = motion::To<glm::vec2>([n] { return n->anchoredPosition(); },
                                       [n](const glm::vec2& p) { n->SetAnchoredPosition(p); }, to, seconds);
    tween->SetTarget(n->LifeToken()).SetKey(n, "position");
    Tweens(scene()).Play(std::move(tween));
  }
};
TESSAREL_REGISTER(Level189CellManager);

}  // namespace tessarel
