/*
 * Wraps a Dear ImGui context of its own as a panel on the logical screen. Feed queues input;
 * BeginFrame applies part of it and opens the frame, the window and row calls describe the panel,
 * and EndFrame closes it. Each row also records its label and centre, and each window its
 * rectangle, which Find and Covers read from the last finished frame. Draw then turns the
 * toolkit's draw lists into meshes for the renderer. BeginFrame selects the context that the row
 * calls rely on, so another context must not be made current before EndFrame.
 */
#include "engine/debug/debug_panel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <deque>
#include <utility>
#include <variant>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace tessarel {
namespace {

constexpr float kScreenW = kLogicalScreenSize.x;
constexpr float kScreenH = kLogicalScreenSize.y;
// The toolkit's sizes are made for a desktop monitor; the logical phone screen is about this much denser.
constexpr float kUiScale = 2.2f;
constexpr float kFontPixels = 13 * kUiScale;
// Key slots in the toolkit's key table.
constexpr int kBackspaceSlot = 1;
// Neither slot may be 0, which stands for no held key in heldKeySlot.
constexpr int kEnterSlot = 2;

/// The toolkit's points run down from the top-left; the screen's run up from the bottom-left.
glm::vec2 ToScreen(ImVec2 p) { return {p.x, kScreenH - p.y}; }
// The same flip as ToScreen, which is its own inverse.
ImVec2 FromScreen(glm::vec2 p) { return {p.x, kScreenH - p.y}; }

}  // namespace

struct DebugPanel::State {
  ImGuiContext* context = nullptr;
  // Kept after the texture is made, so that Draw can make it again once ReleaseGpu has dropped it.
  Image fontPixels;
  // Its address serves as the toolkit's texture id, so it must stay in place as long as the
  // context lives.
  Texture font;
  std::deque<InputEvent> pending;
  std::optional<int> pointer;  // the finger that acts as the pointer
  int heldKeySlot = 0;
  std::vector<std::pair<std::string, glm::vec2>> rows, shownRows;
  // Window rectangles (top left, bottom right in toolkit points) of the frame being described and of the last one.
  std::vector<std::pair<ImVec2, ImVec2>> windows, shownWindows;
  float column = 0;

  // Drawing, rebuilt each Draw and kept so that a steady panel reuses its buffers.
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::deque<Mesh> meshes;  // items point at them: they must not move as more are made
  DrawList list;

  // The toolkit's current context is global, so it has to be selected before calls that work on
  // this panel.
  void Use() const { ImGui::SetCurrentContext(context); }
  // Reads the rectangle of the last item submitted, so it must come directly after the widget it
  // names.
  void Record(const std::string& label) {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    rows.emplace_back(label, ToScreen(ImVec2((min.x + max.x) / 2, (min.y + max.y) / 2)));
  }
  // Draws the label at the left and places the next widget at the shared column, with its width
  // reaching to the right edge.
  void LabelColumn(const std::string& label) {
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine(column);
    ImGui::SetNextItemWidth(-1);
  }
  void ApplyInput();
  bool ApplyFinger(const FingerEvent& finger);
};

DebugPanel::DebugPanel() : state_(std::make_unique<State>()) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  state_->context = ImGui::CreateContext();
  // Creating a context does not select it when another is current, so it is selected here and the
  // previous one is put back at the end.
  state_->Use();
  ImGuiIO& io = ImGui::GetIO();
  // Without a file name the toolkit does not save window places to disk or load them.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(kScreenW, kScreenH);
  // Lets one draw list hold more vertices than a 16-bit index can reach; Draw must then add each
  // command's vertex offset.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  io.KeyMap[ImGuiKey_Backspace] = kBackspaceSlot;
  io.KeyMap[ImGuiKey_Enter] = kEnterSlot;
  ImGui::GetStyle().ScaleAllSizes(kUiScale);

  ImFontConfig config;
  config.SizePixels = kFontPixels;
  io.Fonts->AddFontDefault(&config);
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  Image& font = state_->fontPixels;
  font.width = width;
  font.height = height;
  font.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < font.pixels.size(); i += 4) {
    // Textures hold premultiplied colour; the atlas is white with coverage in alpha.
    const unsigned a = pixels[i + 3];
    for (int c = 0; c < 3; ++c) font.pixels[i + c] = static_cast<std::uint8_t>(pixels[i + c] * a / 255);
    font.pixels[i + 3] = static_cast<std::uint8_t>(a);
  }
  io.Fonts->SetTexID(static_cast<ImTextureID>(&state_->font));
  // 13 * 2.2 * 11, about 315 points from the window's left edge.
  state_->column = kFontPixels * 11;
  ImGui::SetCurrentContext(previous);
}

DebugPanel::~DebugPanel() { ImGui::DestroyContext(state_->context); }

void DebugPanel::Feed(const InputEvent& event) { state_->pending.push_back(event); }

// Follows one finger from its press to its lift and ignores the others meanwhile, as well as moves
// and lifts without a press. Returns true only when the button changed, which ends the input for
// this frame.
bool DebugPanel::State::ApplyFinger(const FingerEvent& finger) {
  ImGuiIO& io = ImGui::GetIO();
  if (pointer && *pointer != finger.id) return false;
  if (!pointer && finger.phase != FingerPhase::Down) return false;
  io.MousePos = FromScreen(finger.position);
  // A move lets the queue run on, so several moves in one frame leave only the last position.
  if (finger.phase == FingerPhase::Move) return false;
  const bool down = finger.phase == FingerPhase::Down;
  io.MouseDown[0] = down;
  pointer = down ? std::optional<int>(finger.id) : std::nullopt;
  return true;
}

void DebugPanel::State::ApplyInput() {
  ImGuiIO& io = ImGui::GetIO();
  // A key is held for one frame and let go in the next, so that the same key pressed again is seen as a new press.
  if (heldKeySlot) {
    io.KeysDown[std::exchange(heldKeySlot, 0)] = false;
    // Events still queued wait for the next frame, so a key press takes two frames in all.
    return;
  }
  // One press or lift per frame: the toolkit reads the button's state once a frame.
  while (!pending.empty()) {
    const InputEvent event = std::move(pending.front());
    pending.pop_front();
    if (const auto* finger = std::get_if<FingerEvent>(&event)) {
      // A press and a lift fed together are spread over two frames; otherwise the toolkit would
      // see only the lifted button and miss the tap.
      if (ApplyFinger(*finger)) break;
    } else if (const auto* text = std::get_if<TextEvent>(&event)) {
      // Text does not end the loop: all that is queued before the next press, lift or held key
      // arrives in the same frame.
      io.AddInputCharactersUTF8(text->text.c_str());
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
      if (key->key != Key::Backspace && key->key != Key::Enter) continue;
      heldKeySlot = key->key == Key::Backspace ? kBackspaceSlot : kEnterSlot;
      io.KeysDown[heldKeySlot] = true;
      break;
    }
  }
}

void DebugPanel::BeginFrame(float deltaSeconds) {
  state_->Use();
  // The toolkit needs a positive step, so zero or less counts as a sixtieth of a second.
  ImGui::GetIO().DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60;
  // Must come before NewFrame, which works out clicks and key presses from these fields.
  state_->ApplyInput();
  state_->rows.clear();
  ImGui::NewFrame();
}

// The place and size apply only on the window's first use, so a window the user has moved stays
// there. False means that it is collapsed or clipped; EndWindow must be called even then.
bool DebugPanel::BeginWindow(const std::string& title) {
  ImGui::SetNextWindowPos(ImVec2(24, 120), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(kScreenW - 48, kScreenH / 2), ImGuiCond_FirstUseEver);
  return ImGui::Begin(title.c_str());
}

bool DebugPanel::BeginWindow(const std::string& title, glm::vec2 topLeft, glm::vec2 size) {
  ImGui::SetNextWindowPos(ImVec2(topLeft.x, topLeft.y), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(size.x, size.y), ImGuiCond_FirstUseEver);
  return ImGui::Begin(title.c_str());
}

void DebugPanel::EndWindow() {
  // Read before End, after which the current window is no longer this one.
  const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  state_->windows.emplace_back(at, ImVec2(at.x + size.x, at.y + size.y));
  ImGui::End();
}

bool DebugPanel::Section(const std::string& label, bool openAtFirst) {
  const bool open = ImGui::CollapsingHeader(label.c_str(), openAtFirst ? ImGuiTreeNodeFlags_DefaultOpen : 0);
  state_->Record(label);
  return open;
}

void DebugPanel::Text(const std::string& label, const std::string& value) {
  state_->LabelColumn(label);
  ImGui::TextUnformatted(value.c_str());
  // The recorded point is the centre of the value, not of the label, because the value was the
  // last item.
  state_->Record(label);
}

bool DebugPanel::Button(const std::string& label) {
  const bool pressed = ImGui::Button(label.c_str());
  state_->Record(label);
  return pressed;
}

bool DebugPanel::Toggle(const std::string& label, bool& value) {
  state_->LabelColumn(label);
  // "##" hides the text but keeps it as the widget's identity, since the label is already drawn:
  // "Sound" becomes "##Sound". Two such widgets with the same label in one window would share an
  // identity.
  const bool changed = ImGui::Checkbox(("##" + label).c_str(), &value);
  state_->Record(label);
  return changed;
}

bool DebugPanel::EditInt(const std::string& label, int& value) {
  state_->LabelColumn(label);
  const bool changed = ImGui::InputInt(("##" + label).c_str(), &value);
  state_->Record(label);
  return changed;
}

bool DebugPanel::EditFloat(const std::string& label, float& value) {
  state_->LabelColumn(label);
  const bool changed = ImGui::InputFloat(("##" + label).c_str(), &value);
  state_->Record(label);
  return changed;
}

bool DebugPanel::EditDouble(const std::string& label, double& value) {
  state_->LabelColumn(label);
  const bool changed = ImGui::InputDouble(("##" + label).c_str(), &value);
  state_->Record(label);
  return changed;
}

bool DebugPanel::EditText(const std::string& label, std::string& value) {
  state_->LabelColumn(label);
  const bool changed = ImGui::InputText(("##" + label).c_str(), &value);
  state_->Record(label);
  return changed;
}

void DebugPanel::EndFrame() {
  ImGui::Render();
  // Publishes the finished frame, so Find and Covers keep answering from it while the next one is
  // described. The old rows now in `rows` are cleared by BeginFrame.
  std::swap(state_->rows, state_->shownRows);
  std::swap(state_->windows, state_->shownWindows);
  state_->windows.clear();
}

// Edges count as inside. Before the first EndFrame nothing is covered.
bool DebugPanel::Covers(glm::vec2 point) const {
  const ImVec2 p = FromScreen(point);
  for (const auto& [from, to] : state_->shownWindows)
    if (p.x >= from.x && p.x <= to.x && p.y >= from.y && p.y <= to.y) return true;
  return false;
}

bool DebugPanel::WantsPointer() const {
  state_->Use();
  // The toolkit settles this in NewFrame, so the answer belongs to the latest BeginFrame, not to
  // events fed since.
  return ImGui::GetIO().WantCaptureMouse;
}

std::optional<glm::vec2> DebugPanel::Find(std::string_view label) const {
  // When a label occurs more than once, the first one described wins.
  for (const auto& [name, centre] : state_->shownRows)
    if (name == label) return centre;
  return std::nullopt;
}

void DebugPanel::Draw(Renderer& renderer, const Camera& camera) {
  State& s = *state_;
  s.Use();
  const ImDrawData* data = ImGui::GetDrawData();
  // There is nothing to draw before the first EndFrame, or between BeginFrame and EndFrame.
  if (!data || !data->Valid) return;
  if (!s.font.Valid()) s.font = Texture(s.fontPixels);
  s.list.Clear();
  // Counts the meshes taken in this call. Each command needs its own, because the list's items
  // point at them until the renderer has drawn; meshes from earlier calls are filled again.
  std::size_t used = 0;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList& commands = *data->CmdLists[n];
    s.vertices.clear();
    for (const ImDrawVert& v : commands.VtxBuffer) {
      MeshVertex vertex;
      vertex.position = glm::vec3(ToScreen(v.pos), 0);
      vertex.uv = {v.uv.x, v.uv.y};
      const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
      vertex.colour = {c.x, c.y, c.z, c.w};
      s.vertices.push_back(vertex);
    }
    for (const ImDrawCmd& command : commands.CmdBuffer) {
      // Callback commands are skipped, not run.
      if (command.UserCallback || command.ElemCount == 0) continue;
      s.indices.clear();
      for (unsigned i = 0; i < command.ElemCount; ++i) {
        // Indices count from the command's own first vertex, while the mesh holds the whole list's
        // vertices: index 5 with offset 1000 becomes 1005.
        s.indices.push_back(commands.IdxBuffer[static_cast<int>(command.IdxOffset + i)] + command.VtxOffset);
      }
      if (used == s.meshes.size()) s.meshes.emplace_back();
      Mesh& mesh = s.meshes[used++];
      // When the mesh cannot be updated, the command is left out and the rest are still drawn.
      if (!mesh.Update(s.vertices, s.indices)) continue;
      DrawItem& item = s.list.Add(DrawItem{});
      item.mesh = &mesh;
      // Only the font atlas is known here; a command with another texture id gets no texture.
      item.texture = command.TextureId == static_cast<ImTextureID>(&s.font) ? &s.font : nullptr;
      const ImVec4 clip = command.ClipRect;
      // Flipping swaps the vertical edges: a clip from 100 to 300 points down becomes kScreenH -
      // 300 up to kScreenH - 100.
      item.clip = ClipRect{{clip.x, kScreenH - clip.w}, {clip.z, kScreenH - clip.y}};
    }
  }
  renderer.Draw(s.list, camera);
}

void DebugPanel::ReleaseGpu() {
  // The items point at the meshes and the font, so they go first. The next Draw builds everything
  // again.
  state_->list.Clear();
  state_->meshes.clear();
  state_->font = Texture();
}

}  // namespace tessarel
