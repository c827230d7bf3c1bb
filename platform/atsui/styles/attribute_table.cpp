#include "atsui/styles/attribute_table.h"

#include <unordered_map>

#include <ApplicationServices/ATSLayoutTypes.h>
#include <ApplicationServices/CGGeometry.h>
#include <ApplicationServices/QuickdrawTypes.h>
#include <ApplicationServices/SFNTLayoutTypes.h>

namespace platform::atsui {
namespace {

template <class T>
PublishedAttribute constant(ATSUAttributeTag tag, const T& value, ValueRule rule = ValueRule::Any) {
  return PublishedAttribute{tag, sizeof(T), DefaultSource::Constant, rule, bytesOf(value)};
}

PublishedAttribute computed(ATSUAttributeTag tag, ByteCount size, DefaultSource source,
                            ValueRule rule = ValueRule::Any) {
  return PublishedAttribute{tag, size, source, rule, {}};
}

constexpr Boolean kOff = false;
constexpr Fixed kZeroFixed = 0;
// A reference (CGColorRef, TextBreakLocatorRef) that is NULL.
constexpr uint32_t kNoReference = 0;

// Every style tag through kATSUMaxStyleTag, with the defaults Mac OS X
// reports: no imposed width and no tracking are sentinels, not zeros.
std::vector<PublishedAttribute> publishedAttributes() {
  const ATSJustPriorityWidthDeltaOverrides noOverrides{};
  const ATSUGlyphSelector noSelection{};
  const ATSURGBAlphaColor opaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
  const CGAffineTransform identity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  const CGSize shadowOffset{3.0f, -3.0f};
  return {
      constant(kATSUQDBoldfaceTag, kOff),
      constant(kATSUQDItalicTag, kOff),
      constant(kATSUQDUnderlineTag, kOff),
      constant(kATSUQDCondensedTag, kOff),
      constant(kATSUQDExtendedTag, kOff),
      computed(kATSUFontTag, sizeof(ATSUFontID), DefaultSource::DefaultFont, ValueRule::KnownFont),
      constant(kATSUSizeTag, Fixed{12 << 16}, ValueRule::PositiveFixed),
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
               ValueRule::RenderingOptions),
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

using Table = std::unordered_map<ATSUAttributeTag, PublishedAttribute>;

const Table& table() {
  static const Table* const attributes = [] {
    auto* byTag = new Table;
    for (PublishedAttribute& attribute : publishedAttributes())
      byTag->emplace(attribute.tag, std::move(attribute));
    return byTag;
  }();
  return *attributes;
}

}  // namespace

const PublishedAttribute* findStyleAttribute(ATSUAttributeTag tag) {
  const Table& attributes = table();
  auto found = attributes.find(tag);
  return found == attributes.end() ? nullptr : &found->second;
}

}  // namespace platform::atsui
