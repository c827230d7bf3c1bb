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
// A line measured as the width (rounded to Fixed) still fits in it.
constexpr double kWidthTolerance = 0.5 / kFixedOne;
constexpr UniChar kTab = 0x0009;

// The widths of a shaped stretch up to each offset: the advances of the
// glyphs whose clusters start before it, in logical order.
class PrefixWidths {
 public:
  explicit PrefixWidths(const ShapedLine& line) {
    std::vector<std::pair<UniCharArrayOffset, double>> glyphs;
    glyphs.reserve(line.glyphs.size());
    for (const PositionedGlyph& glyph : line.glyphs) {
      glyphs.emplace_back(glyph.offset, glyph.advance);
      em_ = std::max(em_, glyph.size);
    }
    // Already in order for a left-to-right line.
    if (!std::is_sorted(glyphs.begin(), glyphs.end())) std::sort(glyphs.begin(), glyphs.end());
    offsets_.reserve(glyphs.size());
    widths_.reserve(glyphs.size());
    double width = 0;
    for (const auto& [offset, advance] : glyphs) {
      width += advance;
      offsets_.push_back(offset);
      widths_.push_back(width);
    }
  }

  double before(UniCharArrayOffset offset) const {
    const auto glyphs = std::lower_bound(offsets_.begin(), offsets_.end(), offset);
    return glyphs == offsets_.begin() ? 0.0 : widths_[glyphs - offsets_.begin() - 1];
  }

  double em() const { return em_; }

 private:
  std::vector<UniCharArrayOffset> offsets_;
  std::vector<double> widths_;  // up to and including the glyph at the same index
  double em_ = 0;
};

// The prefix widths of a cached paragraph, kept for the thread's next line
// of the same paragraph (the cache hands out the same line while it holds).
std::shared_ptr<const PrefixWidths> prefixWidthsOf(std::shared_ptr<const ShapedLine> line) {
  thread_local std::shared_ptr<const ShapedLine> lastLine;
  thread_local std::shared_ptr<const PrefixWidths> lastWidths;
  if (line != lastLine) {
    lastWidths = std::make_shared<const PrefixWidths>(*line);
    lastLine = std::move(line);
  }
  return lastWidths;
}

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

class LineFitter {
 public:
  LineFitter(const LayoutState& state, const LineBreakRequest& request,
             UniCharArrayOffset paragraphEnd)
      : state_(state), request_(request), end_(paragraphEnd) {}

  // Shapes enough of the paragraph to pass the width, or all of it.
  OSStatus estimate() {
    const UniCharArrayOffset start = request_.lineStart;
    const UniCharArrayOffset paragraph = paragraphStart(state_.text, state_.offset, start);
    // The paragraph shaped once (and cached) serves each of its lines in
    // turn; with tabs, whose stops depend on where a line starts, each line
    // is estimated on its own.
    if (std::find(state_.text + paragraph, state_.text + end_, kTab) == state_.text + end_) {
      std::shared_ptr<const ShapedLine> whole;
      if (OSStatus status = shapedLine(request_.layout, paragraph, end_ - paragraph, &whole)) {
        return status;
      }
      estimate_.take(prefixWidthsOf(std::move(whole)), start);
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
            shapedLine(request_.layout, request_.lineStart, lineEnd - request_.lineStart, &line)) {
      return status;
    }
    const UniCharArrayOffset ink = inkEnd(lineEnd);
    double width = line->advance;
    for (const PositionedGlyph& glyph : line->glyphs) {
      if (glyph.offset >= ink) width -= glyph.advance;
    }
    *fits = width <= request_.width + kWidthTolerance;
    return noErr;
  }

  const LayoutState& state_;
  const LineBreakRequest& request_;
  const UniCharArrayOffset end_;
  WidthEstimate estimate_;
};

}  // namespace

OSStatus findLineBreak(const LayoutState& state, const LineBreakRequest& request,
                       FoundLineBreak* found) {
  const UniCharArrayOffset start = request.lineStart;
  const UniCharArrayOffset end = paragraphEnd(state.text, start, state.end());
  *found = FoundLineBreak{start, false};
  if (start == end) return noErr;
  LineFitter fitter(state, request, end);
  if (OSStatus status = fitter.estimate()) return status;
  UniCharArrayOffset fitting = start, first = start;
  {
    BoundaryCursor opportunities(
        request.atCharacters ? BoundaryKind::Character : BoundaryKind::LineBreak, state.text, start,
        end);
    if (!opportunities.valid()) return kATSULowLevelErr;
    if (OSStatus status = fitter.lastFitting(opportunities, &fitting, &first)) return status;
  }
  if (request.atCharacters) {
    BoundaryCursor words(BoundaryKind::LineBreak, state.text, start, end);
    if (!words.valid()) return kATSULowLevelErr;
    *found = {fitting, fitting != start && fitting != end && !words.isBoundary(fitting)};
    return noErr;
  }
  if (fitting != start) {
    found->offset = fitting;
    return noErr;
  }
  // Not even the first word fits: as many of its characters as do.
  BoundaryCursor characters(BoundaryKind::Character, state.text, start, first);
  if (!characters.valid()) return kATSULowLevelErr;
  UniCharArrayOffset firstCharacter = start;
  if (OSStatus status = fitter.lastFitting(characters, &fitting, &firstCharacter)) return status;
  *found = {fitting, fitting != start && fitting != first};
  return noErr;
}

}  // namespace platform::atsui
