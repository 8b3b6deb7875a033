// Where animations are taking nodes' scales, so that what is drawn on a node in motion is rasterised for the size it
// comes to rest at instead of again at every step of the way.
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tessarel {

class Node;

/// Notes that an animation set `node`'s local scale this frame on its way to `settled`. A note holds for this frame
/// and the next; an animation keeps it fresh by noting again with every value it sets.
void NoteScaleHeading(const Node& node, glm::vec3 settled);

/// The scale that an animation moving the node's own scale is taking it to, if one moved it this frame or the last.
std::optional<glm::vec3> ScaleHeading(const Node& node);

/// Whether an animation is taking the node or one of its ancestors to a scale of nothing, this frame or the last:
/// what is drawn on it is on its way out.
bool ShrinkingAway(const Node& node);

/// How many times larger the node is shown once the scales in motion on it and on its ancestors have settled: 1 when
/// none of them is in motion. Growth only: a node shrinking away reads 1.
float SettlingGrowth(const Node& node);

/// SettlingGrowth along each side of the node's plane apart (its local x and y, taking each ancestor's sides as its
/// own): a node whose scale moves along one side only grows along that side. Growth only, as above.
glm::vec2 SettlingSideGrowth(const Node& node);

/// The scale to rasterise at for a graphic shown at `shown` that will come to rest `growth` times larger: the resting
/// scale itself while `shown` is at least half of it, otherwise that scale halved as often as it takes to stay within
/// twice `shown`. So a graphic that grows from nothing is rasterised a handful of times, at sizes that repeat each time
/// it grows the same way, and last at exactly the size it rests at.
float SettlingRasterScale(float shown, float growth);

/// The pixel size to rasterise a graphic of the node at that is shown `shown` pixels large: `shown` itself while
/// nothing about it is growing; else, when both sides grow alike, scaled as SettlingRasterScale scales its larger
/// side, and otherwise each side as SettlingRasterScale scales it.
glm::vec2 SettlingPixels(const Node& node, glm::vec2 shown);

}  // namespace tessarel
