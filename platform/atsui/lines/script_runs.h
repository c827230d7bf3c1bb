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

}  // namespace platform::atsui
