#include "atsui/layouts/style_runs.h"

#include <algorithm>

#include <ApplicationServices/ATSErrors.h>

#include "atsui/styles/style_store.h"

namespace platform::atsui {
namespace {

// Sorted runs made to cover [textStart, textEnd): empty runs go, each run
// reaches the next (a gap belongs to the run before it, one at the start to
// the first run), and neighbours of one style become one run. A layout
// whose runs all went keeps the last style, so it stays styled.
void coverText(std::vector<StyleRun>& runs, UniCharArrayOffset textStart,
               UniCharArrayOffset textEnd) {
  if (runs.empty()) return;
  std::stable_sort(runs.begin(), runs.end(),
                   [](const StyleRun& a, const StyleRun& b) { return a.start < b.start; });
  std::vector<StyleRun> covering;
  for (const StyleRun& run : runs) {
    if (run.length == 0) continue;
    if (!covering.empty() && covering.back().style == run.style) continue;
    covering.push_back(run);
  }
  if (covering.empty()) covering.push_back(runs.back());
  covering.front().start = textStart;
  for (size_t i = 0; i < covering.size(); ++i) {
    const UniCharArrayOffset next = i + 1 < covering.size() ? covering[i + 1].start : textEnd;
    covering[i].length = next - covering[i].start;
  }
  runs = std::move(covering);
}

}  // namespace

OSStatus layOutRuns(UniCharArrayOffset textStart, UniCharArrayOffset textEnd, ItemCount count,
                    const UniCharCount lengths[], const ATSUStyle styles[],
                    std::vector<StyleRun>* runs) {
  for (ItemCount i = 0; i < count; ++i) {
    if (!isLiveStyle(styles[i])) return kATSUInvalidStyleErr;
  }
  runs->clear();
  runs->reserve(count);
  UniCharArrayOffset start = textStart;
  for (ItemCount i = 0; i < count; ++i) {
    const UniCharCount remaining = textEnd - start;
    const UniCharCount length = lengths[i] == kATSUToTextEnd ? remaining : lengths[i];
    if (length > remaining) return kATSUInvalidTextRangeErr;
    runs->push_back(StyleRun{start, length, styles[i]});
    start += length;
  }
  // A short sum: the last run reaches the end of the text.
  if (!runs->empty()) runs->back().length += textEnd - start;
  coverText(*runs, textStart, textEnd);
  return noErr;
}

void assignRunStyle(std::vector<StyleRun>& runs, UniCharArrayOffset start, UniCharArrayOffset end,
                    ATSUStyle style, UniCharArrayOffset textStart, UniCharArrayOffset textEnd) {
  std::vector<StyleRun> pieces;
  pieces.reserve(runs.size() + 2);
  for (const StyleRun& run : runs) {
    const UniCharArrayOffset runEnd = run.start + run.length;
    if (runEnd <= start || run.start >= end) {
      pieces.push_back(run);
      continue;
    }
    if (run.start < start) pieces.push_back(StyleRun{run.start, start - run.start, run.style});
    if (runEnd > end) pieces.push_back(StyleRun{end, runEnd - end, run.style});
  }
  pieces.push_back(StyleRun{start, end - start, style});
  runs = std::move(pieces);
  coverText(runs, textStart, textEnd);
}

void fitRunsToText(std::vector<StyleRun>& runs, UniCharArrayOffset textStart,
                   UniCharArrayOffset textEnd) {
  for (StyleRun& run : runs) {
    const UniCharArrayOffset runStart = std::clamp(run.start, textStart, textEnd);
    const UniCharArrayOffset runEnd = std::clamp(run.start + run.length, textStart, textEnd);
    run = StyleRun{runStart, runEnd - runStart, run.style};
  }
  coverText(runs, textStart, textEnd);
}

}  // namespace platform::atsui
