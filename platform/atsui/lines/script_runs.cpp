#include "atsui/lines/script_runs.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

namespace platform::atsui {
namespace {

// How deep brackets nest before more opening ones are no longer paired: as
// deep as the bidi algorithm pairs them.
constexpr size_t kMaxOpenBrackets = 63;

// What a character says of its run's script.
struct CharacterScript {
  hb_script_t own;  // HB_SCRIPT_COMMON: it takes its run's
  UBidiPairedBracketType bracket;
};

// HarfBuzz's script of an ICU script code. Runs of one script come one
// character after another: the last answer serves again.
class HarfBuzzScripts {
 public:
  hb_script_t of(UScriptCode code) {
    if (code != lastCode_) {
      lastCode_ = code;
      lastScript_ = hb_script_from_string(uscript_getShortName(code), -1);
    }
    return lastScript_;
  }

 private:
  UScriptCode lastCode_ = USCRIPT_COMMON;
  hb_script_t lastScript_ = HB_SCRIPT_COMMON;
};

CharacterScript scriptOf(UChar32 character, HarfBuzzScripts& scripts) {
  if (character < 0x80) {
    const bool letter = (character | 0x20) >= 'a' && (character | 0x20) <= 'z';
    switch (character) {
      case '(':
      case '[':
      case '{':
        return {HB_SCRIPT_COMMON, U_BPT_OPEN};
      case ')':
      case ']':
      case '}':
        return {HB_SCRIPT_COMMON, U_BPT_CLOSE};
      default:
        return {letter ? HB_SCRIPT_LATIN : HB_SCRIPT_COMMON, U_BPT_NONE};
    }
  }
  const auto bracket = static_cast<UBidiPairedBracketType>(
      u_getIntPropertyValue(character, UCHAR_BIDI_PAIRED_BRACKET_TYPE));
  // Characters of no known script (unassigned, private use) go with their
  // neighbours.
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode code = uscript_getScript(character, &error);
  if (U_FAILURE(error) || code <= USCRIPT_INHERITED || code == USCRIPT_UNKNOWN) {
    return {HB_SCRIPT_COMMON, bracket};
  }
  return {scripts.of(code), bracket};
}

// Han, kana and bopomofo mix in one text, word by word, and shape alike
// (HarfBuzz's default shaper): they are one run, in the script it starts
// with, rather than a run every few characters.
bool isEastAsianIdeographic(hb_script_t script) {
  return script == HB_SCRIPT_HAN || script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA ||
         script == HB_SCRIPT_BOPOMOFO;
}

// Whether a character of the script goes on in a run of the other.
bool goesOnIn(hb_script_t run, hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == run ||
         (isEastAsianIdeographic(run) && isEastAsianIdeographic(script));
}

// Whether the character goes on in a Latin run without a look-up: the ASCII
// characters other than brackets, which are most of a Latin text, are
// Latin or common.
bool goesOnInLatin(UniChar unit) {
  switch (unit) {
    case '(':
    case '[':
    case '{':
    case ')':
    case ']':
    case '}':
      return false;
    default:
      return unit < 0x80;
  }
}

struct OpenBracket {
  UChar32 bracket;
  size_t run;  // whose script, once known, the closing bracket takes
};

}  // namespace

std::vector<ScriptRun> scriptRuns(const UniChar* text, size_t length) {
  std::vector<ScriptRun> runs;
  std::vector<OpenBracket> open;
  HarfBuzzScripts scripts;
  const auto* units = reinterpret_cast<const UChar*>(text);
  size_t index = 0;
  while (index < length) {
    const size_t start = index;
    UChar32 character = 0;
    U16_NEXT(units, index, length, character);
    const CharacterScript found = scriptOf(character, scripts);
    hb_script_t script = found.own;
    if (found.bracket == U_BPT_CLOSE) {
      const UChar32 opening = u_getBidiPairedBracket(character);
      for (size_t depth = open.size(); depth > 0; --depth) {
        if (open[depth - 1].bracket != opening) continue;
        script = runs[open[depth - 1].run].script;
        // The brackets opened inside it can be closed no more.
        open.resize(depth - 1);
        break;
      }
    }
    if (runs.empty()) {
      runs.push_back({start, index, script});
    } else if (goesOnIn(runs.back().script, script)) {
      runs.back().end = index;
    } else if (runs.back().script == HB_SCRIPT_COMMON) {
      // Only the first run can still be common: it takes the first script
      // that comes.
      runs.back().script = script;
      runs.back().end = index;
    } else {
      runs.push_back({start, index, script});
    }
    if (found.bracket == U_BPT_OPEN && open.size() < kMaxOpenBrackets) {
      open.push_back({character, runs.size() - 1});
    }
    if (runs.back().script == HB_SCRIPT_LATIN) {
      while (index < length && goesOnInLatin(text[index])) ++index;
      runs.back().end = index;
    }
  }
  return runs;
}

ParagraphScripts::ParagraphScripts(const UniChar* text, size_t start, size_t end)
    : start_(start), end_(end), runs_(scriptRuns(text + start, end - start)) {
  for (ScriptRun& run : runs_) {
    run.start += start;
    run.end += start;
  }
}

std::vector<ScriptRun> ParagraphScripts::lineRuns(size_t start, size_t end) const {
  std::vector<ScriptRun> runs;
  auto run = std::partition_point(runs_.begin(), runs_.end(),
                                  [&](const ScriptRun& each) { return each.end <= start; });
  for (; run != runs_.end() && run->start < end; ++run) {
    runs.push_back(
        {std::max(run->start, start) - start, std::min(run->end, end) - start, run->script});
  }
  return runs;
}

}  // namespace platform::atsui
