#include "engine/ui/render_system.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/log.h"
#include "engine/render/pictures.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/text/text_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/picture_sizes.h"
#include "engine/ui/shadow.h"
#include "engine/ui/shape_pictures.h"
#include "engine/ui/world_camera.h"

namespace tessarel::ui {
namespace {

// A texture not drawn for this many frames is freed; a picture that is hidden for a moment keeps its texture.
constexpr std::uint64_t kTextureGraceFrames = 30;

std::optional<ClipRect> Intersect(const std::optional<ClipRect>& outer, const ClipRect& inner) {
  if (!outer) return inner;
  ClipRect both{glm::max(outer->min, inner.min), glm::min(outer->max, inner.max)};
  both.max = glm::max(both.max, both.min);  // an empty overlap stays empty rather than inverted
  return both;
}

/// Whether a node's graphics lie wholly outside a clip. Its rectangle is taken at twice its size, because shadows, lips
/// and glyphs may reach past it.
bool ClippedAway(const Node& node, const ClipRect& clip) {
  const ClipRect bounds = WorldBounds(node);
  const glm::vec2 reach = (bounds.max - bounds.min) * 0.5f;
  return bounds.max.x + reach.x < clip.min.x || bounds.min.x - reach.x > clip.max.x ||
         bounds.max.y + reach.y < clip.min.y || bounds.min.y - reach.y > clip.max.y;
}

/// What the scene keeps of pictures, texts and shapes that no graphic may show any more, for the next graphic that
/// shows the same at the same size. What is shown is held by its graphic whatever these say, and a level's own
/// pictures seldom come back once it is left: more would mostly hold memory over a long play. Shapes are mostly
/// corners, a large box's stretches being cut out of its picture: a few tens of kilobytes each.
constexpr std::size_t kPictureBudget = std::size_t{64} << 20;
constexpr std::size_t kTextBudget = std::size_t{32} << 20;
constexpr std::size_t kShapeBudget = std::size_t{16} << 20;

}  // namespace

RenderSystem::RenderSystem(Scene& scene)
    : scene_(scene),
      sink_(*this),
      pictures_(std::make_unique<Pictures>(kPictureBudget)),
      texts_(std::make_unique<TextCache>(kTextBudget)),
      shapes_(std::make_unique<ShapePictures>(kShapeBudget)),
      pictureSizes_(std::make_unique<PictureSizes>(pictures_.get())),
      canvasType_(&TypeOf<Canvas>()),
      maskType_(&TypeOf<Mask>()),
      rectMaskType_(&TypeOf<RectMask>()),
      shadowType_(&TypeOf<Shadow>()) {}

RenderSystem::~RenderSystem() = default;

Camera RenderSystem::ScreenCamera() {
  Camera camera = Camera::Screen();
  camera.LookFrom({kScreenWidth / 2, kScreenHeight / 2, 0.0f}, glm::quat(1, 0, 0, 0));
  return camera;
}

void RenderSystem::Build() {
  // The pictures a build asks for are drawn together at its end, on several threads: a screen or a level that opens
  // shows many for the first time at once.
  struct DrawPicturesAtEnd {
    Pictures& pictures;
    ~DrawPicturesAtEnd() {
      for (const auto& error : pictures.FinishDrawing()) Log(LogSeverity::Error, error);
    }
  } drawPictures{*pictures_};
  pictures_->DeferDrawing();
  list_.Clear();
  sources_.clear();
  drawn_.clear();
  drawnSorted_ = true;
  filmed_.clear();
  for (auto& view : worlds_) {
    const WorldCamera* camera = view.camera.Get();
    view.films = camera && camera->Films();
    if (view.films) filmed_.insert(&camera->FilmedRoot());
  }
  for (const auto& root : scene_.roots()) Visit(*root, Walk{});
  for (auto& view : worlds_) BuildWorld(view);
  for (const auto& root : toPrepare_)
    if (const Node* node = root.Get()) PrepareHiddenIn(*node, false);
  toPrepare_.clear();
}

void RenderSystem::PrepareHidden(Node& root) { toPrepare_.emplace_back(&root); }

namespace {

// Whether a placement flattens the node's plane to nothing along either side.
bool Collapsed(const glm::mat4& world) {
  constexpr float kNothing = 1e-12f;
  return glm::dot(glm::vec3(world[0]), glm::vec3(world[0])) < kNothing ||
         glm::dot(glm::vec3(world[1]), glm::vec3(world[1])) < kNothing;
}

// The placement a node would have with every scale of nothing on its way from the root at full size instead: where
// a node waiting at scale 0 to pop open is shown once it has.
glm::mat4 UnfoldedWorld(const Node& node) {
  glm::vec3 scale = node.localScale();
  for (int axis = 0; axis < 3; ++axis)
    if (std::abs(scale[axis]) < 1e-6f) scale[axis] = 1.0f;
  const glm::mat4 local =
      glm::scale(glm::translate(glm::mat4(1), node.localPosition()) * glm::mat4_cast(node.localRotation()), scale);
  return node.parent() ? UnfoldedWorld(*node.parent()) * local : local;
}

}  // namespace

void RenderSystem::PrepareHiddenIn(const Node& node, bool hidden) {
  // What a world camera films is rasterised for its texture, which is not known here.
  if (filmed_.contains(&node)) return;
  hidden = hidden || !node.activeSelf();
  // A print or a panel that pops in from nothing is drawn for its full size, the size such a pop comes to.
  const bool collapsed = Collapsed(node.WorldMatrix());
  bool placed = false;
  glm::mat4 unfolded;
  for (const auto& component : node.components()) {
    Graphic* graphic = AsGraphic(*component);
    if (!graphic || (!hidden && !collapsed && component->IsActiveAndEnabled())) continue;
    if (!placed) {
      if (collapsed) unfolded = UnfoldedWorld(node);
      sink_.world_ = collapsed ? &unfolded : &node.WorldMatrix();
      placed = true;
    }
    graphic->Prepare(sink_);
  }
  node.ForEachChild([&](const Node& child) { PrepareHiddenIn(child, hidden); });
}

void RenderSystem::BuildWorld(WorldView& view) {
  view.list.Clear();
  view.sources.clear();
  if (!view.films) return;
  const WorldCamera& camera = *view.camera.Get();
  view.list.lighting = camera.lighting;
  view.list.lighting.direction = camera.node().WorldRotation() * camera.lighting.direction;
  // The world's graphics take no part in the screen's hit testing.
  const std::size_t drawnBefore = drawn_.size();
  std::swap(list_, view.list);
  std::swap(sources_, view.sources);
  filming_ = &camera.FilmedRoot();
  // Pictures in the world are rasterised for the texture they are filmed into, not for the screen (DrawSink).
  filmingCamera_ = &camera;
  filmedLayers_ = camera.FilmedLayers();
  Visit(*filming_, Walk{});
  filming_ = nullptr;
  filmingCamera_ = nullptr;
  filmedLayers_ = 0xFFFFFFFFu;
  std::swap(list_, view.list);
  std::swap(sources_, view.sources);
  drawn_.resize(drawnBefore);
}

void RenderSystem::AddWorldCamera(WorldCamera& camera) {
  for (const auto& view : worlds_)
    if (view.camera.Get() == &camera) return;
  worlds_.push_back(WorldView{&camera, {}, {}, false});
}

void RenderSystem::RemoveWorldCamera(WorldCamera& camera) {
  std::erase_if(worlds_, [&](const WorldView& view) { return !view.camera.Get() || view.camera.Get() == &camera; });
}

const DrawList* RenderSystem::WorldList(const WorldCamera& camera) const {
  for (const auto& view : worlds_)
    if (view.camera.Get() == &camera && view.films) return &view.list;
  return nullptr;
}

void RenderSystem::Visit(const Node& node, Walk walk) {
  if (!node.IsActiveInHierarchy()) return;
  if (&node != filming_ && filmed_.contains(&node)) return;
  Mask* mask = nullptr;
  bool clips = false;
  for (const auto& component : node.components()) {
    if (!component->IsActiveAndEnabled()) continue;
    const TypeInfo* type = component->RuntimeType();
    if (type == canvasType_) {
      walk.order = static_cast<const Canvas&>(*component).sortOrder();
    } else if (type == maskType_) {
      mask = static_cast<Mask*>(component.get());
    } else if (type == rectMaskType_) {
      clips = true;
    }
  }
  sink_.world_ = &node.WorldMatrix();
  sink_.layer_ = static_cast<std::uint8_t>(std::clamp(node.layer(), 0, 31));
  sink_.order_ = walk.order;
  sink_.clip_ = walk.clip;
  // A world camera draws only the items of the layers it films, and the node's items take its layer: those of
  // another layer are not asked for (a world filmed by one camera for each of its liquids holds every liquid's
  // drops). What a masked or clipped window holds far outside it is not asked for items either, so a long list
  // rasterises its pictures as they scroll into view rather than all at once. A mask always gives its shape.
  const bool filmed = ((filmedLayers_ >> sink_.layer_) & 1u) != 0;
  const bool drawn = mask || ((!walk.cull || !node.IsRect() || !ClippedAway(node, *walk.cull)) && filmed);
  // Shadows lie under everything else the node draws.
  if (drawn) AddGraphics(node, walk, true);
  const std::size_t ownItems = list_.items.size();
  if (drawn) AddGraphics(node, walk, false);

  std::optional<std::size_t> push;
  if (mask) push = OpenMask(node, *mask, ownItems);
  if (clips) walk.clip = Intersect(walk.clip, WorldBounds(node));
  if ((mask || clips) && node.IsRect()) walk.cull = Intersect(walk.cull, WorldBounds(node));
  node.ForEachChild([&](const Node& child) { Visit(child, walk); });
  if (push) ClosePop(*push);
}

Graphic* RenderSystem::AsGraphic(Component& component) {
  // Asked of every component of every shown node twice a frame: the answer is kept for each concrete type.
  const std::type_info* type = &typeid(component);
  auto known = graphicTypes_.find(type);
  if (known == graphicTypes_.end())
    known = graphicTypes_.emplace(type, dynamic_cast<Graphic*>(&component) != nullptr).first;
  return known->second ? static_cast<Graphic*>(&component) : nullptr;
}

void RenderSystem::AddGraphics(const Node& node, const Walk& walk, bool shadows) {
  for (const auto& component : node.components()) {
    if (!component->IsActiveAndEnabled() || (component->RuntimeType() == shadowType_) != shadows) continue;
    Graphic* graphic = AsGraphic(*component);
    if (!graphic) continue;
    graphic->AddItems(sink_);
    drawn_.push_back({graphic, walk.order});
    if (drawn_.size() > 1 && drawn_[drawn_.size() - 2].order > walk.order) drawnSorted_ = false;
  }
}

std::optional<std::size_t> RenderSystem::OpenMask(const Node& node, Mask& mask, std::size_t ownItems) {
  // The node's first own item is the mask's shape; with none, its rectangle is, unseen.
  if (list_.items.size() == ownItems) {
    sink_.Add(node.LocalRect(), Color::White()).showMask = false;
  } else {
    list_.items[ownItems].showMask = mask.showMaskGraphic();
  }
  list_.items[ownItems].mask = MaskRole::Push;
  return ownItems;
}

void RenderSystem::ClosePop(std::size_t push) {
  DrawItem pop = list_.items[push];
  pop.mask = MaskRole::Pop;
  list_.items.push_back(pop);
  Source source = sources_[push];
  sources_.push_back(std::move(source));
}

const std::vector<DrawnGraphic>& RenderSystem::DrawnGraphics() {
  if (!drawnSorted_) {
    // Insertion sort: stable, in place and linear on the nearly sorted lists canvases make.
    for (std::size_t i = 1; i < drawn_.size(); ++i) {
      for (std::size_t j = i; j > 0 && drawn_[j - 1].order > drawn_[j].order; --j) std::swap(drawn_[j - 1], drawn_[j]);
    }
    drawnSorted_ = true;
  }
  return drawn_;
}

const Texture* RenderSystem::TextureFor(const Source& source) {
  if (source.external) {
    auto texture = source.texture.lock();
    if (!texture) return &none_;
    lent_.push_back(texture);
    return texture.get();
  }
  if (!source.picture) return nullptr;
  const tessarel::Image& picture = *source.picture;
  auto found = textures_.find(&picture);
  if (found == textures_.end()) {
    found = textures_.emplace(&picture, HeldTexture{source.picture, Texture(picture), 0, picture.revision}).first;
    ++uploads_;
  } else if (found->second.revision != picture.revision) {
    found->second.texture.Update(picture);
    found->second.revision = picture.revision;
    ++uploads_;
  }
  found->second.lastDrawn = draws_;
  return &found->second.texture;
}

const Mesh* RenderSystem::MeshFor(const Source& source) {
  if (!source.geometry) return nullptr;
  const MeshGeometry& data = *source.geometry;
  auto found = meshes_.find(&data);
  if (found == meshes_.end()) {
    found = meshes_.emplace(&data, HeldMesh{source.geometry, Mesh(), 0, 0}).first;
    found->second.revision = data.revision + 1;  // never uploaded yet
  }
  HeldMesh& held = found->second;
  if (held.revision != data.revision) {
    held.mesh.Update(data.vertices, data.indices);
    held.revision = data.revision;
  }
  held.lastDrawn = draws_;
  return &held.mesh;
}

void RenderSystem::ResolveItems(DrawList& list, const std::vector<Source>& sources) {
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    list.items[i].texture = TextureFor(sources[i]);
    list.items[i].mesh = MeshFor(sources[i]);
  }
}

bool RenderSystem::DrawWorld(Renderer& renderer, WorldView& view) {
  WorldCamera* world = view.camera.Get();
  if (!view.films || !world || !world->targetTexture) return false;
  RenderTexture& texture = *world->targetTexture;
  const bool fresh = !texture.ColourTexture();
  RenderTarget* target = texture.Target();
  if (!target) return false;
  if (fresh) allocated_.push_back(world->targetTexture);
  Camera camera;
  camera.projection = world->orthographic ? Projection::Orthographic : Projection::Perspective;
  camera.halfHeight = world->orthographicSize;
  camera.fovYDegrees = world->fieldOfView;
  camera.nearPlane = world->orthographic ? -world->farClipPlane : world->nearClipPlane;
  camera.farPlane = world->farClipPlane;
  camera.LookFrom(world->node().WorldPosition(), world->node().WorldRotation());
  const Color& back = world->backgroundColor;
  camera.background = {back.r, back.g, back.b, back.a};
  camera.depthTest = world->depthTest;
  camera.layerMask = world->FilmedLayers();
  camera.target = target;
  ResolveItems(view.list, view.sources);
  renderer.Draw(view.list, camera);
  return fresh;
}

void RenderSystem::Draw(Renderer& renderer, const Camera& camera) {
  ++draws_;
  bool made = false;
  for (auto& view : worlds_) made = DrawWorld(renderer, view) || made;
  if (made) {
    // The images that show a texture made just now had nothing to show when the list was built.
    Build();
    for (auto& view : worlds_) DrawWorld(renderer, view);
  }
  ResolveItems(list_, sources_);
  renderer.Draw(list_, camera);
  lent_.clear();
  ForgetUnusedTextures();
}

void RenderSystem::ForgetUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    it = it->second.lastDrawn + kTextureGraceFrames < draws_ ? textures_.erase(it) : std::next(it);
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    it = it->second.lastDrawn + kTextureGraceFrames < draws_ ? meshes_.erase(it) : std::next(it);
  }
}

tessarel::Image RenderSystem::Picture(Renderer& renderer) {
  if (!surface_) surface_ = std::make_unique<RenderTarget>(int(kScreenWidth), int(kScreenHeight), true);
  renderer.BeginFrame(ScreenLayout::Exact(), surface_.get());
  Camera camera = ScreenCamera();
  camera.background = {0.0f, 0.0f, 0.0f, 1.0f};
  Draw(renderer, camera);
  return renderer.ReadScreen();
}

void RenderSystem::ReleaseTextures() {
  for (auto& held : allocated_)
    if (auto texture = held.lock()) texture->FreeGpu();
  allocated_.clear();
  for (auto& view : worlds_)
    for (auto& item : view.list.items) item.texture = nullptr, item.mesh = nullptr;
  textures_.clear();
  meshes_.clear();
  for (auto& item : list_.items) item.texture = nullptr, item.mesh = nullptr;
  surface_.reset();
}

}  // namespace tessarel::ui
