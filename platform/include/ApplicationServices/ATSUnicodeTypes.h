// Types, tags, constants and records of ATSUI, the Unicode text services.
#pragma once

#include <stddef.h>

#include <ApplicationServices/ATSLayoutTypes.h>
#include <ApplicationServices/ATSTypes.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// Objects. The references are opaque; the services check every one they get.
typedef struct OpaqueATSUTextLayout* ATSUTextLayout;
typedef struct OpaqueATSUStyle* ATSUStyle;
typedef struct OpaqueATSUFontFallbacks* ATSUFontFallbacks;

typedef Fixed ATSUTextMeasurement;  // every ATSUI distance, in points
typedef FMFont ATSUFontID;          // the same numbers as ATSFontRef
typedef UInt16 ATSUFontFeatureType;
typedef UInt16 ATSUFontFeatureSelector;
typedef FourCharCode ATSUFontVariationAxis;
typedef Fixed ATSUFontVariationValue;

typedef UInt32 ATSUAttributeTag;
typedef void* ATSUAttributeValuePtr;
typedef const void* ConstATSUAttributeValuePtr;

// Style attribute tags, with the type of their values.
enum {
  kATSUQDBoldfaceTag = 256,                     // Boolean
  kATSUQDItalicTag = 257,                       // Boolean
  kATSUQDUnderlineTag = 258,                    // Boolean
  kATSUQDCondensedTag = 259,                    // Boolean
  kATSUQDExtendedTag = 260,                     // Boolean
  kATSUFontTag = 261,                           // ATSUFontID
  kATSUSizeTag = 262,                           // Fixed, points
  kATSUColorTag = 263,                          // RGBColor
  kATSULangRegionTag = 264,                     // RegionCode
  kATSULanguageTag = 264,                       // the older name
  kATSUVerticalCharacterTag = 265,              // ATSUVerticalCharacterType
  kATSUImposeWidthTag = 266,                    // ATSUTextMeasurement
  kATSUBeforeWithStreamShiftTag = 267,          // Fixed
  kATSUAfterWithStreamShiftTag = 268,           // Fixed
  kATSUCrossStreamShiftTag = 269,               // Fixed
  kATSUTrackingTag = 270,                       // Fixed
  kATSUHangingInhibitFactorTag = 271,           // Fract
  kATSUKerningInhibitFactorTag = 272,           // Fract
  kATSUDecompositionFactorTag = 273,            // Fixed
  kATSUBaselineClassTag = 274,                  // BslnBaselineClass
  kATSUPriorityJustOverrideTag = 275,           // ATSJustPriorityWidthDeltaOverrides
  kATSUNoLigatureSplitTag = 276,                // Boolean
  kATSUNoCaretAngleTag = 277,                   // Boolean
  kATSUSuppressCrossKerningTag = 278,           // Boolean
  kATSUNoOpticalAlignmentTag = 279,             // Boolean
  kATSUForceHangingTag = 280,                   // Boolean
  kATSUNoSpecialJustificationTag = 281,         // Boolean
  kATSUStyleTextLocatorTag = 282,               // TextBreakLocatorRef
  kATSUStyleRenderingOptionsTag = 283,          // ATSStyleRenderingOptions
  kATSUAscentTag = 284,                         // ATSUTextMeasurement
  kATSUDescentTag = 285,                        // ATSUTextMeasurement
  kATSULeadingTag = 286,                        // ATSUTextMeasurement
  kATSUGlyphSelectorTag = 287,                  // ATSUGlyphSelector
  kATSURGBAlphaColorTag = 288,                  // ATSURGBAlphaColor
  kATSUFontMatrixTag = 289,                     // CGAffineTransform
  kATSUStyleUnderlineCountOptionTag = 290,      // ATSUStyleLineCountType
  kATSUStyleUnderlineColorOptionTag = 291,      // CGColorRef
  kATSUStyleStrikeThroughTag = 292,             // Boolean
  kATSUStyleStrikeThroughCountOptionTag = 293,  // ATSUStyleLineCountType
  kATSUStyleStrikeThroughColorOptionTag = 294,  // CGColorRef
  kATSUStyleDropShadowTag = 295,                // Boolean
  kATSUStyleDropShadowBlurOptionTag = 296,      // float
  kATSUStyleDropShadowOffsetOptionTag = 297,    // CGSize
  kATSUStyleDropShadowColorOptionTag = 298,     // CGColorRef
  kATSUMaxStyleTag = 299                        // one past the last style tag
};

// Layout and line control tags, with the type of their values.
enum {
  kATSULineWidthTag = 1,                 // ATSUTextMeasurement
  kATSULineRotationTag = 2,              // Fixed, degrees counter-clockwise
  kATSULineDirectionTag = 3,             // Boolean, true for right to left
  kATSULineJustificationFactorTag = 4,   // Fract
  kATSULineFlushFactorTag = 5,           // Fract
  kATSULineBaselineValuesTag = 6,        // BslnBaselineRecord
  kATSULineLayoutOptionsTag = 7,         // ATSLineLayoutOptions
  kATSULineAscentTag = 8,                // ATSUTextMeasurement
  kATSULineDescentTag = 9,               // ATSUTextMeasurement
  kATSULineLangRegionTag = 10,           // RegionCode
  kATSULineLanguageTag = 10,             // the older name
  kATSULineTextLocatorTag = 11,          // TextBreakLocatorRef
  kATSULineTruncationTag = 12,           // ATSULineTruncation
  kATSULineFontFallbacksTag = 13,        // ATSUFontFallbacks
  kATSULineDecimalTabCharacterTag = 14,  // CFStringRef
  kATSULayoutOperationOverrideTag = 15,  // ATSULayoutOperationOverrideSpecifier
  kATSULineHighlightCGColorTag = 17,     // CGColorRef
  kATSUMaxLineTag = 18,                  // one past the last line tag
  kATSUCGContextTag = 32767,             // CGContextRef, layout only
  kATSUMaxATSUITagValue = 65535          // larger tags belong to applications
};

// Offsets, lengths and coordinates that stand for "all" or "current".
enum {
  kATSUFromTextBeginning = 0xFFFFFFFFu,
  kATSUToTextEnd = 0xFFFFFFFFu,
  kATSUFromPreviousLayout = 0xFFFFFFFEu,
  kATSUFromFollowingLayout = 0xFFFFFFFDu,
  kATSUUseGrafPortPenLoc = 0xFFFFFFFFu,
  kATSUClearAll = 0xFFFFFFFFu
};

enum {
  kATSUUseLineControlWidth = 0x7FFFFFFF,  // break at the line width control
  kATSUInvalidFontID = 0,
  kATSUNoSelector = 0xFFFF
};

// Flush and justification factors (Fract).
enum {
  kATSUStartAlignment = 0x00000000,
  kATSUEndAlignment = 0x40000000,
  kATSUCenterAlignment = 0x20000000,
  kATSUNoJustification = 0x00000000,
  kATSUFullJustification = 0x40000000
};

enum { kATSULeftToRightBaseDirection = 0, kATSURightToLeftBaseDirection = 1 };

typedef UInt16 ATSUVerticalCharacterType;
enum { kATSUStronglyHorizontal = 0, kATSUStronglyVertical = 1 };

typedef UInt16 ATSUStyleComparison;
enum {
  kATSUStyleUnequal = 0,
  kATSUStyleContains = 1,
  kATSUStyleEquals = 2,
  kATSUStyleContainedBy = 3
};

typedef UInt16 ATSUFontFallbackMethod;
enum {
  kATSUDefaultFontFallbacks = 0,
  kATSULastResortOnlyFallback = 1,
  kATSUSequentialFallbacksPreferred = 2,
  kATSUSequentialFallbacksExclusive = 3
};

typedef UInt16 ATSUTabType;
enum {
  kATSULeftTab = 0,
  kATSUCenterTab = 1,
  kATSURightTab = 2,
  kATSUDecimalTab = 3,
  kATSUNumberTabTypes = 4
};

typedef UInt16 ATSUCursorMovementType;
enum {
  kATSUByCharacter = 0,
  kATSUByTypographicCluster = 1,
  kATSUByCluster = 1,
  kATSUByWord = 2,
  kATSUByCharacterCluster = 3
};

typedef UInt32 ATSULineTruncation;
enum {
  kATSUTruncateNone = 0,
  kATSUTruncateStart = 1,
  kATSUTruncateEnd = 2,
  kATSUTruncateMiddle = 3,
  kATSUTruncateSpecificationMask = 0x00000007,  // the position field
  kATSUTruncFeatNoSquishing = 0x00000008        // truncate rather than compress
};

typedef UInt16 ATSUStyleLineCountType;
enum { kATSUStyleSingleLineCount = 1, kATSUStyleDoubleLineCount = 2 };

typedef UInt32 ATSUHighlightMethod;
enum { kInvertHighlighting = 0, kRedrawHighlighting = 1 };

typedef UInt32 ATSUBackgroundDataType;
enum { kATSUBackgroundColor = 0, kATSUBackgroundCallback = 1 };

// Glyph collections of a glyph selector.
typedef UInt16 GlyphCollection;
enum {
  kGlyphCollectionGID = 0,  // a raw glyph index of the font
  kGlyphCollectionAdobeCNS1 = 1,
  kGlyphCollectionAdobeGB1 = 2,
  kGlyphCollectionAdobeJapan1 = 3,
  kGlyphCollectionAdobeJapan2 = 4,
  kGlyphCollectionAdobeKorea1 = 5,
  kGlyphCollectionUnspecified = 0xFF
};

// Layout operations that an application may take over.
typedef UInt32 ATSULayoutOperationSelector;
enum {
  kATSULayoutOperationNone = 0x00000000u,
  kATSULayoutOperationJustification = 0x00000001u,
  kATSULayoutOperationMorph = 0x00000002u,
  kATSULayoutOperationKerningAdjustment = 0x00000004u,
  kATSULayoutOperationBaselineAdjustment = 0x00000008u,
  kATSULayoutOperationTrackingAdjustment = 0x00000010u,
  kATSULayoutOperationPostLayoutAdjustment = 0x00000020u,
  kATSULayoutOperationAppleReserved = 0xFFFFFFC0u
};

typedef UInt32 ATSULayoutOperationCallbackStatus;
enum {
  kATSULayoutOperationCallbackStatusHandled = 0,  // ATSUI skips its own operation
  kATSULayoutOperationCallbackStatusContinue = 1  // ATSUI performs it as well
};

#pragma pack(push, 2)

struct ATSUAttributeInfo {
  ATSUAttributeTag fTag;
  ByteCount fValueSize;
};
typedef struct ATSUAttributeInfo ATSUAttributeInfo;

// A caret from its top (fX, fY) to its bottom (fDeltaX, fDeltaY).
struct ATSUCaret {
  Fixed fX;
  Fixed fY;
  Fixed fDeltaX;
  Fixed fDeltaY;
};
typedef struct ATSUCaret ATSUCaret;

struct ATSUTab {
  ATSUTextMeasurement tabPosition;  // from the line origin
  ATSUTabType tabType;
};
typedef struct ATSUTab ATSUTab;

// Each component 0.0 to 1.0.
struct ATSURGBAlphaColor {
  float red;
  float green;
  float blue;
  float alpha;
};
typedef struct ATSURGBAlphaColor ATSURGBAlphaColor;

struct ATSUGlyphSelector {
  GlyphCollection collection;
  GlyphID glyphID;
};
typedef struct ATSUGlyphSelector ATSUGlyphSelector;

// One laid-out glyph.
struct ATSUGlyphInfo {
  GlyphID glyphID;  // kATSDeletedGlyphcode when layout removed it
  UInt16 reserved;
  UInt32 layoutFlags;  // ATSGlyphInfoFlags
  UniCharArrayOffset charIndex;
  ATSUStyle style;
  Float32 deltaY;  // cross-stream offset
  Float32 idealX;  // from the line origin
  SInt16 screenX;
  SInt16 caretX;
};
typedef struct ATSUGlyphInfo ATSUGlyphInfo;

// The glyphs of a range: 8 + 28 * numGlyphs bytes.
struct ATSUGlyphInfoArray {
  ATSUTextLayout layout;
  ItemCount numGlyphs;
  ATSUGlyphInfo glyphs[1];
};
typedef struct ATSUGlyphInfoArray ATSUGlyphInfoArray;

// Repaints the background of unhighlighted areas (y-down trapezoids); true
// asks ATSUI to redraw the text over it.
typedef Boolean (*RedrawBackgroundProcPtr)(ATSUTextLayout iLayout, UniCharArrayOffset iTextOffset,
                                           UniCharCount iTextLength,
                                           ATSTrapezoid iUnhighlightArea[],
                                           ItemCount iTrapezoidCount);
typedef RedrawBackgroundProcPtr RedrawBackgroundUPP;

typedef ATSURGBAlphaColor ATSUBackgroundColor;

union ATSUBackgroundData {
  ATSUBackgroundColor backgroundColor;  // kATSUBackgroundColor
  RedrawBackgroundUPP backgroundUPP;    // kATSUBackgroundCallback
};
typedef union ATSUBackgroundData ATSUBackgroundData;

struct ATSUUnhighlightData {
  ATSUBackgroundDataType dataType;
  ATSUBackgroundData unhighlightData;
};
typedef struct ATSUUnhighlightData ATSUUnhighlightData;

typedef OSStatus (*ATSULayoutOperationOverrideProcPtr)(
    ATSULayoutOperationSelector iCurrentOperation, ATSULineRef iLineRef, URefCon iRefCon,
    void* iOperationCallbackParameterPtr, ATSULayoutOperationCallbackStatus* oCallbackStatus);
typedef ATSULayoutOperationOverrideProcPtr ATSULayoutOperationOverrideUPP;

struct ATSULayoutOperationOverrideSpecifier {
  ATSULayoutOperationSelector operationSelector;
  ATSULayoutOperationOverrideUPP overrideUPP;
};
typedef struct ATSULayoutOperationOverrideSpecifier ATSULayoutOperationOverrideSpecifier;

#pragma pack(pop)

// On this platform a UPP is the procedure pointer itself: nothing to allocate
// or free.
static inline RedrawBackgroundUPP NewRedrawBackgroundUPP(RedrawBackgroundProcPtr userRoutine) {
  return userRoutine;
}
static inline void DisposeRedrawBackgroundUPP(RedrawBackgroundUPP userUPP) {
  (void)userUPP;
}
static inline ATSULayoutOperationOverrideUPP NewATSULayoutOperationOverrideUPP(
    ATSULayoutOperationOverrideProcPtr userRoutine) {
  return userRoutine;
}
static inline void DisposeATSULayoutOperationOverrideUPP(ATSULayoutOperationOverrideUPP userUPP) {
  (void)userUPP;
}

#ifdef __cplusplus
}
#endif

static_assert(sizeof(ATSUTextLayout) == 4 && sizeof(ATSUStyle) == 4, "32-bit references");
static_assert(sizeof(ATSUFontID) == 4 && sizeof(ATSUTextMeasurement) == 4, "ATSUI scalars");
static_assert(sizeof(ATSUAttributeInfo) == 8 && offsetof(ATSUAttributeInfo, fValueSize) == 4,
              "ATSUAttributeInfo is tag, size");
static_assert(sizeof(ATSUCaret) == 16 && offsetof(ATSUCaret, fDeltaY) == 12, "ATSUCaret");
static_assert(sizeof(ATSUTab) == 6 && offsetof(ATSUTab, tabType) == 4, "ATSUTab is 6 bytes");
static_assert(sizeof(ATSURGBAlphaColor) == 16 && offsetof(ATSURGBAlphaColor, alpha) == 12,
              "ATSURGBAlphaColor");
static_assert(sizeof(ATSUGlyphSelector) == 4 && offsetof(ATSUGlyphSelector, glyphID) == 2,
              "ATSUGlyphSelector");

static_assert(sizeof(ATSUGlyphInfo) == 28, "ATSUGlyphInfo is 28 bytes");
static_assert(offsetof(ATSUGlyphInfo, reserved) == 2, "ATSUGlyphInfo.reserved");
static_assert(offsetof(ATSUGlyphInfo, layoutFlags) == 4, "ATSUGlyphInfo.layoutFlags");
static_assert(offsetof(ATSUGlyphInfo, charIndex) == 8, "ATSUGlyphInfo.charIndex");
static_assert(offsetof(ATSUGlyphInfo, style) == 12, "ATSUGlyphInfo.style");
static_assert(offsetof(ATSUGlyphInfo, deltaY) == 16, "ATSUGlyphInfo.deltaY");
static_assert(offsetof(ATSUGlyphInfo, idealX) == 20, "ATSUGlyphInfo.idealX");
static_assert(offsetof(ATSUGlyphInfo, screenX) == 24, "ATSUGlyphInfo.screenX");
static_assert(offsetof(ATSUGlyphInfo, caretX) == 26, "ATSUGlyphInfo.caretX");

static_assert(offsetof(ATSUGlyphInfoArray, numGlyphs) == 4, "ATSUGlyphInfoArray.numGlyphs");
static_assert(offsetof(ATSUGlyphInfoArray, glyphs) == 8, "ATSUGlyphInfoArray.glyphs");
static_assert(sizeof(ATSUGlyphInfoArray) == 8 + 28, "ATSUGlyphInfoArray holds one glyph");

static_assert(sizeof(ATSUUnhighlightData) == 20, "ATSUUnhighlightData is 20 bytes");
static_assert(offsetof(ATSUUnhighlightData, unhighlightData) == 4,
              "ATSUUnhighlightData.unhighlightData");
static_assert(sizeof(ATSULayoutOperationOverrideSpecifier) == 8 &&
                  offsetof(ATSULayoutOperationOverrideSpecifier, overrideUPP) == 4,
              "ATSULayoutOperationOverrideSpecifier");
