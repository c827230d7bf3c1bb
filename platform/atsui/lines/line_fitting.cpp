#include "atsui/lines/line_fitting.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include "atsui/lines/break_opportunities.h"
#include "atsui/lines/line_cache.h"
#include "atsui/lines/line_shaping.h"
#include "framework/fixed_point.h"

namespace platform::atsui {
namespace {

// Characters shaped at first to estimate a line; doubled until enough.
constexpr UniCharCount kFirstEstimateLength = 128;
// Room for the break opportunities of a line of prose before any more is
// asked for.
constexpr size_t kBoundariesALine = 32;
// A line measured as the width (rounded to Fixed) still fits in it.
constexpr double kWidthTolerance = 0.5 / kFixedOne;

// Widths of the stretches from the line start, from one shaping of a longer
// stretch that starts there or before. Only the glyphs at the far end can
// shape differently once the line ends there, which the exact check of a
// candidate catches.
class WidthEstimate {
 public:
  void take(std::shared_ptr<const PrefixWidths> widths, UniCharArrayOffset start) {
    widths_ = std::move(widths);
    base_ = widths_->before(start);
  }

  double before(UniCharArrayOffset offset) const { return widths_->before(offset) - base_; }

  // The largest size on the line: how far boundary effects can reach.
  double em() const { return widths_->em(); }

 private:
  std::shared_ptr<const PrefixWidths> widths_;
  double base_ = 0;
};

// How much of a paragraph fits on a line, found as cheaply as it can be
// exactly. The outline, without the bookkeeping:
//
//   estimate: take the widths of the whole paragraph, shaped once for all
//     its lines (with tabs, whose stops depend on where a line starts: shape
//     from the line start, doubling the stretch until it passes the width);
//   walk the break opportunities from the line start, with the estimated
//     width of each candidate line (its hanging whitespace left out), until
//     one is too wide;
//   back off: shape the last candidate that fitted as the line it would be
//     and measure it exactly; while it is too wide after all, try the one
//     before;
//   go forward: when the last candidate the estimate let through fits
//     exactly too, the first one it refused may still fit by what its last
//     glyphs lose once the line ends there: try it, and the ones after it,
//     while they end in ink (no whitespace hangs), are estimated within one
//     em of the width, and fit exactly;
//   fall back to characters: when not even the first word fits, do the same
//     over the character boundaries of that word;
//   trailing whitespace hangs past the width: it is left out of every width
//     compared with it.
//
// Why one em: the estimate errs only where the line's text differs from the
// paragraph's, at its two ends. At the start it errs alike for every
// candidate. At the far end the glyphs were shaped with the next line's text
// as their context (kerning, a ligature or contextual form across the
// break), which the line as drawn does not have; that changes them by less
// than the largest size on the line.
class LineFitter {
 public:
  LineFitter(const LayoutView& view, const LineBreakRequest& request,
             const TextLandmarks& landmarks, UniCharArrayOffset paragraphEnd)
      : view_(view),
        state_(view.state()),
        request_(request),
        landmarks_(landmarks),
        end_(paragraphEnd) {}

  // Shapes enough of the paragraph to pass the width, or all of it.
  OSStatus estimate() {
    const UniCharArrayOffset start = request_.lineStart;
    const UniCharArrayOffset paragraph = landmarks_.paragraphStart(start);
    // The paragraph shaped once (its widths kept) serves each of its lines
    // in turn; with tabs, whose stops depend on where a line starts, each
    // line is estimated on its own.
    if (!landmarks_.holdsTab(paragraph, end_)) {
      std::shared_ptr<const PrefixWidths> widths;
      if (OSStatus status = paragraphWidths(view_, TextSpan{paragraph, end_}, &widths)) {
        return status;
      }
      estimate_.take(std::move(widths), start);
      return noErr;
    }
    for (UniCharCount length = kFirstEstimateLength;; length *= 2) {
      const UniCharArrayOffset end = end_ - start <= length ? end_ : start + length;
      ShapedLine stretch;
      if (OSStatus status = shapeLine(state_, TextSpan{start, end}, &stretch)) return status;
      estimate_.take(std::make_shared<const PrefixWidths>(stretch), start);
      if (end == end_ || estimatedWidth(end) > request_.width) return noErr;
    }
  }

  // The last boundary of cursor (which walks from the line start) that fits,
  // or the line start; *first: the cursor's first boundary, or the line
  // start when it has none.
  OSStatus lastFitting(BoundaryCursor& cursor, UniCharArrayOffset* fitting,
                       UniCharArrayOffset* first) {
    std::vector<UniCharArrayOffset> fitted;
    fitted.reserve(kBoundariesALine);
    std::optional<UniCharArrayOffset> over;
    UniCharArrayOffset boundary = 0;
    while (cursor.next(&boundary)) {
      if (estimatedWidth(boundary) > request_.width) {
        over = boundary;
        break;
      }
      fitted.push_back(boundary);
    }
    *first = !fitted.empty() ? fitted.front() : over.value_or(request_.lineStart);
    // Back while the estimate was too kind, forward while it was too strict.
    size_t count = fitted.size();
    bool fits = false;
    while (count > 0) {
      if (OSStatus status = exactlyFits(fitted[count - 1], &fits)) return status;
      if (fits) break;
      --count;
    }
    if (count == fitted.size() && over) {
      for (boundary = *over; mayFitAfterAll(boundary);) {
        if (OSStatus status = exactlyFits(boundary, &fits)) return status;
        if (!fits) break;
        fitted.push_back(boundary);
        count = fitted.size();
        if (!cursor.next(&boundary)) break;
      }
    }
    *fitting = count > 0 ? fitted[count - 1] : request_.lineStart;
    return noErr;
  }

 private:
  UniCharArrayOffset inkEnd(UniCharArrayOffset lineEnd) const {
    return endWithoutHangingSpace(state_.text, request_.lineStart, lineEnd);
  }

  double estimatedWidth(UniCharArrayOffset lineEnd) const {
    return estimate_.before(inkEnd(lineEnd));
  }

  // Ended at the boundary, a line estimated too wide can shape narrower only
  // by what its last glyphs lose of their kerning or context with the next
  // line's; not when whitespace hangs between them.
  bool mayFitAfterAll(UniCharArrayOffset lineEnd) const {
    return inkEnd(lineEnd) == lineEnd && estimatedWidth(lineEnd) <= request_.width + estimate_.em();
  }

  // The line as it will be measured and drawn (kept in the line cache for
  // that), without its hanging whitespace.
  OSStatus exactlyFits(UniCharArrayOffset lineEnd, bool* fits) const {
    std::shared_ptr<const ShapedLine> line;
    if (OSStatus status =
            shapedLine(view_, request_.lineStart, lineEnd - request_.lineStart, &line)) {
      return status;
    }
    const UniCharArrayOffset ink = inkEnd(lineEnd);
    double width = line->advance;
    for (size_t index = 0; index < line->glyphCount(); ++index) {
      if (line->glyphs[index].cluster >= ink) width -= line->positions[index].advance;
    }
    *fits = width <= request_.width + kWidthTolerance;
    return noErr;
  }

  const LayoutView& view_;
  const LineInputs& state_;
  const LineBreakRequest& request_;
  const TextLandmarks& landmarks_;
  const UniCharArrayOffset end_;
  WidthEstimate estimate_;
};

}  // namespace

OSStatus findLineBreak(const LayoutView& view, const LineBreakRequest& request,
                       FoundLineBreak* found) {
  const LineInputs& state = view.state();
  const UniCharArrayOffset start = request.lineStart;
  const std::shared_ptr<const TextLandmarks> landmarks = textLandmarks(view);
  const UniCharArrayOffset end = landmarks->paragraphEnd(start);
  *found = FoundLineBreak{start, false};
  if (start == end) return noErr;
  LineFitter fitter(view, request, *landmarks, end);
  if (OSStatus status = fitter.estimate()) return status;
  UniCharArrayOffset fitting = start, first = start;
  const UniCharArrayOffset paragraph = landmarks->paragraphStart(start);
  {
    BoundaryCursor opportunities(
        request.atCharacters ? BoundaryKind::Character : BoundaryKind::LineBreak, state.text,
        paragraph, start, end, state.revision);
    if (!opportunities.valid()) return kATSULowLevelErr;
    if (OSStatus status = fitter.lastFitting(opportunities, &fitting, &first)) return status;
  }
  if (request.atCharacters) {
    BoundaryCursor words(BoundaryKind::LineBreak, state.text, paragraph, start, end,
                         state.revision);
    if (!words.valid()) return kATSULowLevelErr;
    *found = {fitting, fitting != start && fitting != end && !words.isBoundary(fitting)};
    return noErr;
  }
  if (fitting != start) {
    found->offset = fitting;
    return noErr;
  }
  // Not even the first word fits: as many of its characters as do, the
  // characters of the paragraph (a line may start inside a cluster, where
  // ICU's line rules allow a break).
  BoundaryCursor characters(BoundaryKind::Character, state.text, paragraph, start, first,
                            state.revision);
  if (!characters.valid()) return kATSULowLevelErr;
  UniCharArrayOffset firstCharacter = start;
  if (OSStatus status = fitter.lastFitting(characters, &fitting, &firstCharacter)) return status;
  *found = {fitting, fitting != start && fitting != first};
  return noErr;
}

}  // namespace platform::atsui
