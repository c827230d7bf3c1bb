// A font's variation axes and named instances.
#include <algorithm>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeFonts.h>
#include <PlatformTestControls.h>

#include "atsui/faces/font_axes.h"
#include "atsui/faces/font_lookup.h"
#include "framework/allocation_failures.h"
#include "framework/fixed_point.h"

using namespace platform::atsui;
using platform::toFixed;

namespace {

// The forced status, else kATSUInvalidFontErr for a font ATSUI cannot use,
// else noErr.
OSStatus checkFont(const char* operation, ATSUFontID font) {
  // The entry points below call this before they look at their own arguments, so an invalid font
  // with a null output gives kATSUInvalidFontErr, not paramErr.
  if (OSStatus forced = PlatformForcedStatus(operation)) return forced;
  return isUsableFont(font) ? OSStatus{noErr} : OSStatus{kATSUInvalidFontErr};
}

}  // namespace

extern "C" {

// Counts the same list that ATSUGetIndFontVariation indexes, so valid indices run from 0 to one
// less than this count.
OSStatus ATSUCountFontVariations(ATSUFontID iFont, ItemCount* oVariationCount) {
  if (OSStatus refused = checkFont("ATSUCountFontVariations", iFont)) return refused;
  if (oVariationCount == nullptr) return paramErr;
  return platform::statusOrMemFull([&] {
    *oVariationCount = fontAxes(iFont).size();
    return noErr;
  });
}

// Describes one axis by its position. Each output is optional, and a caller passes null for what
// it does not need.
OSStatus ATSUGetIndFontVariation(ATSUFontID iFont, ItemCount iVariationIndex,
                                 ATSUFontVariationAxis* oATSUFontVariationAxis,
                                 ATSUFontVariationValue* oMinimumValue,
                                 ATSUFontVariationValue* oMaximumValue,
                                 ATSUFontVariationValue* oDefaultValue) {
  if (OSStatus refused = checkFont("ATSUGetIndFontVariation", iFont)) return refused;
  return platform::statusOrMemFull([&] {
    const std::vector<FontAxis> axes = fontAxes(iFont);
    // An index equal to the count is already out of range: with 2 axes, 0 and 1 are accepted and 2
    // gives paramErr with no output written.
    if (iVariationIndex >= axes.size()) return OSStatus{paramErr};
    const FontAxis& axis = axes[iVariationIndex];
    if (oATSUFontVariationAxis != nullptr) *oATSUFontVariationAxis = axis.tag;
    // The axis limits are converted to the 16.16 fixed-point form of ATSUFontVariationValue, in
    // which 1.5 is 0x00018000.
    if (oMinimumValue != nullptr) *oMinimumValue = toFixed(axis.minimum);
    if (oMaximumValue != nullptr) *oMaximumValue = toFixed(axis.maximum);
    if (oDefaultValue != nullptr) *oDefaultValue = toFixed(axis.defaultValue);
    return OSStatus{noErr};
  });
}

OSStatus ATSUGetFontVariationNameCode(ATSUFontID iFont, ATSUFontVariationAxis iAxis,
                                      FontNameCode* oNameCode) {
  if (OSStatus refused = checkFont("ATSUGetFontVariationNameCode", iFont)) return refused;
  if (oNameCode == nullptr) return paramErr;
  return platform::statusOrMemFull([&] {
    const std::vector<FontAxis> axes = fontAxes(iFont);
    // The axis is found by its tag, not by its index, and the first one with that tag answers. A
    // tag the font lacks is a bad argument.
    const auto axis = std::find_if(axes.begin(), axes.end(),
                                   [&](const FontAxis& each) { return each.tag == iAxis; });
    if (axis == axes.end()) return OSStatus{paramErr};
    *oNameCode = axis->nameId;
    return OSStatus{noErr};
  });
}

// The count bounds the index that ATSUGetFontInstance and ATSUGetFontInstanceNameCode accept,
// since all three ask for the same list.
OSStatus ATSUCountFontInstances(ATSUFontID iFont, ItemCount* oInstances) {
  if (OSStatus refused = checkFont("ATSUCountFontInstances", iFont)) return refused;
  if (oInstances == nullptr) return paramErr;
  return platform::statusOrMemFull([&] {
    *oInstances = fontInstances(iFont).size();
    return noErr;
  });
}

// Gives the instance as pairs of axis and value, in the font's axis order. Either array may be
// null, and with both null only the count is reported.
OSStatus ATSUGetFontInstance(ATSUFontID iFont, ItemCount iFontInstanceIndex,
                             ItemCount iMaximumVariations, ATSUFontVariationAxis oAxes[],
                             ATSUFontVariationValue oValues[], ItemCount* oActualVariationCount) {
  if (OSStatus refused = checkFont("ATSUGetFontInstance", iFont)) return refused;
  return platform::statusOrMemFull([&] {
    const std::vector<FontInstance> instances = fontInstances(iFont);
    if (iFontInstanceIndex >= instances.size()) return OSStatus{paramErr};
    const std::vector<FontAxis> axes = fontAxes(iFont);
    // Refers into the local instances list, which has to stay alive until the loop is done.
    const std::vector<float>& coordinates = instances[iFontInstanceIndex].coordinates;
    // The loop is bounded by the axes and the caller's room, not by the coordinates, so it relies
    // on each instance having one coordinate per axis, in the same order as fontAxes.
    for (ItemCount index = 0; index < axes.size() && index < iMaximumVariations; ++index) {
      if (oAxes != nullptr) oAxes[index] = axes[index].tag;
      if (oValues != nullptr) oValues[index] = toFixed(coordinates[index]);
    }
    // Counts all axes, however many were written: with 3 axes and room for 2, two pairs are stored
    // and 3 is reported.
    if (oActualVariationCount != nullptr) *oActualVariationCount = axes.size();
    return OSStatus{noErr};
  });
}

OSStatus ATSUGetFontInstanceNameCode(ATSUFontID iFont, ItemCount iInstanceIndex,
                                     FontNameCode* oInstanceName) {
  if (OSStatus refused = checkFont("ATSUGetFontInstanceNameCode", iFont)) return refused;
  if (oInstanceName == nullptr) return paramErr;
  return platform::statusOrMemFull([&] {
    const std::vector<FontInstance> instances = fontInstances(iFont);
    // Checked before the name is read, so an index past the last instance leaves the output
    // untouched.
    if (iInstanceIndex >= instances.size()) return OSStatus{paramErr};
    *oInstanceName = instances[iInstanceIndex].nameId;
    return OSStatus{noErr};
  });
}

}  // extern "C"
