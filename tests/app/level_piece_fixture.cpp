/*
 * Implements the small scene that the piece tests act on, and the level that records what it
 * hears. Build hangs a template under the canvas, At and ScreenOf look nodes up there, and Touch
 * feeds one finger event and runs one frame. Tap and DragAlong are made of Touch calls, so their
 * phases arrive in separate frames.
 */
#include "app/level_piece_fixture.h"

#include "engine/input/input_event.h"
#include "engine/scene/fields.h"

namespace tessarel {

TESSAREL_REGISTER(RecordingLevel);

void RecordingLevel::Describe(Type<RecordingLevel>& type) { type.Base<BaseCellManager>(); }

void RecordingLevel::NextStepWithInteraction(Nodes objects) {
  std::string pair;
  // Names are joined with "+" and a null object is written as "-", so a piece without a partner
  // reads "Piece+-".
  for (const Node* object : objects) pair += (pair.empty() ? "" : "+") + (object ? object->name() : "-");
  heard.push_back(pair);
}

void RecordingLevel::NextStepWithValues(Values values) {
  std::string joined = "values:";
  for (std::size_t i = 0; i < values.size(); ++i) joined += (i ? "|" : "") + values[i];
  heard.push_back(joined);
}

LevelPieceTest::LevelPieceTest() {
  TemplateLibrary::SetInstance(&library);
  canvas = &scene.CreateRoot("Canvas");
  canvas->MakeRect();
  canvas->SetSize(kLogicalScreenSize);
  // With the canvas centred on half the screen size, world x and y can serve directly as screen
  // points in ScreenOf.
  canvas->SetLocalPosition({kLogicalScreenSize / 2.0f, 0});
}

LevelPieceTest::~LevelPieceTest() { TemplateLibrary::SetInstance(nullptr); }

Node& LevelPieceTest::Build(const std::string& yaml) {
  return canvas->Adopt(library.Instantiate(scene, ParseYaml(yaml, "test.yaml"), "."));
}

Node& LevelPieceTest::At(std::string_view path) {
  Node* found = canvas->Find(path);
  // Throwing keeps callers free of null checks and names the missing path.
  if (!found) throw std::runtime_error("no node " + std::string(path));
  return *found;
}

void LevelPieceTest::Touch(FingerPhase phase, glm::vec2 at, int id) {
  input.Feed(FingerEvent{phase, id, at});
  Step();
}

void LevelPieceTest::Tap(glm::vec2 at) {
  Touch(FingerPhase::Down, at);
  Touch(FingerPhase::Up, at);
}

void LevelPieceTest::DragAlong(glm::vec2 from, glm::vec2 to, int steps, int id) {
  Touch(FingerPhase::Down, from, id);
  // The last step has the factor 1, so the finger reaches `to` before it lifts.
  for (int i = 1; i <= steps; ++i) Touch(FingerPhase::Move, from + (to - from) * (float(i) / float(steps)), id);
  Touch(FingerPhase::Up, to, id);
}

glm::vec2 LevelPieceTest::ScreenOf(std::string_view path) { return glm::vec2(At(path).WorldPosition()); }

}  // namespace tessarel
