#include "targets.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string_view>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/pointer.h"
#include "engine/physics/scene/physics_3d.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_source.h"
#include "engine/templates/data.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/draggable.h"
#include "engine/ui/world_camera.h"
#include "text_watch.h"

namespace tessarel::drive {

namespace {

constexpr glm::vec2 kScreen{1080, 1920};

bool OnScreen(glm::vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= kScreen.x && p.y <= kScreen.y; }

/// Whether a point of a node is cut off by a mask or a scroll view above it.
bool Clipped(const Node& node, glm::vec2 point) {
  for (const Node* n = node.parent(); n; n = n->parent())
    for (const auto& c : n->components())
      if (const auto* filter = dynamic_cast<const HitFilter*>(c.get()); filter && c->IsActiveAndEnabled())
        if (!filter->AllowsHit(point)) return true;
  return false;
}

/// Whether the node is scaled down to nothing (a button that has yet to pop in, a panel folded away).
bool Collapsed(const Node& node) {
  const glm::vec3 scale = node.LossyScale();
  return scale.x == 0 || scale.y == 0;
}

bool Shown(const Node& node, glm::vec2 point) { return OnScreen(point) && !Collapsed(node) && !Clipped(node, point); }

template <class T, class Visit>
void EachComponent(const Node& node, Visit& visit) {
  if (!node.IsActiveInHierarchy() || node.IsDestroying()) return;
  for (const auto& c : node.components())
    if (auto* found = dynamic_cast<const T*>(c.get()); found && c->IsActiveAndEnabled()) visit(*found);
  node.ForEachChild([&](const Node& child) { EachComponent<T>(child, visit); });
}

/// Where a point of a world filmed by a camera shows on screen: through the picture that shows the camera's texture.
/// Whether a camera that films now has its world at `node` or above it: a camera films its parent's subtree (a root's
/// camera, its own).
bool MaybeFilmed(const Node& node) {
  bool films = false;
  auto look = [&](const Node& holder) {
    for (const auto& c : holder.components())
      if (const auto* camera = dynamic_cast<const ui::WorldCamera*>(c.get()); camera && camera->Films()) films = true;
  };
  for (const Node* above = &node; above && !films; above = above->parent()) {
    above->ForEachChild(look);
    if (!above->parent()) look(*above);
  }
  return films;
}

/// `inside`, when given, says whether the point lies well inside the picture (a finger there reaches the world).
std::optional<glm::vec2> ThroughCamera(const Node& node, glm::vec3 world, bool* inside = nullptr) {
  // Most nodes lie in no filmed world: that is told from their ancestors' children alone, not the whole tree.
  if (!MaybeFilmed(node)) return std::nullopt;
  const ui::WorldCamera* camera = nullptr;
  const Node* top = &node;
  while (top->parent()) top = top->parent();
  auto findCamera = [&](const ui::WorldCamera& c) {
    if (c.Films() && (&c.FilmedRoot() == &node || node.IsDescendantOf(c.FilmedRoot()))) camera = &c;
  };
  EachComponent<ui::WorldCamera>(*top, findCamera);
  if (!camera) return std::nullopt;
  const ui::RawImage* shown = nullptr;
  const Scene& scene = node.scene();
  auto findImage = [&](const ui::RawImage& image) {
    if (image.renderTexture() == camera->targetTexture) shown = &image;
  };
  for (const auto& root : scene.roots()) EachComponent<ui::RawImage>(*root, findImage);
  if (!shown) return std::nullopt;
  const float aspect =
      static_cast<float>(camera->targetTexture->width()) / static_cast<float>(camera->targetTexture->height());
  const glm::vec3 p = glm::inverse(camera->node().WorldRotation()) * (world - camera->node().WorldPosition());
  glm::vec2 ndc;
  if (camera->orthographic) {
    ndc = {p.x / (camera->orthographicSize * aspect), p.y / camera->orthographicSize};
  } else {
    if (p.z >= 0) return std::nullopt;  // behind the camera
    const float t = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    ndc = {p.x / (-p.z * t * aspect), p.y / (-p.z * t)};
  }
  if (inside) *inside = std::abs(ndc.x) <= 0.9f && std::abs(ndc.y) <= 0.9f;
  const Rect rect = shown->node().LocalRect();
  const glm::vec2 local = rect.min + (ndc * 0.5f + glm::vec2(0.5f)) * rect.size;
  return glm::vec2(shown->node().LocalToWorld(glm::vec3(local, 0)));
}

glm::vec2 Centre(const Node& node) {
  const Rect rect = node.LocalRect();
  const glm::vec3 world = node.LocalToWorld(glm::vec3(rect.center(), 0));
  if (const auto seen = ThroughCamera(node, world)) return *seen;
  return glm::vec2(world);
}

/// A body's extent in the world: a sphere that holds its shape.
float BoundingRadius(const Rigidbody3D& body) {
  const glm::vec3 scale = glm::abs(body.node().LossyScale());
  if (body.shape == BodyShape3D::Sphere) return body.radius * std::max({scale.x, scale.y, scale.z});
  return 0.5f * glm::length(body.size * scale);
}

/// Where a finger aims at a loose body of a filmed world, such as a ball on a table: a world's touch takes the nearest
/// body near the finger's ray, so a small ball beside a big one is touched on its side away from it, as a player
/// would. That is its centre unless another loose body comes within its own size of the ray through it; then the point
/// of its outline (seen from the camera) farthest from the others.
std::optional<glm::vec2> AimAtBody(const Node& node) {
  const auto* body = node.Get<Rigidbody3D>();
  if (!body || !body->IsActiveAndEnabled() || body->bodyType != BodyType3D::Dynamic || body->isTrigger || !body->root())
    return std::nullopt;
  const ui::WorldCamera* camera = nullptr;
  auto filming = [&](const ui::WorldCamera& c) {
    if (c.Films()) camera = &c;
  };
  EachComponent<ui::WorldCamera>(body->root()->node(), filming);
  if (!camera) return std::nullopt;
  struct Other {
    glm::vec3 centre;
    float radius;
  };
  std::vector<Other> others;
  auto loose = [&](const Rigidbody3D& other) {
    if (&other != body && other.bodyType == BodyType3D::Dynamic && !other.isTrigger)
      others.push_back({other.node().WorldPosition(), BoundingRadius(other)});
  };
  EachComponent<Rigidbody3D>(body->root()->node(), loose);
  const glm::vec3 eye = camera->node().WorldPosition();
  const glm::vec3 centre = node.WorldPosition();
  const float radius = BoundingRadius(*body);
  // How far the ray from the eye through `p` passes from the nearest other body's surface.
  auto clearance = [&](glm::vec3 p) {
    const glm::vec3 direction = glm::normalize(p - eye);
    float least = std::numeric_limits<float>::max();
    for (const Other& other : others) {
      const glm::vec3 off = other.centre - eye;
      const float along = std::max(0.0f, glm::dot(off, direction));
      least = std::min(least, glm::length(off - along * direction) - other.radius);
    }
    return least;
  };
  float best = clearance(centre);
  if (best >= radius) return std::nullopt;
  // Two directions across the line of sight span the outline; points on rings inside it are tried.
  const glm::vec3 sight = glm::normalize(centre - eye);
  const glm::vec3 across =
      glm::normalize(glm::cross(sight, std::abs(sight.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
  const glm::vec3 up = glm::cross(across, sight);
  std::optional<glm::vec2> aim;
  constexpr int kAngles = 16;
  for (const float ring : {0.3f, 0.6f, 0.9f}) {
    for (int i = 0; i < kAngles; ++i) {
      const float angle = 2.0f * glm::pi<float>() * static_cast<float>(i) / kAngles;
      const glm::vec3 p = centre + radius * ring * (std::cos(angle) * across + std::sin(angle) * up);
      const float c = clearance(p);
      if (c <= best) continue;
      bool inside = false;
      if (const auto seen = ThroughCamera(node, p, &inside); seen && inside) {
        best = c;
        aim = seen;
      }
    }
  }
  return aim;
}

std::string TextOf(const Node& node) {
  std::string text;
  for (const auto& c : node.components())
    if (const auto* source = dynamic_cast<const TextSource*>(c.get()); source && c->IsActiveAndEnabled()) {
      text = source->VisibleText();
      if (!text.empty()) break;
    }
  return text;
}

template <class Visit>
void Walk(const Node& node, Visit& visit) {
  if (!node.IsActiveInHierarchy() || node.IsDestroying()) return;
  visit(node);
  node.ForEachChild([&](const Node& child) { Walk(child, visit); });
}

template <class Visit>
void WalkScene(const Scene& scene, Visit visit) {
  for (const auto& root : scene.roots()) Walk(*root, visit);
}

/// A name matches a node's name; a path ("Panel/Ok") matches the end of its path.
bool Matches(const Node& node, const std::string& name) {
  const auto slash = name.rfind('/');
  if (slash == std::string::npos) return node.name() == name;
  // The last part first: most nodes differ there, and their paths need not be made.
  if (std::string_view(name).substr(slash + 1) != node.name()) return false;
  const std::string path = node.Path();
  return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
         (path.size() == name.size() || path[path.size() - name.size() - 1] == '/');
}

/// The node a target names, shown now; the names or texts passed on the way go into `seen` when it is given.
const Node* FindNode(const Scene& scene, const Target& target, std::vector<std::string>* seen) {
  const Node* found = nullptr;
  // A text written as English also finds its translation in the language being played.
  const std::vector<std::string> texts =
      target.kind == Target::Kind::Text ? TextsMeaning(target.text) : std::vector<std::string>{};
  // The last match in drawing order is the one on top.
  WalkScene(scene, [&](const Node& node) {
    if (target.kind == Target::Kind::Text) {
      const std::string text = TextOf(node);
      if (seen && !text.empty()) seen->push_back(text);
      if (!text.empty() && std::find(texts.begin(), texts.end(), text) != texts.end() && Shown(node, Centre(node)))
        found = &node;
    } else {
      if (seen) seen->push_back(node.name());
      if (Matches(node, target.text) && Shown(node, Centre(node))) found = &node;
    }
  });
  return found;
}

}  // namespace

std::optional<Place> Locate(const Scene& scene, const Target& target, std::string& why) {
  if (target.kind == Target::Kind::Point) {
    const glm::vec2 p{target.x, target.y};
    if (!OnScreen(p)) {
      why = fmt::format("{} is off the screen (0..1080, 0..1920)", target.ToString());
      return std::nullopt;
    }
    return Place{p, nullptr};
  }
  std::vector<std::string> seen;
  const Node* node = FindNode(scene, target, &seen);
  if (!node) {
    const std::string nearest = NearestName(target.text, seen);
    why = fmt::format("nothing on screen is {}{}", target.ToString(),
                      nearest.empty() ? "" : fmt::format(" (did you mean '{}'?)", nearest));
    return std::nullopt;
  }
  return Place{AimAtBody(*node).value_or(Centre(*node)), node};
}

bool IsVisible(const Scene& scene, const Target& target) {
  // Only the answer: no reason, and so no search for the nearest name.
  if (target.kind == Target::Kind::Point) return OnScreen({target.x, target.y});
  return FindNode(scene, target, nullptr) != nullptr;
}

namespace {

/// Whether the point lies on one of the game screen's own controls that levels may lay their pieces over (a level that
/// lets the player drag the skip button, the settings cog or a gift icon into its scene).
bool OverGameControl(const Scene& scene, glm::vec2 point) {
  for (const char* tag :
       {"SettingsButton", "ShopButton", "MainWatchAds", "ZennetImage", "GiftIcoRewarded", "GiftIcoInsta", "SubSkip"})
    for (const Node* control : scene.FindAllWithTag(tag)) {
      const glm::vec2 half = control->Size() * glm::vec2(control->LossyScale()) * 0.5f;
      const glm::vec2 off = point - Centre(*control);
      if (control->IsActiveInHierarchy() && std::abs(off.x) <= half.x && std::abs(off.y) <= half.y) return true;
    }
  return false;
}

}  // namespace

std::string PiecesWhyNot(Scene& scene, const Node& level) {
  // The stage in world units (y up): 1540 and 430 from the top of the 1920 screen, inside the stage's margins.
  constexpr float kLeft = 35, kRight = 1045, kBottom = 1920 - 1540, kTop = 1920 - 430;
  const auto& input = scene.System<InputSystem>();
  auto draggable = [](const Node* node) {
    const auto* drag = node ? node->Get<ui::Draggable>() : nullptr;
    return drag && drag->IsActiveAndEnabled() && drag->interactable();
  };
  std::string why;
  auto note = [&why](const std::string& line) { why += (why.empty() ? "" : "; ") + line; };
  auto visit = [&](const Node& node) {
    if (!draggable(&node)) return;
    const glm::vec2 centre = Centre(node);
    const Node* hit = input.HitTest(centre);
    // A touch reaches the piece itself, a part of it, or another piece lying over it, which can be moved away.
    auto reached = [&] {
      for (const Node* n = hit; n; n = n->parent())
        if (n == &node || draggable(n)) return true;
      return false;
    };
    const bool onStage = centre.x >= kLeft && centre.x <= kRight && centre.y >= kBottom && centre.y <= kTop;
    // Off the stage, only a piece laid over the game screen's own controls, on top of them, is in reach.
    if (!onStage && !(OverGameControl(scene, centre) && reached())) {
      note(fmt::format("the piece {} is off the stage, at {:.0f},{:.0f}", node.name(), centre.x, 1920 - centre.y));
      return;
    }
    if (Clipped(node, centre)) {
      note(fmt::format("the piece {} is cut off by a mask", node.name()));
      return;
    }
    if (reached()) return;
    note(fmt::format("the piece {} is covered by {}", node.name(),
                     hit ? hit->Path() : std::string("nothing that takes a touch")));
  };
  Walk(level, visit);
  return why;
}

std::vector<std::string> ShownChildren(const Scene& scene, const std::string& parent) {
  std::vector<std::string> names;
  const Node* found = nullptr;
  WalkScene(scene, [&](const Node& node) {
    if (!found && Matches(node, parent)) found = &node;
  });
  if (!found) return names;
  found->ForEachChild([&](const Node& child) {
    if (child.IsActiveInHierarchy() && !child.IsDestroying()) names.push_back(child.name());
  });
  return names;
}

std::string TextShownBy(const Scene& scene, const std::string& target) {
  std::string why;
  const auto place = Locate(scene, Target{Target::Kind::Node, target}, why);
  return place && place->node ? TextOf(*place->node) : std::string();
}

std::string DescribeShown(const Scene& scene, const std::string& root) {
  std::string texts, buttons;
  const Node* top = nullptr;
  WalkScene(scene, [&](const Node& node) {
    if (Matches(node, root)) top = &node;
  });
  if (!top) return fmt::format("nothing is {}", root);
  auto describe = [&](const Node& node) {
    if (!Shown(node, Centre(node))) return;
    if (const std::string text = TextOf(node); !text.empty())
      texts += fmt::format("{}\"{}\"", texts.empty() ? "" : ", ", text.substr(0, 60));
    if (const auto* button = node.Get<ui::Button>(); button && button->IsActiveAndEnabled() && button->interactable())
      buttons += fmt::format("{}{}", buttons.empty() ? "" : ", ", node.Path());
  };
  Walk(*top, describe);
  return fmt::format("{} shows {}; buttons: {}", root, texts.empty() ? "no text" : texts,
                     buttons.empty() ? "none" : buttons);
}

namespace {

/// Whether a node takes touches of its own, and whether by dragging.
struct TakesTouches {
  bool any = false;
  bool drags = false;
};

TakesTouches TouchesTaken(const Node& node) {
  TakesTouches takes;
  for (const auto& c : node.components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (const auto* button = dynamic_cast<const ui::Button*>(c.get()); button && !button->interactable()) continue;
    if (const auto* drag = dynamic_cast<const ui::Draggable*>(c.get()); drag && !drag->interactable()) continue;
    const bool drags = dynamic_cast<const BeginDragHandler*>(c.get()) || dynamic_cast<const DragHandler*>(c.get());
    const bool taps =
        dynamic_cast<const PointerClickHandler*>(c.get()) || dynamic_cast<const PointerDownHandler*>(c.get());
    takes.any = takes.any || taps || drags;
    takes.drags = takes.drags || drags;
  }
  return takes;
}

}  // namespace

std::vector<Touchable> Touchables(const Scene& scene) {
  std::vector<Touchable> found;
  const auto* input = scene.FindSystem<InputSystem>();
  if (!input) return found;
  WalkScene(scene, [&](const Node& node) {
    const TakesTouches takes = TouchesTaken(node);
    if (!takes.any) return;
    const glm::vec2 centre = Centre(node);
    if (!Shown(node, centre)) return;
    const Node* hit = input->HitTest(centre);
    if (!hit || (hit != &node && !hit->IsDescendantOf(node))) return;
    found.push_back({node.Path(), centre, takes.drags});
  });
  return found;
}

std::string ScreenSummary(const Scene& scene) {
  std::string summary;
  WalkScene(scene, [&](const Node& node) {
    const std::string text = TextOf(node);
    const bool touches = TouchesTaken(node).any;
    if (text.empty() && !touches) return;
    if (!Shown(node, Centre(node))) return;
    summary += node.Path();
    if (!text.empty()) summary += " \"" + text + "\"";
    summary += '\n';
  });
  return summary;
}

void PrintTree(const Scene& scene, std::ostream& out) {
  for (const auto& root : scene.roots()) {
    struct Printer {
      std::ostream& out;
      void Print(const Node& node, int depth) {
        if (!node.IsActiveInHierarchy()) return;
        const glm::vec2 centre = Centre(node);
        const glm::vec2 size = node.Size() * glm::vec2(node.LossyScale());
        std::string components;
        for (const auto& c : node.components())
          components += (components.empty() ? "" : ", ") + std::string(c->TypeName());
        out << fmt::format("{:{}}{}", "", depth * 2, node.name());
        if (!components.empty()) out << " [" << components << "]";
        const std::string text = TextOf(node);
        if (!text.empty()) out << " \"" << text << "\"";
        out << fmt::format(" at {:.0f},{:.0f} size {:.0f}x{:.0f}\n", centre.x, centre.y, size.x, size.y);
        node.ForEachChild([&](const Node& child) { Print(child, depth + 1); });
      }
    } printer{out};
    printer.Print(*root, 0);
  }
}

}  // namespace tessarel::drive
