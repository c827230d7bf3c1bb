#include "atsui/drawing/glyph_ink.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include <cairo-ft.h>

#include "atsui/drawing/colour_layers.h"
#include "atsui/drawing/glyph_rendering.h"
#include "atsui/drawing/line_shadows.h"
#include "atsui/drawing/line_strokes.h"
#include "atsui/drawing/loadable_glyphs.h"
#include "atsui/faces/strike_glyphs.h"

namespace platform::atsui {
namespace {

// Up to this scale cairo shows glyphs as images of their outlines rendered
// with the origin on a pixel corner and laid at the nearest whole pixel;
// beyond it, it fills their outlines where they are.
constexpr double kLargestGlyphImageScale = 10240;

// cairo's device coordinates are fixed point with 8 fraction bits.
double onCairoGrid(double value) {
  return std::nearbyint(value * 256) / 256;
}

// cairo's rounding of glyph positions: halves go up.
double nearestPixel(double value) {
  return std::floor(value + 0.5);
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

PixelBounds grown(const PixelBounds& bounds, long by) {
  return {bounds.left - by, bounds.top - by, bounds.right + by, bounds.bottom + by};
}

// The whole pixels a device box reaches into; nullopt for a box without area.
std::optional<PixelBounds> pixelsReached(const DeviceBox& box) {
  if (!(box.right > box.left && box.bottom > box.top)) return std::nullopt;
  return PixelBounds{
      static_cast<long>(std::floor(box.left)), static_cast<long>(std::floor(box.top)),
      static_cast<long>(std::ceil(box.right)), static_cast<long>(std::ceil(box.bottom))};
}

// Whether the scaled font's face has bitmap strikes alone, without outlines.
bool hasBitmapsOnly(cairo_scaled_font_t* font) {
  FT_Face face = cairo_ft_scaled_font_lock_face(font);
  const bool bitmaps = face != nullptr && hasStrikesOnly(face);
  cairo_ft_scaled_font_unlock_face(font);
  return bitmaps;
}

class MeasuringContext {
 public:
  MeasuringContext()
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)),
        cairo_(cairo_create(surface_)) {}
  ~MeasuringContext() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
  }
  MeasuringContext(const MeasuringContext&) = delete;
  MeasuringContext& operator=(const MeasuringContext&) = delete;

  bool usable() const { return cairo_status(cairo_) == CAIRO_STATUS_SUCCESS; }
  cairo_t* cairo() const { return cairo_; }

 private:
  cairo_surface_t* const surface_;
  cairo_t* const cairo_;
};

// Measures in device space itself: the frame's linear part is folded into
// the font matrix, which gives cairo the very glyph shapes the drawing gets
// (they follow the product of the two, computed the same way), while the
// outlines' extents come out in device pixels, tight even on a turned line.
class GlyphInk {
 public:
  GlyphInk(cairo_t* measuring, const cairo_matrix_t& frame) : cairo_(measuring), frame_(frame) {
    linear_ = frame;
    linear_.x0 = linear_.y0 = 0;
  }

  OSStatus selectFont(const GlyphRun& run) {
    cairo_identity_matrix(cairo_);
    if (OSStatus status = selectRunFont(cairo_, run)) return status;
    cairo_matrix_t font;
    cairo_get_font_matrix(cairo_, &font);
    cairo_matrix_multiply(&font, &font, &linear_);
    cairo_set_font_matrix(cairo_, &font);
    cairo_matrix_t scale;
    cairo_scaled_font_get_scale_matrix(cairo_get_scaled_font(cairo_), &scale);
    const double largest = std::max(std::fabs(scale.xx) + std::fabs(scale.xy),
                                    std::fabs(scale.yx) + std::fabs(scale.yy));
    asImages_ = largest <= kLargestGlyphImageScale;
    bitmapsOnly_ = hasBitmapsOnly(cairo_get_scaled_font(cairo_));
    outlines_.clear();
    switch (cairo_status(cairo_)) {
      case CAIRO_STATUS_SUCCESS:
        return noErr;
      case CAIRO_STATUS_NO_MEMORY:
        return memFullErr;
      default:  // the face could not be scaled
        return kATSUInvalidFontErr;
    }
  }

  // The pixels the glyph of the selected font inks at its place in the line
  // frame; nullopt for one without an outline.
  std::optional<PixelBounds> pixelsOf(const cairo_glyph_t& placed) {
    double x = placed.x, y = placed.y;
    cairo_matrix_transform_point(&frame_, &x, &y);
    // A glyph image is its outline about an origin on a pixel corner, laid
    // at the pixel nearest the glyph's place; a filled outline lies where
    // the glyph's place falls on cairo's grid.
    const double atX = asImages_ ? nearestPixel(x) : onCairoGrid(x);
    const double atY = asImages_ ? nearestPixel(y) : onCairoGrid(y);
    const DeviceBox& box = outlineBox(placed.index);
    return pixelsReached({box.left + atX, box.top + atY, box.right + atX, box.bottom + atY});
  }

 private:
  // The extents of the glyph's outline about its origin, kept for the
  // selected font: a run shows the same few glyphs again and again.
  const DeviceBox& outlineBox(unsigned long index) {
    const auto known = outlines_.find(index);
    if (known != outlines_.end()) return known->second;
    const cairo_glyph_t atOrigin{index, 0, 0};
    DeviceBox box{};
    if (bitmapsOnly_) {
      // A bitmap (a colour emoji's) has no outline; cairo scales the image
      // to the size, and its extents are those of the scaled image.
      cairo_text_extents_t image;
      cairo_glyph_extents(cairo_, &atOrigin, 1, &image);
      box = {image.x_bearing, image.y_bearing, image.x_bearing + image.width,
             image.y_bearing + image.height};
      return outlines_.emplace(index, box).first->second;
    }
    cairo_new_path(cairo_);
    cairo_glyph_path(cairo_, &atOrigin, 1);
    cairo_path_extents(cairo_, &box.left, &box.top, &box.right, &box.bottom);
    cairo_new_path(cairo_);
    return outlines_.emplace(index, box).first->second;
  }

  cairo_t* const cairo_;
  const cairo_matrix_t frame_;
  cairo_matrix_t linear_;
  bool asImages_ = true;
  bool bitmapsOnly_ = false;
  std::unordered_map<unsigned long, DeviceBox> outlines_;
};

// The pixels a rectangle of the line frame reaches when cairo fills it
// through the measuring context's transformation.
std::optional<PixelBounds> strokePixels(cairo_t* measuring, const Stroke& stroke) {
  if (!(stroke.right > stroke.left && stroke.bottom > stroke.top)) return std::nullopt;
  const DeviceBox box =
      deviceBoxOf(measuring, stroke.left, stroke.top, stroke.right, stroke.bottom);
  return pixelsReached({onCairoGrid(box.left), onCairoGrid(box.top), onCairoGrid(box.right),
                        onCairoGrid(box.bottom)});
}

// The ink of the glyphs of the runs [firstRun, lastRun), those of the runs
// that pass, and of the strokes that start under them, drawn through frame.
template <typename RunFilter>
OSStatus markedPixels(cairo_t* measuring, const ShapedLine& line, size_t firstRun, size_t lastRun,
                      RunFilter drawn, const std::vector<Stroke>& strokes,
                      const cairo_matrix_t& frame, std::optional<PixelBounds>* ink) {
  GlyphInk glyphs(measuring, frame);
  std::vector<cairo_glyph_t> placed;
  for (size_t index = firstRun; index < lastRun; ++index) {
    const GlyphRun& run = line.runs[index];
    if (OSStatus status = glyphs.selectFont(run)) return status;
    placed.clear();
    if (drawn(index)) placeGlyphs(line, run.begin, run.end, &placed);
    expandColourLayers(run.font, &placed);
    if (OSStatus status = checkGlyphsLoad(run.font, placed)) return status;
    for (const cairo_glyph_t& glyph : placed) {
      if (std::optional<PixelBounds> pixels = glyphs.pixelsOf(glyph)) widen(ink, *pixels);
    }
  }
  const size_t begin = firstRun < lastRun ? line.runs[firstRun].begin : 0;
  const size_t end = firstRun < lastRun ? line.runs[lastRun - 1].end : 0;
  cairo_set_matrix(measuring, &frame);
  for (const Stroke& stroke : strokes) {
    if (stroke.glyph < begin || stroke.glyph >= end) continue;
    if (std::optional<PixelBounds> pixels = strokePixels(measuring, stroke)) widen(ink, *pixels);
  }
  return noErr;
}

// A shadow inks its group's glyphs and strokes moved by its offset, spread
// by its blur as far as the blur reaches.
OSStatus shadowPixels(cairo_t* measuring, const ShapedLine& line, const ShadowGroup& group,
                      const std::vector<Stroke>& strokes, const cairo_matrix_t& frame,
                      std::optional<PixelBounds>* ink) {
  if (!(group.style.colour.alpha > 0)) return noErr;
  const cairo_matrix_t shadowFrame = shadowOffsetFrame(frame, group.style);
  const double radius = deviceBlurRadius(shadowFrame, group.style);
  std::optional<PixelBounds> sharp;
  if (OSStatus status = markedPixels(
          measuring, line, group.firstRun, group.lastRun, [](size_t) { return true; }, strokes,
          shadowFrame, &sharp)) {
    return status;
  }
  if (sharp) widen(ink, grown(*sharp, radius < 0.5 ? 0 : blurReach(radius)));
  return noErr;
}

}  // namespace

OSStatus inkedPixels(const ShapedLine& line, const cairo_matrix_t& frame,
                     std::optional<PixelBounds>* ink) {
  ink->reset();
  MeasuringContext measuring;
  if (!measuring.usable()) return memFullErr;
  LineMarkStyles styles;
  if (OSStatus status = styles.read(line)) return status;
  std::vector<Stroke> strokes;
  lineStrokes(line, styles, &strokes);
  for (const ShadowGroup& group : shadowGroups(line, styles)) {
    if (OSStatus status = shadowPixels(measuring.cairo(), line, group, strokes, frame, ink)) {
      return status;
    }
  }
  // Glyphs and strokes of a colour without alpha ink nothing.
  std::vector<Stroke> visible;
  std::copy_if(strokes.begin(), strokes.end(), std::back_inserter(visible),
               [](const Stroke& stroke) { return stroke.colour.alpha > 0; });
  return markedPixels(
      measuring.cairo(), line, 0, line.runs.size(),
      [&](size_t run) { return styles.of(run).textColour.alpha > 0; }, visible, frame, ink);
}

}  // namespace platform::atsui
