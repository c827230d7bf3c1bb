// Metrics of glyphs in a style's font and size (a glyph that a fallback face
// drew, read from its glyph record, in that face), read with FreeType: ideal
// ones from the unhinted outline in points, screen ones from the glyph
// hinted at the size in pixels (72 per inch, one per point): the bounds of
// the bitmap it renders to, which FreeType sets as it loads the glyph, so no
// glyph is rendered and a huge size costs what a small one does. Each
// glyph's boxes are kept, per font, size and rendering options.
//
// Both are y up from the glyph origin. The side bearings are the vectors
// from the origin to the top left corner of the bounds, and from their
// bottom right corner to the end of the advance, so that sideBearing +
// (width, -height) + otherSideBearing = advance.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSLayoutTypes.h>
#include <ApplicationServices/ATSUnicodeGlyphs.h>
#include <PlatformTestControls.h>

#include "ats/face_metrics.h"
#include "atsui/faces/face_coordinates.h"
#include "atsui/faces/glyph_boxes.h"
#include "atsui/faces/glyph_faces.h"
#include "atsui/faces/strike_glyphs.h"
#include "atsui/status.h"
#include "atsui/styles/fallback_styles.h"
#include "atsui/styles/style_values.h"
#include "framework/fixed_point.h"

using namespace platform::atsui;
using platform::toPoints;
using platform::ats::designUnitsPerEm;

namespace {

constexpr double k26Dot6 = 64.0;

// The bounds of a glyph and its advance, in one unit, y up.
struct GlyphBox {
  double advance;
  double left;
  double top;
  double width;
  double height;
};

Float32Point point(double x, double y) {
  return Float32Point{static_cast<Float32>(x), static_cast<Float32>(y)};
}

Float32Point sideBearing(const GlyphBox& box) {
  return point(box.left, box.top);
}

Float32Point otherSideBearing(const GlyphBox& box) {
  return point(box.advance - box.left - box.width, box.height - box.top);
}

GlyphID glyphAt(const GlyphID glyphs[], ByteOffset stride, ItemCount index) {
  GlyphID glyph = 0;
  std::memcpy(&glyph, reinterpret_cast<const uint8_t*>(glyphs) + index * stride, sizeof glyph);
  return glyph;
}

// The face a glyph is measured in: the style's, unless the glyph IDs are
// read from glyph records and the glyph's record names the style made for
// the fallback face that drew it.
ATSUFontID measuredFace(const GlyphID glyphs[], ByteOffset stride, ItemCount index,
                        ATSUFontID styleFont) {
  if (stride != sizeof(ATSUGlyphInfo)) return styleFont;
  constexpr size_t kStyleAfterGlyph =
      offsetof(ATSUGlyphInfo, style) - offsetof(ATSUGlyphInfo, glyphID);
  ATSUStyle recordStyle = nullptr;
  std::memcpy(&recordStyle,
              reinterpret_cast<const uint8_t*>(glyphs) + index * stride + kStyleAfterGlyph,
              sizeof recordStyle);
  return fallbackStyleFace(recordStyle).value_or(styleFont);
}

// Runs prepare, then measure on each glyph, with each glyph's face at the
// style's size in points and where the style's variations put it on its
// axes, until one fails; prepare again whenever the face changes.
OSStatus forEachGlyph(
    ATSUStyle style, ItemCount count, const GlyphID glyphs[], ByteOffset stride,
    const std::function<OSStatus(FT_Face, const FontAndSize&, FaceCoordinates)>& prepare,
    const std::function<OSStatus(FT_Face, GlyphID, ItemCount)>& measure) {
  const std::optional<FontAndSize> drawnWith = effectiveFontAndSize(style);
  if (!drawnWith) return kATSUInvalidStyleErr;
  ItemCount index = 0;
  while (index < count) {
    const ATSUFontID font = measuredFace(glyphs, stride, index, drawnWith->font);
    const FaceCoordinates coordinates = styleFaceCoordinates(style, font);
    const OSStatus status = withGlyphFace(
        font,
        [&](FT_Face face) {
          const bool scalable = FT_IS_SCALABLE(face) || hasStrikesOnly(face);
          if (!scalable || designUnitsPerEm(face) == 0) {
            return OSStatus{kATSUNoFontScalerAvailableErr};
          }
          if (OSStatus status = prepare(face, FontAndSize{font, drawnWith->size}, coordinates)) {
            return status;
          }
          for (; index < count && measuredFace(glyphs, stride, index, drawnWith->font) == font;
               ++index) {
            const GlyphID glyph = glyphAt(glyphs, stride, index);
            if (glyph == kATSDeletedGlyphcode) continue;  // no metrics: they stay zero
            if (glyph >= face->num_glyphs) return OSStatus{kATSInvalidGlyphAccess};
            if (OSStatus status = measure(face, glyph, index)) return status;
          }
          return OSStatus{noErr};
        },
        coordinates);
    if (status != noErr) return status;
  }
  return noErr;
}

OSStatus idealMetrics(ATSUStyle style, ItemCount count, const GlyphID glyphs[], ByteOffset stride,
                      ATSGlyphIdealMetrics out[]) {
  double scale = 0;
  ATSUFontID font = kATSUInvalidFontID;
  FaceCoordinates coordinates = kOwnCoordinates;
  const auto prepare = [&](FT_Face face, const FontAndSize& drawnWith, FaceCoordinates at) {
    scale = toPoints(drawnWith.size) / designUnitsPerEm(face);
    font = drawnWith.font;
    coordinates = at;
    return OSStatus{noErr};
  };
  const auto measure = [&](FT_Face face, GlyphID glyph, ItemCount index) {
    const std::optional<DesignBox> design = designBox(font, coordinates, face, glyph);
    if (!design) return OSStatus{kATSULowLevelErr};
    const GlyphBox box{design->advance * scale, design->left * scale, design->top * scale,
                       design->width * scale, design->height * scale};
    out[index] =
        ATSGlyphIdealMetrics{point(box.advance, 0), sideBearing(box), otherSideBearing(box)};
    return OSStatus{noErr};
  };
  std::fill(out, out + count, ATSGlyphIdealMetrics{});
  return forEachGlyph(style, count, glyphs, stride, prepare, measure);
}

// FreeType's load flags for the style's rendering options, or the forced
// anti-aliasing setting (the target chooses the hinting and the bitmap's
// bounds).
OSStatus screenLoadFlags(ATSUStyle style, bool forcing, bool antiAlias, FT_Int32* flags) {
  AttributeValue value;
  if (OSStatus status = effectiveAttribute(style, kATSUStyleRenderingOptionsTag, &value)) {
    return status;
  }
  const auto options = valueOf<ATSStyleRenderingOptions>(value.bytes);
  if (!forcing) antiAlias = (options & kATSStyleNoAntiAliasing) == 0;
  *flags = antiAlias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
  if ((options & kATSStyleNoHinting) != 0) *flags |= FT_LOAD_NO_HINTING;
  return noErr;
}

std::optional<PixelBox> hintedPixelBox(FT_Face face, GlyphID glyph, FT_Int32 flags) {
  if (FT_Load_Glyph(face, glyph, flags) != 0) return std::nullopt;
  const FT_GlyphSlot slot = face->glyph;
  return PixelBox{slot->advance.x, slot->bitmap_left, slot->bitmap_top, slot->bitmap.width,
                  slot->bitmap.rows};
}

// The strike's bitmap scaled to the size as cairo draws it, out to whole
// pixels.
std::optional<PixelBox> strikePixelBox(FT_Face face, GlyphID glyph, double pixelsPerEm) {
  double strikePixels = 0;
  if (loadStrikeGlyph(face, glyph, pixelsPerEm, &strikePixels) != 0) return std::nullopt;
  const double scale = pixelsPerEm / strikePixels;
  const FT_GlyphSlot slot = face->glyph;
  const double left = slot->bitmap_left * scale, top = slot->bitmap_top * scale;
  const auto whole = [](double pixels) { return static_cast<FT_Int>(std::floor(pixels)); };
  const FT_Int right = static_cast<FT_Int>(std::ceil(left + slot->bitmap.width * scale));
  const FT_Int bottom = static_cast<FT_Int>(std::floor(top - slot->bitmap.rows * scale));
  return PixelBox{static_cast<FT_Pos>(std::lround(slot->advance.x * scale)), whole(left),
                  static_cast<FT_Int>(std::ceil(top)), static_cast<unsigned>(right - whole(left)),
                  static_cast<unsigned>(static_cast<FT_Int>(std::ceil(top)) - bottom)};
}

OSStatus screenMetrics(ATSUStyle style, ItemCount count, const GlyphID glyphs[], ByteOffset stride,
                       bool forcing, bool antiAlias, ATSGlyphScreenMetrics out[]) {
  FT_Int32 flags = 0;
  if (OSStatus status = screenLoadFlags(style, forcing, antiAlias, &flags)) return status;
  PixelBoxKey key{kATSUInvalidFontID, 0, flags, 0, kOwnCoordinates};
  // The shared face's size is set here alone, once a glyph is not kept yet;
  // its other users read glyphs unscaled.
  bool sized = false;
  const auto prepare = [&](FT_Face, const FontAndSize& drawnWith, FaceCoordinates at) {
    key.font = drawnWith.font;
    key.coordinates = at;
    key.size = static_cast<FT_F26Dot6>(std::lround(toPoints(drawnWith.size) * k26Dot6));
    sized = false;
    return OSStatus{noErr};
  };
  const auto measure = [&](FT_Face face, GlyphID glyph, ItemCount index) {
    key.glyph = glyph;
    std::optional<PixelBox> pixels = keptPixelBox(key);
    if (!pixels) {
      if (hasStrikesOnly(face)) {
        pixels = strikePixelBox(face, glyph, key.size / k26Dot6);
      } else {
        if (!sized && FT_Set_Char_Size(face, 0, key.size, 72, 72) != 0) {
          return OSStatus{kATSULowLevelErr};
        }
        sized = true;
        pixels = hintedPixelBox(face, glyph, flags);
      }
      if (!pixels) return OSStatus{kATSULowLevelErr};
      keepPixelBox(key, *pixels);
    }
    const GlyphBox box{std::round(pixels->advance / k26Dot6), double(pixels->left),
                       double(pixels->top), double(pixels->width), double(pixels->rows)};
    out[index] = ATSGlyphScreenMetrics{point(box.advance, 0), point(box.left, box.top),
                                       pixels->rows,          pixels->width,
                                       sideBearing(box),      otherSideBearing(box)};
    return OSStatus{noErr};
  };
  std::fill(out, out + count, ATSGlyphScreenMetrics{});
  return forEachGlyph(style, count, glyphs, stride, prepare, measure);
}

}  // namespace

extern "C" {

OSStatus ATSUGlyphGetIdealMetrics(ATSUStyle iATSUStyle, ItemCount iNumOfGlyphs, GlyphID iGlyphIDs[],
                                  ByteOffset iInputOffset, ATSGlyphIdealMetrics oIdealMetrics[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGlyphGetIdealMetrics")) return forced;
  if (iNumOfGlyphs > 0 && (iGlyphIDs == nullptr || oIdealMetrics == nullptr)) return paramErr;
  return idealMetrics(iATSUStyle, iNumOfGlyphs, iGlyphIDs, iInputOffset, oIdealMetrics);
}

OSStatus ATSUGlyphGetScreenMetrics(ATSUStyle iATSUStyle, ItemCount iNumOfGlyphs,
                                   GlyphID iGlyphIDs[], ByteOffset iInputOffset,
                                   Boolean iForcingAntiAlias, Boolean iAntiAliasSwitch,
                                   ATSGlyphScreenMetrics oScreenMetrics[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGlyphGetScreenMetrics")) return forced;
  if (iNumOfGlyphs > 0 && (iGlyphIDs == nullptr || oScreenMetrics == nullptr)) return paramErr;
  return screenMetrics(iATSUStyle, iNumOfGlyphs, iGlyphIDs, iInputOffset, iForcingAntiAlias != 0,
                       iAntiAliasSwitch != 0, oScreenMetrics);
}

}  // extern "C"
