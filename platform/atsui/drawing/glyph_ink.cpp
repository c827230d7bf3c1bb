#include "atsui/drawing/glyph_ink.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include "atsui/drawing/glyph_rendering.h"
#include "atsui/drawing/line_shadows.h"
#include "atsui/drawing/line_strokes.h"

namespace platform::atsui {
namespace {

// Scratch masks hold at most this many pixels; a glyph larger than that is
// not drawn to be looked at, its box stands for its ink.
constexpr double kLargestScan = 4096.0 * 4096.0;

// Glyph boxes come from outline control points, and cairo puts glyph images
// on whole pixels: a pixel around the box holds whatever that moves.
constexpr double kRoundingMargin = 1;

bool contains(const PixelBounds& outer, const PixelBounds& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

void widen(std::optional<PixelBounds>* bounds, const PixelBounds& more) {
  if (!*bounds) {
    *bounds = more;
    return;
  }
  PixelBounds& into = **bounds;
  into = {std::min(into.left, more.left), std::min(into.top, more.top),
          std::max(into.right, more.right), std::max(into.bottom, more.bottom)};
}

class ScratchContext {
 public:
  ScratchContext(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height)),
        cairo_(cairo_create(surface_)) {}
  ~ScratchContext() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
  }
  ScratchContext(const ScratchContext&) = delete;
  ScratchContext& operator=(const ScratchContext&) = delete;

  bool usable() const { return cairo_status(cairo_) == CAIRO_STATUS_SUCCESS; }
  cairo_t* cairo() const { return cairo_; }
  cairo_surface_t* surface() const { return surface_; }

 private:
  cairo_surface_t* const surface_;
  cairo_t* const cairo_;
};

// The pixels a rectangle of the line frame may touch.
PixelBounds possiblePixels(cairo_t* measuring, double left, double top, double right,
                           double bottom) {
  const DeviceBox box = deviceBoxOf(measuring, left, top, right, bottom);
  return PixelBounds{static_cast<long>(std::floor(box.left - kRoundingMargin)),
                     static_cast<long>(std::floor(box.top - kRoundingMargin)),
                     static_cast<long>(std::ceil(box.right + kRoundingMargin)),
                     static_cast<long>(std::ceil(box.bottom + kRoundingMargin))};
}

// Where the glyph's ink may lie, from its box in the line frame; nullopt for
// a glyph without ink.
std::optional<PixelBounds> possibleInk(cairo_t* measuring, const cairo_glyph_t& glyph) {
  cairo_text_extents_t extents;
  cairo_glyph_extents(measuring, &glyph, 1, &extents);
  if (extents.width <= 0 || extents.height <= 0) return std::nullopt;
  const double left = glyph.x + extents.x_bearing, top = glyph.y + extents.y_bearing;
  return possiblePixels(measuring, left, top, left + extents.width, top + extents.height);
}

// The pixels of the mask with any coverage, in the mask's own pixels.
std::optional<PixelBounds> coveredPixels(cairo_surface_t* mask) {
  cairo_surface_flush(mask);
  const unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const int width = cairo_image_surface_get_width(mask);
  const int height = cairo_image_surface_get_height(mask);
  std::optional<PixelBounds> covered;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      if (row[x] != 0) widen(&covered, PixelBounds{x, y, x + 1L, y + 1L});
    }
  }
  return covered;
}

double areaOf(const PixelBounds& bounds) {
  return static_cast<double>(bounds.right - bounds.left) *
         static_cast<double>(bounds.bottom - bounds.top);
}

// The pixels that the glyphs [begin, end) and the strokes ink, drawn within
// box, the pixels they may ink.
// Glyphs and strokes of a colour without alpha ink nothing; with shadows
// set, the shadows are drawn too.
OSStatus scanGlyphs(const ShapedLine& line, size_t begin, size_t end,
                    const std::vector<Stroke>& strokes, const LineMarkStyles& styles, bool shadows,
                    const cairo_matrix_t& frame, const PixelBounds& box,
                    std::optional<PixelBounds>* ink) {
  ScratchContext scratch(static_cast<int>(box.right - box.left),
                         static_cast<int>(box.bottom - box.top));
  if (!scratch.usable()) return memFullErr;
  cairo_t* cairo = scratch.cairo();
  cairo_translate(cairo, static_cast<double>(-box.left), static_cast<double>(-box.top));
  cairo_transform(cairo, &frame);
  if (shadows) {
    if (OSStatus status = drawShadows(cairo, line, styles, strokes)) return status;
    cairo_set_source_rgb(cairo, 0, 0, 0);
  }
  std::vector<cairo_glyph_t> glyphs;
  for (const GlyphRun& run : glyphRuns(line)) {
    const size_t first = std::max(run.begin, begin), last = std::min(run.end, end);
    if (first >= last) continue;
    if (OSStatus status = selectGlyphFont(cairo, line.glyphs[first])) return status;
    glyphs.clear();
    for (size_t index = first; index < last; ++index) {
      if (isDrawn(line.glyphs[index]) && styles.of(index).textColour.alpha > 0) {
        glyphs.push_back(placedGlyph(line.glyphs[index]));
      }
    }
    cairo_show_glyphs(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
  }
  for (const Stroke& stroke : strokes) {
    if (!(stroke.colour.alpha > 0)) continue;
    cairo_rectangle(cairo, stroke.left, stroke.top, stroke.right - stroke.left,
                    stroke.bottom - stroke.top);
  }
  cairo_fill(cairo);
  if (std::optional<PixelBounds> covered = coveredPixels(scratch.surface())) {
    widen(ink, PixelBounds{covered->left + box.left, covered->top + box.top,
                           covered->right + box.left, covered->bottom + box.top});
  }
  return noErr;
}

// Where the shadows may lie: their glyphs' and strokes' boxes moved by the
// offset, widened by the blur.
OSStatus addShadowBoxes(const ShapedLine& line, const LineMarkStyles& styles,
                        const std::vector<Stroke>& strokes, const cairo_matrix_t& frame,
                        std::vector<PixelBounds>* boxes) {
  for (const ShadowGroup& group : shadowGroups(line, styles)) {
    ScratchContext measuring(1, 1);
    if (!measuring.usable()) return memFullErr;
    cairo_t* cairo = measuring.cairo();
    cairo_set_matrix(cairo, &frame);
    enterShadowOffset(cairo, group.style);
    const long margin = static_cast<long>(std::ceil(deviceBlurRadius(cairo, group.style))) + 1;
    auto add = [&](PixelBounds box) {
      boxes->push_back(
          {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin});
    };
    for (size_t index = group.begin; index < group.end; ++index) {
      const PositionedGlyph& glyph = line.glyphs[index];
      if (!isDrawn(glyph)) continue;
      if (OSStatus status = selectGlyphFont(cairo, glyph)) return status;
      if (std::optional<PixelBounds> box = possibleInk(cairo, placedGlyph(glyph))) add(*box);
    }
    for (const Stroke& stroke : strokes) {
      if (stroke.glyph < group.begin || stroke.glyph >= group.end) continue;
      add(possiblePixels(cairo, stroke.left, stroke.top, stroke.right, stroke.bottom));
    }
  }
  return noErr;
}

}  // namespace

OSStatus inkedPixels(const ShapedLine& line, const cairo_matrix_t& frame,
                     std::optional<PixelBounds>* ink) {
  ink->reset();
  ScratchContext measuring(1, 1);
  if (!measuring.usable()) return memFullErr;
  cairo_set_matrix(measuring.cairo(), &frame);
  std::vector<std::optional<PixelBounds>> possible(line.glyphs.size());
  std::optional<PixelBounds> reach;
  for (const GlyphRun& run : glyphRuns(line)) {
    if (OSStatus status = selectGlyphFont(measuring.cairo(), line.glyphs[run.begin])) {
      return status;
    }
    for (size_t index = run.begin; index < run.end; ++index) {
      if (!isDrawn(line.glyphs[index])) continue;
      possible[index] = possibleInk(measuring.cairo(), placedGlyph(line.glyphs[index]));
      if (possible[index]) widen(&reach, *possible[index]);
    }
  }
  LineMarkStyles styles;
  if (OSStatus status = styles.read(line)) return status;
  std::vector<Stroke> strokes;
  lineStrokes(line, styles, &strokes);
  std::vector<PixelBounds> markBoxes;
  for (const Stroke& stroke : strokes) {
    markBoxes.push_back(
        possiblePixels(measuring.cairo(), stroke.left, stroke.top, stroke.right, stroke.bottom));
  }
  if (OSStatus status = addShadowBoxes(line, styles, strokes, frame, &markBoxes)) return status;
  for (const PixelBounds& box : markBoxes) widen(&reach, box);
  if (!reach) return noErr;
  // Usually the whole line is looked at at once; a very large one glyph by
  // glyph, where those that cannot reach beyond the ink found so far need no
  // look.
  if (areaOf(*reach) <= kLargestScan) {
    return scanGlyphs(line, 0, line.glyphs.size(), strokes, styles, true, frame, *reach, ink);
  }
  for (const PixelBounds& box : markBoxes) widen(ink, box);
  for (size_t index = 0; index < line.glyphs.size(); ++index) {
    const std::optional<PixelBounds>& box = possible[index];
    if (!box || (*ink && contains(**ink, *box))) continue;
    if (areaOf(*box) > kLargestScan) {
      widen(ink, *box);
    } else if (OSStatus status =
                   scanGlyphs(line, index, index + 1, {}, styles, false, frame, *box, ink)) {
      return status;
    }
  }
  return noErr;
}

}  // namespace platform::atsui
