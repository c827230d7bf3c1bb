/*
 * Keeps one table of the published controls and uses it for both setting and reading them. A Set
 * call's triples are checked against it before anything is stored; a read tries the control maps
 * first and takes the table's default last. The maps belong to the caller, and this code only
 * reads them. The table is built on first use and not changed afterwards, so it needs no lock of
 * its own.
 */
#include "atsui/layouts/control_table.h"

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSLayoutTypes.h>
#include <ApplicationServices/SFNTLayoutTypes.h>
#include <CoreFoundation/CFString.h>
#include <CoreServices/TextCommon.h>

#include "atsui/held_colours.h"

namespace platform::atsui {
namespace {

// T is deduced from the default, so the table spells out each type: a bare 0 would be taken as an
// int, whatever the tag's value is.
template <class T>
PublishedTag control(const T& defaultValue, ControlScope scope, ValueRule rule = ValueRule::Any) {
  return publishedTag(defaultValue, scope, rule);
}

constexpr auto kLine = ControlScope::LayoutOrLine;
constexpr auto kLayout = ControlScope::Layout;

// Every published line and layout tag, with the defaults Mac OS X reports
// (a Roman system: left to right; natural ascent and descent are sentinels).
const TagTable& publishedControls() {
  // Initialised once even when threads race here, and never freed, so references to its defaults
  // stay good until exit.
  static const auto* const table = [] {
    const BslnBaselineRecord fromTheFonts{};
    const ATSULayoutOperationOverrideSpecifier noOverride{};
    // The C locale's decimal separator.
    const CFStringRef decimalSeparator = CFSTR(".");
    return new TagTable{
        {kATSULineWidthTag, control(ATSUTextMeasurement{0}, kLine, ValueRule::NonNegativeFixed)},
        {kATSULineRotationTag, control(Fixed{0}, kLine)},
        {kATSULineDirectionTag, control(Boolean{kATSULeftToRightBaseDirection}, kLine)},
        {kATSULineJustificationFactorTag,
         control(Fract{kATSUNoJustification}, kLine, ValueRule::UnitFract)},
        {kATSULineFlushFactorTag, control(Fract{kATSUStartAlignment}, kLine, ValueRule::UnitFract)},
        {kATSULineBaselineValuesTag, control(fromTheFonts, kLine)},
        {kATSULineLayoutOptionsTag, control(ATSLineLayoutOptions{kATSLineNoLayoutOptions}, kLine,
                                            ValueRule::LineLayoutOptions)},
        {kATSULineAscentTag,
         control(ATSUTextMeasurement{kATSUseLineHeight}, kLine, ValueRule::NonNegativeFixed)},
        {kATSULineDescentTag,
         control(ATSUTextMeasurement{kATSUseLineHeight}, kLine, ValueRule::NonNegativeFixed)},
        {kATSULineLangRegionTag, control(RegionCode{kTextRegionDontCare}, kLine)},
        {kATSULineTextLocatorTag, control(kNoReference, kLine, ValueRule::NoObject)},
        {kATSULineTruncationTag,
         control(ATSULineTruncation{kATSUTruncateNone}, kLine, ValueRule::Truncation)},
        {kATSULineFontFallbacksTag, control(kNoReference, kLayout, ValueRule::NoObject)},
        {kATSULineDecimalTabCharacterTag,
         control(decimalSeparator, kLayout, ValueRule::StringOrNull)},
        {kATSULayoutOperationOverrideTag,
         control(noOverride, kLayout, ValueRule::OperationOverride)},
        {kATSULineHighlightCGColorTag, control(kNoReference, kLine, ValueRule::ColourOrNull)},
        {kATSUCGContextTag, control(kNoReference, kLayout, ValueRule::QuartzContext)},
    };
  }();
  return *table;
}

// A null map counts as one with nothing set. The pointer leads into the map and lasts only until
// that entry is changed or erased.
const AttributeBytes* findSet(const ControlMap* controls, ATSUAttributeTag tag) {
  if (controls == nullptr) return nullptr;
  auto found = controls->find(tag);
  return found == controls->end() ? nullptr : &found->second;
}

}  // namespace

OSStatus stageControls(ItemCount count, const ATSUAttributeTag tags[], const ByteCount sizes[],
                       const ATSUAttributeValuePtr values[], ControlScope target,
                       std::vector<StagedTag>* staged) {
  return stageTags(publishedControls(), target, count, tags, sizes, values, staged);
}

OSStatus effectiveControl(const ControlMap& own, const ControlMap* fallback, ATSUAttributeTag tag,
                          ControlScope target, AttributeBytes* value) {
  const PublishedTag* published = findTag(publishedControls(), tag);
  // An application's own tag may be missing from the table, so it skips these checks and reads as
  // empty bytes when set nowhere.
  if (!isApplicationTag(tag)) {
    if (published == nullptr) return kATSUInvalidAttributeTagErr;
    // For example, kATSULineFontFallbacksTag is refused for a line but read for a layout.
    if (target == ControlScope::LayoutOrLine && published->scope == ControlScope::Layout) {
      return kATSUInvalidAttributeTagErr;
    }
  }
  if (const AttributeBytes* set = findSet(&own, tag)) {
    *value = *set;
    return noErr;
  }
  // An inherited value still counts as not set: with a width set on the layout only, a line gets
  // that width together with kATSUNotSetErr.
  if (const AttributeBytes* inherited = findSet(fallback, tag)) {
    *value = *inherited;
  } else {
    *value = published != nullptr ? published->defaultValue : AttributeBytes{};
  }
  return kATSUNotSetErr;
}

std::vector<CGColorRef> namedColours(const LayoutState& state) {
  std::vector<CGColorRef> colours;
  appendNamedColours(publishedControls(), state.layoutControls, &colours);
  // A colour named by the layout and two lines is listed three times; HeldColours retains and
  // releases once per entry, so repeats balance.
  for (const auto& [start, controls] : state.lineControls) {
    appendNamedColours(publishedControls(), controls, &colours);
  }
  return colours;
}

// The result refers into own, layout or a static, so the maps must outlive it unchanged. Unlike
// effectiveControl, this checks no scope and reports no status.
const AttributeBytes& lineControlBytes(const ControlMap* own, const ControlMap& layout,
                                       ATSUAttributeTag tag) {
  if (const AttributeBytes* set = findSet(own, tag)) return *set;
  if (const AttributeBytes* inherited = findSet(&layout, tag)) return *inherited;
  // Static so that a reference to it can be returned for a tag the table lacks.
  static const AttributeBytes kUnknown;
  const PublishedTag* published = findTag(publishedControls(), tag);
  return published != nullptr ? published->defaultValue : kUnknown;
}

}  // namespace platform::atsui
