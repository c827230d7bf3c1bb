// ATSUStyleVXN's computed properties: one style attribute each, plus the
// reference constant and the line flush factor.
#include "styles/style_block.h"
#include "styles/style_members.h"
#include "styles/tag_access.h"
#include "styles/value_conversions.h"

namespace style_members {
namespace {

// Reads one attribute of the width of Raw into a zeroed buffer; false when
// the status (an unset tag counting as read) is not noErr.
template <typename Raw>
bool ReadAttribute(REALobject instance, ATSUAttributeTag tag, Raw& buffer) {
  // Each read puts its own status in Lasterror, so the program has to look at it before it uses
  // another property.
  StyleBlock* style = BeginCall(StyleData(instance));
  // The callers pass an uninitialised local, so this gives it a defined value even if ATSUI writes
  // nothing.
  buffer = Raw{};
  // The size comes from the caller's local, so the type of that variable must have the width of
  // the attribute.
  style->Lasterror = atsuGetOneAttribute(StyleHandle(style), tag, sizeof(Raw), &buffer);
  return style->Lasterror == noErr;
}

uint8_t ReadBoolean(REALobject instance, ATSUAttributeTag tag) {
  Boolean value;
  // The read runs first because && goes from left to right, so value is tested only after it was
  // filled. Any nonzero byte becomes 1.
  return ReadAttribute(instance, tag, value) && value != 0 ? 1 : 0;
}

double ReadFixed(REALobject instance, ATSUAttributeTag tag) {
  Fixed value;
  // A Fixed carries 16 fraction bits: a Size of 12.5 is held as 0x000C8000 and has to be converted
  // before the program sees it. A failed read gives 0.0.
  return ReadAttribute(instance, tag, value) ? Fixed2Double(value) : 0.0;
}

// Widening from UInt16 keeps the number positive: the bits 0xFFFF come back as 65535.
int32_t ReadUnsignedShort(REALobject instance, ATSUAttributeTag tag) {
  UInt16 value;
  return ReadAttribute(instance, tag, value) ? value : 0;
}

// Widening from SInt16 carries the sign along: the same bits 0xFFFF come back as -1 here.
int32_t ReadSignedShort(REALobject instance, ATSUAttributeTag tag) {
  SInt16 value;
  return ReadAttribute(instance, tag, value) ? value : 0;
}

int32_t ReadInt(REALobject instance, ATSUAttributeTag tag) {
  SInt32 value;
  return ReadAttribute(instance, tag, value) ? value : 0;
}

}  // namespace

// Writes a getter and setter pair whose names must match those in style_members.h and in the
// class's method table. The setter goes through the generic one, which opens the call, turns the
// value into 0 or 1 and stores the status.
#define BOOLEAN_STYLE_PROPERTY(name, tag)              \
  uint8_t Get##name(REALobject instance) {             \
    return ReadBoolean(instance, tag);                 \
  }                                                    \
  void Set##name(REALobject instance, uint8_t value) { \
    rbatsuSetBooleanAttribute(instance, value, tag);   \
  }

// Yields GetNoCaretAngle and SetNoCaretAngle, both bound to the one tag, so the two cannot drift
// apart.
BOOLEAN_STYLE_PROPERTY(NoCaretAngle, kATSUNoCaretAngleTag)
BOOLEAN_STYLE_PROPERTY(SuppressCrossKerning, kATSUSuppressCrossKerningTag)
BOOLEAN_STYLE_PROPERTY(NoOpticalAlignment, kATSUNoOpticalAlignmentTag)
BOOLEAN_STYLE_PROPERTY(ForceHanging, kATSUForceHangingTag)
BOOLEAN_STYLE_PROPERTY(NoSpecialJustification, kATSUNoSpecialJustificationTag)
BOOLEAN_STYLE_PROPERTY(NoLigatureSplit, kATSUNoLigatureSplitTag)
BOOLEAN_STYLE_PROPERTY(Bold, kATSUQDBoldfaceTag)
BOOLEAN_STYLE_PROPERTY(Italic, kATSUQDItalicTag)
BOOLEAN_STYLE_PROPERTY(Underline, kATSUQDUnderlineTag)
BOOLEAN_STYLE_PROPERTY(Condensed, kATSUQDCondensedTag)
BOOLEAN_STYLE_PROPERTY(Extended, kATSUQDExtendedTag)
#undef BOOLEAN_STYLE_PROPERTY

#define FIXED_STYLE_PROPERTY(name, tag)               \
  double Get##name(REALobject instance) {             \
    return ReadFixed(instance, tag);                  \
  }                                                   \
  void Set##name(REALobject instance, double value) { \
    rbatsuSetFixedAttribute(instance, value, tag);    \
  }

FIXED_STYLE_PROPERTY(Tracking, kATSUTrackingTag)
FIXED_STYLE_PROPERTY(ImposedWidth, kATSUImposeWidthTag)
FIXED_STYLE_PROPERTY(Size, kATSUSizeTag)
#undef FIXED_STYLE_PROPERTY

// A vertical character type is unsigned, a language (region) code signed.
int32_t GetVerticalCharacter(REALobject instance) {
  return ReadUnsignedShort(instance, kATSUVerticalCharacterTag);
}

void SetVerticalCharacter(REALobject instance, int32_t value) {
  // Shares the setter with the language code, since 16 bits look the same to ATSUI whether signed
  // or not; only the getters have to tell them apart.
  rbatsuSetShortAttribute(instance, value, kATSUVerticalCharacterTag);
}

int32_t GetLanguage(REALobject instance) {
  return ReadSignedShort(instance, kATSULanguageTag);
}

void SetLanguage(REALobject instance, int32_t value) {
  rbatsuSetShortAttribute(instance, value, kATSULanguageTag);
}

int32_t GetFontID(REALobject instance) {
  // A font ID is unsigned in ATSUI, so one above 0x7FFFFFFF shows as a negative integer. Its bits
  // are unchanged, and SetFontID takes the same number back.
  return ReadInt(instance, kATSUFontTag);
}

void SetFontID(REALobject instance, int32_t value) {
  rbatsuSetIntegerAttribute(instance, value, kATSUFontTag);
}

uint32_t GetCOLOR(REALobject instance) {
  RGBColor color;
  // A failed read answers 0, which is also a possible colour, so Lasterror has to decide which it
  // was.
  return ReadAttribute(instance, kATSUColorTag, color) ? RGBColor2Color(color) : 0;
}

void SetCOLOR(REALobject instance, uint32_t value) {
  // There is no generic setter for colours to pass through, so this one opens the call and stores
  // the status itself.
  StyleBlock* style = BeginCall(StyleData(instance));
  style->Lasterror = atsuSetColor(StyleHandle(style), Color2RGBColor(value));
}

// The reference constant is no attribute and has its own pair of ATSUI calls, so neither tags nor
// the rule for unset values play a part.
int32_t GetRefcon(REALobject instance) {
  StyleBlock* style = BeginCall(StyleData(instance));
  URefCon value = 0;
  style->Lasterror = ATSUGetStyleRefCon(StyleHandle(style), &value);
  // The cast only changes how the 32 bits are read: -1 is stored as 0xFFFFFFFF and comes back as
  // -1.
  return style->Lasterror == noErr ? static_cast<int32_t>(value) : 0;
}

void SetRefCon(REALobject instance, int32_t value) {
  StyleBlock* style = BeginCall(StyleData(instance));
  style->Lasterror = ATSUSetStyleRefCon(StyleHandle(style), static_cast<URefCon>(value));
}

// The line flush factor is a line control; the style calls are given its tag
// all the same, with the integer as the raw 4-byte value. The getter answers
// whatever the buffer holds and leaves the status, kATSUNotSetErr included,
// in Lasterror.
constexpr ByteCount kLineFlushFactorSize = 4;

int32_t GetLineFlushFactor(REALobject instance) {
  StyleBlock* style = BeginCall(StyleData(instance));
  // Starts at zero because the value is returned whatever the status is; a call that writes
  // nothing thus answers 0.
  SInt32 value = 0;
  ByteCount actualSize = 0;
  // Calls ATSUI directly because atsuGetOneAttribute would turn kATSUNotSetErr into noErr.
  style->Lasterror = ATSUGetAttribute(StyleHandle(style), kATSULineFlushFactorTag,
                                      kLineFlushFactorSize, &value, &actualSize);
  return value;
}

void SetLineFlushFactor(REALobject instance, int32_t value) {
  StyleBlock* style = BeginCall(StyleData(instance));
  // ATSUI is given the address of this copy, which stays in place until the call below has
  // returned.
  SInt32 local = value;
  const ATSUAttributeTag tags[1] = {kATSULineFlushFactorTag};
  const ByteCount sizes[1] = {kLineFlushFactorSize};
  const ATSUAttributeValuePtr values[1] = {&local};
  style->Lasterror = ATSUSetAttributes(StyleHandle(style), 1, tags, sizes, values);
}

}  // namespace style_members
