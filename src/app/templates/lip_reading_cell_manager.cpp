// Read the lips: a muted clip loops while the player picks the words it speaks, in order.
#include <fmt/format.h>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "core/logging/extensions.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/scene/type_of.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_player.h"

namespace tessarel {
namespace {

void SetActive(std::vector<Ref<Node>>& objects, int index, bool active, const Component& level, const char* field) {
  if (Ref<Node>* object = Entry(objects, index, level, field); object && *object) (*object)->SetActive(active);
}

}  // namespace

/// The clip plays in a loop whenever the level is shown and pauses while it is hidden. Each word button calls
/// TryAnswer with its word's number (from 0): the word is marked picked and the sentence so far is judged against
/// `answer`. A wrong word, or a full sentence that is not the answer, marks the picks wrong, fails the level and
/// clears the sentence to "? ? ?"; the right sentence marks them right and wins. Picks are refused meanwhile.
class LipReadingCellManager final : public BaseCellManager {
 public:
  static constexpr const char* FolderVideo = "Videos";

  static void Describe(Type<LipReadingCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("answer", &LipReadingCellManager::answer);
    type.Field("videoPlayer", &LipReadingCellManager::videoPlayer);
    type.Field("rawImage", &LipReadingCellManager::rawImage);
    type.Field("finalTranstionWaitTime", &LipReadingCellManager::finalTranstionWaitTime);
    type.Field("selectedImages", &LipReadingCellManager::selectedImages);
    type.Field("wrongImages", &LipReadingCellManager::wrongImages);
    type.Field("trueImages", &LipReadingCellManager::trueImages);
    type.Field("wordTexts", &LipReadingCellManager::wordTexts);
    type.Field("answerText", &LipReadingCellManager::answerText);
    type.Field("finalSfx", &LipReadingCellManager::finalSfx);
    type.Operation("TryAnswer", &LipReadingCellManager::TryAnswer);
  }

  void TryAnswer(int index) {
    if (protectFromClicking || finale_) return;
    if (!Entry(wordTexts, index, *this, "wordTexts")) return;
    SetActive(selectedImages, index, true, *this, "selectedImages");
    orderList.push_back(index);
    NextStep();
  }

  void NextStep() override {
    if (stepSize() < questionStepSize) {
      const auto at = static_cast<std::size_t>(stepSize());
      if (at >= answer.size() || at >= orderList.size() || orderList[at] != answer[at]) {
        RunForLevel(*this, Fail());
        return;
      }
      SetStepSize(stepSize() + 1);
    }
    if (stepSize() < questionStepSize) return;
    if (orderList == answer) {
      finale_ = true;
      RunForLevel(*this, Win());
    } else {
      RunForLevel(*this, Fail());
    }
  }

  std::vector<int> answer;
  Ref<VideoPlayer> videoPlayer;
  Ref<ui::RawImage> rawImage;
  float finalTranstionWaitTime = 0.5f;
  std::vector<Ref<Node>> selectedImages;
  std::vector<Ref<Node>> wrongImages;
  std::vector<Ref<Node>> trueImages;
  std::vector<Ref<ui::Label>> wordTexts;
  Ref<ui::Label> answerText;
  Ref<AudioSourceComponent> finalSfx;
  std::vector<int> orderList;
  bool protectFromClicking = false;

 protected:
  void OnCreate() override {
    BaseCellManager::OnCreate();
    if (!videoPlayer || videoPlayer->clip().Empty())
      Extensions::Error(*this, fmt::format("Clip is not added in {}", node().name()));
  }

  void OnEnable() override {
    BaseCellManager::OnEnable();
    Run(PlayClip());
  }

  void OnDisable() override {
    BaseCellManager::OnDisable();
    if (videoPlayer) videoPlayer->Pause();
  }

 private:
  /// Clips are pictures only, so the clip plays silent as the level wants it.
  Routine PlayClip() {
    if (!videoPlayer) co_return;
    videoPlayer->isLooping = true;
    videoPlayer->Prepare();
    co_await Until([this] { return !videoPlayer || videoPlayer->IsPrepared() || videoPlayer->HasFailed(); });
    if (!videoPlayer || !videoPlayer->IsPrepared()) co_return;
    videoPlayer->targetImage = rawImage;
    videoPlayer->Play();
  }

  void WriteSentence() {
    if (!answerText) return;
    std::string sentence;
    for (int pick : orderList) {
      if (Ref<ui::Label>* word = Entry(wordTexts, pick, *this, "wordTexts"); word && *word)
        sentence += (sentence.empty() ? "" : " ") + (*word)->text();
    }
    answerText->SetText(sentence);
  }

  Routine Fail() {
    WriteSentence();
    protectFromClicking = true;
    co_await Seconds(0.2f);
    for (int pick : orderList) SetActive(wrongImages, pick, true, *this, "wrongImages");
    co_await Seconds(0.2f);
    ReportLevelFailed(*this);
    co_await Seconds(0.8f);
    for (std::size_t i = 0; i < selectedImages.size(); ++i) {
      SetActive(selectedImages, int(i), false, *this, "selectedImages");
      SetActive(wrongImages, int(i), false, *this, "wrongImages");
    }
    orderList.clear();
    SetStepSize(0);
    co_await Seconds(0.3f);
    if (answerText) answerText->SetText("? ? ?");
    protectFromClicking = false;
  }

  Routine Win() {
    if (finalSfx) finalSfx->Play();
    WriteSentence();
    protectFromClicking = true;
    co_await Seconds(0.2f);
    for (int pick : orderList) SetActive(trueImages, pick, true, *this, "trueImages");
    co_await Seconds(finalTranstionWaitTime);
    ReportLevelWon(*this);
  }

  bool finale_ = false;
};
TESSAREL_REGISTER(LipReadingCellManager);

}  // namespace tessarel
