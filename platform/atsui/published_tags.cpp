/*
 * Validates the tag, size and value triples of a Set call against a table and copies the accepted
 * bytes out. Each triple is looked up, then checked for scope, size, null and finally its value
 * under the row's rule. The copies go to a staging list instead of to the style or layout itself,
 * so the caller can store them after the whole call has passed. The first refusal ends the walk.
 */
#include "atsui/published_tags.h"

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSLayoutTypes.h>
#include <CoreFoundation/CFString.h>

#include "ats/callback_address.h"
#include "atsui/faces/font_lookup.h"
#include "cf/cf_object.h"
#include "framework/fixed_point.h"
#include "quartz/colours.h"
#include "quartz/context_registry.h"

namespace platform::atsui {
namespace {

bool acceptsOverride(const ATSULayoutOperationOverrideSpecifier& specifier) {
  if ((specifier.operationSelector & kATSULayoutOperationAppleReserved) != 0) return false;
  return specifier.overrideUPP == nullptr || ats::isCallable(specifier.overrideUPP);
}

// The type is compared as well as the object's existence, so a live CF object of another kind does
// not pass as a string.
bool isLiveString(CFStringRef string) {
  const cf::Object* object = cf::find(string);
  return object != nullptr && object->typeID() == cf::kStringTypeID;
}

// Each case copies as many bytes as its own type needs, whatever size the row declares, so a row's
// rule must fit its size: PositiveFixed on a 2-byte value would read past its end.
bool accepts(ValueRule rule, const void* value) {
  switch (rule) {
    case ValueRule::Any:
      return true;
    case ValueRule::KnownFont:
      return isUsableFont(valueAt<ATSUFontID>(value));
    case ValueRule::PositiveFixed:
      return valueAt<Fixed>(value) > 0;
    case ValueRule::NonNegativeFixed:
      return valueAt<Fixed>(value) >= 0;
    case ValueRule::UnitFract: {
      const auto fract = valueAt<Fract>(value);
      return fract >= 0 && fract <= kFractOne;
    }
    case ValueRule::SignedUnitFixed: {
      const auto fixed = valueAt<Fixed>(value);
      return fixed >= -kFixedOne && fixed <= kFixedOne;
    }
    case ValueRule::StyleRenderingOptions:
      return (valueAt<uint32_t>(value) & kATSStyleAppleReserved) == 0;
    case ValueRule::LineLayoutOptions:
      return (valueAt<uint32_t>(value) & kATSLineAppleReserved) == 0;
    case ValueRule::Truncation: {
      const auto truncation = valueAt<uint32_t>(value);
      const uint32_t known = kATSUTruncateSpecificationMask | kATSUTruncFeatNoSquishing;
      // The position field can hold numbers beyond the last known position, so it needs a range
      // check besides the flag check: kATSUTruncateMiddle is 3, and a 4 fits the mask but is
      // refused.
      return (truncation & ~known) == 0 &&
             (truncation & kATSUTruncateSpecificationMask) <= kATSUTruncateMiddle;
    }
    case ValueRule::NoObject:
      // No object of these kinds exists here, so an address could only be
      // one the platform must not follow.
      return valueAt<uint32_t>(value) == kNoReference;
    case ValueRule::ColourOrNull: {
      const auto colour = referenceAt<CGColorRef>(value);
      return colour == nullptr || quartz::isLiveColour(colour);
    }
    case ValueRule::StringOrNull: {
      const auto string = referenceAt<CFStringRef>(value);
      return string == nullptr || isLiveString(string);
    }
    case ValueRule::QuartzContext: {
      const auto context = referenceAt<CGContextRef>(value);
      return context == nullptr || quartz::isLiveContext(context);
    }
    case ValueRule::OperationOverride:
      return acceptsOverride(valueAt<ATSULayoutOperationOverrideSpecifier>(value));
  }
  // Reached only by a rule with no case above, which therefore refuses every value.
  return false;
}

OSStatus stageTag(const TagTable& table, TagScope target, ATSUAttributeTag tag, ByteCount size,
                  const void* value, StagedTag* staged) {
  const auto* bytes = static_cast<const uint8_t*>(value);
  if (isApplicationTag(tag)) {
    // An application tag may have an empty value, so null is accepted with size 0 and stages no
    // bytes.
    if (value == nullptr && size != 0) return paramErr;
    *staged = StagedTag(tag, AttributeBytes(bytes, bytes + size));
    return noErr;
  }
  const PublishedTag* published = findTag(table, tag);
  if (published == nullptr) return kATSUInvalidAttributeTagErr;
  // A target of LayoutOrLine means a line is being set, where tags of the whole layout are refused
  // as if unknown.
  if (target == TagScope::LayoutOrLine && published->scope == TagScope::Layout) {
    return kATSUInvalidAttributeTagErr;
  }
  // Size and null are settled before checkTagValue, which copies from value without testing
  // either.
  if (size < published->size) return kATSUInvalidAttributeSizeErr;
  if (value == nullptr) return paramErr;
  if (OSStatus refused = checkTagValue(*published, value)) return refused;
  // A larger buffer is accepted; the value is its first bytes.
  *staged = StagedTag(tag, AttributeBytes(bytes, bytes + published->size));
  return noErr;
}

}  // namespace

const PublishedTag* findTag(const TagTable& table, ATSUAttributeTag tag) {
  auto found = table.find(tag);
  return found == table.end() ? nullptr : &found->second;
}

OSStatus checkTagValue(const PublishedTag& published, const void* value) {
  if (accepts(published.rule, value)) return noErr;
  return published.rule == ValueRule::KnownFont ? OSStatus{kATSUInvalidFontErr}
                                                : OSStatus{kATSUInvalidAttributeValueErr};
}

OSStatus stageTags(const TagTable& table, TagScope target, ItemCount count,
                   const ATSUAttributeTag tags[], const ByteCount sizes[],
                   const ATSUAttributeValuePtr values[], std::vector<StagedTag>* staged) {
  // Sized up front so that each triple fills the slot of its own index; a tag given twice is
  // staged twice, in call order. After a refusal the later slots are still blank, so the list is
  // usable only on noErr. A count of 0 gives an empty list and noErr.
  staged->resize(count);
  for (ItemCount i = 0; i < count; ++i) {
    if (OSStatus refused = stageTag(table, target, tags[i], sizes[i], values[i], &(*staged)[i])) {
      return refused;
    }
  }
  return noErr;
}

}  // namespace platform::atsui
