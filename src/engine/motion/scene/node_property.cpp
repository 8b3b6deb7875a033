/*
 * Reads and writes one number on a node, chosen by a property that can be looked up from a text
 * name. Getter and setter share a helper that picks anchored or local position and one that picks
 * a colour channel, so both sides use the same place. Nothing is kept between calls: a write that
 * touches part of a vector or colour first reads the rest from the node, so the other components
 * keep their current values.
 */
#include "engine/motion/scene/node_property.h"

#include <array>

#include "engine/motion/name_match.h"
#include "engine/scene/node.h"
#include "engine/ui/graphic.h"

namespace tessarel {
namespace {

struct PropertyName {
  NodeProperty property;
  std::string_view name;
};

constexpr std::array<PropertyName, 12> kNames = {{
    {NodeProperty::X, "x"},
    {NodeProperty::Y, "y"},
    {NodeProperty::Z, "z"},
    {NodeProperty::Rotation, "rotation"},
    {NodeProperty::Scale, "scale"},
    {NodeProperty::ScaleX, "scaleX"},
    {NodeProperty::ScaleY, "scaleY"},
    {NodeProperty::Alpha, "alpha"},
    {NodeProperty::Red, "red"},
    {NodeProperty::Green, "green"},
    {NodeProperty::Blue, "blue"},
    {NodeProperty::Active, "active"},
}};

glm::vec2 Planar(const Node& node) { return node.IsRect() ? node.anchoredPosition() : glm::vec2(node.localPosition()); }

void SetPlanar(Node& node, glm::vec2 p) {
  if (node.IsRect()) {
    node.SetAnchoredPosition(p);
  } else {
    // The node's own z goes back in, so moving a plain node in x or y leaves its depth alone.
    node.SetLocalPosition({p, node.localPosition().z});
  }
}

float& Channel(Color& colour, NodeProperty property) {
  switch (property) {
    case NodeProperty::Red:
      return colour.r;
    case NodeProperty::Green:
      return colour.g;
    case NodeProperty::Blue:
      return colour.b;
    default:
      // Alpha lands here, as would a property that is no colour channel, so the callers pass on
      // only Alpha, Red, Green and Blue.
      return colour.a;
  }
}

}  // namespace

std::optional<NodeProperty> ParseNodeProperty(std::string_view name) {
  for (const auto& entry : kNames)
    if (motion::SameNameIgnoringCase(entry.name, name)) return entry.property;
  return std::nullopt;
}

std::vector<std::string> NodePropertyNames() {
  std::vector<std::string> names;
  names.reserve(kNames.size());
  for (const auto& entry : kNames) names.emplace_back(entry.name);
  return names;
}

float GetNodeProperty(const Node& node, NodeProperty property) {
  switch (property) {
    case NodeProperty::X:
      return Planar(node).x;
    case NodeProperty::Y:
      return Planar(node).y;
    case NodeProperty::Z:
      return node.localPosition().z;
    case NodeProperty::Rotation:
      return node.localEulerAngles().z;
    // Scale has no single value when x and y differ, so x stands for both: a scale of (2, 3, 1)
    // reads as 2.
    case NodeProperty::Scale:
    case NodeProperty::ScaleX:
      return node.localScale().x;
    case NodeProperty::ScaleY:
      return node.localScale().y;
    case NodeProperty::Active:
      return node.activeSelf() ? 1.0f : 0.0f;
    default: {
      const ui::Graphic* graphic = ui::MainGraphic(node);
      if (!graphic) return 0;
      // A copy, because Channel needs a mutable reference and the graphic is const here.
      Color colour = graphic->color();
      return Channel(colour, property);
    }
  }
}

void SetNodeProperty(Node& node, NodeProperty property, float value) {
  switch (property) {
    case NodeProperty::X:
      SetPlanar(node, {value, Planar(node).y});
      return;
    case NodeProperty::Y:
      SetPlanar(node, {Planar(node).x, value});
      return;
    case NodeProperty::Z:
      node.SetLocalPosition({glm::vec2(node.localPosition()), value});
      return;
    case NodeProperty::Rotation: {
      glm::vec3 euler = node.localEulerAngles();
      euler.z = value;
      node.SetLocalEulerAngles(euler);
      return;
    }
    case NodeProperty::Scale:
      node.SetLocalScale({value, value, node.localScale().z});
      return;
    case NodeProperty::ScaleX:
      node.SetLocalScale({value, node.localScale().y, node.localScale().z});
      return;
    case NodeProperty::ScaleY:
      node.SetLocalScale({node.localScale().x, value, node.localScale().z});
      return;
    case NodeProperty::Active:
      // SetActive runs only on a change of state: samples of 0.6, 0.8 and 0.9 switch an inactive
      // node on once. Exactly 0.5 counts as off.
      if ((value > 0.5f) != node.activeSelf()) node.SetActive(value > 0.5f);
      return;
    default: {
      ui::Graphic* graphic = ui::MainGraphic(node);
      // Without a graphic the write is dropped, and the getter answers 0.
      if (!graphic) return;
      Color colour = graphic->color();
      Channel(colour, property) = value;
      graphic->SetColor(colour);
      return;
    }
  }
}

glm::quat EulerRotation(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // Quaternion products act on a vector from right to left, so z turns first and y last. Swapping
  // factors changes the result as soon as two of the angles matter.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace tessarel
