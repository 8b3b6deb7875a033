// The attributes every template node has: placement, activity, tag and layer.
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"

namespace tessarel {
namespace {

// Starts from a value-initialised V, so a component the reader does not set stays zero instead of
// holding garbage.
template <class V>
V Read(const Data& value) {
  V out{};
  FieldReader<V>::Read(value, out, nullptr);
  return out;
}

// A pair of corners as fractions of the parent, with y growing upwards. Equal min and max on an
// axis pin the node to a point there; different ones stretch it along that axis.
struct NamedAnchor {
  std::string_view name;
  glm::vec2 min, max;
};

constexpr NamedAnchor kAnchors[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}},
    {"top-stretch", {0, 1}, {1, 1}},
    {"bottom-stretch", {0, 0}, {1, 0}},
    {"left-stretch", {0, 0}, {0, 1}},
    {"right-stretch", {1, 0}, {1, 1}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}},
};

// Accepts a point, used for both corners, or a name from the table. Names match by exact case, but
// the suggestion ignores case: "Top" is refused with "top" offered.
void ApplyAnchor(Node& node, const Data& value) {
  if (value.IsList()) {
    const auto point = Read<glm::vec2>(value);
    node.SetAnchors(point, point);
    return;
  }
  std::vector<std::string> names;
  for (const auto& anchor : kAnchors) {
    if (anchor.name == value.Text()) {
      node.SetAnchors(anchor.min, anchor.max);
      // A stretched side starts with no extra size; `size` may set it afterwards.
      glm::vec2 delta = node.sizeDelta();
      // The exact float comparison is sound because both sides are constants from the table. For
      // "middle-stretch", x runs from 0 to 1 and y stays at 0.5, so a size delta of (200, 40)
      // becomes (0, 40). A size applied before the anchor therefore loses its stretched part.
      if (anchor.min.x != anchor.max.x) delta.x = 0;
      if (anchor.min.y != anchor.max.y) delta.y = 0;
      node.SetSizeDelta(delta);
      return;
    }
    // Gathered as the search misses, so by the time the throw is reached the list holds the whole
    // table for the suggestion.
    names.emplace_back(anchor.name);
  }
  throw DataError(value.place(), "no anchor '" + value.Text() + "'", NearestName(value.Text(), names));
}

void ApplySize(Node& node, const Data& value) {
  // A single number gives a square: 40 becomes (40, 40).
  const glm::vec2 size = value.IsScalar() ? glm::vec2(value.AsFloat()) : Read<glm::vec2>(value);
  // On a stretched side the size is what is added to the parent's, as a size delta always is.
  node.SetSizeDelta(size);
}

// A single number turns the node about z alone, with x and y set to 0; otherwise the three angles
// are read as written.
void ApplyRotation(Node& node, const Data& value) {
  if (value.IsScalar()) {
    node.SetLocalEulerAngles({0, 0, value.AsFloat()});
  } else {
    node.SetLocalEulerAngles(Read<glm::vec3>(value));
  }
}

void ApplyScale(Node& node, const Data& value) {
  if (value.IsScalar()) {
    const float s = value.AsFloat();
    node.SetLocalScale({s, s, 1});
  } else {
    const auto& items = value.Items();
    glm::vec3 scale = Read<glm::vec3>(value);
    // A pair gives only x and y, so z is set to 1 here, matching the single-number form, where 2
    // becomes (2, 2, 1). Without this, depth would be scaled by whatever the read left in z.
    if (items.size() == 2) scale.z = 1;
    node.SetLocalScale(scale);
  }
}

// The first character decides the reading: "3" is a layer number, while "-1" is looked up as a
// name. Text such as "3d" takes the number path and throws from AsInt, so a layer whose name
// starts with a digit must be given by number.
void ApplyLayer(Node& node, const Data& value) {
  if (!value.Text().empty() && std::isdigit((unsigned char)value.Text()[0])) {
    node.SetLayer(int(value.AsInt()));
    return;
  }
  const int layer = Scene::LayerNamed(value.Text());
  if (layer < 0) throw DataError(value.place(), "no layer named '" + value.Text() + "'");
  node.SetLayer(layer);
}

// The initialiser exists for its side effect: it registers the handlers during static
// initialisation, and the bool only gives it something to initialise.
const bool registered = [] {
  TemplateLibrary::RegisterAttribute("at", [](Node& node, const Data& value, BuildContext&) {
    const auto at = Read<glm::vec3>(value);
    // For [10, 20, 5], a rect node gets local z 5 and anchored position (10, 20), while another
    // node takes all three as its local position.
    if (node.IsRect()) {
      // Depth first, then the anchored position as written (set through the plane's position, it would be rounded
      // against the anchor's place in a parent the node is already under).
      node.SetLocalPosition({node.localPosition().x, node.localPosition().y, at.z});
      node.SetAnchoredPosition(glm::vec2(at));
    } else {
      node.SetLocalPosition(at);
    }
  });
  TemplateLibrary::RegisterAttribute("size",
                                     [](Node& node, const Data& value, BuildContext&) { ApplySize(node, value); });
  TemplateLibrary::RegisterAttribute("anchor",
                                     [](Node& node, const Data& value, BuildContext&) { ApplyAnchor(node, value); });
  TemplateLibrary::RegisterAttribute("anchors", [](Node& node, const Data& value, BuildContext&) {
    // Only the outer shape is checked here; each corner is left to the vec2 reader. Unlike a
    // stretching name under `anchor`, this form does not zero the size delta.
    if (!value.IsList() || value.Items().size() != 2) throw DataError(value.place(), "anchors are [[x, y], [x, y]]");
    node.SetAnchors(Read<glm::vec2>(value.Items()[0]), Read<glm::vec2>(value.Items()[1]));
  });
  TemplateLibrary::RegisterAttribute(
      "pivot", [](Node& node, const Data& value, BuildContext&) { node.SetPivot(Read<glm::vec2>(value)); });
  TemplateLibrary::RegisterAttribute("stretch", [](Node& node, const Data& value, BuildContext&) {
    // A false value leaves the node as it is and does not undo an earlier stretch.
    if (value.AsBool()) node.Stretch();
  });
  TemplateLibrary::RegisterAttribute("rotation",
                                     [](Node& node, const Data& value, BuildContext&) { ApplyRotation(node, value); });
  TemplateLibrary::RegisterAttribute("scale",
                                     [](Node& node, const Data& value, BuildContext&) { ApplyScale(node, value); });
  TemplateLibrary::RegisterAttribute(
      "active", [](Node& node, const Data& value, BuildContext&) { node.SetActive(value.AsBool()); });
  TemplateLibrary::RegisterAttribute("tag",
                                     [](Node& node, const Data& value, BuildContext&) { node.SetTag(value.Text()); });
  TemplateLibrary::RegisterAttribute("layer",
                                     [](Node& node, const Data& value, BuildContext&) { ApplyLayer(node, value); });
  return true;
}();

}  // namespace
}  // namespace tessarel
