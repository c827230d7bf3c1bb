/*
 * Builds the table that tells how many bytes a style tag's value takes, what it reads as while
 * unset and which values a style accepts. Rows come in two kinds: constant ones carry their
 * default in the table, computed ones name a source from which it is worked out, the font or its
 * metrics. The table is built on the first call of styleAttributes and shared unchanged from then
 * on; findStyleAttribute looks a tag up in it.
 */
#include "atsui/styles/attribute_table.h"

#include <ApplicationServices/ATSLayoutTypes.h>
#include <ApplicationServices/CGGeometry.h>
#include <ApplicationServices/QuickdrawTypes.h>
#include <ApplicationServices/SFNTLayoutTypes.h>

#include "framework/fixed_point.h"

namespace platform::atsui {
namespace {

using Row = TagTable::value_type;

// No size is passed along, so value must have the tag's published type; that is why rows write
// Fract{0} or RegionCode{0} and not a bare 0. A rule other than Any also needs a four-byte value,
// because checkAttributeValue copies four bytes before judging it.
template <class T>
Row constant(ATSUAttributeTag tag, const T& value, ValueRule rule = ValueRule::Any) {
  return Row{tag, publishedTag(value, TagScope::Style, rule)};
}

// The size is spelled out because there is no value to take it from: the default bytes stay empty,
// and source says where the default comes from.
Row computed(ATSUAttributeTag tag, ByteCount size, DefaultSource source,
             ValueRule rule = ValueRule::Any) {
  return Row{tag, PublishedTag{size, TagScope::Style, rule, {}, source}};
}

constexpr Boolean kOff = false;
constexpr Fixed kZeroFixed = 0;

// Every style tag through kATSUMaxStyleTag, with the defaults Mac OS X
// reports: no imposed width and no tracking are sentinels, not zeros.
TagTable publishedAttributes() {
  // Empty braces zero the fields, so these two defaults override and select nothing.
  const ATSJustPriorityWidthDeltaOverrides noOverrides{};
  const ATSUGlyphSelector noSelection{};
  const ATSURGBAlphaColor opaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
  const CGAffineTransform identity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  const CGSize shadowOffset{3.0f, -3.0f};
  // The sentinel for no imposed width, 0x7FFFFFFF, is positive as a signed number and so passes
  // NonNegativeFixed: a program can also set it explicitly. The one for no tracking, INT32_MIN, is
  // negative, and its row keeps the rule Any.
  return {
      constant(kATSUQDBoldfaceTag, kOff),
      constant(kATSUQDItalicTag, kOff),
      constant(kATSUQDUnderlineTag, kOff),
      constant(kATSUQDCondensedTag, kOff),
      constant(kATSUQDExtendedTag, kOff),
      computed(kATSUFontTag, sizeof(ATSUFontID), DefaultSource::DefaultFont, ValueRule::KnownFont),
      constant(kATSUSizeTag, Fixed{12 * kFixedOne}, ValueRule::PositiveFixed),
      constant(kATSUColorTag, RGBColor{0, 0, 0}),
      constant(kATSULangRegionTag, RegionCode{0}),
      constant(kATSUVerticalCharacterTag, ATSUVerticalCharacterType{kATSUStronglyHorizontal}),
      constant(kATSUImposeWidthTag, ATSUTextMeasurement{0x7FFFFFFF}, ValueRule::NonNegativeFixed),
      constant(kATSUBeforeWithStreamShiftTag, kZeroFixed),
      constant(kATSUAfterWithStreamShiftTag, kZeroFixed),
      constant(kATSUCrossStreamShiftTag, kZeroFixed),
      constant(kATSUTrackingTag, Fixed{INT32_MIN}),
      constant(kATSUHangingInhibitFactorTag, Fract{0}, ValueRule::UnitFract),
      constant(kATSUKerningInhibitFactorTag, Fract{0}, ValueRule::UnitFract),
      constant(kATSUDecompositionFactorTag, kZeroFixed, ValueRule::SignedUnitFixed),
      constant(kATSUBaselineClassTag, BslnBaselineClass{kBSLNRomanBaseline}),
      constant(kATSUPriorityJustOverrideTag, noOverrides),
      constant(kATSUNoLigatureSplitTag, kOff),
      constant(kATSUNoCaretAngleTag, kOff),
      constant(kATSUSuppressCrossKerningTag, kOff),
      constant(kATSUNoOpticalAlignmentTag, kOff),
      constant(kATSUForceHangingTag, kOff),
      constant(kATSUNoSpecialJustificationTag, kOff),
      constant(kATSUStyleTextLocatorTag, kNoReference, ValueRule::NoObject),
      constant(kATSUStyleRenderingOptionsTag, ATSStyleRenderingOptions{kATSStyleNoOptions},
               ValueRule::StyleRenderingOptions),
      computed(kATSUAscentTag, sizeof(ATSUTextMeasurement), DefaultSource::FontAscent),
      computed(kATSUDescentTag, sizeof(ATSUTextMeasurement), DefaultSource::FontDescent),
      computed(kATSULeadingTag, sizeof(ATSUTextMeasurement), DefaultSource::FontLeading),
      constant(kATSUGlyphSelectorTag, noSelection),
      constant(kATSURGBAlphaColorTag, opaqueBlack),
      constant(kATSUFontMatrixTag, identity),
      constant(kATSUStyleUnderlineCountOptionTag,
               ATSUStyleLineCountType{kATSUStyleSingleLineCount}),
      constant(kATSUStyleUnderlineColorOptionTag, kNoReference, ValueRule::ColourOrNull),
      constant(kATSUStyleStrikeThroughTag, kOff),
      constant(kATSUStyleStrikeThroughCountOptionTag,
               ATSUStyleLineCountType{kATSUStyleSingleLineCount}),
      constant(kATSUStyleStrikeThroughColorOptionTag, kNoReference, ValueRule::ColourOrNull),
      constant(kATSUStyleDropShadowTag, kOff),
      constant(kATSUStyleDropShadowBlurOptionTag, 0.0f),
      constant(kATSUStyleDropShadowOffsetOptionTag, shadowOffset),
      constant(kATSUStyleDropShadowColorOptionTag, kNoReference, ValueRule::ColourOrNull),
  };
}

}  // namespace

const TagTable& styleAttributes() {
  // Never freed, so code run by static destructors can still look tags up and pointers into the
  // table stay valid.
  static const TagTable* const attributes = new TagTable(publishedAttributes());
  return *attributes;
}

const PublishedTag* findStyleAttribute(ATSUAttributeTag tag) {
  return findTag(styleAttributes(), tag);
}

}  // namespace platform::atsui
