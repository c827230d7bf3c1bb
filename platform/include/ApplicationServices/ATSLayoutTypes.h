// Types of laid-out lines shared by ATS and ATSUI: glyph flags, line layout
// options, style rendering options, trapezoids and justification overrides.
#pragma once

#include <stddef.h>

#include <ApplicationServices/ATSTypes.h>
#include <MacTypes.h>

// Sentinel values of the measurement attributes and controls (Fixed).
enum {
  kATSUseGlyphAdvance = 0x7FFFFFFF,     // no imposed width
  kATSUseLineHeight = 0x7FFFFFFF,       // the natural line ascent or descent
  kATSNoTracking = (SInt32)0x80000000u  // tracking off
};

// Origins that ATSUGetGlyphBounds measures from.
enum { kATSUseCaretOrigins = 0, kATSUseDeviceOrigins = 1, kATSUseFractionalOrigins = 2 };

// Flags of a laid-out glyph.
typedef UInt32 ATSGlyphInfoFlags;
enum {
  kATSGlyphInfoAppleReserved = 0x1FFBFFE8u,
  kATSGlyphInfoIsAttachment = 0x80000000u,
  kATSGlyphInfoIsLTHanger = 0x40000000u,
  kATSGlyphInfoIsRBHanger = 0x20000000u,
  kATSGlyphInfoTerminatorGlyph = 0x00080000u,  // end-of-layout marker
  kATSGlyphInfoIsWhiteSpace = 0x00040000u,
  kATSGlyphInfoHasImposedWidth = 0x00000010u,
  kATSGlyphInfoByteSizeMask = 0x00000007u  // bytes of the source character
};

// Bits of the line layout options control.
typedef UInt32 ATSLineLayoutOptions;
enum {
  kATSLineNoLayoutOptions = 0x00000000u,
  kATSLineIsDisplayOnly = 0x00000001u,  // obsolete
  kATSLineHasNoHangers = 0x00000002u,
  kATSLineHasNoOpticalAlignment = 0x00000004u,
  kATSLineKeepSpacesOutOfMargin = 0x00000008u,
  kATSLineNoSpecialJustification = 0x00000010u,
  kATSLineLastNoJustification = 0x00000020u,
  kATSLineFractDisable = 0x00000040u,
  kATSLineImposeNoAngleForEnds = 0x00000080u,
  kATSLineFillOutToWidth = 0x00000100u,
  kATSLineTabAdjustEnabled = 0x00000200u,
  kATSLineIgnoreFontLeading = 0x00000400u,
  kATSLineApplyAntiAliasing = 0x00000800u,
  kATSLineNoAntiAliasing = 0x00001000u,
  kATSLineDisableNegativeJustification = 0x00002000u,
  kATSLineDisableAutoAdjustDisplayPos = 0x00004000u,
  kATSLineUseQDRendering = 0x00008000u,
  kATSLineDisableAllJustification = 0x00010000u,
  kATSLineDisableAllGlyphMorphing = 0x00020000u,
  kATSLineDisableAllKerningAdjustments = 0x00040000u,
  kATSLineDisableAllBaselineAdjustments = 0x00080000u,
  kATSLineDisableAllTrackingAdjustments = 0x00100000u,
  kATSLineDisableAllLayoutOperations = 0x001F0000u,
  kATSLineUseDeviceMetrics = 0x01000000u,
  kATSLineBreakToNearestCharacter = 0x02000000u,
  kATSLineAppleReserved = 0xFCE00000u  // setting any is an invalid value
};

// Bits of the style rendering options attribute.
typedef UInt32 ATSStyleRenderingOptions;
enum {
  kATSStyleNoOptions = 0x00000000u,
  kATSStyleNoHinting = 0x00000001u,
  kATSStyleApplyAntiAliasing = 0x00000002u,
  kATSStyleNoAntiAliasing = 0x00000004u,
  kATSStyleAppleReserved = 0xFFFFFFF8u  // setting any is an invalid value
};

// A line as the layout-operation callbacks see it.
typedef struct OpaqueATSULineRef* ATSULineRef;

typedef UInt16 JustificationFlags;

#pragma pack(push, 2)

// A typographic bounding area in y-down coordinates.
struct ATSTrapezoid {
  FixedPoint upperLeft;
  FixedPoint upperRight;
  FixedPoint lowerRight;
  FixedPoint lowerLeft;
};
typedef struct ATSTrapezoid ATSTrapezoid;

// One glyph of a line as the lower layout level keeps it. The field offsets
// follow from the 2-byte packing alone.
struct ATSLayoutRecord {
  ATSGlyphRef glyphID;
  ATSGlyphInfoFlags flags;
  ByteCount originalOffset;
  Fixed realPos;
};
typedef struct ATSLayoutRecord ATSLayoutRecord;

// Justification limits of one priority.
struct ATSJustWidthDeltaEntryOverride {
  Fixed beforeGrowLimit;
  Fixed beforeShrinkLimit;
  Fixed afterGrowLimit;
  Fixed afterShrinkLimit;
  JustificationFlags growFlags;
  JustificationFlags shrinkFlags;
};
typedef struct ATSJustWidthDeltaEntryOverride ATSJustWidthDeltaEntryOverride;

typedef ATSJustWidthDeltaEntryOverride ATSJustPriorityWidthDeltaOverrides[4];

#pragma pack(pop)

static_assert(sizeof(ATSTrapezoid) == 32, "ATSTrapezoid is 32 bytes");
static_assert(offsetof(ATSTrapezoid, upperRight) == 8 && offsetof(ATSTrapezoid, lowerRight) == 16 &&
                  offsetof(ATSTrapezoid, lowerLeft) == 24,
              "ATSTrapezoid corners");
static_assert(sizeof(ATSLayoutRecord) == 14, "ATSLayoutRecord is 14 bytes");
static_assert(offsetof(ATSLayoutRecord, flags) == 2 && offsetof(ATSLayoutRecord, realPos) == 10,
              "ATSLayoutRecord fields");
static_assert(sizeof(ATSJustWidthDeltaEntryOverride) == 20,
              "ATSJustWidthDeltaEntryOverride is 20 bytes");
static_assert(offsetof(ATSJustWidthDeltaEntryOverride, growFlags) == 16,
              "ATSJustWidthDeltaEntryOverride.growFlags");
static_assert(sizeof(ATSJustPriorityWidthDeltaOverrides) == 80,
              "ATSJustPriorityWidthDeltaOverrides is 80 bytes");
