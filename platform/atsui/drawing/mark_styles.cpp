#include "atsui/drawing/mark_styles.h"

#include <cmath>
#include <optional>

#include <ApplicationServices/CGColor.h>

#include "atsui/styles/style_colour.h"
#include "atsui/styles/style_values.h"
#include "quartz/colours.h"

namespace platform::atsui {
namespace {

// Quartz's shadow colour when none is given.
constexpr ATSURGBAlphaColor kDefaultShadow{0, 0, 0, 1.0f / 3};

// The colour of an option, or fallback while it names no live colour.
OSStatus readColour(ATSUStyle style, ATSUAttributeTag tag, const ATSURGBAlphaColor& fallback,
                    ATSURGBAlphaColor* colour) {
  CGColorRef reference = nullptr;
  if (OSStatus status = effectiveValue(style, tag, &reference)) return status;
  const std::optional<quartz::ColourComponents> components = quartz::colourComponents(reference);
  *colour = components ? ATSURGBAlphaColor{components->red, components->green, components->blue,
                                           components->alpha}
                       : fallback;
  return noErr;
}

OSStatus readStroke(ATSUStyle style, ATSUAttributeTag switchTag, ATSUAttributeTag countTag,
                    ATSUAttributeTag colourTag, const ATSURGBAlphaColor& textColour,
                    StrokeStyle* stroke) {
  Boolean on = false;
  ATSUStyleLineCountType count = kATSUStyleSingleLineCount;
  if (OSStatus status = effectiveValue(style, switchTag, &on)) return status;
  if (OSStatus status = effectiveValue(style, countTag, &count)) return status;
  stroke->on = on != 0;
  // Any count beyond one draws two lines, the most there are.
  stroke->count = count >= kATSUStyleDoubleLineCount ? 2 : 1;
  return readColour(style, colourTag, textColour, &stroke->colour);
}

OSStatus readShadow(ATSUStyle style, ShadowStyle* shadow) {
  Boolean on = false;
  float blur = 0;
  if (OSStatus status = effectiveValue(style, kATSUStyleDropShadowTag, &on)) return status;
  if (OSStatus status = effectiveValue(style, kATSUStyleDropShadowBlurOptionTag, &blur)) {
    return status;
  }
  if (OSStatus status =
          effectiveValue(style, kATSUStyleDropShadowOffsetOptionTag, &shadow->offset)) {
    return status;
  }
  shadow->on = on != 0;
  // A negative or not-a-number radius blurs nothing.
  shadow->blur = std::isfinite(blur) && blur > 0 ? blur : 0;
  if (!std::isfinite(shadow->offset.width)) shadow->offset.width = 0;
  if (!std::isfinite(shadow->offset.height)) shadow->offset.height = 0;
  return readColour(style, kATSUStyleDropShadowColorOptionTag, kDefaultShadow, &shadow->colour);
}

}  // namespace

OSStatus readMarkStyle(ATSUStyle style, MarkStyle* marks) {
  if (OSStatus status = styleColour(style, &marks->textColour)) return status;
  if (OSStatus status =
          readStroke(style, kATSUQDUnderlineTag, kATSUStyleUnderlineCountOptionTag,
                     kATSUStyleUnderlineColorOptionTag, marks->textColour, &marks->underline)) {
    return status;
  }
  if (OSStatus status =
          readStroke(style, kATSUStyleStrikeThroughTag, kATSUStyleStrikeThroughCountOptionTag,
                     kATSUStyleStrikeThroughColorOptionTag, marks->textColour, &marks->strike)) {
    return status;
  }
  return readShadow(style, &marks->shadow);
}

OSStatus LineMarkStyles::read(const ShapedLine& line) {
  byGlyph_.assign(line.glyphs.size(), nullptr);
  for (size_t index = 0; index < line.glyphs.size(); ++index) {
    const ATSUStyle style = line.glyphs[index].style;
    for (const auto& [known, marks] : read_) {
      if (known == style) byGlyph_[index] = &marks;
    }
    if (byGlyph_[index] != nullptr) continue;
    MarkStyle marks;
    if (OSStatus status = readMarkStyle(style, &marks)) return status;
    read_.emplace_back(style, marks);
    byGlyph_[index] = &read_.back().second;
    anyStroke_ = anyStroke_ || marks.underline.on || marks.strike.on;
    anyShadow_ = anyShadow_ || marks.shadow.on;
  }
  return noErr;
}

}  // namespace platform::atsui
