// A layout's style runs: laying them out from run lengths, assigning a
// style to a range, and refitting them to a new text range. Runs stay in
// order and cover the layout's text without gaps once any is assigned.
#pragma once

#include <vector>

#include "atsui/layouts/layout_store.h"

namespace platform::atsui {

// The runs of count lengths and styles from textStart; the last length may
// be kATSUToTextEnd, and a short sum leaves the rest to the last style.
// kATSUInvalidStyleErr when a style is not live, kATSUInvalidTextRangeErr
// when the lengths run past textEnd.
OSStatus layOutRuns(UniCharArrayOffset textStart, UniCharArrayOffset textEnd, ItemCount count,
                    const UniCharCount lengths[], const ATSUStyle styles[],
                    std::vector<StyleRun>* runs);

// style over [start, end), splitting and trimming the runs it overlaps.
void assignRunStyle(std::vector<StyleRun>& runs, UniCharArrayOffset start, UniCharArrayOffset end,
                    ATSUStyle style, UniCharArrayOffset textStart, UniCharArrayOffset textEnd);

// The runs cut to a new text range; the styles that no longer reach it
// give way to their neighbours.
void fitRunsToText(std::vector<StyleRun>& runs, UniCharArrayOffset textStart,
                   UniCharArrayOffset textEnd);

}  // namespace platform::atsui
