/*
 * Answers questions about a font's variation axes, named instances and feature types by asking
 * ATSUI afresh on each call; nothing is cached between calls. Each public function fetches the
 * block through Font, which marks Lasterror as no call made, and then overwrites that with ATSUI's
 * status or with paramErr for an index refused here. Lists are read in two steps, first the count
 * and then the items into vectors of that size. On failure the result is nil, -1, 0 or false, so
 * Lasterror is what separates a failure from a real 0 or false.
 */
#include "fonts/font_settings_members.h"

#include <vector>

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/class_table.h"
#include "bridge/wrapper_block.h"
#include "styles/value_conversions.h"
#include "support/font_tags.h"

namespace font_settings_members {
namespace {

// Resets Lasterror as a side effect, so call it once at the start of a member; a second call would
// wipe a status already stored.
WrapperBlock* Font(REALobject instance) {
  return BeginCall(Wrapper(instance, FontClass));
}

// The reference in Handle serves as the ATSUI font ID as it stands, with no lookup in between.
ATSUFontID FontID(const WrapperBlock* font) {
  return static_cast<ATSUFontID>(font->Handle);
}

// The count query asks, with the status in Lasterror; -1 when the count
// cannot be had.
template <typename Query>
int32_t CountOrMinusOne(WrapperBlock* font, Query query) {
  // The query may be an ATSUI function or a lambda, as long as it takes the font ID and a place
  // for the count. A font with no items gives 0 with noErr, which differs from the -1 of a
  // failure.
  ItemCount count = 0;
  font->Lasterror = query(FontID(font), &count);
  return font->Lasterror == noErr ? static_cast<int32_t>(count) : -1;
}

// The selectors of a type with their defaults, through the two-call pattern.
struct Selectors {
  // Runs parallel to onByDefault: one index names the same selector in both.
  std::vector<ATSUFontFeatureSelector> selectors;
  // Boolean is a byte type, so data() gives ATSUI a plain array to fill, which a vector of bool
  // could not.
  std::vector<Boolean> onByDefault;
  Boolean exclusive = false;
};

// Returns the status and leaves Lasterror to the caller.
OSStatus ReadSelectors(ATSUFontID font, int32_t featureType, Selectors* out) {
  const auto type = static_cast<ATSUFontFeatureType>(featureType);
  ItemCount count = 0;
  if (OSStatus status = ATSUCountFontFeatureSelectors(font, type, &count)) return status;
  // Both vectors need their full size before the second call, which writes through their data
  // pointers and is told count as the capacity.
  out->selectors.resize(count);
  out->onByDefault.resize(count);
  return ATSUGetFontFeatureSelectors(font, type, count, out->selectors.data(),
                                     out->onByDefault.data(), &count, &out->exclusive);
}

// The selectors of the type, or paramErr in Lasterror (and false) for an
// index past them.
bool ReadSelectorAt(WrapperBlock* font, int32_t featureType, int32_t index, Selectors* read) {
  font->Lasterror = ReadSelectors(FontID(font), featureType, read);
  if (font->Lasterror != noErr) return false;
  // Can be tested only after the read, when the size is known. With three selectors, 0 to 2 pass,
  // while -1 and 3 give paramErr. Callers index the vectors on the strength of this test.
  if (index < 0 || static_cast<size_t>(index) >= read->selectors.size()) {
    font->Lasterror = paramErr;
    return false;
  }
  return true;
}

}  // namespace

int32_t VariationCount(REALobject instance) {
  return CountOrMinusOne(Font(instance), ATSUCountFontVariations);
}

REALstring VariationAxis(REALobject instance, int32_t index, double* minimum, double* defaultValue,
                         double* maximum) {
  WrapperBlock* font = Font(instance);
  ATSUFontVariationAxis axis = 0;
  ATSUFontVariationValue low = 0, middle = 0, high = 0;
  // A negative index is refused before the cast, since -1 would turn into a huge unsigned index.
  // An index past the last axis is left for ATSUI to refuse. ATSUI gives the maximum before the
  // default, hence low, high, middle.
  font->Lasterror = index < 0 ? OSStatus{paramErr}
                              : ATSUGetIndFontVariation(FontID(font), static_cast<ItemCount>(index),
                                                        &axis, &low, &high, &middle);
  // The byref parameters are written only after this test, so on failure the program's variables
  // keep their values.
  if (font->Lasterror != noErr) return nullptr;
  *minimum = Fixed2Double(low);
  *defaultValue = Fixed2Double(middle);
  *maximum = Fixed2Double(high);
  return StringFromTag(axis);
}

// The result is a name code, not text; ATSUFindFontNameVXN takes such a code and gives the string.
int32_t VariationNameCode(REALobject instance, REALstring axis) {
  WrapperBlock* font = Font(instance);
  FontNameCode code = 0;
  font->Lasterror = ATSUGetFontVariationNameCode(FontID(font), TagFromString(axis), &code);
  return font->Lasterror == noErr ? static_cast<int32_t>(code) : -1;
}

int32_t InstanceCount(REALobject instance) {
  return CountOrMinusOne(Font(instance), ATSUCountFontInstances);
}

// The instance's value on the axis; 0 for an axis the font lacks.
double InstanceValue(REALobject instance, int32_t index, REALstring axis) {
  WrapperBlock* font = Font(instance);
  if (index < 0) {
    font->Lasterror = paramErr;
    return 0;
  }
  ItemCount count = 0;
  // With no room and no arrays, this call only reports how many axes the instance has.
  font->Lasterror =
      ATSUGetFontInstance(FontID(font), static_cast<ItemCount>(index), 0, nullptr, nullptr, &count);
  if (font->Lasterror != noErr) return 0;
  std::vector<ATSUFontVariationAxis> axes(count);
  std::vector<ATSUFontVariationValue> values(count);
  font->Lasterror = ATSUGetFontInstance(FontID(font), static_cast<ItemCount>(index), count,
                                        axes.data(), values.data(), &count);
  const FourCharCode wanted = TagFromString(axis);
  // The status is part of the condition, so a failed second call skips the search. Values are
  // 16.16 fixed point: with axes wght and wdth and 0x02BC0000 stored for wght, asking for wght
  // gives 700.
  for (size_t at = 0; font->Lasterror == noErr && at < axes.size(); ++at) {
    if (axes[at] == wanted) return Fixed2Double(values[at]);
  }
  // Reached for an absent axis with Lasterror at noErr, and after a failed read with the error in
  // it.
  return 0;
}

int32_t InstanceNameCode(REALobject instance, int32_t index) {
  WrapperBlock* font = Font(instance);
  FontNameCode code = 0;
  font->Lasterror =
      index < 0 ? OSStatus{paramErr}
                : ATSUGetFontInstanceNameCode(FontID(font), static_cast<ItemCount>(index), &code);
  return font->Lasterror == noErr ? static_cast<int32_t>(code) : -1;
}

int32_t FeatureTypeCount(REALobject instance) {
  return CountOrMinusOne(Font(instance), ATSUCountFontFeatureTypes);
}

int32_t FeatureType(REALobject instance, int32_t index) {
  WrapperBlock* font = Font(instance);
  ItemCount count = 0;
  font->Lasterror = ATSUGetFontFeatureTypes(FontID(font), 0, nullptr, &count);
  if (font->Lasterror != noErr) return -1;
  std::vector<ATSUFontFeatureType> types(count);
  font->Lasterror = ATSUGetFontFeatureTypes(FontID(font), count, types.data(), &count);
  if (font->Lasterror != noErr) return -1;
  // The types were read in full first, so this bound is the font's real number of types.
  if (index < 0 || static_cast<size_t>(index) >= types.size()) {
    font->Lasterror = paramErr;
    return -1;
  }
  // Feature types are unsigned 16-bit values, so a real one cannot be mistaken for -1.
  return types[static_cast<size_t>(index)];
}

int32_t FeatureSelectorCount(REALobject instance, int32_t featureType) {
  // The lambda carries the feature type along, because CountOrMinusOne passes only the font and
  // the count.
  return CountOrMinusOne(Font(instance), [featureType](ATSUFontID font, ItemCount* count) {
    return ATSUCountFontFeatureSelectors(font, static_cast<ATSUFontFeatureType>(featureType),
                                         count);
  });
}

int32_t FeatureSelector(REALobject instance, int32_t featureType, int32_t index) {
  WrapperBlock* font = Font(instance);
  Selectors read;
  if (!ReadSelectorAt(font, featureType, index, &read)) return -1;
  return read.selectors[static_cast<size_t>(index)];
}

// False stands both for a selector that is off by default and for a failed read; Lasterror tells
// them apart.
uint8_t FeatureSelectorIsDefault(REALobject instance, int32_t featureType, int32_t index) {
  WrapperBlock* font = Font(instance);
  Selectors read;
  if (!ReadSelectorAt(font, featureType, index, &read)) return 0;
  return read.onByDefault[static_cast<size_t>(index)] != 0 ? 1 : 0;
}

uint8_t FeatureIsExclusive(REALobject instance, int32_t featureType) {
  WrapperBlock* font = Font(instance);
  Selectors read;
  // The exclusive flag comes with the selector list, so the whole list is read for it. There is no
  // index to check, hence ReadSelectors directly.
  font->Lasterror = ReadSelectors(FontID(font), featureType, &read);
  return font->Lasterror == noErr && read.exclusive != 0 ? 1 : 0;
}

// Takes the selector's own value, as FeatureSelector returns it, and not its index in the list.
int32_t FeatureNameCode(REALobject instance, int32_t featureType, int32_t selector) {
  WrapperBlock* font = Font(instance);
  FontNameCode code = 0;
  font->Lasterror =
      ATSUGetFontFeatureNameCode(FontID(font), static_cast<ATSUFontFeatureType>(featureType),
                                 static_cast<ATSUFontFeatureSelector>(selector), &code);
  return font->Lasterror == noErr ? static_cast<int32_t>(code) : -1;
}

}  // namespace font_settings_members
