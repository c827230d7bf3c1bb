#include "atsui/styles/attribute_checks.h"

#include <cstring>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSLayoutTypes.h>

#include "atsui/faces/font_lookup.h"
#include "framework/fixed_point.h"
#include "quartz/colours.h"

namespace platform::atsui {
namespace {

// Every tag with a rule has a 4-byte value.
bool accepts(ValueRule rule, uint32_t value) {
  const auto signedValue = static_cast<int32_t>(value);
  switch (rule) {
    case ValueRule::Any:
      return true;
    case ValueRule::KnownFont:
      return isUsableFont(value);
    case ValueRule::PositiveFixed:
      return signedValue > 0;
    case ValueRule::NonNegativeFixed:
      return signedValue >= 0;
    case ValueRule::UnitFract:
      return signedValue >= 0 && signedValue <= kFractOne;
    case ValueRule::SignedUnitFixed:
      return signedValue >= -kFixedOne && signedValue <= kFixedOne;
    case ValueRule::RenderingOptions:
      return (value & kATSStyleAppleReserved) == 0;
    case ValueRule::NoObject:
      // No object of this kind (a text break locator) exists here, so an
      // address could only be one the platform must not follow.
      return value == 0;
    case ValueRule::ColourOrNull:
      return value == 0 || quartz::isLiveColour(reinterpret_cast<CGColorRef>(uintptr_t{value}));
  }
  return false;
}

}  // namespace

OSStatus checkAttributeValue(const PublishedAttribute& attribute, const void* value) {
  if (attribute.rule == ValueRule::Any) return noErr;
  uint32_t word = 0;
  std::memcpy(&word, value, sizeof(word));
  if (accepts(attribute.rule, word)) return noErr;
  if (attribute.rule == ValueRule::KnownFont) return kATSUInvalidFontErr;
  return kATSUInvalidAttributeValueErr;
}

}  // namespace platform::atsui
