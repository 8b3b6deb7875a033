// Turns the scene into a draw list every frame, and draws it with the textures its pictures need.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"

namespace tessarel {
class Pictures;
class Renderer;
class RenderTarget;
class TextCache;
}  // namespace tessarel

namespace tessarel::ui {

class Mask;
class PictureSizes;
class RenderTexture;
class WorldCamera;
class ShapePictures;

/// A graphic as it was drawn this frame, for hit testing in drawing order (sort orders included).
struct DrawnGraphic {
  Ref<Graphic> graphic;
  int order = 0;
};

/// The scene's drawing: after every frame's late update it walks the active nodes in tree order (later siblings
/// above), asks each enabled Graphic for its items and fills one DrawList. Canvas components move their subtree to
/// another sort order, Mask components cut their descendants to their graphic, RectMask components clip them to
/// their rectangle.
///
/// Building needs no GL context: pictures and texts are rasterised on the CPU, only when they change or are shown
/// noticeably larger or smaller. Textures are made when the list is first drawn (Draw or Picture), under the
/// renderer's context, and kept while their pictures are shown. World units are logical screen pixels with the
/// origin at the bottom-left and y up; ScreenCamera films x 0..1080, y 0..1920.
///
/// An idle frame (nothing changed) allocates nothing.
class RenderSystem final : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene);
  ~RenderSystem() override;

  /// After the other systems' late updates (tweens, layout), so the list shows the frame's final state.
  int Order() const override { return 1000; }
  void LateUpdate() override { Build(); }

  /// Builds the draw list now (the frame does this by itself).
  void Build();
  /// At the next build, rasterises into the caches what the hidden graphics under `root` (on inactive nodes, or
  /// disabled, or flattened by a scale of nothing) would show now where they are (Graphic::Prepare), beside what that
  /// build draws; a graphic at a scale of nothing, at the size it has once that scale is 1. For a level as it opens:
  /// the faces, prizes and panels it shows or pops in later then need nothing drawn on the frame they come to full
  /// size, unless they come to another. Nothing is held beyond what the caches keep.
  void PrepareHidden(Node& root);
  /// The list last built. Its items show their pictures only once Draw has made the textures.
  const DrawList& drawList() const { return list_; }
  /// Every graphic drawn by the last build, bottom first (sort order, then tree order).
  const std::vector<DrawnGraphic>& DrawnGraphics();

  /// Draws the list through a camera, inside a frame the caller has begun. Makes missing textures under the
  /// renderer's (current) context.
  void Draw(Renderer& renderer, const Camera& camera);
  /// A 1080 x 1920 picture of the screen as the list shows it, on black, drawn off screen.
  tessarel::Image Picture(Renderer& renderer);
  /// The camera for the logical screen in scene units: orthographic, looking at (540, 960).
  static Camera ScreenCamera();
  /// World cameras register themselves while enabled. Each one that films (WorldCamera::Films) gets a draw list of
  /// its own, of its filmed subtree, which the screen's list leaves out; Draw draws those into their textures first.
  void AddWorldCamera(WorldCamera& camera);
  void RemoveWorldCamera(WorldCamera& camera);
  /// The list last built for a world camera; empty when it does not film.
  const DrawList* WorldList(const WorldCamera& camera) const;

  /// Frees every texture, mesh and the picture surface. Call while their GL context is still current, before it goes.
  void ReleaseTextures();

  /// Screen pixels per logical point (dense displays, scaled windows): pictures are rasterised that much finer.
  void SetPixelsPerPoint(float pixels) { pixelsPerPoint_ = pixels > 0 ? pixels : 1.0f; }
  float pixelsPerPoint() const { return pixelsPerPoint_; }
  /// The camera whose world is being built, or null while the screen is.
  const WorldCamera* filmingCamera() const { return filmingCamera_; }

  Pictures& pictures() { return *pictures_; }
  TextCache& texts() { return *texts_; }
  ShapePictures& shapes() { return *shapes_; }
  PictureSizes& pictureSizes() { return *pictureSizes_; }

  /// Textures held, and textures made since the start (each upload of a new picture counts).
  std::size_t TextureCount() const { return textures_.size(); }
  std::size_t TextureUploads() const { return uploads_; }

 private:
  friend class DrawSink;

  struct Source {
    std::shared_ptr<const tessarel::Image> picture;
    std::weak_ptr<const Texture> texture;
    bool external = false;
    std::shared_ptr<const MeshGeometry> geometry;
  };
  struct Walk {
    int order = 0;
    std::optional<ClipRect> clip;
    /// The window of the nearest masks and clips above: graphics far outside it cannot show.
    std::optional<ClipRect> cull;
  };
  struct HeldMesh {
    std::shared_ptr<const MeshGeometry> geometry;  // kept so that its address is not reused while held
    Mesh mesh;
    std::uint64_t revision = 0;
    std::uint64_t lastDrawn = 0;
  };
  struct HeldTexture {
    std::shared_ptr<const tessarel::Image> picture;
    Texture texture;
    std::uint64_t lastDrawn = 0;
    std::uint64_t revision = 0;  // the picture's, when its pixels were taken
  };

  struct WorldView {
    Ref<WorldCamera> camera;
    DrawList list;
    std::vector<Source> sources;
    bool films = false;
  };

  void Visit(const Node& node, Walk walk);
  void PrepareHiddenIn(const Node& node, bool hidden);
  void BuildWorld(WorldView& view);
  /// Draws a world camera's list into its texture; true when the texture's pixels were made for it just now.
  bool DrawWorld(Renderer& renderer, WorldView& view);
  void ResolveItems(DrawList& list, const std::vector<Source>& sources);
  void AddGraphics(const Node& node, const Walk& walk, bool shadows);
  Graphic* AsGraphic(Component& component);
  std::optional<std::size_t> OpenMask(const Node& node, Mask& mask, std::size_t ownItems);
  void ClosePop(std::size_t push);
  const Texture* TextureFor(const Source& source);
  const Mesh* MeshFor(const Source& source);
  void ForgetUnusedTextures();

  Scene& scene_;
  DrawSink sink_;
  DrawList list_;
  std::vector<Source> sources_;  // one per item
  std::vector<DrawnGraphic> drawn_;
  bool drawnSorted_ = true;
  std::vector<std::shared_ptr<const Texture>> lent_;  // external textures kept alive while drawing
  std::unordered_map<const tessarel::Image*, HeldTexture> textures_;
  std::unordered_map<const MeshGeometry*, HeldMesh> meshes_;
  std::unordered_map<const std::type_info*, bool> graphicTypes_;  // whether components of the type are graphics
  Texture none_;  // stands in for a texture that is gone, so that its item is skipped
  std::unique_ptr<RenderTarget> surface_;
  std::vector<WorldView> worlds_;
  std::unordered_set<const Node*> filmed_;      // roots the screen leaves to their world cameras
  std::vector<Ref<Node>> toPrepare_;            // roots whose hidden graphics the next build prepares
  const Node* filming_ = nullptr;               // the root being built for a world camera
  const WorldCamera* filmingCamera_ = nullptr;  // and its camera
  std::uint32_t filmedLayers_ = 0xFFFFFFFFu;    // and the layers it films (all, for the screen)
  std::vector<std::weak_ptr<RenderTexture>> allocated_;
  std::uint64_t draws_ = 0;
  std::size_t uploads_ = 0;
  float pixelsPerPoint_ = 1.0f;
  std::unique_ptr<Pictures> pictures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<ShapePictures> shapes_;
  std::unique_ptr<PictureSizes> pictureSizes_;
  const TypeInfo* canvasType_;
  const TypeInfo* maskType_;
  const TypeInfo* rectMaskType_;
  const TypeInfo* shadowType_;
};

}  // namespace tessarel::ui
