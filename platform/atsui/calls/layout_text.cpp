// A layout's text and style runs.
#include <algorithm>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeObjects.h>
#include <PlatformTestControls.h>

#include "atsui/layouts/layout_ranges.h"
#include "atsui/layouts/style_runs.h"
#include "atsui/status.h"
#include "atsui/styles/style_store.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

namespace {

// What lay outside the new range belongs to no line of the text any more.
void dropOutside(LayoutState& state) {
  // Both loops judge by the layout's present range, so the new offset and length must be in state
  // before this runs. erase returns the next element, which keeps the iterator valid while entries
  // go.
  for (auto line = state.lineControls.begin(); line != state.lineControls.end();) {
    line = isLineStart(state, line->first) ? std::next(line) : state.lineControls.erase(line);
  }
  const TextSpan whole{state.offset, state.end()};
  for (auto soft = state.softBreaks.begin(); soft != state.softBreaks.end();) {
    // The first character starts a line without any break, so a break at the offset itself is
    // dropped: with a text starting at 10, a soft break at 10 goes.
    const bool inside = *soft > state.offset && holdsBreak(state, whole, *soft);
    soft = inside ? std::next(soft) : state.softBreaks.erase(soft);
  }
}

// The attributes set to the same bytes in every style.
OSStatus commonAttributes(const std::vector<ATSUStyle>& styles, AttributeMap* common) {
  // An intersection: the first style's attributes seed the result and each later style can only
  // remove from it. Sizes 12 and 12 with different colours leave just the size. An empty list
  // would leave *common untouched, so the caller turns that case away first.
  for (size_t i = 0; i < styles.size(); ++i) {
    std::optional<StyleState> style = snapshotStyle(styles[i]);
    // A run can still name a style that is no longer live; the whole query then fails instead of
    // skipping that run.
    if (!style) return kATSUInvalidStyleErr;
    if (i == 0) {
      *common = std::move(style->attributes);
      continue;
    }
    // An attribute missing from one style is removed even if its default there would equal the
    // value, since only set bytes are compared.
    for (auto attribute = common->begin(); attribute != common->end();) {
      auto other = style->attributes.find(attribute->first);
      const bool same = other != style->attributes.end() && other->second == attribute->second;
      attribute = same ? std::next(attribute) : common->erase(attribute);
    }
  }
  return noErr;
}

// The styles of the runs that meet span (the run at its start when empty).
std::vector<ATSUStyle> stylesOver(const LayoutState& state, const TextSpan& span) {
  std::vector<ATSUStyle> styles;
  for (const StyleRun& run : state.runs) {
    const UniCharArrayOffset runEnd = run.start + run.length;
    // With runs 0-4 and 4-10 in a text ending at 10, span 2-6 meets both and span 4-6 only the
    // second, because ends are exclusive. Empty span 4-4 picks the second run, and 10-10 picks it
    // too through the runEnd == state.end() test; without that test the end of the text would have
    // no style.
    const bool meets = span.start == span.end ? run.start <= span.start &&
                                                    (span.start < runEnd || runEnd == state.end())
                                              : run.start < span.end && runEnd > span.start;
    if (meets) styles.push_back(run.style);
  }
  return styles;
}

}  // namespace

extern "C" {

// Stores the caller's pointer and not a copy of the characters, so the buffer has to stay in place
// for as long as the layout uses it. Runs, line controls and soft breaks are then adjusted to the
// new range in the same change.
OSStatus ATSUSetTextPointerLocation(ATSUTextLayout iTextLayout, ConstUniCharArrayPtr iText,
                                    UniCharArrayOffset iTextOffset, UniCharCount iTextLength,
                                    UniCharCount iTextTotalLength) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetTextPointerLocation")) return forced;
  if (!isLiveLayout(iTextLayout)) return kATSUInvalidTextLayoutErr;
  // A null text is accepted only for an empty buffer.
  if (iText == nullptr && iTextTotalLength != 0) return paramErr;
  // Resolved before the layout is touched, so a range that does not fit the buffer leaves the old
  // text in place.
  const std::optional<TextSpan> span = spanInBuffer(iTextOffset, iTextLength, iTextTotalLength);
  if (!span) return kATSUInvalidTextRangeErr;
  return platform::statusOrMemFull([&]() -> OSStatus {
    return changingLayout(iTextLayout, [&](LayoutState& state) {
      state.text = iText;
      state.offset = span->start;
      state.length = span->end - span->start;
      state.totalLength = iTextTotalLength;
      // The runs are fitted to the new bounds first; dropOutside then reads the offset and length
      // just stored, so it has to come after those assignments.
      fitRunsToText(state.runs, span->start, span->end);
      dropOutside(state);
      return noErr;
    });
  });
}

// Each output may be null and is then skipped. The text pointer is the one given to
// ATSUSetTextPointerLocation, with const removed only because the signature asks for void**; the
// handle flag is answered false because the layout holds a plain pointer.
OSStatus ATSUGetTextLocation(ATSUTextLayout iTextLayout, void** oText,
                             Boolean* oTextIsStoredInHandle, UniCharArrayOffset* oOffset,
                             UniCharCount* oTextLength, UniCharCount* oTextTotalLength) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetTextLocation")) return forced;
  return readingLayout(iTextLayout, [&](const LayoutState& state) {
    if (oText != nullptr) *oText = const_cast<UniChar*>(state.text);
    if (oTextIsStoredInHandle != nullptr) *oTextIsStoredInHandle = false;
    if (oOffset != nullptr) *oOffset = state.offset;
    if (oTextLength != nullptr) *oTextLength = state.length;
    if (oTextTotalLength != nullptr) *oTextTotalLength = state.totalLength;
    return noErr;
  });
}

OSStatus ATSUSetRunStyle(ATSUTextLayout iTextLayout, ATSUStyle iStyle, UniCharArrayOffset iRunStart,
                         UniCharCount iRunLength) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetRunStyle")) return forced;
  if (!isLiveLayout(iTextLayout)) return kATSUInvalidTextLayoutErr;
  if (!isLiveStyle(iStyle)) return kATSUInvalidStyleErr;
  return platform::statusOrMemFull([&]() -> OSStatus {
    return changingLayout(iTextLayout, [&](LayoutState& state) -> OSStatus {
      const std::optional<TextSpan> span = spanInText(state, iRunStart, iRunLength);
      if (!span) return kATSUInvalidTextRangeErr;
      // An empty range is still checked against the text above, but assigns nothing and leaves the
      // runs alone.
      if (span->start == span->end) return noErr;
      // On a copy: running out of memory half-way leaves the runs as they were.
      std::vector<StyleRun> runs = state.runs;
      // The bounds of the text go along with the range, so the runs can be kept within the
      // layout's own part of the buffer.
      assignRunStyle(runs, span->start, span->end, iStyle, state.offset, state.end());
      state.runs = std::move(runs);
      return noErr;
    });
  });
}

// At a boundary between runs, the run that starts there.
OSStatus ATSUGetRunStyle(ATSUTextLayout iTextLayout, UniCharArrayOffset iOffset, ATSUStyle* oStyle,
                         UniCharArrayOffset* oRunStart, UniCharCount* oRunLength) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetRunStyle")) return forced;
  return readingLayout(iTextLayout, [&](const LayoutState& state) -> OSStatus {
    // A span of length 0 checks the offset and resolves it to a position in the buffer.
    const std::optional<TextSpan> at = spanInText(state, iOffset, 0);
    if (!at) return kATSUInvalidTextRangeErr;
    // Has to precede the search: with no runs, std::prev below would step back from the beginning.
    if (state.runs.empty()) return kATSUNoStyleRunsAssignedErr;
    // Finds the first run starting after the offset; the one before it holds the offset. With runs
    // starting at 0, 5 and 9, offset 5 finds the run at 9 and steps back to the one at 5. This
    // relies on the runs being sorted and the first one starting no later than the text.
    auto after = std::upper_bound(
        state.runs.begin(), state.runs.end(), at->start,
        [](UniCharArrayOffset offset, const StyleRun& run) { return offset < run.start; });
    const StyleRun& run = *std::prev(after);
    if (oStyle != nullptr) *oStyle = run.style;
    if (oRunStart != nullptr) *oRunStart = run.start;
    if (oRunLength != nullptr) *oRunLength = run.length;
    return noErr;
  });
}

// oStyle receives exactly the attributes that hold across the range.
OSStatus ATSUGetContinuousAttributes(ATSUTextLayout iTextLayout, UniCharArrayOffset iOffset,
                                     UniCharCount iLength, ATSUStyle oStyle) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetContinuousAttributes")) return forced;
  return platform::statusOrMemFull([&]() -> OSStatus {
    // The runs are read from a snapshot, so the styles they name are looked up outside any access
    // to the layout.
    std::optional<LayoutState> state = snapshotLayout(iTextLayout);
    if (!state) return kATSUInvalidTextLayoutErr;
    if (!isLiveStyle(oStyle)) return kATSUInvalidStyleErr;
    const std::optional<TextSpan> span = spanInText(*state, iOffset, iLength);
    if (!span) return kATSUInvalidTextRangeErr;
    const std::vector<ATSUStyle> styles = stylesOver(*state, *span);
    if (styles.empty()) return kATSUNoStyleRunsAssignedErr;
    AttributeMap common;
    // The result is complete before oStyle changes, so a failure leaves oStyle as it was, and
    // oStyle may itself be one of the styles in the range.
    if (OSStatus failed = commonAttributes(styles, &common)) return failed;
    // This state is the style's and hides the layout snapshot of the same name. Its attributes are
    // replaced, not added to; features and variations stay.
    return changingStyle(oStyle, [&](StyleState& state) {
      state.attributes = std::move(common);
      return OSStatus{noErr};
    });
  });
}

}  // extern "C"
