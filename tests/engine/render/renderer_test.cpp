/*
 * Draws small scenes and compares single pixels with colours worked out by hand. Most tests fill a
 * DrawList in logical points, with the origin in the middle of the screen and y up, pass it
 * through DrawScreen and sample the picture with At. LastDrawCount shows whether an item was
 * really left out, which the picture alone often cannot tell. Draw items hold pointers to their
 * textures and meshes, so these have to outlive the draw. The fixture begins the frame, and a test
 * that begins one on another surface has to begin it again afterwards.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/image_file.h"
#include "engine/render/mesh.h"
#include "engine/render/solids.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

namespace tessarel::testing {
namespace {

// The colour is taken as premultiplied bytes, so half-strength blue is {0, 0, 128, 128}.
// Components must lie in 0 to 255, as the cast keeps just the low byte.
Image Solid(int width, int height, Rgba colour) {
  Image image;
  image.width = width;
  image.height = height;
  for (int i = 0; i < width * height; ++i) {
    for (int c : colour) image.pixels.push_back(static_cast<std::uint8_t>(c));
  }
  return image;
}

TEST_F(RenderTest, DrawsInPainterOrderWithTintAndPremultipliedBlending) {
  DrawList list;
  list.Add(Quad({-200, 0}, {400, 400}, {1, 0, 0, 1}));
  // Item colours are straight, so this blue at 0.5 becomes (0, 0, 128, 128). Over the red, half of
  // 255 stays, giving (128, 0, 128, 255); over nothing it remains as it is. The quads span x -400
  // to 0 and -200 to 200, so the samples at -350, -100 and 150 meet red alone, both, and blue
  // alone.
  list.Add(Quad({0, 0}, {400, 400}, {0, 0, 1, 0.5f}));  // half over the red one
  const Image screen = DrawScreen(list);

  ASSERT_EQ(screen.width, 270);
  ASSERT_EQ(screen.height, 480);
  EXPECT_TRUE(Near(At(screen, {-350, 0}), kRed));
  EXPECT_TRUE(Near(At(screen, {-100, 0}), {128, 0, 128, 255}));
  EXPECT_TRUE(Near(At(screen, {150, 0}), {0, 0, 128, 128}));
  EXPECT_TRUE(Near(At(screen, {0, 500}), kClear));
  EXPECT_EQ(renderer_->LastDrawCount(), 2);
}

TEST_F(RenderTest, OrderOutranksListPlaceAndCamerasFilmOnlyTheirLayers) {
  DrawList list;
  // Added first and so below the red one by place; only its higher order can bring it to the top.
  DrawItem top = Quad({0, 0}, {400, 400}, {0, 1, 0, 1});
  top.order = 1;
  list.Add(top);
  list.Add(Quad({0, 0}, {400, 400}, {1, 0, 0, 1}));
  DrawItem hidden = Quad({0, 600}, {200, 200}, {0, 0, 1, 1});
  hidden.layer = 5;
  list.Add(hidden);
  DrawItem far_layer = Quad({0, -600}, {200, 200}, {0, 0, 1, 1});
  far_layer.layer = 40;  // beyond the mask's 32 bits: never filmed
  list.Add(far_layer);

  Camera camera = Camera::Screen();
  // Every bit but bit 5 is set, so layer 5 is left out. Layer 40 has no bit at all, and shifting a
  // 32-bit value that far is undefined in C++, so it needs a range check and not just the mask.
  camera.layerMask = ~(1u << 5);
  const Image screen = DrawScreen(list, camera);

  EXPECT_TRUE(Near(At(screen, {0, 0}), kGreen));
  EXPECT_TRUE(Near(At(screen, {0, 600}), kClear));
  EXPECT_TRUE(Near(At(screen, {0, -600}), kClear));
}

TEST_F(RenderTest, FlatAndMirroredTransformsStillDraw) {
  DrawList list;
  DrawItem flat = Quad({-300, 0}, {200, 200}, {1, 0, 0, 1});
  // A z scale of 0 makes the matrix singular, so nothing in the drawing may depend on its inverse.
  // The quad lies in the plane z = 0 and loses none of its visible area.
  flat.world = glm::scale(flat.world, glm::vec3(1, 1, 0));
  list.Add(flat);
  DrawItem turned = Quad({300, 0}, {200, 200}, {0, 0, 1, 1});
  turned.world = glm::rotate(turned.world, glm::radians(180.0f), glm::vec3(0, 1, 0));
  turned.shading = Shading::Lit;  // the back of a lit quad faces the viewer: lit as its front
  // There is no ambient light, so a normal left pointing away from the viewer would turn the quad
  // black instead of blue.
  list.lighting = {{0, 0, -1}, glm::vec3(1), glm::vec3(0)};
  list.Add(turned);
  const Image screen = DrawScreen(list);

  EXPECT_TRUE(Near(At(screen, {-300, 0}), kRed));
  EXPECT_TRUE(Near(At(screen, {300, 0}), kBlue));
}

TEST_F(RenderTest, NestedMasksCutTheirContentAndPopInOrder) {
  DrawList list;
  DrawItem outer = Quad({-270, 0}, {540, 1920}, {1, 1, 1, 1});  // left half
  outer.mask = MaskRole::Push;
  outer.showMask = false;
  DrawItem inner = Quad({0, 480}, {1080, 960}, {1, 1, 1, 1});  // top half
  inner.mask = MaskRole::Push;
  inner.showMask = false;
  list.Add(outer);
  list.Add(inner);
  list.Add(Quad({0, 0}, {1080, 1920}, {0, 1, 0, 1}));  // only the top-left quarter shows
  DrawItem inner_pop = inner;
  // A pop is a copy of its push with only the role changed, and the masks come off in the reverse
  // order of their pushes.
  inner_pop.mask = MaskRole::Pop;
  list.Add(inner_pop);
  // The band spans y -800 to -600, outside the inner mask. Red on the left proves that the inner
  // mask is gone, and nothing on the right proves that the outer one still cuts.
  list.Add(Quad({0, -700}, {1080, 200}, {1, 0, 0, 1}));  // left half of a bottom band
  DrawItem outer_pop = outer;
  outer_pop.mask = MaskRole::Pop;
  list.Add(outer_pop);
  // No mask is open at this point. If this pop still changed the nesting level, the blue band
  // after it would be tested against a wrong level.
  list.Add(outer_pop);                                   // an unmatched pop is ignored
  list.Add(Quad({0, -900}, {1080, 100}, {0, 0, 1, 1}));  // unmasked again
  const Image screen = DrawScreen(list);

  EXPECT_TRUE(Near(At(screen, {-270, 480}), kGreen));
  EXPECT_TRUE(Near(At(screen, {270, 480}), kClear));
  EXPECT_TRUE(Near(At(screen, {-270, -300}), kClear));
  EXPECT_TRUE(Near(At(screen, {-270, -700}), kRed));
  EXPECT_TRUE(Near(At(screen, {270, -700}), kClear));
  EXPECT_TRUE(Near(At(screen, {270, -900}), kBlue));
}

TEST_F(RenderTest, AMaskOpenedLaterStartsFromAClearStencil) {
  DrawList list;
  DrawItem first = Quad({-270, 0}, {540, 1920}, {1, 1, 1, 1});  // left half
  first.mask = MaskRole::Push;
  first.showMask = false;
  list.Add(first);
  list.Add(Quad({0, -700}, {1080, 200}, {1, 0, 0, 1}));
  first.mask = MaskRole::Pop;
  list.Add(first);
  // The two masks overlap in the top left quarter. Stencil values left there by the first would
  // make that quarter differ from the top right one, which is why both are sampled for green.
  DrawItem second = Quad({0, 480}, {1080, 960}, {1, 1, 1, 1});  // top half, over where the first one was
  second.mask = MaskRole::Push;
  second.showMask = false;
  list.Add(second);
  list.Add(Quad({0, 0}, {1080, 1920}, {0, 1, 0, 1}));
  second.mask = MaskRole::Pop;
  list.Add(second);
  const Image screen = DrawScreen(list);

  EXPECT_TRUE(Near(At(screen, {-270, 480}), kGreen));
  EXPECT_TRUE(Near(At(screen, {270, 480}), kGreen));
  EXPECT_TRUE(Near(At(screen, {-270, -700}), kRed));
  EXPECT_TRUE(Near(At(screen, {270, -700}), kClear));
}

TEST_F(RenderTest, MaskFollowsItsPictureAlphaAndCanShowIt) {
  // A 2 x 1 mask picture: left pixel opaque grey, right pixel fully transparent.
  Image picture = Solid(2, 1, {128, 128, 128, 255});
  // The second pixel is bytes 4 to 7. Premultiplied colour without alpha is zero in all four.
  picture.pixels[4] = picture.pixels[5] = picture.pixels[6] = picture.pixels[7] = 0;
  const Texture texture(picture);
  DrawList list;
  DrawItem mask = Quad({0, 0}, {1080, 1920}, {1, 1, 1, 1});
  mask.texture = &texture;
  mask.mask = MaskRole::Push;
  // No pop follows, so the mask stays open to the end of the list. It must not carry over into the
  // next draw, which uses the same renderer.
  list.Add(mask);
  DrawItem content = Quad({0, 400}, {1080, 200}, {0, 0, 1, 1});
  list.Add(content);
  const Image screen = DrawScreen(list);

  EXPECT_TRUE(Near(At(screen, {-400, 0}), {128, 128, 128, 255}));  // the mask's own picture, shown
  EXPECT_TRUE(Near(At(screen, {-400, 400}), kBlue));
  EXPECT_TRUE(Near(At(screen, {400, 400}), kClear));

  // A filled image masks only with its filled part.
  list.Clear();
  DrawItem filled = Quad({0, 0}, {1080, 1920}, {1, 1, 1, 1});
  filled.mask = MaskRole::Push;
  filled.showMask = false;
  // Filling the upper half keeps y 0 to 960: the content at y 400 passes and the band at y -400 is
  // cut, although the mask quad itself covers both.
  filled.fill = Fill{FillMethod::Vertical, FillOrigin::Top, 0.5f};
  list.Add(filled);
  list.Add(content);
  list.Add(Quad({0, -400}, {1080, 200}, {0, 0, 1, 1}));
  const Image filled_screen = DrawScreen(list);
  EXPECT_TRUE(Near(At(filled_screen, {400, 400}), kBlue));
  EXPECT_TRUE(Near(At(filled_screen, {400, -400}), kClear));
}

TEST_F(RenderTest, ClipRectCutsInWorldUnits) {
  DrawList list;
  DrawItem item = Quad({0, 0}, {1080, 1920}, {1, 0, 0, 1});
  // The corners are the lowest and the highest point with y up, so y runs from -100 to 300. The
  // range is uneven on purpose for the check: turned upside down it would be -300 to 100 and lose
  // the sample at y 200.
  item.clip = ClipRect{{-100, -100}, {100, 300}};
  list.Add(item);
  const Image screen = DrawScreen(list);

  EXPECT_TRUE(Near(At(screen, {0, 200}), kRed));
  EXPECT_TRUE(Near(At(screen, {0, 400}), kClear));
  EXPECT_TRUE(Near(At(screen, {200, 0}), kClear));
}

TEST_F(RenderTest, RenderTargetIsShownUprightAndNeverPaintsTheScreen) {
  RenderTarget target(64, 96, true);
  DrawList world;
  world.Add(Quad({0, 480}, {1080, 960}, {1, 0, 0, 1}));  // top half red
  Camera filming = Camera::Screen();
  filming.target = &target;
  filming.background = {0, 0, 1, 1};  // the rest blue
  renderer_->Draw(world, filming);

  // Reading the target back and showing it on a quad take different paths to the same picture.
  // Both are checked, since either one could turn it upside down alone.
  const Image filmed = renderer_->ReadTarget(target);
  ASSERT_EQ(filmed.width, 64);
  EXPECT_TRUE(Near(At(filmed, {0, 480}), kRed));
  EXPECT_TRUE(Near(At(filmed, {0, -480}), kBlue));
  // Opaque black is what the frame began with. A camera drawing to the screen would have cleared
  // it to transparent, as the sample at y 800 shows further down.
  EXPECT_TRUE(Near(At(renderer_->ReadScreen(), {0, 0}), {0, 0, 0, 255})) << "the target camera painted the screen";

  DrawList ui;
  DrawItem shown = Quad({0, 0}, {540, 960}, {1, 1, 1, 1});
  shown.texture = &target.ColourTexture();
  ui.Add(shown);
  const Image screen = DrawScreen(ui);
  EXPECT_TRUE(Near(At(screen, {0, 240}), kRed));
  EXPECT_TRUE(Near(At(screen, {0, -240}), kBlue));
  EXPECT_TRUE(Near(At(screen, {0, 800}), kClear));
}

// A target knows the part of its picture outside which it is transparent black, and whatever shows it leaves the
// pixels beyond that part unshaded: the screen must come out exactly as when every pixel is shaded.
TEST_F(RenderTest, ShowingATargetSkipsOnlyThePixelsItsPictureCannotChange) {
  RenderTarget target(40, 40, false);
  // Drawn() has three states: no value means that nothing is known and every pixel has to be
  // shaded, an empty rectangle means transparent throughout, and any other rectangle bounds what
  // may be visible.
  ASSERT_TRUE(target.ColourTexture().Drawn());
  EXPECT_TRUE(target.ColourTexture().Drawn()->Empty()) << "a new target is transparent";

  DrawList drops;
  DrawItem drop = Quad({540, 560}, {300, 200}, {1, 1, 1, 0.8f});
  drop.world = glm::rotate(drop.world, glm::radians(30.0f), glm::vec3(0, 0, 1));
  drops.Add(drop);
  drops.Add(Quad({300, 700}, {120, 120}, {0.2f, 0.4f, 1, 0.4f}));
  Camera filming = Camera::Screen();
  // The 40 pixels now span 1920 points each way, 48 points to a pixel. The leftmost edge of the
  // drops, x 240, falls on pixel (240 + 960) / 48 = 25, and their lowest corner, y about 398, on
  // row (960 - 398) / 48 = 11.7 from the top. Both keep within the bounds of 20 tested below.
  filming.halfWidth = kScreenHeight / 2;  // square, as the target
  filming.target = &target;
  renderer_->Draw(drops, filming);
  const std::optional<PixelRect> drawn = target.ColourTexture().Drawn();
  ASSERT_TRUE(drawn);
  EXPECT_GE(drawn->x, 20);  // the top-right corner of the target, give or take the rounding
  EXPECT_LE(drawn->y + drawn->height, 20);
  EXPECT_GT(drawn->width * drawn->height, 0);

  DrawList ui;
  ui.Add(Quad({0, 0}, {1080, 1920}, {0.9f, 0.8f, 0.6f, 1}));
  DrawItem liquid = Quad({0, 0}, {1080, 1920}, {0, 0.6f, 0.3f, 1});  // a threshold: transparent stays transparent
  liquid.texture = &target.ColourTexture();
  liquid.coverage = Coverage{0.5f, 0.2f};
  ui.Add(liquid);
  DrawItem turned = Quad({-200, -300}, {500, 700}, {1, 0.5f, 0.5f, 0.9f});
  turned.texture = &target.ColourTexture();
  // The item is turned, so the drawn part of the picture is no upright rectangle on the screen,
  // and what is skipped has to follow the turn.
  turned.world = glm::rotate(turned.world, glm::radians(-20.0f), glm::vec3(0, 0, 1));
  turned.shading = Shading::Lit;
  ui.Add(turned);
  DrawItem added = Quad({200, -500}, {600, 600}, {0.5f, 0.5f, 1, 1});
  added.texture = &target.ColourTexture();
  // Adding transparent black changes nothing, so here too the pixels beyond the drawn part may be
  // skipped.
  added.blend = BlendMode::Additive;
  ui.Add(added);
  DrawItem glow = Quad({-300, 500}, {400, 400}, {1, 0, 0, 1});  // a lower edge below 0: transparent becomes red
  glow.texture = &target.ColourTexture();
  // The softness is larger than the threshold, so the soft edge starts below 0 and alpha 0 already
  // gets some coverage. Pixels outside the drawn part do change the screen here and must not be
  // skipped.
  glow.coverage = Coverage{0.1f, 0.3f};
  ui.Add(glow);
  DrawItem faint = Quad({300, -700}, {300, 300}, {1, 1, 0, 1});  // no softness: the program's least, so below 0 too
  faint.texture = &target.ColourTexture();
  // Comparisons with NaN are false, so the choice to skip has to work from the softness the
  // program really uses and not from the number given here.
  faint.coverage = Coverage{5e-5f, std::numeric_limits<float>::quiet_NaN()};
  ui.Add(faint);
  const Image skipping = DrawScreen(ui);

  target.ColourTexture().SetDrawn(std::nullopt);  // not known: every pixel shaded
  // A new frame makes the second picture start from the same cleared screen as the first.
  BeginFrame();
  const Image shading_all = DrawScreen(ui);
  ASSERT_EQ(skipping.pixels.size(), shading_all.pixels.size());
  // Compared without slack, because leaving pixels out may not change a single byte.
  EXPECT_TRUE(skipping.pixels == shading_all.pixels);
  // The paper colour in bytes: 0.9, 0.8 and 0.6 times 255 are 230, 204 and 153. The checks against
  // it make sure that the items do show, as two pictures lacking them would be equal as well.
  const Rgba paper{230, 204, 153, 255};
  // The square picture is squeezed to 1080 points of width, so the drop filmed at x 540 appears at
  // 540 / 1920 x 1080 = 304, close to this sample.
  EXPECT_FALSE(Near(At(skipping, {300, 560}), paper, 8)) << "the drop shows through the threshold";
  EXPECT_FALSE(Near(At(skipping, {-300, 500}), paper, 8)) << "the low threshold tints the transparent part";
  EXPECT_FALSE(Near(At(skipping, {300, -700}), paper, 8)) << "so does a threshold whose softness is not a number";

  // A clear to a colour makes all of the picture count; a transparent one forgets what was drawn.
  filming.background = {0, 0, 1, 1};
  renderer_->Draw(DrawList{}, filming);
  EXPECT_EQ(target.ColourTexture().Drawn(), (PixelRect{0, 0, 40, 40}));
  // White with alpha 0 counts as transparent: alpha decides, not the colour parts.
  filming.background = {1, 1, 1, 0};
  renderer_->Draw(DrawList{}, filming);
  EXPECT_EQ(target.ColourTexture().Drawn(), PixelRect{});
  renderer_->BeginFrame(ScreenLayout::Fit({40, 40}, {40, 40}, false), &target);  // drawn as a frame: not known
  EXPECT_FALSE(target.ColourTexture().Drawn());
  // The target is gone when this test ends, while the renderer lives on until TearDown, so the
  // fixture's surface is made the frame again.
  BeginFrame();
}

// A target cleared whole to an opaque colour stays opaque under blended items, and hides what it is shown over; an
// item that replaces with see-through pixels, or a see-through clear, ends that.
TEST_F(RenderTest, ATargetKnownOpaqueHidesWhatItIsShownOver) {
  RenderTarget target(32, 32, false);
  Camera filming = Camera::Screen();
  filming.target = &target;
  filming.background = {0, 0, 1, 1};
  DrawList world;
  // Blending keeps the target opaque: 0.5 + 1 x (1 - 0.5) = 1. The colour becomes half red and
  // half blue, the (128, 0, 127) expected on the screen.
  world.Add(Quad({0, 0}, {400, 400}, {1, 0, 0, 0.5f}));
  renderer_->Draw(world, filming);
  EXPECT_TRUE(target.ColourTexture().Opaque());

  DrawList ui;
  ui.Add(Quad({0, 0}, {1080, 1920}, {0, 1, 0, 1}));
  DrawItem shown = Quad({0, 0}, {1080, 1920}, {1, 1, 1, 1});
  shown.texture = &target.ColourTexture();
  ui.Add(shown);
  const Image screen = DrawScreen(ui);
  EXPECT_EQ(renderer_->LastDrawCount(), 1) << "the green quad under the target is left out";
  EXPECT_TRUE(Near(At(screen, {0, 0}), {128, 0, 127, 255}));
  EXPECT_TRUE(Near(At(screen, {0, 800}), kBlue));

  DrawItem replacing = Quad({0, 0}, {100, 100}, {1, 1, 1, 0.5f});
  // In this mode the item's own alpha of 0.5 is written in place of the target's 1, so the target
  // stops being opaque.
  replacing.blend = BlendMode::Opaque;
  world.Add(replacing);
  renderer_->Draw(world, filming);
  EXPECT_FALSE(target.ColourTexture().Opaque());
  // An empty list still clears the target to its opaque background, which makes the whole picture
  // known again.
  renderer_->Draw(DrawList{}, filming);
  EXPECT_TRUE(target.ColourTexture().Opaque());
  DrawItem thresholded = Quad({0, 0}, {100, 100}, {1, 0, 0, 1});  // opaque in colour, see-through where it fades
  thresholded.blend = BlendMode::Opaque;
  thresholded.coverage = Coverage{1.0f, 0.0f};
  DrawList fading;
  fading.Add(thresholded);
  renderer_->Draw(fading, filming);
  EXPECT_FALSE(target.ColourTexture().Opaque());
  // Restores the opaque state first, so that the half-strength clear after it is what ends it and
  // not the draw before.
  renderer_->Draw(DrawList{}, filming);
  filming.background = {0, 0, 1, 0.5f};
  renderer_->Draw(DrawList{}, filming);
  EXPECT_FALSE(target.ColourTexture().Opaque());
  DrawScreen(ui);
  // The target may now let the green quad through, so both items have to be drawn.
  EXPECT_EQ(renderer_->LastDrawCount(), 2);
}

TEST_F(RenderTest, ReleasedTargetDrawsNothingAnywhere) {
  RenderTarget target(32, 32, false);
  target.Release();
  DrawList list;
  list.Add(Quad({0, 0}, {1080, 1920}, {1, 0, 0, 1}));
  Camera filming = Camera::Screen();
  filming.target = &target;
  filming.background = {0, 1, 0, 1};
  renderer_->Draw(list, filming);
  // A camera whose target has no picture left must draw nowhere. If it fell back on the screen,
  // the middle would be red here.
  EXPECT_TRUE(Near(At(renderer_->ReadScreen(), {0, 0}), {0, 0, 0, 255}));
  EXPECT_TRUE(renderer_->ReadTarget(target).Empty());

  DrawList showing;
  DrawItem shown = Quad({0, 0}, {1080, 1920}, {1, 1, 1, 1});
  shown.texture = &target.ColourTexture();
  showing.Add(shown);
  EXPECT_TRUE(Near(At(DrawScreen(showing), {0, 0}), kClear));
  // The screen camera has still cleared to transparent; only the item showing the released picture
  // is left out.
  EXPECT_EQ(renderer_->LastDrawCount(), 0);
}

// A square two units wide that faces +z. The corners run counter-clockwise seen from that side,
// and the two triangles share the diagonal from corner 0 to corner 2.
Mesh Square(float z, glm::vec4 colour) {
  std::vector<MeshVertex> vertices(4);
  const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    vertices[i].position = {corners[i], z};
    vertices[i].colour = colour;
    vertices[i].normal = {0, 0, 1};
  }
  const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
  return Mesh(vertices, indices);
}

TEST_F(RenderTest, DepthTestHidesFartherMeshesWhateverTheOrder) {
  const Mesh near_square = Square(-5, {0, 1, 0, 1});
  const Mesh far_square = Square(-10, {1, 0, 0, 1});
  DrawList list;
  DrawItem near_item;
  near_item.mesh = &near_square;
  DrawItem far_item;
  far_item.mesh = &far_square;
  // At 60 degrees the view's half height is 0.577 times the distance. The near square reaches 1 /
  // (5 x 0.577) = 0.35 of the 960 points above the middle, about y 333, and the far one 3 / (10 x
  // 0.577) = 0.52, about y 499. The sample at y 420 lies between the two.
  far_item.world = glm::scale(glm::mat4(1), glm::vec3(3, 3, 1));  // larger, so its rim shows around the near one
  list.Add(near_item);
  list.Add(far_item);

  Camera camera = Camera::Perspective(60, 0.1f, 100);
  // The quaternion takes w first, so this is no rotation at all and the camera looks down -z.
  camera.LookFrom({0, 0, 0}, glm::quat(1, 0, 0, 0));
  camera.depthTest = true;
  const Image tested = DrawScreen(list, camera);
  EXPECT_TRUE(Near(At(tested, {0, 0}), kGreen));
  EXPECT_TRUE(Near(At(tested, {0, 420}), kRed));

  camera.depthTest = false;
  // Without the depth test the later item wins, so the far red square covers the near one.
  EXPECT_TRUE(Near(At(DrawScreen(list, camera), {0, 0}), kRed));
}

// A closed box whose face towards +z is red and whose face towards -z is blue, seen by a camera at the origin looking
// down -z: wherever its far side is left out, what shows must be what the depth test alone would show.
struct ClosedCase {
  const char* name;
  glm::mat4 world;
  float near_plane;
  Rgba middle;
};
// GoogleTest finds this overload by argument type and prints the case's name where it would
// otherwise dump raw bytes.
void PrintTo(const ClosedCase& c, std::ostream* out) { *out << c.name; }

class ClosedSolids : public RenderTest, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(ClosedSolids, ShowTheirNearSideOnly) {
  MeshGeometry box = UnitBoxGeometry();
  for (MeshVertex& vertex : box.vertices) {
    // The normals are compared before item.world applies, so a face keeps its colour however the
    // box is placed. The four other faces are green, which no case expects.
    vertex.colour = vertex.normal.z > 0.5f    ? glm::vec4(1, 0, 0, 1)
                    : vertex.normal.z < -0.5f ? glm::vec4(0, 0, 1, 1)
                                              : glm::vec4(0, 1, 0, 1);
  }
  const Mesh mesh(box.vertices, box.indices);
  DrawList list;
  DrawItem item;
  item.mesh = &mesh;
  // Declares the mesh closed, which lets the renderer leave out its far side. The cases below are
  // chosen so that a wrong choice of side changes the middle pixel.
  item.closed = true;
  item.world = GetParam().world;
  list.Add(item);
  Camera camera = Camera::Perspective(60, GetParam().near_plane, 100);
  camera.LookFrom({0, 0, 0}, glm::quat(1, 0, 0, 0));
  camera.depthTest = true;
  EXPECT_TRUE(Near(At(DrawScreen(list, camera), {0, 0}), GetParam().middle));
}

// A mirroring reverses the winding, so the side to leave out must follow the sign of the scale.
// Mirrored in depth the blue face comes to the front, mirrored sideways red stays there, and the
// half turn brings blue forward without any mirroring. In the last two cases the camera looks into
// the box: scaled by 20 it surrounds the camera, and at z -1.2 its front lies at -0.7, before the
// near plane at 1. Then the inside of the far face is what shows and must not be left out.
INSTANTIATE_TEST_SUITE_P(
    Cull, ClosedSolids,
    ::testing::Values(
        ClosedCase{"Ahead", glm::translate(glm::mat4(1), glm::vec3(0, 0, -5)), 0.1f, kRed},
        ClosedCase{"MirroredInDepth",
                   glm::scale(glm::translate(glm::mat4(1), glm::vec3(0, 0, -5)), glm::vec3(1, 1, -1)), 0.1f, kBlue},
        ClosedCase{"MirroredSideways",
                   glm::scale(glm::translate(glm::mat4(1), glm::vec3(0, 0, -5)), glm::vec3(-1, 1, 1)), 0.1f, kRed},
        ClosedCase{
            "TurnedRound",
            glm::rotate(glm::translate(glm::mat4(1), glm::vec3(0, 0, -5)), glm::radians(180.0f), glm::vec3(0, 1, 0)),
            0.1f, kBlue},
        ClosedCase{"AroundTheCamera", glm::scale(glm::mat4(1), glm::vec3(20)), 0.1f, kBlue},
        ClosedCase{"CutByTheNearPlane", glm::translate(glm::mat4(1), glm::vec3(0, 0, -1.2f)), 1.0f, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, CameraPlacementTurnsTheView) {
  const Mesh square = Square(0, {0, 0, 1, 1});
  DrawList list;
  DrawItem item;
  item.mesh = &square;
  // The turn points the square's front from +z to -x, so from 5 units along +x it faces the
  // origin.
  item.world = glm::rotate(glm::translate(glm::mat4(1), glm::vec3(5, 0, 0)), glm::radians(-90.0f), glm::vec3(0, 1, 0));
  list.Add(item);
  Camera camera = Camera::Perspective(60, 0.1f, 100);
  // Standing at the origin and turned to look down +x (a quarter turn to the right about y).
  camera.LookFrom({0, 0, 0}, glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
  EXPECT_TRUE(Near(At(DrawScreen(list, camera), {0, 0}), kBlue));
  camera.LookFrom({0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_TRUE(Near(At(DrawScreen(list, camera), {0, 0}), kClear)) << "turned the wrong way, it would still see it";
}

struct LightCase {
  const char* name;
  // The direction in which the light travels, not the direction towards it, and not necessarily of
  // unit length.
  glm::vec3 travel;
  int expected_red;
};
void PrintTo(const LightCase& c, std::ostream* out) { *out << c.name; }

class LitShading : public RenderTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LitShading, DiffusePlusAmbient) {
  const Mesh square = Square(0, {1, 0, 0, 1});
  DrawList list;
  DrawItem item;
  item.mesh = &square;
  item.shading = Shading::Lit;
  item.world = glm::scale(glm::mat4(1), glm::vec3(200, 200, 1));
  list.Add(item);
  // The second value is the diffuse light and the third the ambient, so red is 255 x (0.25 + 0.75
  // x cosine), with the cosine taken between the normal +z and the way back to the light.
  list.lighting = {GetParam().travel, glm::vec3(0.75f), glm::vec3(0.25f)};
  EXPECT_TRUE(Near(At(DrawScreen(list), {0, 0}), {GetParam().expected_red, 0, 0, 255}));
}

// Head on gives 255 and grazing leaves the ambient 64. Slanted adds 0.75 x 0.707 x 255 = 135; its
// vector is longer than 1, and without normalising it the sum would be the full 255. From behind
// the cosine is negative and has to stop at 0, or it would take away from the ambient light.
INSTANTIATE_TEST_SUITE_P(Light, LitShading,
                         ::testing::Values(LightCase{"HeadOn", {0, 0, -1}, 255}, LightCase{"Grazing", {1, 0, 0}, 64},
                                           LightCase{"Slanted", {0, -1, -1}, 64 + 135},
                                           LightCase{"FromBehind", {0, 0, 1}, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RendererFillCase {
  const char* name;
  Fill fill;
  glm::vec2 point;  // logical point on a full-screen quad
  bool shown;
};
void PrintTo(const RendererFillCase& c, std::ostream* out) { *out << c.name; }

class FilledImage : public RenderTest, public ::testing::WithParamInterface<RendererFillCase> {};

TEST_P(FilledImage, ShowsOnlyTheFilledPart) {
  DrawList list;
  DrawItem item = Quad({0, 0}, {1080, 1920}, {1, 0, 0, 1});
  item.fill = GetParam().fill;
  list.Add(item);
  EXPECT_TRUE(Near(At(DrawScreen(list), GetParam().point), GetParam().shown ? kRed : kClear));
}

using M = FillMethod;
using O = FillOrigin;
// A horizontal fill of 0.3 covers 324 of 1080 points: from the left it ends at x -216, so -400 is
// inside and -100 outside. A vertical fill of 0.25 covers 480 of 1920 points and ends at y -480
// from the bottom. An amount of 7 counts as 1. Clockwise from the right, three quarters pass the
// bottom, the left and the top left, so only the upper right stays empty.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImage,
    ::testing::Values(
        RendererFillCase{"LeftInside", {M::Horizontal, O::Left, 0.3f}, {-400, 0}, true},
        RendererFillCase{"LeftOutside", {M::Horizontal, O::Left, 0.3f}, {-100, 0}, false},
        RendererFillCase{"RightInside", {M::Horizontal, O::Right, 0.3f}, {400, 0}, true},
        RendererFillCase{"RightOutside", {M::Horizontal, O::Right, 0.3f}, {100, 0}, false},
        RendererFillCase{"BottomInside", {M::Vertical, O::Bottom, 0.25f}, {0, -800}, true},
        RendererFillCase{"BottomOutside", {M::Vertical, O::Bottom, 0.25f}, {0, -400}, false},
        RendererFillCase{"TopInside", {M::Vertical, O::Top, 0.25f}, {0, 800}, true},
        RendererFillCase{"TopOutside", {M::Vertical, O::Top, 0.25f}, {0, 400}, false},
        RendererFillCase{"Empty", {M::Horizontal, O::Left, 0.0f}, {-530, 0}, false},
        RendererFillCase{"OverfullClamps", {M::Vertical, O::Bottom, 7.0f}, {0, 900}, true},
        // A quarter clockwise from the top covers the upper right, from the bottom the lower left.
        RendererFillCase{"RadialTopClockwise", {M::Radial, O::Top, 0.25f}, {300, 500}, true},
        RendererFillCase{"RadialTopClockwiseNotLeft", {M::Radial, O::Top, 0.25f}, {-300, 500}, false},
        RendererFillCase{"RadialTopCounter", {M::Radial, O::Top, 0.25f, false}, {-300, 500}, true},
        RendererFillCase{"RadialBottomClockwise", {M::Radial, O::Bottom, 0.25f}, {-300, -500}, true},
        RendererFillCase{"RadialBottomClockwiseNotRight", {M::Radial, O::Bottom, 0.25f}, {300, -500}, false},
        RendererFillCase{"RadialRightThreeQuarters", {M::Radial, O::Right, 0.75f}, {300, 500}, false},
        RendererFillCase{"RadialRightThreeQuartersBelow", {M::Radial, O::Right, 0.75f}, {300, -500}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, TextureUpdatesWholeAndInPart) {
  Texture texture(Solid(4, 4, kRed));
  ASSERT_TRUE(texture.Update(Solid(2, 2, kBlue), {2, 0}));    // top right quarter
  // Offsets count from the top left with y down and may be negative. Of this 3 x 3 patch, columns
  // 1 and 2 of its first row land inside the texture, at columns 0 and 1 of row 3.
  ASSERT_TRUE(texture.Update(Solid(3, 3, kGreen), {-1, 3}));  // clipped to the bottom row's first two pixels
  DrawList list;
  DrawItem item = Quad({0, 0}, {1080, 1920}, {1, 1, 1, 1});
  item.texture = &texture;
  list.Add(item);
  const Image screen = DrawScreen(list);
  EXPECT_TRUE(Near(At(screen, {-400, 700}), kRed));
  EXPECT_TRUE(Near(At(screen, {400, 700}), kBlue));
  EXPECT_TRUE(Near(At(screen, {-400, -900}), kGreen));
  EXPECT_TRUE(Near(At(screen, {400, -900}), kRed));

  Image short_buffer = Solid(4, 4, kGreen);
  // Ten bytes where 4 x 4 pixels need 64. Both forms of Update have to refuse before anything
  // reads past the end of the buffer.
  short_buffer.pixels.resize(10);
  EXPECT_FALSE(texture.Update(short_buffer));
  EXPECT_FALSE(texture.Update(short_buffer, {0, 0}));
  // Without an offset the picture is replaced and may change its size, here from 4 x 4 to 8 x 2.
  // The item in the list still points to the same texture and shows the new picture.
  ASSERT_TRUE(texture.Update(Solid(8, 2, kBlue)));
  EXPECT_EQ(texture.Width(), 8);
  EXPECT_TRUE(Near(At(DrawScreen(list), {-400, 700}), kBlue));
}

TEST_F(RenderTest, TextureKnowsWhetherItIsOpaque) {
  Texture texture(Solid(4, 4, kRed));
  EXPECT_TRUE(texture.Opaque());
  ASSERT_TRUE(texture.Update(Solid(2, 2, kBlue), {3, 3}));  // opaque, and partly outside
  EXPECT_TRUE(texture.Opaque());
  // Alpha 254 in a single pixel is enough to end it; there is no slack.
  ASSERT_TRUE(texture.Update(Solid(1, 1, {0, 0, 0, 254}), {0, 0}));
  EXPECT_FALSE(texture.Opaque());
  // This patch happens to cover the whole texture, and even so an update with an offset does not
  // restore the state.
  ASSERT_TRUE(texture.Update(Solid(4, 4, kGreen), {0, 0}));  // an opaque patch does not vouch for the rest
  EXPECT_FALSE(texture.Opaque());
  ASSERT_TRUE(texture.Update(Solid(8, 2, kBlue)));  // a whole new picture does
  EXPECT_TRUE(texture.Opaque());
  EXPECT_FALSE(Texture(4, 4).Opaque());
  EXPECT_FALSE(RenderTarget(4, 4, false).ColourTexture().Opaque());

  // Any one pixel, of either half of a pair or the odd one at a row's end, takes it away.
  for (const int width : {4, 5}) {
    for (int x = 0; x < width; ++x) {
      Image picture = Solid(width, 3, kRed);
      // Pixel x of the middle row, whose alpha is the last of its four bytes. With width 5 and x 4
      // this is pixel 9, byte 39, the one left over after two pairs.
      picture.pixels[static_cast<std::size_t>(width + x) * 4 + 3] = 200;
      EXPECT_FALSE(Texture(picture).Opaque()) << width << " wide, at " << x;
    }
  }
}

// A red square under an item that may hide it, then a green one above both: what is drawn and what shows.
struct CoverCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*change)(DrawItem& cover);
  enum class Picture { None, Opaque, SeeThrough } picture;
  bool hides;
  // The expected colour at the centre, where the red square lies beneath the cover.
  Rgba middle;
};

class CoveringItems : public RenderTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoveringItems, HideWhatIsBelowOnlyWhenWhollyOpaqueOverTheScreen) {
  const CoverCase& param = GetParam();
  const Texture opaque_picture(Solid(2, 2, kBlue));
  const Texture see_through_picture(Solid(2, 2, {0, 0, 128, 128}));
  DrawList list;
  list.Add(Quad({0, 0}, {400, 400}, {1, 0, 0, 1}));
  DrawItem cover = Quad({0, 0}, {1080, 1920}, {0, 0, 1, 1});
  if (param.picture == CoverCase::Picture::Opaque) cover.texture = &opaque_picture;
  if (param.picture == CoverCase::Picture::SeeThrough) cover.texture = &see_through_picture;
  param.change(cover);
  list.Add(cover);
  list.Add(Quad({0, 600}, {200, 200}, {0, 1, 0, 1}));
  const Image screen = DrawScreen(list);

  // The cover and the green square are drawn in every case; the red one is the third draw, made
  // only when it is not hidden.
  EXPECT_EQ(renderer_->LastDrawCount(), param.hides ? 2 : 3);
  EXPECT_TRUE(Near(At(screen, {0, 0}), param.middle));
  EXPECT_TRUE(Near(At(screen, {0, 600}), kGreen));
}

// The last three covers miss only a thin strip of the screen, and the red square is nowhere near
// it. They show blue in the middle but still hide nothing, because the rule asks for the whole
// screen and not for the area of the item below. In these cases only the draw count tells the
// difference.
INSTANTIATE_TEST_SUITE_P(
    Cover, CoveringItems,
    ::testing::Values(
        CoverCase{"Colour", [](DrawItem&) {}, CoverCase::Picture::None, true, kBlue},
        CoverCase{"OpaquePicture", [](DrawItem&) {}, CoverCase::Picture::Opaque, true, kBlue},
        CoverCase{"TurnedAndLarger",
                  [](DrawItem& cover) {
                    // The square reaches 1300 from its centre, and a screen corner is the root of
                    // 540² + 960², about 1101, away. It therefore covers the screen at any angle,
                    // though its own edges are not parallel to it.
                    cover.world = glm::scale(glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0, 0, 1)),
                                             glm::vec3(2600.0f, 2600.0f, 1.0f));
                  },
                  CoverCase::Picture::None, true, kBlue},
        CoverCase{"ReplacingAtHalfStrength",
                  [](DrawItem& cover) { cover.blend = BlendMode::Opaque, cover.colour.a = 0.5f; },
                  CoverCase::Picture::None,
                  true,
                  {0, 0, 128, 128}},
        CoverCase{"SeeThroughPicture", [](DrawItem&) {}, CoverCase::Picture::SeeThrough, false, {128, 0, 128, 255}},
        CoverCase{"HalfStrength",
                  [](DrawItem& cover) { cover.colour.a = 0.5f; },
                  CoverCase::Picture::None,
                  false,
                  {128, 0, 128, 255}},
        CoverCase{"Added",
                  [](DrawItem& cover) { cover.blend = BlendMode::Additive; },
                  CoverCase::Picture::None,
                  false,
                  {255, 0, 255, 255}},
        CoverCase{"ShortOfAnEdge", [](DrawItem& cover) { cover.world[1][1] = 1900.0f; }, CoverCase::Picture::None,
                  false, kBlue},
        CoverCase{"Clipped",
                  [](DrawItem& cover) {
                    // The clip starts at y -900, so the lowest 60 points of the screen stay
                    // uncovered.
                    cover.clip = ClipRect{{-540, -900}, {540, 960}};
                  },
                  CoverCase::Picture::None, false, kBlue},
        CoverCase{"Filled",
                  [](DrawItem& cover) {
                    // A fill of 0.99 from the top leaves out the lowest 19 points of 1920.
                    cover.fill = Fill{FillMethod::Vertical, FillOrigin::Top, 0.99f};
                  },
                  CoverCase::Picture::None, false, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, CoverInsideAMaskHidesNothingOutsideIt) {
  DrawList list;
  list.Add(Quad({0, 0}, {400, 400}, {1, 0, 0, 1}));
  DrawItem mask = Quad({0, 500}, {1080, 400}, {1, 1, 1, 1});
  mask.mask = MaskRole::Push;
  mask.showMask = false;
  list.Add(mask);
  // By its shape this quad covers the whole screen, but the mask lets it through only at y 300 to
  // 700. Treating it as a cover would lose the red square at the centre.
  list.Add(Quad({0, 0}, {1080, 1920}, {0, 0, 1, 1}));
  mask.mask = MaskRole::Pop;
  list.Add(mask);
  const Image screen = DrawScreen(list);
  EXPECT_TRUE(Near(At(screen, {0, 0}), kRed));
  EXPECT_TRUE(Near(At(screen, {0, 500}), kBlue));
  EXPECT_TRUE(Near(At(screen, {0, -500}), kClear));
}

TEST_F(RenderTest, TransparentItemsAreLeftOutUnlessTheyReplace) {
  DrawList list;
  list.Add(Quad({0, 0}, {1080, 1920}, {1, 0, 0, 1}));
  // Blending with alpha 0 changes no pixel, so this item can be left out. The count of 2 below
  // shows that it is.
  list.Add(Quad({0, 0}, {400, 400}, {0, 1, 0, 0}));
  DrawItem replacing = Quad({0, 500}, {400, 400}, {0, 1, 0, 0});
  // Replacing writes the zero alpha itself and so cuts a hole into the red. This item has to be
  // drawn although it is just as transparent as the one before.
  replacing.blend = BlendMode::Opaque;
  list.Add(replacing);
  const Image screen = DrawScreen(list);
  EXPECT_EQ(renderer_->LastDrawCount(), 2);
  EXPECT_TRUE(Near(At(screen, {0, 0}), kRed));
  EXPECT_TRUE(Near(At(screen, {0, 500}), kClear));
}

TEST_F(RenderTest, MeshesTakeWideIndicesAndRefuseStrayOnes) {
  // More vertices than 16 bits can reach; the drawn triangle uses the last ones.
  std::vector<MeshVertex> vertices(70000);
  const glm::vec3 corners[] = {{-300, -300, 0}, {300, -300, 0}, {0, 300, 0}};
  for (int i = 0; i < 3; ++i) {
    vertices[69997 + i].position = corners[i];
    vertices[69997 + i].colour = {0, 1, 0, 1};
  }
  // Sixteen bits end at 65535, so these indices need the wide form.
  const std::uint32_t indices[] = {69997, 69998, 69999};
  Mesh mesh(vertices, indices);
  EXPECT_TRUE(mesh.Wide());
  // With 70000 vertices the last valid index is 69999, so 70000 is the first one out of range. The
  // green triangle drawn below shows that the refused update left the old contents in place.
  const std::uint32_t stray[] = {0, 1, 70000};
  EXPECT_FALSE(mesh.Update(vertices, stray));
  EXPECT_EQ(mesh.IndexCount(), 3);

  DrawList list;
  DrawItem item;
  item.mesh = &mesh;
  list.Add(item);
  EXPECT_TRUE(Near(At(DrawScreen(list), {0, 0}), kGreen));

  // Updated in place to a small strip with 16-bit indices.
  const MeshVertex strip[] = {{{-500, 500, 0}, {}, {0, 0, 1, 1}, {}},
                              {{-500, 100, 0}, {}, {0, 0, 1, 1}, {}},
                              {{-100, 500, 0}, {}, {0, 0, 1, 1}, {}},
                              {{-100, 100, 0}, {}, {0, 0, 1, 1}, {}}};
  const std::uint16_t order[] = {0, 1, 2, 3};
  ASSERT_TRUE(mesh.Update(strip, order));
  // As a strip the four indices give two triangles that share the edge from vertex 1 to vertex 2.
  // The old triangle covered the origin, so the empty sample there shows that it is gone.
  mesh.SetPrimitive(Primitive::TriangleStrip);
  EXPECT_FALSE(mesh.Wide());
  const Image screen = DrawScreen(list);
  EXPECT_TRUE(Near(At(screen, {-300, 300}), kBlue));
  EXPECT_TRUE(Near(At(screen, {0, 0}), kClear));
}

// A mesh with a single see-through vertex still blends (only wholly opaque ones replace what is below), and the mesh
// knows again after each update.
TEST_F(RenderTest, MeshesBlendWhereAnyVertexIsSeeThrough) {
  // Only the bottom right vertex takes the given alpha. The triangle at the top left does not use
  // it and stays opaque throughout.
  auto strip = [](float corner_alpha) {
    std::vector<MeshVertex> vertices = {{{-300, 300, 0}, {}, {0, 0, 1, 1}, {}},
                                        {{-300, -300, 0}, {}, {0, 0, 1, 1}, {}},
                                        {{300, 300, 0}, {}, {0, 0, 1, 1}, {}},
                                        {{300, -300, 0}, {}, {0, 0, 1, corner_alpha}, {}}};
    return vertices;
  };
  const std::uint16_t order[] = {0, 1, 2, 3};
  Mesh mesh;
  ASSERT_TRUE(mesh.Update(strip(1.0f), order));
  mesh.SetPrimitive(Primitive::TriangleStrip);
  EXPECT_TRUE(mesh.Opaque());
  ASSERT_TRUE(mesh.Update(strip(0.0f), order));
  EXPECT_FALSE(mesh.Opaque());

  DrawList list;
  list.Add(Quad({0, 0}, {1080, 1920}, {1, 0, 0, 1}));
  DrawItem item;
  item.mesh = &mesh;
  list.Add(item);
  const Image screen = DrawScreen(list);
  EXPECT_TRUE(Near(At(screen, {-280, 280}), kBlue));
  // Ten points from the corner on both axes, the see-through vertex weighs 1 - 20 / 600 = 0.97, so
  // the mesh has an alpha of about 0.03 and nearly all of the red stays.
  const Rgba corner = At(screen, {290, -290});
  EXPECT_GT(corner[0], 200) << "the red below shows through where the mesh fades out";
  EXPECT_EQ(corner[3], 255);

  // Back to opaque with the same mesh object, so a state remembered from the update before would
  // show as red at the corner.
  ASSERT_TRUE(mesh.Update(strip(1.0f), order));
  EXPECT_TRUE(Near(At(DrawScreen(list), {290, -290}), kBlue));
}

TEST_F(RenderTest, ViewportsKeepCamerasInTheirRectangles) {
  // A window with the strip: the strip camera draws there, the screen camera only on the screen.
  auto surface = std::make_unique<RenderTarget>(360, 480, false);
  const ScreenLayout layout = ScreenLayout::Fit({360, 480}, {360, 480}, true);
  renderer_->BeginFrame(layout, surface.get(), {1, 1, 1, 1});
  DrawList everything;
  // Far larger than the view, so only the camera's viewport can keep the red out of the strip.
  everything.Add(Quad({0, 0}, {5000, 5000}, {1, 0, 0, 1}));
  renderer_->Draw(everything, Camera::Screen());
  Camera strip_camera = Camera::Screen();
  strip_camera.halfWidth = kStripWidth / 2;
  strip_camera.viewport = layout.strip;
  strip_camera.background = {0, 0, 1, 1};
  // The list is empty, but the camera still clears. The clear has to stop at the strip's
  // rectangle, or the red sample on the screen would turn blue.
  renderer_->Draw({}, strip_camera);

  const Image whole = renderer_->ReadTarget(*surface);
  // Reads by surface pixel, because At would stretch the logical screen over the strip as well.
  auto pixel = [&](int x, int y) {
    const std::uint8_t* p = whole.Row(y) + std::ptrdiff_t{x} * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(layout.screen, (PixelRect{0, 0, 270, 480}));
  EXPECT_TRUE(Near(pixel(100, 240), kRed));
  EXPECT_TRUE(Near(pixel(300, 240), kBlue));
}

// A unit cube with a colour and outward normals per face.
Mesh Cube() {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // An axis at right angles to the normal: x for the top and bottom faces, y for the others.
    // With v as the cross product of n and u, the corners run counter-clockwise seen from outside
    // on every face.
    const glm::vec3 u = glm::abs(n.y) > 0 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      // The faces share no vertices, since a corner needs a different normal on each of its three
      // faces: 24 vertices and 36 indices in all. The factor 0.5 brings the corners to plus and
      // minus one half.
      vertices.push_back({(n + corner.x * u + corner.y * v) * 0.5f, {}, {1, 0.79f, 0.24f, 1}, n});
    }
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
  }
  return Mesh(vertices, indices);
}

TEST_F(RenderTest, WritesAFramePicture) {
  // A lit, depth-tested cube on a floor, filmed into a target; the target shown on the screen beside a masked,
  // radially filled disc. Written out so that it can be looked at.
  RenderTarget target(256, 256, true);
  const Mesh cube = Cube();
  DrawList world;
  world.lighting = {{-0.4f, -1.0f, -0.6f}, glm::vec3(0.7f), glm::vec3(0.35f)};
  DrawItem box;
  box.mesh = &cube;
  box.shading = Shading::Lit;
  box.world = glm::rotate(glm::mat4(1), glm::radians(30.0f), glm::vec3(0, 1, 0));
  world.Add(box);
  DrawItem floor = Quad({0, 0}, {6, 6}, {0.56f, 0.82f, 0.51f, 1});
  // Replaces the placement made by Quad. Read from right to left: scaled to 6 x 6, laid flat so
  // that its front faces up, then lowered to the underside of the cube.
  floor.world = glm::translate(glm::mat4(1), glm::vec3(0, -0.5f, 0)) *
                glm::rotate(glm::mat4(1), glm::radians(-90.0f), glm::vec3(1, 0, 0)) *
                glm::scale(glm::mat4(1), glm::vec3(6, 6, 1));
  floor.shading = Shading::Lit;
  world.Add(floor);  // drawn after the cube, yet hidden under it by depth
  Camera filming = Camera::Perspective(45, 0.1f, 50);
  // From 1.5 up and 3.5 back the cube's centre lies about 23 degrees below the horizontal, so a
  // tilt of 22 brings it close to the middle of the picture.
  filming.LookFrom({0, 1.5f, 3.5f}, glm::angleAxis(glm::radians(-22.0f), glm::vec3(1, 0, 0)));
  filming.depthTest = true;
  filming.target = &target;
  filming.background = {0.8f, 0.92f, 0.98f, 1};
  renderer_->Draw(world, filming);

  DrawList ui;
  ui.Add(Quad({0, 0}, {1080, 1920}, {1, 0.97f, 0.93f, 1}));
  DrawItem shown = Quad({0, 400}, {800, 800}, {1, 1, 1, 1});
  shown.texture = &target.ColourTexture();
  ui.Add(shown);
  DrawItem mask = Quad({0, -500}, {800, 400}, {0.18f, 0.16f, 0.29f, 1});
  // The mask's own colour is shown too, as showMask is not switched off, and the disc appears only
  // inside this panel.
  mask.mask = MaskRole::Push;
  ui.Add(mask);
  DrawItem sun = Quad({-250, -500}, {600, 600}, {0.95f, 0.33f, 0.36f, 1});
  sun.fill = Fill{FillMethod::Radial, FillOrigin::Top, 0.7f};
  ui.Add(sun);
  const Image screen = DrawScreen(ui);
  std::string error;
  const std::string path = ::testing::TempDir() + "render-frame.png";
  ASSERT_TRUE(WritePng(screen, path, error)) << error;
  // The background in bytes: 0.97 and 0.93 times 255 are 247 and 237.
  EXPECT_TRUE(Near(At(screen, {0, -900}), {255, 247, 237, 255}, 3));
  EXPECT_TRUE(Near(At(screen, {0, 750}), {204, 235, 250, 255}, 3));  // the target's sky
  const Rgba cube_centre = At(screen, {0, 380});
  // The floor is lit to 0.35 + 0.7 x 0.81 = 0.92, which gives it a red of about 131, so a value
  // above 150 rules it out. A blue below 120 rules out the sky.
  EXPECT_GT(cube_centre[0], 150);  // the cube's yellow, not the floor's green in front of it
  EXPECT_LT(cube_centre[2], 120);
}

}  // namespace
}  // namespace tessarel::testing
