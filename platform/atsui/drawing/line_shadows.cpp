#include "atsui/drawing/line_shadows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <ApplicationServices/ATSErrors.h>

#include "atsui/drawing/colour_layers.h"
#include "atsui/drawing/glyph_rendering.h"
#include "quartz/saved_cairo_state.h"

namespace platform::atsui {
namespace {

bool sameShadow(const ShadowStyle& a, const ShadowStyle& b) {
  return a.blur == b.blur && a.offset.width == b.offset.width &&
         a.offset.height == b.offset.height && a.colour.red == b.colour.red &&
         a.colour.green == b.colour.green && a.colour.blue == b.colour.blue &&
         a.colour.alpha == b.colour.alpha;
}

// The group's glyphs and the strokes that start under them: drawn (shown
// the way the text itself is, so a sharp shadow is the text's very pixels
// moved), or as cairo's path.
enum class Marking { Draw, Path };

OSStatus markGroup(cairo_t* cairo, const ShapedLine& line, const ShadowGroup& group,
                   const std::vector<Stroke>& strokes, Marking marking) {
  std::vector<cairo_glyph_t> glyphs;
  for (size_t index = group.firstRun; index < group.lastRun; ++index) {
    const GlyphRun& run = line.runs[index];
    if (OSStatus status = selectRunFont(cairo, run)) return status;
    placeGlyphs(line, run.begin, run.end, &glyphs);
    expandColourLayers(run.font, &glyphs);
    if (marking == Marking::Draw) {
      cairo_show_glyphs(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
    } else {
      cairo_glyph_path(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
    }
  }
  for (const Stroke& stroke : strokes) {
    if (stroke.glyph < group.begin || stroke.glyph >= group.end) continue;
    cairo_rectangle(cairo, stroke.left, stroke.top, stroke.right - stroke.left,
                    stroke.bottom - stroke.top);
    if (marking == Marking::Draw) cairo_fill(cairo);
  }
  return noErr;
}

// A Gaussian of the radius (its spread: a standard deviation of half of it)
// along one direction of an A8 image, in place; outside is empty.
void blurPass(unsigned char* data, int width, int height, int stride, double radius,
              bool alongRows) {
  // A radius of 3 gives reach 3, sigma 1.5 and seven weights, which end two standard deviations
  // out.
  const int reach = blurReach(radius);
  const double sigma = radius / 2;
  std::vector<double> kernel(2 * reach + 1);
  double total = 0;
  for (int k = -reach; k <= reach; ++k) {
    total += kernel[k + reach] = std::exp(-(k * k) / (2 * sigma * sigma));
  }
  // The curve is cut off at the reach, so the weights are scaled to sum to 1; an evenly filled
  // area then keeps its value.
  for (double& weight : kernel) weight /= total;
  const int lines = alongRows ? height : width, length = alongRows ? width : height;
  std::vector<double> source(length);
  for (int line = 0; line < lines; ++line) {
    auto at = [&](int position) -> unsigned char& {
      return alongRows ? data[static_cast<ptrdiff_t>(line) * stride + position]
                       : data[static_cast<ptrdiff_t>(position) * stride + line];
    };
    // Results overwrite the line being read, so the sums must come from a copy of it.
    for (int position = 0; position < length; ++position) source[position] = at(position);
    for (int position = 0; position < length; ++position) {
      double sum = 0;
      // The bounds keep position + k inside the line. Pixels beyond it count as zero and the
      // weights are not rescaled, so ink fades towards the image's border.
      for (int k = std::max(-reach, -position); k <= reach && position + k < length; ++k) {
        sum += kernel[k + reach] * source[position + k];
      }
      at(position) = static_cast<unsigned char>(std::lround(std::min(sum, 255.0)));
    }
  }
}

// Blurs an A8 image in place.
void blurImage(cairo_surface_t* image, double radius) {
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  blurPass(data, width, height, stride, radius, true);
  blurPass(data, width, height, stride, radius, false);
  cairo_surface_mark_dirty(image);
}

// Blurs an alpha group's image in place.
void blurGroup(cairo_pattern_t* group, double radius) {
  cairo_surface_t* surface = nullptr;
  if (cairo_pattern_get_surface(group, &surface) != CAIRO_STATUS_SUCCESS) return;
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_A8) {
    return;
  }
  blurImage(surface, radius);
}

// The device box of the pixels the path covers, widened by margin; the path
// is cleared.
DeviceBox shadowBox(cairo_t* cairo, double margin) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_fill_extents(cairo, &x1, &y1, &x2, &y2);
  cairo_new_path(cairo);
  const auto [left, top, right, bottom] = deviceBoxOf(cairo, x1, y1, x2, y2);
  const double x = std::floor(left - margin), y = std::floor(top - margin);
  return {x, y, x + std::ceil(right - left + 2 * margin) + 1,
          y + std::ceil(bottom - top + 2 * margin) + 1};
}

// The pixels the path covers widened by margin become the clip (in device
// space); the path is cleared.
void clipToPathAndMargin(cairo_t* cairo, double margin) {
  const DeviceBox box = shadowBox(cairo, margin);
  cairo_matrix_t user;
  cairo_get_matrix(cairo, &user);
  cairo_identity_matrix(cairo);
  cairo_rectangle(cairo, box.left, box.top, box.right - box.left, box.bottom - box.top);
  cairo_clip(cairo);
  cairo_set_matrix(cairo, &user);
}

void setColour(cairo_t* cairo, const ATSURGBAlphaColor& colour) {
  cairo_set_source_rgba(cairo, colourChannel(colour.red), colourChannel(colour.green),
                        colourChannel(colour.blue), colourChannel(colour.alpha));
}

// Vector surfaces (PDF, SVG) have no blur: the blurred shadow goes into
// them as an image, of this many pixels a device unit (a point).
constexpr double kVectorShadowPixelsPerUnit = 4;

// The shadow blurred in an image of its own, laid on the vector surface as
// a mask in the shadow colour. The current path is the group's outline in
// the shadow frame.
OSStatus drawShadowImage(cairo_t* cairo, const ShapedLine& line, const ShadowGroup& group,
                         const std::vector<Stroke>& strokes, const cairo_matrix_t& shadowFrame,
                         double radius) {
  const DeviceBox box = shadowBox(cairo, blurReach(radius) + 1);
  const double scale = kVectorShadowPixelsPerUnit;
  const int width = static_cast<int>(std::ceil((box.right - box.left) * scale));
  const int height = static_cast<int>(std::ceil((box.bottom - box.top) * scale));
  if (width <= 0 || height <= 0) return noErr;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* drawing = cairo_create(image);
  // Device space to the image's pixels, and the shadow frame on to them.
  cairo_matrix_t deviceToImage, frameToImage;
  cairo_matrix_init(&deviceToImage, scale, 0, 0, scale, -box.left * scale, -box.top * scale);
  cairo_matrix_multiply(&frameToImage, &shadowFrame, &deviceToImage);
  cairo_set_matrix(drawing, &frameToImage);
  cairo_set_source_rgb(drawing, 0, 0, 0);
  OSStatus status = markGroup(drawing, line, group, strokes, Marking::Draw);
  if (status == noErr && cairo_status(drawing) != CAIRO_STATUS_SUCCESS) status = memFullErr;
  cairo_destroy(drawing);
  if (status == noErr) {
    blurImage(image, radius * scale);
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(image);
    cairo_pattern_set_matrix(mask, &deviceToImage);
    cairo_identity_matrix(cairo);
    setColour(cairo, group.style.colour);
    cairo_mask(cairo, mask);
    cairo_pattern_destroy(mask);
  }
  cairo_surface_destroy(image);
  return status;
}

bool drawsIntoImage(cairo_t* cairo) {
  return cairo_surface_get_type(cairo_get_group_target(cairo)) == CAIRO_SURFACE_TYPE_IMAGE;
}

OSStatus drawShadow(cairo_t* cairo, const ShapedLine& line, const ShadowGroup& group,
                    const std::vector<Stroke>& strokes) {
  quartz::SavedCairoState saved(cairo);
  cairo_matrix_t frame;
  cairo_get_matrix(cairo, &frame);
  const cairo_matrix_t shadowFrame = shadowOffsetFrame(frame, group.style);
  cairo_set_matrix(cairo, &shadowFrame);
  const double radius = deviceBlurRadius(shadowFrame, group.style);
  if (radius < 0.5) {
    setColour(cairo, group.style.colour);
    return markGroup(cairo, line, group, strokes, Marking::Draw);
  }
  // Only the pixels the blur can reach are drawn apart, blurred and laid on.
  cairo_new_path(cairo);
  if (OSStatus status = markGroup(cairo, line, group, strokes, Marking::Path)) return status;
  if (!drawsIntoImage(cairo)) {
    return drawShadowImage(cairo, line, group, strokes, shadowFrame, radius);
  }
  clipToPathAndMargin(cairo, blurReach(radius) + 1);
  cairo_push_group_with_content(cairo, CAIRO_CONTENT_ALPHA);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  const OSStatus marked = markGroup(cairo, line, group, strokes, Marking::Draw);
  cairo_pattern_t* mask = cairo_pop_group(cairo);
  if (marked == noErr) {
    blurGroup(mask, radius);
    setColour(cairo, group.style.colour);
    cairo_mask(cairo, mask);
  }
  cairo_pattern_destroy(mask);
  return marked;
}

}  // namespace

std::vector<ShadowGroup> shadowGroups(const ShapedLine& line, const LineMarkStyles& styles) {
  std::vector<ShadowGroup> groups;
  if (!styles.anyShadow()) return groups;
  for (size_t index = 0; index < line.runs.size(); ++index) {
    const ShadowStyle& shadow = styles.of(index).shadow;
    const GlyphRun& run = line.runs[index];
    if (!shadow.on) continue;
    if (!groups.empty() && groups.back().lastRun == index &&
        sameShadow(groups.back().style, shadow)) {
      groups.back().lastRun = index + 1;
      groups.back().end = run.end;
    } else {
      groups.push_back({run.begin, run.end, index, index + 1, shadow});
    }
  }
  return groups;
}

cairo_matrix_t shadowOffsetFrame(const cairo_matrix_t& frame, const ShadowStyle& shadow) {
  cairo_matrix_t moved = frame;
  // The translation applies before the frame, so the offset is in the line's units and turns and
  // scales with it. An offset of (3, -2) moves 3 along the line and 2 down.
  cairo_matrix_translate(&moved, shadow.offset.width, -shadow.offset.height);
  return moved;
}

double deviceBlurRadius(const cairo_matrix_t& transformation, const ShadowStyle& shadow) {
  const cairo_matrix_t& m = transformation;
  // The root of the determinant is the geometric mean of the scales: a blur of 4 gives 8 under a
  // scale of 2, and 16 under 2 by 8. fabs covers mirrored frames, whose determinant is negative.
  return shadow.blur * std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
}

int blurReach(double radius) {
  return static_cast<int>(std::ceil(radius));
}

OSStatus drawShadows(cairo_t* cairo, const ShapedLine& line, const LineMarkStyles& styles,
                     const std::vector<Stroke>& strokes) {
  for (const ShadowGroup& group : shadowGroups(line, styles)) {
    if (OSStatus status = drawShadow(cairo, line, group, strokes)) return status;
  }
  return noErr;
}

}  // namespace platform::atsui
