/*
 * Works out the value an attribute of a style has in effect: the one set on it, or else its
 * default. Each query copies what it needs while it has access to the style's state, and does the
 * font lookups afterwards on those copies. effectiveAttribute answers for one tag and computes a
 * default only when the tag is unset. effectiveFontAndSize reads font and size together, and both
 * rely on SetFontAndSize to fill in whichever of the two the style leaves open.
 */
#include "atsui/styles/style_values.h"

#include <ApplicationServices/ATSErrors.h>

#include "atsui/faces/font_lookup.h"
#include "framework/fixed_point.h"

namespace platform::atsui {
namespace {

// What the defaults of a style's attributes depend on, copied under the lock.
struct SetFontAndSize {
  std::optional<AttributeBytes> font;
  std::optional<AttributeBytes> size;

  explicit SetFontAndSize(const AttributeMap& attributes) {
    if (auto found = attributes.find(kATSUFontTag); found != attributes.end()) font = found->second;
    if (auto found = attributes.find(kATSUSizeTag); found != attributes.end()) size = found->second;
  }

  FontAndSize resolve() const {
    FontAndSize resolved;
    // A font set on the style is passed on without asking whether it still exists; fontMetric
    // copes with one that has gone.
    resolved.font = font ? valueOf<ATSUFontID>(*font) : defaultFont();
    resolved.size = valueOf<Fixed>(size ? *size : findStyleAttribute(kATSUSizeTag)->defaultValue);
    return resolved;
  }
};

// The metric of the font at the size; 0 when the font has gone.
Fixed fontMetric(DefaultSource source, const FontAndSize& style) {
  const std::optional<ATSFontMetrics> metrics = fontMetrics(style.font);
  if (!metrics) return 0;
  // Metrics are fractions of the em, and the descent changes sign: a descent of -0.25 at 12 points
  // becomes 0.25 * 12 = 3 points, returned as Fixed.
  const double emFraction = source == DefaultSource::FontAscent    ? metrics->ascent
                            : source == DefaultSource::FontDescent ? -metrics->descent
                                                                   : metrics->leading;
  return toFixed(emFraction * toPoints(style.size));
}

AttributeBytes defaultValue(const PublishedTag& attribute, const SetFontAndSize& style) {
  switch (attribute.defaultSource) {
    case DefaultSource::Constant:
      return attribute.defaultValue;
    case DefaultSource::DefaultFont:
      return bytesOf(defaultFont());
    case DefaultSource::FontAscent:
    case DefaultSource::FontDescent:
    case DefaultSource::FontLeading:
      return bytesOf(fontMetric(attribute.defaultSource, style.resolve()));
  }
  return attribute.defaultValue;
}

}  // namespace

OSStatus effectiveAttribute(ATSUStyle style, ATSUAttributeTag tag, AttributeValue* value) {
  std::optional<AttributeBytes> set;
  std::optional<SetFontAndSize> dependencies;
  const OSStatus status = readingStyle(style, [&](const StyleState& state) {
    if (auto found = state.attributes.find(tag); found != state.attributes.end()) {
      set = found->second;
    } else {
      // Filled exactly when the tag is unset, which is what lets the default further down
      // dereference it unchecked.
      dependencies.emplace(state.attributes);
    }
    return noErr;
  });
  // A style error is reported ahead of a tag error, since the tag is judged only after this.
  if (status != noErr) return status;
  // Application tags have no published entry, so they must be answered before the table lookup,
  // which would reject them.
  if (isApplicationTag(tag)) {
    *value = AttributeValue{set.value_or(AttributeBytes{}), set.has_value()};
    return noErr;
  }
  const PublishedTag* attribute = findStyleAttribute(tag);
  if (attribute == nullptr) return kATSUInvalidAttributeTagErr;
  *value = set ? AttributeValue{std::move(*set), true}
               : AttributeValue{defaultValue(*attribute, *dependencies), false};
  return noErr;
}

std::optional<FontAndSize> effectiveFontAndSize(ATSUStyle style) {
  std::optional<SetFontAndSize> set;
  if (!readStyle(style, [&](const StyleState& state) { set.emplace(state.attributes); })) {
    return std::nullopt;
  }
  return set->resolve();
}

}  // namespace platform::atsui
