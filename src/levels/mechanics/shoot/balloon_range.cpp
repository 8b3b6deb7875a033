/*
 * Runs the shooting ranges: a repeating call drops balloon copies, a routine puts a fresh arrow on
 * the bow, and the shoot button sends the waiting arrow off and starts the next reload. Hits
 * travel through static counters: the arrow scripts raise them on contact, and each range reads
 * its own through Hits() every frame until it reaches questionStepSize. Arrow and balloon answer
 * the same contact in their own callbacks, the arrow by counting and removing itself, the balloon
 * by bursting or vanishing.
 */
#include "levels/mechanics/shoot/balloon_range.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/motion/scene/delayed_calls.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"

namespace tessarel {

Node& SpawnCopy(const Node& original, Node& parent, glm::vec3 worldPosition) {
  Node& copy = parent.Adopt(original.Clone());
  // The world pose is set after the adoption, so it holds whatever transform the parent has.
  // Activation comes last, which lets the original be an inactive template and the copy appear
  // already in place.
  copy.SetWorldPosition(worldPosition);
  // glm takes w first, so this is the identity rotation.
  copy.SetWorldRotation(glm::quat(1, 0, 0, 0));
  copy.SetActive(true);
  return copy;
}

// The range ---------------------------------------------------------------------------------------------------------

void BalloonRange::OnStart() {
  BaseCellManager::OnStart();
  // The counters are shared by the whole run: a replay starts from none hit.
  Hits() = 0;
  InvokeRepeating(*this, 0, 0.5f, [this] { CreateBalloon(); });
  // The first arrow goes through the same reload wait as later ones, so the bow stands empty for
  // ReloadSeconds() at the start.
  Run(CreateArrow());
}

void BalloonRange::OnUpdate() {
  // At or over: two arrows landing in one physics step must not step past the count.
  if (completed || Hits() < questionStepSize) return;
  // Latched before the report, so success is reported once although the count stays at or above
  // the goal.
  completed = true;
  ReportSuccess();
}

void BalloonRange::CreateBalloon() {
  if (balloons.empty()) return;
  // The index relies on Range leaving out its upper bound: three balloons give 0, 1 or 2.
  const int i = GlobalRandom().Range(0, int(balloons.size()));
  const Node* original = balloons[std::size_t(i)].Get();
  if (!original) return;
  const glm::vec3 at = SpawnPoint();
  SpawnCopy(*original, node(), at);
}

Routine BalloonRange::CreateArrow() {
  co_await Seconds(ReloadSeconds());
  // When either node is missing the routine ends before `hadArrow_` is set, so ShootButton keeps
  // ignoring presses.
  if (!arrow || !arrowTransform) co_return;
  currentArrow = &SpawnCopy(*arrow, node(), arrowTransform->WorldPosition());
  // An empty `currentArrow` can mean that no arrow has come yet or that the last one is gone. This
  // flag tells the two apart, and only the second may reload.
  hadArrow_ = true;
}

void BalloonRange::ShootButton() {
  // A press before the first arrow is on the bow does nothing.
  if (!hadArrow_) return;
  // `currentArrow` goes on referring to the arrow just shot until CreateArrow replaces it at the
  // end of the reload.
  if (Node* waiting = currentArrow.Get())
    if (auto* body = waiting->Get<Rigidbody2D>()) body->SetVelocity(ArrowVelocity());
  Run(CreateArrow());
}

// The falling balloons ----------------------------------------------------------------------------------------------

void FallingBalloon::OnStart() {
  rb2D = node().Get<Rigidbody2D>();
  // Two entries give a random speed between them, 750 to 1500 by default. A single entry serves as
  // both ends, so the speed is fixed at it, and an empty list gives 750.
  const float low = balloonSpeedMinMax.size() > 0 ? balloonSpeedMinMax[0] : 750;
  const float high = balloonSpeedMinMax.size() > 1 ? balloonSpeedMinMax[1] : low;
  if (rb2D) rb2D->SetVelocity(glm::vec2(0, -1) * GlobalRandom().Range(low, high));
}

void FallingBalloon::OnTriggerEnter2D(Collider2D& other) {
  // Falling balloons may overlap one another, and without this test they would burst each other.
  if (IsBalloon(other.node())) return;
  Run(Burst());
}

Routine FallingBalloon::Burst() {
  // The image is hidden through its alpha rather than by deactivating the node, which stays active
  // while this routine waits and is destroyed only after the burst has been shown.
  if (ui::Image* image = myImage.Get()) {
    Color colour = image->color();
    colour.a = 0;
    image->SetColor(colour);
  }
  if (Node* picture = burst.Get()) picture->SetActive(true);
  co_await Seconds(0.5);
  node().Destroy();
}

namespace {
/// What every range declares; each then adds where its balloons come from.
template <class Range>
void DescribeRange(Type<Range>& type) {
  type.template Base<BaseCellManager>();
  type.Field("arrow", &Range::arrow);
  type.Field("arrowTransform", &Range::arrowTransform);
  // The falling ranges hold this as a vec2 and range 851 as a vec3, so it is reached through the
  // concrete type and not through BalloonRange.
  type.Field("arrowSpeed", &Range::arrowSpeed);
  type.Field("balloons", &Range::balloons);
  type.Field("currentArrow", &Range::currentArrow);
  type.Field("completed", &Range::completed);
  type.Operation("ShootButton", &Range::ShootButton);
  type.Operation("CreateBalloon", &Range::CreateBalloon);
}

template <class Range>
void DescribeFallingRange(Type<Range>& type) {
  DescribeRange(type);
  type.Field("balloonTransformLeft", &Range::balloonTransformLeft);
  type.Field("balloonTransformRight", &Range::balloonTransformRight);
}

template <class Balloon>
void DescribeFallingBalloon(Type<Balloon>& type) {
  type.Field("burst", &Balloon::burst);
  type.Field("myImage", &Balloon::myImage);
  type.Field("balloonSpeedMinMax", &Balloon::balloonSpeedMinMax);
  type.Field("rb2D", &Balloon::rb2D);
}
}  // namespace

glm::vec3 FallingBalloonRange::SpawnPoint() {
  // Without a left mark balloons start at the world origin. Without a right one they all start at
  // the left mark. With both, only x varies: marks at x -300 and 300 give an x between those, at
  // the left mark's height and depth.
  if (!balloonTransformLeft) return {0, 0, 0};
  const glm::vec3 from = balloonTransformLeft->WorldPosition();
  const float to = balloonTransformRight ? balloonTransformRight->WorldPosition().x : from.x;
  return {GlobalRandom().Range(from.x, to), from.y, from.z};
}

// 847: every balloon counts -----------------------------------------------------------------------------------------

void Level847CellManager::Describe(Type<Level847CellManager>& type) { DescribeFallingRange(type); }
// A reference to the arrow script's static, so the range zeroes and reads the very number the
// arrows raise. Being static, it outlives each arrow that adds to it.
std::int32_t& Level847CellManager::Hits() const { return Level847ArrowScript::BalloonCount; }
TESSAREL_REGISTER(Level847CellManager);

void Level847ArrowScript::Describe(Type<Level847ArrowScript>&) {}
void Level847ArrowScript::OnTriggerEnter2D(Collider2D& other) {
  // Whatever the arrow meets uses it up; only a node carrying the balloon script adds to the
  // count.
  node().Destroy();
  if (other.node().Get<Level847BalloonScript>()) ++BalloonCount;
}
TESSAREL_REGISTER(Level847ArrowScript);

void Level847BalloonScript::Describe(Type<Level847BalloonScript>& type) { DescribeFallingBalloon(type); }
// Only this level's own balloon script is recognised; contact with any other node, an arrow
// included, starts the burst.
bool Level847BalloonScript::IsBalloon(const Node& other) const { return other.Get<Level847BalloonScript>(); }
TESSAREL_REGISTER(Level847BalloonScript);

// 848: only the red balloons count ----------------------------------------------------------------------------------

void Level848CellManager::Describe(Type<Level848CellManager>& type) { DescribeFallingRange(type); }
std::int32_t& Level848CellManager::Hits() const { return Level848ArrowScript::RedBalloonCount; }
TESSAREL_REGISTER(Level848CellManager);

void Level848ArrowScript::Describe(Type<Level848ArrowScript>&) {}
void Level848ArrowScript::OnTriggerEnter2D(Collider2D& other) {
  node().Destroy();
  // A balloon of another colour still costs the arrow but leaves the count alone.
  if (const auto* balloon = other.node().Get<Level848BalloonScript>(); balloon && balloon->isRedBalloon)
    ++RedBalloonCount;
}
TESSAREL_REGISTER(Level848ArrowScript);

void Level848BalloonScript::Describe(Type<Level848BalloonScript>& type) {
  DescribeFallingBalloon(type);
  type.Field("isRedBalloon", &Level848BalloonScript::isRedBalloon);
}
bool Level848BalloonScript::IsBalloon(const Node& other) const { return other.Get<Level848BalloonScript>(); }
TESSAREL_REGISTER(Level848BalloonScript);

// 851: a row flying left, only the blue ones count ------------------------------------------------------------------

void Level851CellManager::Describe(Type<Level851CellManager>& type) {
  // There is a single spawn mark here, so the left and right marks of the falling ranges are not
  // declared.
  DescribeRange(type);
  type.Field("balloonTransform", &Level851CellManager::balloonTransform);
}
glm::vec3 Level851CellManager::SpawnPoint() {
  return balloonTransform ? balloonTransform->WorldPosition() : glm::vec3(0);
}
std::int32_t& Level851CellManager::Hits() const { return Level851ArrowScript::BlueBalloonCount; }
TESSAREL_REGISTER(Level851CellManager);

void Level851ArrowScript::Describe(Type<Level851ArrowScript>&) {}
void Level851ArrowScript::OnTriggerEnter2D(Collider2D& other) {
  node().Destroy();
  if (const auto* balloon = other.node().Get<Level851BalloonScript>();
      balloon && balloon->BalloonType == Level851BalloonType::BlueBalloon)
    ++BlueBalloonCount;
}
TESSAREL_REGISTER(Level851ArrowScript);

void Level851BalloonScript::Describe(Type<Level851BalloonScript>& type) {
  type.Field("BalloonType", &Level851BalloonScript::BalloonType);
  type.Field("rb2D", &Level851BalloonScript::rb2D);
}
void Level851BalloonScript::OnStart() {
  rb2D = node().Get<Rigidbody2D>();
  // The speed is fixed, so balloons spawned half a second apart keep their spacing and form the
  // row.
  if (rb2D) rb2D->SetVelocity(glm::vec2(-1, 0) * 1000.0f);
}
// Unlike the falling balloons there is no test of what was met and no burst to wait for.
void Level851BalloonScript::OnTriggerEnter2D(Collider2D&) { node().Destroy(); }
TESSAREL_REGISTER(Level851BalloonScript);

}  // namespace tessarel
