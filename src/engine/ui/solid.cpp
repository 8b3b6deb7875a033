/*
 * Gives each solid one item in the sink, drawn from one of two meshes that all solids share.
 */
#include "engine/ui/solid.h"

#include <memory>

#include "engine/render/solids.h"
#include "engine/scene/fields.h"

namespace tessarel::ui {

namespace {

const std::shared_ptr<const MeshGeometry>& SharedBox() {
  // Built on the first call and kept, so later solids reuse the same geometry.
  static const auto box = std::make_shared<const MeshGeometry>(UnitBoxGeometry());
  return box;
}

const std::shared_ptr<const MeshGeometry>& SharedBall() {
  static const auto ball = std::make_shared<const MeshGeometry>(BallGeometry(24, 12));
  return ball;
}

}  // namespace

void Solid::Describe(Type<Solid>& type) {
  type.Base<Graphic>();
  type.Field("ball", &Solid::ball);
}

void Solid::AddItems(DrawSink& sink) {
  // Add may return null, and then there is no item to mark.
  if (DrawItem* item = sink.Add(ball ? SharedBall() : SharedBox(), color_)) {
    item->shading = Shading::Lit;
    item->closed = true;
  }
}

TESSAREL_REGISTER(Solid);

}  // namespace tessarel::ui
