#include "atsui/layouts/control_table.h"

#include <cstring>
#include <unordered_map>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSLayoutTypes.h>
#include <ApplicationServices/SFNTLayoutTypes.h>
#include <CoreFoundation/CFString.h>
#include <CoreServices/TextCommon.h>

#include "ats/callback_address.h"
#include "cf/cf_object.h"
#include "framework/fixed_point.h"
#include "quartz/colours.h"
#include "quartz/context_registry.h"

namespace platform::atsui {
namespace {

enum class ControlRule : uint8_t {
  Any,
  NonNegativeFixed,   // >= 0
  UnitFract,          // 0.0 ... 1.0
  LayoutOptions,      // no reserved bit
  Truncation,         // a known position, no unknown flag
  NoObject,           // a kind the platform has no objects of: NULL only
  ColourOrNull,       // a live Quartz colour, or NULL
  StringOrNull,       // a live CFString, or NULL
  QuartzContext,      // a live Quartz context, or NULL
  OperationOverride,  // a known selector and a callable (or NULL) callback
};

struct PublishedControl {
  ByteCount size;
  ControlScope scope;
  ControlRule rule;
  AttributeBytes defaultValue;
};

template <class T>
PublishedControl control(const T& defaultValue, ControlScope scope,
                         ControlRule rule = ControlRule::Any) {
  return PublishedControl{sizeof(T), scope, rule, bytesOf(defaultValue)};
}

constexpr auto kLine = ControlScope::LayoutOrLine;
constexpr auto kLayout = ControlScope::Layout;
constexpr uint32_t kNoReference = 0;

// Every published line and layout tag, with the defaults Mac OS X reports
// (a Roman system: left to right; natural ascent and descent are sentinels).
const std::unordered_map<ATSUAttributeTag, PublishedControl>& publishedControls() {
  static const auto* const table = [] {
    const BslnBaselineRecord fromTheFonts{};
    const ATSULayoutOperationOverrideSpecifier noOverride{};
    // The C locale's decimal separator.
    const CFStringRef decimalSeparator = CFSTR(".");
    return new std::unordered_map<ATSUAttributeTag, PublishedControl>{
        {kATSULineWidthTag, control(ATSUTextMeasurement{0}, kLine, ControlRule::NonNegativeFixed)},
        {kATSULineRotationTag, control(Fixed{0}, kLine)},
        {kATSULineDirectionTag, control(Boolean{kATSULeftToRightBaseDirection}, kLine)},
        {kATSULineJustificationFactorTag,
         control(Fract{kATSUNoJustification}, kLine, ControlRule::UnitFract)},
        {kATSULineFlushFactorTag,
         control(Fract{kATSUStartAlignment}, kLine, ControlRule::UnitFract)},
        {kATSULineBaselineValuesTag, control(fromTheFonts, kLine)},
        {kATSULineLayoutOptionsTag,
         control(ATSLineLayoutOptions{kATSLineNoLayoutOptions}, kLine, ControlRule::LayoutOptions)},
        {kATSULineAscentTag,
         control(ATSUTextMeasurement{kATSUseLineHeight}, kLine, ControlRule::NonNegativeFixed)},
        {kATSULineDescentTag,
         control(ATSUTextMeasurement{kATSUseLineHeight}, kLine, ControlRule::NonNegativeFixed)},
        {kATSULineLangRegionTag, control(RegionCode{kTextRegionDontCare}, kLine)},
        {kATSULineTextLocatorTag, control(kNoReference, kLine, ControlRule::NoObject)},
        {kATSULineTruncationTag,
         control(ATSULineTruncation{kATSUTruncateNone}, kLine, ControlRule::Truncation)},
        {kATSULineFontFallbacksTag, control(kNoReference, kLayout, ControlRule::NoObject)},
        {kATSULineDecimalTabCharacterTag,
         control(decimalSeparator, kLayout, ControlRule::StringOrNull)},
        {kATSULayoutOperationOverrideTag,
         control(noOverride, kLayout, ControlRule::OperationOverride)},
        {kATSULineHighlightCGColorTag, control(kNoReference, kLine, ControlRule::ColourOrNull)},
        {kATSUCGContextTag, control(kNoReference, kLayout, ControlRule::QuartzContext)},
    };
  }();
  return *table;
}

const PublishedControl* findControl(ATSUAttributeTag tag) {
  const auto& table = publishedControls();
  auto found = table.find(tag);
  return found == table.end() ? nullptr : &found->second;
}

bool isApplicationControl(ATSUAttributeTag tag) {
  return tag > kATSUMaxATSUITagValue;
}

template <class T>
T read(const void* value) {
  T word{};
  std::memcpy(&word, value, sizeof(T));
  return word;
}

bool acceptsOverride(const ATSULayoutOperationOverrideSpecifier& specifier) {
  if ((specifier.operationSelector & kATSULayoutOperationAppleReserved) != 0) return false;
  return specifier.overrideUPP == nullptr || ats::isCallable(specifier.overrideUPP);
}

bool isLiveString(CFStringRef string) {
  const cf::Object* object = cf::find(string);
  return object != nullptr && object->typeID() == cf::kStringTypeID;
}

bool accepts(ControlRule rule, const void* value) {
  switch (rule) {
    case ControlRule::Any:
      return true;
    case ControlRule::NonNegativeFixed:
      return read<int32_t>(value) >= 0;
    case ControlRule::UnitFract: {
      const auto fract = read<int32_t>(value);
      return fract >= 0 && fract <= kFractOne;
    }
    case ControlRule::LayoutOptions:
      return (read<uint32_t>(value) & kATSLineAppleReserved) == 0;
    case ControlRule::Truncation: {
      const auto truncation = read<uint32_t>(value);
      const uint32_t known = kATSUTruncateSpecificationMask | kATSUTruncFeatNoSquishing;
      return (truncation & ~known) == 0 &&
             (truncation & kATSUTruncateSpecificationMask) <= kATSUTruncateMiddle;
    }
    case ControlRule::NoObject:
      // No object of these kinds exists here, so an address could only be
      // one the platform must not follow.
      return read<uint32_t>(value) == 0;
    case ControlRule::ColourOrNull: {
      const auto colour = read<CGColorRef>(value);
      return colour == nullptr || quartz::isLiveColour(colour);
    }
    case ControlRule::StringOrNull: {
      const auto string = read<CFStringRef>(value);
      return string == nullptr || isLiveString(string);
    }
    case ControlRule::QuartzContext: {
      const auto context = read<CGContextRef>(value);
      return context == nullptr || quartz::isLiveContext(context);
    }
    case ControlRule::OperationOverride:
      return acceptsOverride(read<ATSULayoutOperationOverrideSpecifier>(value));
  }
  return false;
}

OSStatus stage(ATSUAttributeTag tag, ByteCount size, const void* value, ControlScope target,
               StagedControl* staged) {
  const auto* bytes = static_cast<const uint8_t*>(value);
  if (isApplicationControl(tag)) {
    if (value == nullptr && size != 0) return paramErr;
    *staged = StagedControl(tag, AttributeBytes(bytes, bytes + size));
    return noErr;
  }
  const PublishedControl* published = findControl(tag);
  if (published == nullptr) return kATSUInvalidAttributeTagErr;
  if (target == ControlScope::LayoutOrLine && published->scope == ControlScope::Layout) {
    return kATSUInvalidAttributeTagErr;
  }
  if (size < published->size) return kATSUInvalidAttributeSizeErr;
  if (value == nullptr) return paramErr;
  if (!accepts(published->rule, value)) return kATSUInvalidAttributeValueErr;
  // A larger buffer is accepted; the control is its first bytes.
  *staged = StagedControl(tag, AttributeBytes(bytes, bytes + published->size));
  return noErr;
}

const AttributeBytes* findSet(const ControlMap* controls, ATSUAttributeTag tag) {
  if (controls == nullptr) return nullptr;
  auto found = controls->find(tag);
  return found == controls->end() ? nullptr : &found->second;
}

}  // namespace

OSStatus stageControls(ItemCount count, const ATSUAttributeTag tags[], const ByteCount sizes[],
                       const ATSUAttributeValuePtr values[], ControlScope target,
                       std::vector<StagedControl>* staged) {
  staged->resize(count);
  for (ItemCount i = 0; i < count; ++i) {
    if (OSStatus refused = stage(tags[i], sizes[i], values[i], target, &(*staged)[i])) {
      return refused;
    }
  }
  return noErr;
}

OSStatus effectiveControl(const ControlMap& own, const ControlMap* fallback, ATSUAttributeTag tag,
                          ControlScope target, AttributeBytes* value) {
  const PublishedControl* published = findControl(tag);
  if (!isApplicationControl(tag)) {
    if (published == nullptr) return kATSUInvalidAttributeTagErr;
    if (target == ControlScope::LayoutOrLine && published->scope == ControlScope::Layout) {
      return kATSUInvalidAttributeTagErr;
    }
  }
  if (const AttributeBytes* set = findSet(&own, tag)) {
    *value = *set;
    return noErr;
  }
  if (const AttributeBytes* inherited = findSet(fallback, tag)) {
    *value = *inherited;
  } else {
    *value = published != nullptr ? published->defaultValue : AttributeBytes{};
  }
  return kATSUNotSetErr;
}

}  // namespace platform::atsui
