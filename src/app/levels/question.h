// A question record that a level template may carry along with its level component.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace tessarel {

/// A question with its weighted answers. Templates may fill it in; the level flow itself neither reads nor writes it.
struct Question {
  /// One answer and its share (a percentage) of the players who give it.
  struct Answer {
    std::int32_t Ratio = 0;
    std::string Text;

    static void Describe(Record<Answer>& record) { record.Field("Ratio", &Answer::Ratio).Field("Text", &Answer::Text); }
  };

  std::int32_t No = 0;
  std::int32_t Type = 0;
  std::string Data;
  std::string Text;
  std::vector<Answer> Answers;

  static void Describe(Record<Question>& record) {
    record.Field("No", &Question::No)
        .Field("Type", &Question::Type)
        .Field("Data", &Question::Data)
        .Field("Text", &Question::Text)
        .Field("Answers", &Question::Answers);
  }
};

}  // namespace tessarel
