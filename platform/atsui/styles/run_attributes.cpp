/*
 * Turns a style handle into the RunAttributes that shaping works from, and compares two such sets.
 * readRunAttributes first looks in a per-thread cache, found by style and revision and checked
 * against the font catalogue's generation; on a miss, readAttributes collects the effective values
 * and converts fixed-point numbers to points. The first failing status ends a read, and nothing is
 * then cached. shapesAlike and runFaceOf work on finished attributes alone, without going back to
 * the style.
 */
#include "atsui/styles/run_attributes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSLayoutTypes.h>

#include "ats/catalogue_instance.h"
#include "atsui/faces/font_lookup.h"
#include "atsui/styles/kept_style_reads.h"
#include "atsui/styles/style_language.h"
#include "atsui/styles/style_store.h"
#include "framework/fixed_point.h"

namespace platform::atsui {
namespace {

// Reads through a Boolean because effectiveValue needs a type of the value's own size; any
// non-zero byte counts as on. A failed read leaves *on as it was.
OSStatus readSwitch(ATSUStyle style, ATSUAttributeTag tag, bool* on) {
  Boolean value = false;
  if (OSStatus status = effectiveValue(style, tag, &value)) return status;
  *on = value != 0;
  return noErr;
}

// Only a language the style names is passed on; without one the shaper
// goes by the text.
OSStatus readLanguage(ATSUStyle style, const char** language) {
  AttributeValue attribute;
  const OSStatus status = effectiveAttribute(style, kATSULanguageTag, &attribute);
  if (status != noErr) return status;
  *language = attribute.isSet ? languageTagOf(valueOf<SInt16>(attribute.bytes)) : nullptr;
  return noErr;
}

// A matrix that would make glyphs vanish or is not a number is no transform.
OSStatus readFontMatrix(ATSUStyle style, RunAttributes* attributes) {
  AttributeValue attribute;
  if (OSStatus status = effectiveAttribute(style, kATSUFontMatrixTag, &attribute)) return status;
  const auto matrix = valueOf<CGAffineTransform>(attribute.bytes);
  const double values[6] = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
  const bool finite =
      std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
  // A NaN determinant compares unequal to 0, so the finite test has to catch it separately. For
  // example, a=2, b=4, c=1, d=2 gives 2*2 - 4*1 = 0, which would flatten glyphs onto a line, and
  // the identity replaces it; a mirror with a=-1, d=1 gives -1 and is kept.
  if (!finite || matrix.a * matrix.d - matrix.b * matrix.c == 0) {
    attributes->fontMatrix = GlyphMatrix{};
    attributes->fontOffset = CGPoint{0, 0};
    return noErr;
  }
  attributes->fontMatrix = GlyphMatrix{matrix.a, matrix.b, matrix.c, matrix.d};
  attributes->fontOffset = CGPoint{matrix.tx, matrix.ty};
  return noErr;
}

// Vertical runs reach across their line as far as the font's vertical
// metrics say; a font that has gone reaches nowhere.
OSStatus readOrientation(ATSUStyle style, RunAttributes* attributes) {
  ATSUVerticalCharacterType orientation = kATSUStronglyHorizontal;
  if (OSStatus status = effectiveValue(style, kATSUVerticalCharacterTag, &orientation)) {
    return status;
  }
  attributes->vertical = orientation == kATSUStronglyVertical;
  attributes->verticalAscent = attributes->verticalDescent = 0;
  if (!attributes->vertical) return noErr;
  if (const std::optional<ATSFontMetrics> metrics =
          fontVerticalMetrics(attributes->fontAndSize.font)) {
    // The metrics are fractions of the font size, and a descent below the baseline is negative, so
    // its sign is turned: 0.5 and -0.5 at 12 points give 6 and 6.
    const double size = toPoints(attributes->fontAndSize.size);
    attributes->verticalAscent = metrics->ascent * size;
    attributes->verticalDescent = -metrics->descent * size;
  }
  return noErr;
}

// Fills *attributes field by field, so a failure part of the way leaves it half written. The font
// and size must come first because readOrientation looks up metrics with them.
OSStatus readAttributes(ATSUStyle style, RunAttributes* attributes) {
  const std::optional<FontAndSize> fontAndSize = effectiveFontAndSize(style);
  if (!fontAndSize) return kATSUInvalidStyleErr;
  attributes->fontAndSize = *fontAndSize;
  SInt32 kerningInhibit = 0, tracking = 0, imposedWidth = 0, ascent = 0, descent = 0;
  SInt32 before = 0, after = 0, cross = 0;
  // One loop can read these tags because their values are all 32 bits wide; a tag whose value has
  // another size cannot join the list.
  for (const auto& [tag, value] :
       {std::pair{kATSUKerningInhibitFactorTag, &kerningInhibit},
        std::pair{kATSUTrackingTag, &tracking}, std::pair{kATSUImposeWidthTag, &imposedWidth},
        std::pair{kATSUAscentTag, &ascent}, std::pair{kATSUDescentTag, &descent},
        std::pair{kATSUBeforeWithStreamShiftTag, &before},
        std::pair{kATSUAfterWithStreamShiftTag, &after},
        std::pair{kATSUCrossStreamShiftTag, &cross}}) {
    if (OSStatus status = effectiveValue(style, tag, value)) return status;
  }
  for (const auto& [tag, on] : {std::pair{kATSUQDBoldfaceTag, &attributes->bold},
                                std::pair{kATSUQDItalicTag, &attributes->italic},
                                std::pair{kATSUQDCondensedTag, &attributes->condensed},
                                std::pair{kATSUQDExtendedTag, &attributes->extended}}) {
    if (OSStatus status = readSwitch(style, tag, on)) return status;
  }
  if (OSStatus status = readFontMatrix(style, attributes)) return status;
  if (OSStatus status = readLanguage(style, &attributes->language)) return status;
  if (OSStatus status = readOrientation(style, attributes)) return status;
  if (!readStyle(style, [&](const StyleState& state) {
        attributes->features = state.features;
        attributes->variations = state.variations;
      })) {
    return kATSUInvalidStyleErr;
  }
  // Partial inhibition would need two shapings to blend; only the full
  // factor turns kerning off.
  attributes->kerning = kerningInhibit < kFractOne;
  // kATSNoTracking is a marker and not an amount, so it has to be caught before the conversion to
  // points.
  attributes->tracking = tracking == kATSNoTracking ? 0 : toPoints(tracking);
  // The caller's struct may still hold a width from an earlier read. Once cleared, nullopt means
  // that glyphs keep their own advances, which no real width can be mistaken for; a Fixed
  // 0x00018000 becomes 1.5 points.
  attributes->imposedWidth.reset();
  if (imposedWidth != kATSUseGlyphAdvance) attributes->imposedWidth = toPoints(imposedWidth);
  attributes->ascent = toPoints(ascent);
  attributes->descent = toPoints(descent);
  attributes->beforeShift = toPoints(before);
  attributes->afterShift = toPoints(after);
  attributes->crossShift = toPoints(cross);
  return noErr;
}

// What the thread read, kept with the catalogue generation it was read in
// (defaults come from the font).
struct ReadAttributes {
  ATSGeneration generation = 0;
  RunAttributes attributes;
};

}  // namespace

OSStatus readRunAttributes(ATSUStyle style, RunAttributes* attributes) {
  uint32_t revision = 0;
  // The revision and generation are taken before the values. If the style changes in between,
  // newer values are filed under the older revision, and the next call misses and reads again;
  // taken afterwards, they could label old values as current, and the cache would go on serving
  // them.
  if (OSStatus status = styleRevision(style, &revision)) return status;
  const ATSGeneration generation = ats::sharedCatalogue().generation();
  thread_local KeptStyleReads<ReadAttributes> kept;
  if (const ReadAttributes* read = kept.find(style, revision, [&](const ReadAttributes& read) {
        return read.generation == generation;
      })) {
    *attributes = read->attributes;
    return noErr;
  }
  if (OSStatus status = readAttributes(style, attributes)) return status;
  // Set before the copy is kept, so that a later hit returns the revision too.
  attributes->styleRevision = revision;
  kept.keep(style, revision, ReadAttributes{generation, *attributes});
  return noErr;
}

// Leaves out only the ascents, the descents and the revision, so a new field that affects glyphs
// or their places must be added here. Doubles are compared exactly, which works because equal
// settings pass through the same conversions.
bool shapesAlike(const RunAttributes& a, const RunAttributes& b) {
  // Comparing pointers first settles the case of two null languages, and strcmp runs only when
  // neither is null. A null language differs from any named one.
  const bool sameLanguage =
      a.language == b.language ||
      (a.language != nullptr && b.language != nullptr && std::strcmp(a.language, b.language) == 0);
  return a.fontAndSize.font == b.fontAndSize.font && a.fontAndSize.size == b.fontAndSize.size &&
         a.bold == b.bold && a.italic == b.italic && a.condensed == b.condensed &&
         a.extended == b.extended && a.kerning == b.kerning && a.tracking == b.tracking &&
         a.imposedWidth == b.imposedWidth && a.beforeShift == b.beforeShift &&
         a.afterShift == b.afterShift && a.crossShift == b.crossShift &&
         a.fontMatrix == b.fontMatrix && a.fontOffset.x == b.fontOffset.x &&
         a.fontOffset.y == b.fontOffset.y && a.vertical == b.vertical && sameLanguage &&
         a.features == b.features && a.variations == b.variations;
}

StyledFace runFaceOf(const RunAttributes& run, ATSUFontID font) {
  return styledFace(font, run.bold, run.italic, run.condensed, run.extended);
}

}  // namespace platform::atsui
