// Record layouts and easily mistaken constants of the font and text service
// declarations, checked by name so that a wrong header names its fault.
#include <ApplicationServices/ApplicationServices.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "declarations_c_view.h"

namespace {

// One row of the size and offset table, in bytes. The name serves only to tell in a failure
// message which record is wrong.
struct LayoutCase {
  const char* name;
  size_t actual;
  size_t expected;
};

// The type's own spelling becomes the label, so SIZE_OF(ATSUTab, 6) expands to { "ATSUTab",
// sizeof(ATSUTab), 6 }.
#define SIZE_OF(type, bytes) \
  { #type, sizeof(type), bytes }
// Adjacent literals join into one label, such as "RGBColor.blue".
#define OFFSET_OF(type, field, bytes) \
  { #type "." #field, offsetof(type, field), bytes }

// Several rows hold only under two-byte packing: ATSUTab starts with a four-byte position and
// would be padded from 6 to 8 under natural alignment, and realPos could not sit at 10. CGRect at
// 16 and CGAffineTransform at 24 require four-byte CGFloats. The glyphs offset of 8 is also what
// glyphRecords in drawing_fixture.h skips as the array's header. The last two rows call into the C
// translation unit, so a packing rule seen by only one of the two languages shows up here.
const LayoutCase kLayouts[] = {
    SIZE_OF(ATSFontMetrics, 60),
    OFFSET_OF(ATSFontMetrics, descent, 8),
    OFFSET_OF(ATSFontMetrics, underlineThickness, 56),
    SIZE_OF(ATSUGlyphInfo, 28),
    OFFSET_OF(ATSUGlyphInfo, layoutFlags, 4),
    OFFSET_OF(ATSUGlyphInfo, charIndex, 8),
    OFFSET_OF(ATSUGlyphInfo, style, 12),
    OFFSET_OF(ATSUGlyphInfo, deltaY, 16),
    OFFSET_OF(ATSUGlyphInfo, idealX, 20),
    OFFSET_OF(ATSUGlyphInfo, screenX, 24),
    OFFSET_OF(ATSUGlyphInfo, caretX, 26),
    OFFSET_OF(ATSUGlyphInfoArray, numGlyphs, 4),
    OFFSET_OF(ATSUGlyphInfoArray, glyphs, 8),
    SIZE_OF(ATSGlyphIdealMetrics, 24),
    OFFSET_OF(ATSGlyphIdealMetrics, otherSideBearing, 16),
    SIZE_OF(ATSGlyphScreenMetrics, 40),
    OFFSET_OF(ATSGlyphScreenMetrics, height, 16),
    OFFSET_OF(ATSGlyphScreenMetrics, sideBearing, 24),
    SIZE_OF(ATSUTab, 6),
    OFFSET_OF(ATSUTab, tabType, 4),
    SIZE_OF(ATSUAttributeInfo, 8),
    SIZE_OF(ATSURGBAlphaColor, 16),
    SIZE_OF(ATSUUnhighlightData, 20),
    OFFSET_OF(ATSUUnhighlightData, unhighlightData, 4),
    SIZE_OF(ATSUGlyphSelector, 4),
    SIZE_OF(ATSUCaret, 16),
    SIZE_OF(ATSULayoutOperationOverrideSpecifier, 8),
    SIZE_OF(ATSTrapezoid, 32),
    OFFSET_OF(ATSTrapezoid, lowerLeft, 24),
    SIZE_OF(ATSLayoutRecord, 14),
    OFFSET_OF(ATSLayoutRecord, realPos, 10),
    SIZE_OF(ATSJustWidthDeltaEntryOverride, 20),
    SIZE_OF(ATSJustPriorityWidthDeltaOverrides, 80),
    SIZE_OF(BslnBaselineRecord, 128),
    SIZE_OF(ATSFontFilter, 12),
    OFFSET_OF(ATSFontFilter, filter, 8),
    SIZE_OF(FMFontFamilyInstance, 4),
    SIZE_OF(Float32Point, 8),
    SIZE_OF(FixedPoint, 8),
    SIZE_OF(RGBColor, 6),
    OFFSET_OF(RGBColor, blue, 4),
    SIZE_OF(Rect, 8),
    OFFSET_OF(Rect, right, 6),
    OFFSET_OF(Point, h, 2),
    SIZE_OF(CGRect, 16),
    SIZE_OF(CGAffineTransform, 24),
    SIZE_OF(GlyphID, 2),
    SIZE_OF(Str255, 256),
    {"ATSUTab (C)", TabSizeSeenFromC(), 6},
    {"ATSLayoutRecord (C)", LayoutRecordSizeSeenFromC(), 14},
};

#undef SIZE_OF
#undef OFFSET_OF

TEST(PlatformDeclarations, RecordsHaveThePublishedLayout) {
  // EXPECT rather than ASSERT lets one run report every wrong row.
  for (const LayoutCase& layout : kLayouts) {
    EXPECT_EQ(layout.actual, layout.expected) << layout.name;
  }
}

// A four-character code with its first character in the high byte.
constexpr int64_t FourCharCodeOf(const char (&code)[5]) {
  // The unsigned casts keep a character above 0x7F from sign-extending over the other bytes, and
  // the first is widened to 64 bits so that its shift cannot overflow an int. "cmap" gives
  // 0x636D6170.
  return (int64_t{static_cast<unsigned char>(code[0])} << 24) |
         (static_cast<unsigned char>(code[1]) << 16) | (static_cast<unsigned char>(code[2]) << 8) |
         static_cast<unsigned char>(code[3]);
}

// Both values are 64 bits wide so that negative error codes and unsigned 32-bit values fit side by
// side. In 32 bits, -1 and 0xFFFFFFFF would compare equal.
struct ConstantCase {
  const char* name;
  int64_t actual;
  int64_t expected;
};

// The cast widens from the constant's declared type, so signedness is tested too: kATSUToTextEnd
// matches 0xFFFFFFFF only if it is unsigned, and kInvalidFontFamily matches -1 only if it is
// signed.
#define CONSTANT(name, value) \
  { #name, static_cast < int64_t>(name), value }

// Watch for near twins when editing: kATSNoTracking and kATSGlyphInfoIsAttachment share the bit
// pattern 0x80000000 but differ in sign, and the kFM error -981 lies between the kATS errors -980
// and -982.
const ConstantCase kConstants[] = {
    CONSTANT(cmapFontTableTag, FourCharCodeOf("cmap")),
    CONSTANT(nameFontTableTag, FourCharCodeOf("name")),
    CONSTANT(noErr, 0),
    CONSTANT(paramErr, -50),
    CONSTANT(fnfErr, -43),
    CONSTANT(memFullErr, -108),
    CONSTANT(kATSIterationCompleted, -980),
    CONSTANT(kATSInvalidFontAccess, -982),
    CONSTANT(kATSIterationScopeModified, -983),
    CONSTANT(kATSInvalidFontContainerAccess, -985),
    CONSTANT(kFMInvalidFontFamilyErr, -981),
    CONSTANT(kATSUInvalidTextLayoutErr, -8790),
    CONSTANT(kATSUInvalidStyleErr, -8791),
    CONSTANT(kATSUInvalidTextRangeErr, -8792),
    CONSTANT(kATSUInvalidFontErr, -8796),
    CONSTANT(kATSUInvalidAttributeSizeErr, -8798),
    CONSTANT(kATSUInvalidAttributeTagErr, -8799),
    CONSTANT(kATSUNotSetErr, -8801),
    CONSTANT(kATSUNoStyleRunsAssignedErr, -8802),
    CONSTANT(kATSULineBreakInWord, -8808),
    CONSTANT(kATSUInvalidFontFallbacksErr, -8900),
    CONSTANT(kATSUNoFontNameErr, -8905),
    CONSTANT(kATSULastErr, -8959),
    CONSTANT(kATSUQDBoldfaceTag, 256),
    CONSTANT(kATSUSizeTag, 262),
    CONSTANT(kATSUColorTag, 263),
    CONSTANT(kATSULanguageTag, 264),
    CONSTANT(kATSUStyleDropShadowColorOptionTag, 298),
    CONSTANT(kATSULineFlushFactorTag, 5),
    CONSTANT(kATSULineHighlightCGColorTag, 17),
    CONSTANT(kATSUCGContextTag, 32767),
    CONSTANT(kATSUFromTextBeginning, 0xFFFFFFFF),
    CONSTANT(kATSUToTextEnd, 0xFFFFFFFF),
    CONSTANT(kATSUUseLineControlWidth, 0x7FFFFFFF),
    CONSTANT(kATSNoTracking, INT32_MIN),
    CONSTANT(kATSUseGlyphAdvance, 0x7FFFFFFF),
    CONSTANT(kATSUCenterAlignment, 0x20000000),
    CONSTANT(kATSUFullJustification, 0x40000000),
    CONSTANT(kATSItalicQDSkew, 0x4000),
    CONSTANT(kATSLineAppleReserved, 0xFCE00000),
    CONSTANT(kATSGlyphInfoIsAttachment, 0x80000000),
    CONSTANT(kFontNoNameCode, 0xFFFFFFFF),
    CONSTANT(kFontMicrosoftPlatform, 3),
    CONSTANT(kFontMicrosoftUCS4Script, 10),
    CONSTANT(kATSOptionFlagsRestrictedScope, 0x2000),
    CONSTANT(kATSFontContextLocal, 2),
    CONSTANT(kATSFontNotifyOptionReceiveWhileSuspended, 1),
    CONSTANT(kRedrawHighlighting, 1),
    CONSTANT(kInvalidFontFamily, -1),
};

#undef CONSTANT

TEST(PlatformDeclarations, ConstantsHaveThePublishedValues) {
  for (const ConstantCase& constant : kConstants) {
    EXPECT_EQ(constant.actual, constant.expected) << constant.name;
  }
}

}  // namespace
