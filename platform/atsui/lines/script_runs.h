// A line's text cut where its script changes, so that each piece is shaped
// with its script told to HarfBuzz instead of guessed from whatever part of
// the text a buffer holds: a line then shapes alike whether it is cut out of
// a longer stretch shaped before or shaped on its own.
//
// Each character takes its script from ICU. Characters common to many
// scripts (spaces, digits, punctuation, symbols, emoji), inherited ones
// (most marks, joiners, selectors) and those of no known script belong to
// the run they are in: the script before them, or at the start of the line
// the first one after them. A closing bracket takes the script of the
// opening bracket it closes (paired as the bidi algorithm pairs brackets),
// so brackets around a word of another script stay with the text around
// them. Han, kana and bopomofo, which mix in one text, are one run.
#pragma once

#include <cstddef>
#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include <hb.h>

namespace platform::atsui {

struct ScriptRun {
  size_t start;  // in the text given
  size_t end;
  hb_script_t script;  // HB_SCRIPT_COMMON when no character has a script of its own
};

// In logical order, covering text[0, length); none for an empty text.
std::vector<ScriptRun> scriptRuns(const UniChar* text, size_t length);

// The script runs of text[start, end), a paragraph, found once: a line of it
// takes the runs its characters are in, so that common characters at its
// start and a bracket it closes belong where they do in the paragraph.
class ParagraphScripts {
 public:
  ParagraphScripts(const UniChar* text, size_t start, size_t end);

  // Whether [start, end) lies in the paragraph.
  bool holds(size_t start, size_t end) const {
    return start_ <= start && start <= end && end <= end_;
  }
  // The runs of the line [start, end) that the paragraph holds, in the
  // line's text as scriptRuns gives them.
  std::vector<ScriptRun> lineRuns(size_t start, size_t end) const;

 private:
  size_t start_;
  size_t end_;
  std::vector<ScriptRun> runs_;  // in the whole text
};

}  // namespace platform::atsui
