/*
 * Tests the path from a tree of nodes to the draw list and on to the pixels of the screen. Frame()
 * is enough for checks on the list, its items and the graphics that were built; Shot() also draws,
 * and the picture it returns is sampled with PixelAt in scene units, y up from the bottom left.
 * The canvas is centred on (540, 960), so sample points are written as offsets from there. Masks
 * and nested canvases are also checked through AllowsHit and DrawnGraphics, which must agree with
 * what is seen.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"
#include "engine/render/render_target.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

namespace tessarel::testing {
namespace {

class RenderSystemTest : public UiTest {
 protected:
  // An image given a colour and no picture draws as a plain rectangle of that colour.
  ui::Image& Fill(Node& node, Color colour) {
    auto& image = node.Add<ui::Image>();
    image.SetColor(colour);
    return image;
  }
};

const Color kRedColour{1, 0, 0, 1}, kGreenColour{0, 1, 0, 1}, kBlueColour{0, 0, 1, 1};

/// Draws whatever triangles the test puts in its geometry.
class Triangles final : public ui::Graphic {
 public:
  static void Describe(Type<Triangles>& type) { type.Base<ui::Graphic>(); }
  // Hands over the shared geometry itself, so later edits to it reach the renderer through its
  // revision.
  void AddItems(ui::DrawSink& sink) override { sink.Add(geometry, color_); }

  /// A square of side 2 x `half` around `centre`, in the node's plane.
  void Square(glm::vec2 centre, float half) {
    // Rebuilds the same geometry object instead of replacing it. Corners go counter-clockwise and
    // the indices split them into two triangles along the diagonal from 0 to 2. For example,
    // centre (150, 0) with half 20 gives x 130..170.
    geometry->vertices.clear();
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      MeshVertex vertex;
      vertex.position = glm::vec3(centre + corner * half, 0);
      geometry->vertices.push_back(vertex);
    }
    geometry->indices = {0, 1, 2, 0, 2, 3};
    // The object stays the same, so the raised revision is what tells that its contents changed.
    ++geometry->revision;
  }

  std::shared_ptr<MeshGeometry> geometry = std::make_shared<MeshGeometry>();
};

TEST_F(RenderSystemTest, BuildsTheDrawListInTreeOrderWithNoGlContext) {
  Node& back = Box(*canvas, "Back", {0, 0}, {400, 400});
  Fill(back, kRedColour);
  Node& front = Box(back, "Front", {0, 0}, {100, 100});
  Fill(front, kBlueColour);
  front.SetLayer(5);
  Node& hidden = Box(*canvas, "Hidden", {0, 0}, {50, 50});
  Fill(hidden, kGreenColour);
  hidden.SetActive(false);
  Frame();

  const auto& items = render.drawList().items;
  // Back, then its child Front; the inactive node adds no item.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].colour, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(items[1].colour, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(items[1].layer, 5);
  // The unit quad scaled to the rectangle and placed in screen units.
  EXPECT_EQ(glm::vec3(items[0].world * glm::vec4(0.5f, 0.5f, 0, 1)), glm::vec3(740, 1160, 0));
  // Only the list has been built so far and nothing drawn, so no texture exists.
  EXPECT_EQ(render.TextureCount(), 0u);
}

TEST_F(RenderSystemTest, AMaskCutsItsDescendantsToItsGraphic) {
  Node& window = Box(*canvas, "Window", {0, 0}, {400, 400});
  auto& shape = window.Add<ui::Image>();
  shape.SetPicture(ui::PictureSource{"disc.svg", UiContentRoot() / kUiFolder});
  window.Add<ui::Mask>().SetShowMaskGraphic(false);
  Node& content = Box(window, "Content", {0, 0}, {1000, 1000});
  Fill(content, kRedColour);
  Node& after = Box(*canvas, "After", {0, -600}, {1080, 100});
  Fill(after, kBlueColour);

  Image screen = Shot();
  // The window spans 200 each way from the centre and the content 500. The point at (190, 190) is
  // inside the window's square but about 269 from its centre, beyond a disc of radius 200, so only
  // the picture's shape can cut it.
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960}), kRed));
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 190, 960 + 190}), kBlack));  // outside the disc
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 300, 960}), kBlack));        // outside the window
  EXPECT_TRUE(Near(PixelAt(screen, {540, 360}), kBlue));               // the mask is closed again
  const auto& filter = *window.Get<ui::Mask>();
  EXPECT_TRUE(filter.AllowsHit({540, 960}));
  EXPECT_FALSE(filter.AllowsHit({540 + 190, 960 + 190}));

  window.Get<ui::Mask>()->SetShowMaskGraphic(true);
  // With the content gone, green at the centre can come only from the mask's own graphic.
  content.SetActive(false);
  screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960}), kGreen));  // the mask's own picture, shown
}

TEST_F(RenderSystemTest, AMaskWithNoGraphicUsesItsRectangle) {
  Node& window = Box(*canvas, "Window", {0, 0}, {200, 200});
  window.Add<ui::Mask>();
  Fill(Box(window, "Content", {0, 0}, {1000, 1000}), kRedColour);
  const Image screen = Shot();
  // The window reaches 100 from its centre, so 90 each way is inside, corner included, and 110 is
  // outside although the content reaches 500.
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 90, 960 + 90}), kRed));
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 110, 960}), kBlack));
}

TEST_F(RenderSystemTest, ARectMaskClipsItsDescendantsButNotItself) {
  Node& list = Box(*canvas, "List", {0, 0}, {400, 200});
  Fill(list, kBlueColour);
  list.Add<ui::RectMask>();
  Fill(Box(list, "Row", {0, 0}, {200, 800}), kRedColour);
  const Image screen = Shot();
  // The list covers y 860..1060 and the row, 800 high, reaches 1360: y 1050 shows the row and y
  // 1110 is cut. At x 690 the row has ended, so the list's own blue shows.
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960 + 90}), kRed));
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960 + 150}), kBlack));
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 150, 960}), kBlue));

  // Touches are cut the same way.
  EXPECT_TRUE(list.Get<ui::RectMask>()->AllowsHit({540, 960 + 90}));
  EXPECT_FALSE(list.Get<ui::RectMask>()->AllowsHit({540, 960 + 150}));
}

TEST_F(RenderSystemTest, WhatAMaskedWindowHoldsFarOutsideItIsNotBuiltUntilItScrollsNear) {
  // A window of 400 onto a tall column: a row just past its edge is built (its shadow or lip may show), one far
  // past it is not, and it is built once the column brings it near.
  Node& window = Box(*canvas, "Window", {0, 0}, {400, 400});
  window.Add<ui::Mask>();
  Node& column = Box(window, "Column", {0, 0}, {400, 400});
  // The window's edge is 200 from its centre. Near spans 210..310, only 10 past it, while Far
  // spans 850..950.
  Fill(Box(column, "Near", {0, 260}, {100, 100}), kRedColour);
  Fill(Box(column, "Far", {0, 900}, {100, 100}), kBlueColour);
  Frame();
  const auto built = [&](std::string_view name) {
    for (const auto& entry : render.DrawnGraphics())
      if (entry.graphic->node().name() == name) return true;
    return false;
  };
  EXPECT_TRUE(built("Near"));
  EXPECT_FALSE(built("Far"));
  // Moves Far's centre from 900 to 100 above the window's centre, which puts it wholly inside.
  column.SetAnchoredPosition({0, -800});
  Frame();
  EXPECT_TRUE(built("Far"));
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 960 + 100}), kBlue));
}

TEST_F(RenderSystemTest, ANestedCanvasOfHigherOrderDrawsAboveLaterSiblings) {
  Node& level = Box(*canvas, "Level", {0, 0}, {400, 400});
  Node& gift = Box(level, "Gift", {0, 0}, {200, 200});
  Fill(gift, kRedColour);
  Node& footer = Box(*canvas, "Footer", {0, 0}, {600, 600});
  Fill(footer, kBlueColour);
  // The starting state: Footer comes later in the tree and covers the gift.
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 960}), kBlue));

  level.Add<ui::Canvas>().SetSortOrder(1);
  const Image screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960}), kRed));
  // 250 from the centre is past the gift, which reaches 100, but within the footer, which reaches
  // 300.
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 250, 960}), kBlue));
  // Hit testing sees the same order: the gift last, on top.
  const auto& drawn = render.DrawnGraphics();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn.back().graphic->node().name(), "Gift");
}

TEST_F(RenderSystemTest, ARawImageShowsARenderTargetWhileItLives) {
  // The render target and the direct use of the renderer below need this context, so the shot has
  // to come first.
  Shot();  // makes the context
  auto target = std::make_shared<RenderTarget>(64, 64, false);
  {
    Camera camera;
    camera.target = target.get();
    camera.background = {0, 1, 0, 1};
    // An empty list draws nothing, so the target is left filled with the green background.
    renderer->Draw(DrawList{}, camera);
  }
  Node& view = Box(*canvas, "View", {0, 0}, {300, 300});
  auto& raw = view.Add<ui::RawImage>();
  raw.SetRenderTarget(target);
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 960}), kGreen));
  // The test gives up its own reference. The view turning black shows that the raw image does not
  // keep the target alive.
  target.reset();
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 960}), kBlack));
}

TEST_F(RenderSystemTest, APictureDrawnAgainInPlaceIsShownAnewWhenItsRevisionIsRaised) {
  auto picture = std::make_shared<Image>();
  picture->width = picture->height = 4;
  const auto paint = [&](std::uint8_t r, std::uint8_t g) {
    for (std::size_t i = 0; i < picture->pixels.size(); i += 4)
      picture->pixels[i] = r, picture->pixels[i + 1] = g, picture->pixels[i + 2] = 0, picture->pixels[i + 3] = 255;
  };
  // Must come before paint, which loops over the bytes already there and would do nothing on an
  // empty picture. 4 x 4 pixels of 4 bytes make 64.
  picture->pixels.assign(std::size_t{64}, 0);  // 4 x 4 pixels
  paint(255, 0);
  Box(*canvas, "View", {0, 0}, {300, 300}).Add<ui::RawImage>().SetPicture(picture);
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 960}), kRed));
  paint(0, 255);
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 960}), kRed)) << "the same revision keeps the texture as it was";
  ++picture->revision;
  EXPECT_TRUE(Near(PixelAt(Shot(), {540, 960}), kGreen));
  // The new revision takes the place of the old texture instead of adding a second.
  EXPECT_EQ(render.TextureCount(), 1u);
}

TEST_F(RenderSystemTest, MeshItemsAreDrawnInTheNodesPlaneAndUploadedAgainWhenChanged) {
  Node& board = Box(*canvas, "Board", {0, 0}, {10, 10});
  board.SetLocalScale({2, 2, 1});
  auto& shape = board.Add<Triangles>();
  shape.SetColor(kRedColour);
  Frame();
  EXPECT_TRUE(render.drawList().items.empty());  // no triangles, no item

  shape.Square({0, 0}, 50);
  Image screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 90, 960}), kRed));  // 50 node units are 100 points
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 110, 960}), kBlack));
  ASSERT_EQ(render.drawList().items.size(), 1u);
  // The vertices are already in node units, so the matrix is the node's own, with no scaling to
  // its 10 x 10 rectangle; that is also why the square may reach beyond it.
  EXPECT_EQ(render.drawList().items[0].world, board.WorldMatrix());

  // Doubled by the node's scale, the square now covers 260..340 right of the centre. The middle
  // must turn black, which fails if the earlier vertices are still in use.
  shape.Square({150, 0}, 20);
  screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {540, 960}), kBlack));
  EXPECT_TRUE(Near(PixelAt(screen, {540 + 300, 960}), kRed));
}

TEST_F(RenderSystemTest, TheScreenCameraFilmsSceneUnitsFromTheBottomLeft) {
  Fill(Box(*canvas, "Corner", {0, 0}, {100, 100}), kRedColour).node().SetAnchors({0, 0}, {0, 0});
  // With both anchors at the canvas's lower-left corner, a centre at (50, 50) makes the box cover
  // 0..100 on each axis, so (10, 10) is inside and x 110 is just outside.
  canvas->Find("Corner")->SetAnchoredPosition({50, 50});
  const Image screen = Shot();
  EXPECT_TRUE(Near(PixelAt(screen, {10, 10}), kRed));
  EXPECT_TRUE(Near(PixelAt(screen, {110, 10}), kBlack));
}

}  // namespace
}  // namespace tessarel::testing
