/*
 * Turns script text into a Script of typed commands, and writes targets and conditions back out as
 * text. LoadScript reads the whole input and passes it to ParseScript, which cuts each line into
 * words with Split and hands them to ParseLine. ParseLine looks the first word up in kCommands and
 * fills the Command fields its kind uses, leaving targets and conditions to ParseTarget and
 * ParseCondition. Nothing is played here, and the functions share no state that changes. A line
 * that is refused throws ScriptError through all of them, so a caller gets the whole script or
 * none.
 */
#include "script.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/templates/data.h"

namespace tessarel::drive {

namespace {

struct CommandName {
  std::string_view name;
  Command::Kind kind;
};

// A new command needs a row here for its name to be found, and a case in ParseLine to read its
// arguments.
constexpr CommandName kCommands[] = {
    {"tap", Command::Kind::Tap},       {"drag", Command::Kind::Drag},       {"swipe", Command::Kind::Swipe},
    {"hold", Command::Kind::Hold},     {"release", Command::Kind::Release}, {"pinch", Command::Kind::Pinch},
    {"twist", Command::Kind::Twist},   {"tilt", Command::Kind::Tilt},       {"shake", Command::Kind::Shake},
    {"type", Command::Kind::Type},     {"back", Command::Kind::Back},       {"wait", Command::Kind::Wait},
    {"until", Command::Kind::Until},   {"expect", Command::Kind::Expect},   {"solve", Command::Kind::Solve},
    {"shot", Command::Kind::Shot},     {"tree", Command::Kind::Tree},       {"focus", Command::Kind::Focus},
    {"online", Command::Kind::Online}, {"clock", Command::Kind::Clock},     {"quit", Command::Kind::Quit},
    {"kill", Command::Kind::Kill},
};

/// Splits a line into words; "quoted words" stay whole and keep a mark that they were quoted.
struct Word {
  std::string text;
  // ParseTarget reads this to tell a visible text from a node name, since the quotes themselves
  // are gone from `text`.
  bool quoted = false;
};

// `tap "Next" # go` gives two words: tap, and Next marked as quoted. `number` serves only the
// error message.
std::vector<Word> Split(const std::string& line, int number) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace((unsigned char)line[i])) {
      ++i;
      continue;
    }
    // A # starts a comment only where a word could begin: `a#b` stays one word, and a # inside
    // quotes is kept.
    if (line[i] == '#') break;
    Word word;
    if (line[i] == '"') {
      const auto end = line.find('"', i + 1);
      if (end == std::string::npos) throw ScriptError(fmt::format("line {}: a quote is not closed", number));
      // There is no escape, so a quoted word cannot hold a quote itself. An empty pair of quotes
      // still makes a word, with empty text.
      word = {line.substr(i + 1, end - i - 1), true};
      i = end + 1;
    } else {
      const auto end = line.find_first_of(" \t", i);
      word.text = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? line.size() : end;
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The text must be a number to its last character, so `0.5s` gives nothing. from_chars does not
// accept a leading plus, which is why it is stepped over; a lone `+` then leaves nothing to read
// and fails.
std::optional<float> Number(const std::string& text) {
  float value = 0;
  const char* begin = text.data();
  if (!text.empty() && text[0] == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// The order matters: a quoted "1,2" is a text to look for, while a bare 1,2 is a point.
Target ParseTarget(const Word& word) {
  Target target;
  if (word.quoted) {
    target.kind = Target::Kind::Text;
    target.text = word.text;
    return target;
  }
  if (const auto comma = word.text.find(','); comma != std::string::npos) {
    const auto x = Number(word.text.substr(0, comma));
    const auto y = Number(word.text.substr(comma + 1));
    // Both sides must be numbers: `540,960` is a point, but `Panel,Ok` falls through and stays a
    // node name, the default kind.
    if (x && y) {
      target.kind = Target::Kind::Point;
      target.x = *x;
      target.y = *y;
      return target;
    }
  }
  target.text = word.text;
  return target;
}

// `from` is the index of the first word after the command name. `until not visible "Next"` sets
// negated, moves on to `visible` and makes a text target of Next.
Condition ParseCondition(const std::vector<Word>& words, std::size_t from, int line) {
  Condition condition;
  std::size_t i = from;
  if (i < words.size() && words[i].text == "not") {
    condition.negated = true;
    ++i;
  }
  if (i >= words.size()) throw ScriptError(fmt::format("line {}: a condition is missing", line));
  const std::string& word = words[i].text;
  if (word == "won")
    condition.kind = Condition::Kind::Won;
  else if (word == "failed")
    condition.kind = Condition::Kind::Failed;
  else if (word == "texts")
    condition.kind = Condition::Kind::Texts;
  else if (word == "pieces")
    condition.kind = Condition::Kind::Pieces;
  else if (word == "playing")
    condition.kind = Condition::Kind::Playing;
  else if (word == "visible" || word == "sound" || word == "log") {
    // These three conditions read one more word, so its presence is checked before it is indexed.
    if (i + 1 >= words.size()) throw ScriptError(fmt::format("line {}: '{}' needs what to look for", line, word));
    if (word == "visible") {
      condition.kind = Condition::Kind::Visible;
      condition.target = ParseTarget(words[i + 1]);
    } else {
      condition.kind = word == "sound" ? Condition::Kind::Sound : Condition::Kind::Log;
      condition.text = words[i + 1].text;
    }
  } else {
    throw ScriptError(fmt::format(
        "line {}: no condition '{}' (did you mean '{}'?)", line, word,
        NearestName(word, {"won", "failed", "playing", "texts", "pieces", "visible", "sound", "log", "not"})));
  }
  return condition;
}

// `count` includes the command name, so `tap` alone has one word of the two it needs.
void RequireWords(const std::vector<Word>& words, std::size_t count, int line, std::string_view usage) {
  if (words.size() < count) throw ScriptError(fmt::format("line {}: usage: {}", line, usage));
}

// `words` must not be empty, as the first one is read unchecked; ParseScript skips empty lines
// before calling.
Command ParseLine(const std::vector<Word>& words, int line) {
  Command command;
  command.line = line;
  const std::string& name = words[0].text;
  const CommandName* found = nullptr;
  for (const auto& c : kCommands)
    if (c.name == name) found = &c;
  if (!found) {
    std::vector<std::string> names;
    for (const auto& c : kCommands) names.emplace_back(c.name);
    const auto nearest = NearestName(name, names);
    throw ScriptError(fmt::format("line {}: no command '{}'{}", line, name,
                                  nearest.empty() ? "" : " (did you mean '" + nearest + "'?)"));
  }
  command.kind = found->kind;
  // Checks that word `i` exists before reading it, so commands whose first argument is a number
  // need no RequireWords of their own.
  auto number = [&](std::size_t i, std::string_view usage) {
    RequireWords(words, i + 1, line, usage);
    const auto value = Number(words[i].text);
    if (!value) throw ScriptError(fmt::format("line {}: '{}' is not a number; usage: {}", line, words[i].text, usage));
    return *value;
  };
  using K = Command::Kind;
  switch (command.kind) {
    case K::Tap:
      RequireWords(words, 2, line, "tap TARGET");
      command.targets.push_back(ParseTarget(words[1]));
      break;
    case K::Hold:
      RequireWords(words, 2, line, "hold TARGET [TO...]");
      for (std::size_t i = 1; i < words.size(); ++i) command.targets.push_back(ParseTarget(words[i]));
      break;
    case K::Drag:
      RequireWords(words, 3, line, "drag FROM TO [THROUGH...]");
      for (std::size_t i = 1; i < words.size(); ++i) command.targets.push_back(ParseTarget(words[i]));
      break;
    case K::Swipe:
      // swipe DIRECTION [FROM] [FINGERS]
      RequireWords(words, 2, line, "swipe up|down|left|right [FROM] [FINGERS]");
      command.text = words[1].text;
      if (command.text != "up" && command.text != "down" && command.text != "left" && command.text != "right")
        throw ScriptError(fmt::format("line {}: swipe goes up, down, left or right", line));
      if (words.size() > 2) command.targets.push_back(ParseTarget(words[2]));
      // Fingers are read by position, so giving them requires FROM: in `swipe up 2` the 2 is a
      // target. `swipe up Card 2` gives 2 fingers, and without a fourth word the count is 1.
      command.numbers.push_back(words.size() > 3 ? number(3, "swipe DIRECTION FROM FINGERS") : 1);
      break;
    case K::Pinch:
      command.numbers.push_back(number(1, "pinch FACTOR [AT]"));
      if (words.size() > 2) command.targets.push_back(ParseTarget(words[2]));
      break;
    case K::Twist:
      command.numbers.push_back(number(1, "twist DEGREES [AT]"));
      if (words.size() > 2) command.targets.push_back(ParseTarget(words[2]));
      break;
    case K::Tilt:
      RequireWords(words, 2, line, "tilt left|right|up|down|flat");
      command.text = words[1].text;
      break;
    case K::Type:
      RequireWords(words, 2, line, "type TEXT");
      // Words are joined again with single spaces, so a run of spaces survives only inside quotes.
      for (std::size_t i = 1; i < words.size(); ++i) command.text += (i > 1 ? " " : "") + words[i].text;
      break;
    case K::Wait:
      command.numbers.push_back(number(1, "wait SECONDS"));
      break;
    case K::Until:
    case K::Expect: {
      std::size_t end = words.size();
      // `until C within S` sets the time-out.
      if (command.kind == K::Until && words.size() >= 4 && words[words.size() - 2].text == "within") {
        command.timeout = number(words.size() - 1, "until CONDITION within SECONDS");
        // Drops the time-out's two words before the condition is parsed: `until won within 5` has
        // four words, and `end` becomes 2, leaving `until won`. Without them the time-out keeps
        // its default.
        end -= 2;
      }
      command.condition =
          ParseCondition(std::vector<Word>(words.begin(), words.begin() + std::ptrdiff_t(end)), 1, line);
      break;
    }
    case K::Shot:
      RequireWords(words, 2, line, "shot FILE.png");
      command.text = words[1].text;
      break;
    case K::Focus:
    case K::Online:
      RequireWords(words, 2, line, std::string(name) + " on|off");
      if (words[1].text != "on" && words[1].text != "off")
        throw ScriptError(fmt::format("line {}: {} takes on or off", line, name));
      command.text = words[1].text;
      break;
    case K::Clock:
      // clock +SECONDS moves the device's clock; clock HH:MM sets its local time of day, keeping the date.
      RequireWords(words, 2, line, "clock +SECONDS|HH:MM");
      // The colon picks the form. `clock 09:41` fills `text` and the numbers 9 and 41; `clock +90`
      // leaves `text` empty and holds the single number 90.
      if (words[1].text.find(':') != std::string::npos) {
        command.text = words[1].text;
        int hour = -1, minute = -1;
        // %d reads decimal even after a leading zero, so 09 is 9.
        if (std::sscanf(command.text.c_str(), "%d:%d", &hour, &minute) != 2 || hour < 0 || hour > 23 || minute < 0 ||
            minute > 59)
          throw ScriptError(fmt::format("line {}: clock HH:MM takes a time of day such as 09:41", line));
        command.numbers = {float(hour), float(minute)};
      } else {
        command.numbers.push_back(number(1, "clock +SECONDS"));
      }
      break;
    case K::Shake:
    case K::Release:
    case K::Back:
    case K::Solve:
    case K::Tree:
    case K::Quit:
    case K::Kill:
      break;
  }
  return command;
}

}  // namespace

// Gives the target in the form a script writes it, with the quotes put back around a text. Locate
// uses it in its reasons.
std::string Target::ToString() const {
  switch (kind) {
    case Kind::Node:
      return text;
    case Kind::Text:
      return "\"" + text + "\"";
    case Kind::Point:
      return fmt::format("{},{}", x, y);
  }
  return text;
}

// Rebuilds the condition with its leading `not`, as in `not visible "Next"`.
std::string Condition::ToString() const {
  std::string s = negated ? "not " : "";
  switch (kind) {
    case Kind::Won:
      return s + "won";
    case Kind::Failed:
      return s + "failed";
    case Kind::Playing:
      return s + "playing";
    case Kind::Texts:
      return s + "texts";
    case Kind::Pieces:
      return s + "pieces";
    case Kind::Visible:
      return s + "visible " + target.ToString();
    case Kind::Sound:
      return s + "sound " + text;
    case Kind::Log:
      return s + "log " + text;
  }
  return s;
}

Script ParseScript(const std::string& text, const std::string& name) {
  Script script;
  script.name = name;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before empty lines are skipped, so that errors and Command::line match the line in
    // the text.
    ++number;
    const auto words = Split(line, number);
    if (words.empty()) continue;
    script.commands.push_back(ParseLine(words, number));
  }
  return script;
}

Script LoadScript(const std::string& path) {
  if (path == "-") {
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. Stream buffer iterators skip no white space, so the line breaks ParseScript
    // splits on are kept.
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    return ParseScript(text, "<stdin>");
  }
  std::ifstream in(path);
  if (!in) throw ScriptError("cannot read the script " + path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseScript(text, path);
}

}  // namespace tessarel::drive
