// The snowball: a roller that grows as it rolls. The plain roll moves it and wipes the road; alongside it, the
// first segment reveals the snowball's three pictures one after another, and the first three segments each make it
// bigger by a share of its size.
#include <array>

#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "levels/mechanics/roller/canvas_roller_splat.h"

namespace tessarel {

// Overrides only the roll routine, so everything else stays with the base roller. The segment's id
// picks the extra work: 0 reveals the pictures and grows, 1 and 2 only grow, and any later segment
// is a plain roll.
class Level370SnowBallRollerController : public RollerController {
 public:
  static void Describe(Type<Level370SnowBallRollerController>& type) {
    type.Base<RollerController>();
    type.Field("QuarterFullSnowball", &Level370SnowBallRollerController::QuarterFullSnowball);
    type.Field("HalfFullSnowball", &Level370SnowBallRollerController::HalfFullSnowball);
    type.Field("FullSnowball", &Level370SnowBallRollerController::FullSnowball);
    type.Field("IncreaseInSizeAtRoll", &Level370SnowBallRollerController::IncreaseInSizeAtRoll);
    type.Field("QuarterSnowballScales", &Level370SnowBallRollerController::QuarterSnowballScales);
    type.Field("HalfSnowballScales", &Level370SnowBallRollerController::HalfSnowballScales);
    type.Field("FullSnowballScales", &Level370SnowBallRollerController::FullSnowballScales);
    type.Field("Intervals", &Level370SnowBallRollerController::Intervals);
  }

  Ref<ui::Image> QuarterFullSnowball;
  Ref<ui::Image> HalfFullSnowball;
  Ref<ui::Image> FullSnowball;
  // A share of the size at the start of each roll, so it compounds: 0.15 over three segments gives
  // 1.15 * 1.15 * 1.15, about 1.52 times the first size.
  float IncreaseInSizeAtRoll = 0.15f;
  // Each pair holds a picture's fill at the start and end of its turn. The first entry of this one
  // is not read, because the first picture's fill climbs from 0.
  std::vector<float> QuarterSnowballScales{0, 0.34f};
  std::vector<float> HalfSnowballScales{0.2f, 0.7f};
  std::vector<float> FullSnowballScales{0.5f, 1};
  std::vector<float> Intervals{1 / 3.0f, 1 / 3.0f, 1 / 3.0f};

 protected:
  Routine RollCoroutine(SegmentProperties segment, float duration) override {
    // Started but not awaited, so the base roll advances while the loops below run over the same
    // segment.
    Run(RollerController::RollCoroutine(segment, duration));
    const float total = segment.scale * duration;
    const glm::vec2 start(node().localScale());
    const glm::vec2 grown = start * (1 + IncreaseInSizeAtRoll);
    const auto grow = [&](float r) { node().SetLocalScale({start + (grown - start) * r, 0}); };
    if (segment.segmentId == 0) {
      for (float t = 0; t < total;) {
        t += Clock().deltaTime;
        const float r = t / total;
        if (r < Share(0)) {
          Fill(QuarterFullSnowball, Bound(QuarterSnowballScales, 1) * r / Share(0));
        } else if (r < Share(0) + Share(1)) {
          // With the default values, halfway through the roll (r = 0.5) this gives 0.2 + (0.5 -
          // 0.333) * 0.5 / 0.333 = 0.45.
          Fill(HalfFullSnowball,
               Bound(HalfSnowballScales, 0) +
                   (r - Share(0)) * (Bound(HalfSnowballScales, 1) - Bound(HalfSnowballScales, 0)) / Share(1));
        } else {
          Fill(FullSnowball, Bound(FullSnowballScales, 0) +
                                 (r - Share(0) - Share(1)) *
                                     (Bound(FullSnowballScales, 1) - Bound(FullSnowballScales, 0)) / Share(2));
        }
        grow(r);
        co_await NextFrame();
      }
      // Leaves the last picture exactly full whatever the final frame computed, and also when
      // total is 0 and the loop never runs.
      Fill(FullSnowball, 1);
    } else if (segment.segmentId == 1 || segment.segmentId == 2) {
      for (float t = 0; t < total;) {
        t += Clock().deltaTime;
        grow(t / total);
        co_await NextFrame();
      }
    }
  }

 private:
  // A missing or zero interval counts as 1, which keeps the divisions by a share from dividing by
  // zero.
  float Share(std::size_t i) const { return i < Intervals.size() && Intervals[i] != 0 ? Intervals[i] : 1; }
  static float Bound(const std::vector<float>& range, std::size_t i) { return i < range.size() ? range[i] : 0; }
  static void Fill(const Ref<ui::Image>& image, float amount) {
    if (image) image->SetFillAmount(amount);
  }
};
TESSAREL_REGISTER(Level370SnowBallRollerController);

}  // namespace tessarel
