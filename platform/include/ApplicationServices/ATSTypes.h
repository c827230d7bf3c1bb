// Types and records of the font catalogue (ATS) shared by ATS, the Font
// Manager and ATSUI: references, generations, font metrics, glyph metrics.
#pragma once

#include <stddef.h>

#include <MacTypes.h>

// Catalogue references are 32-bit numbers, 0 meaning none.
typedef UInt32 ATSGeneration;
typedef UInt32 ATSFontContainerRef;
typedef UInt32 ATSFontFamilyRef;
typedef UInt32 ATSFontRef;
typedef UInt16 ATSGlyphRef;
typedef ATSGlyphRef GlyphID;
typedef Float32 ATSFontSize;
typedef UInt32 ATSFontFormat;

enum {
  kATSGenerationUnspecified = 0,
  kATSFontContainerRefUnspecified = 0,
  kATSFontFamilyRefUnspecified = 0,
  kATSFontRefUnspecified = 0,
  kATSFontFormatUnspecified = 0
};

// Font Manager numbering of the same fonts and families.
typedef UInt32 FMGeneration;
typedef SInt16 FMFontFamily;
typedef SInt16 FMFontStyle;  // QuickDraw face bits
typedef SInt16 FMFontSize;
typedef UInt32 FMFont;

enum { kInvalidGeneration = 0, kInvalidFontFamily = -1, kInvalidFont = 0 };

// A glyph removed by layout.
enum { kATSDeletedGlyphcode = 0xFFFF };

// Synthesised faces and angle conversion, as Fixed numbers.
enum {
  kATSItalicQDSkew = 0x4000,    // 0.25
  kATSBoldQDStretch = 0x18000,  // 1.5
  kATSRadiansFactor = 1144      // pi / 180
};

// Outline formats of glyph paths.
typedef UInt16 ATSCurveType;
enum { kATSCubicCurveType = 0x0001, kATSQuadCurveType = 0x0002, kATSOtherCurveType = 0x0003 };

#pragma pack(push, 2)

struct FMFontFamilyInstance {
  FMFontFamily fontFamily;
  FMFontStyle fontStyle;
};
typedef struct FMFontFamilyInstance FMFontFamilyInstance;

struct FixedPoint {
  Fixed x;
  Fixed y;
};
typedef struct FixedPoint FixedPoint;

struct Float32Point {
  Float32 x;
  Float32 y;
};
typedef struct Float32Point Float32Point;

// A font's vertical or horizontal metrics, as fractions of the em square.
struct ATSFontMetrics {
  UInt32 version;
  Float32 ascent;
  Float32 descent;  // below the baseline, so negative
  Float32 leading;
  Float32 avgAdvanceWidth;
  Float32 maxAdvanceWidth;
  Float32 minLeftSideBearing;
  Float32 minRightSideBearing;
  Float32 stemWidth;
  Float32 stemHeight;
  Float32 capHeight;
  Float32 xHeight;
  Float32 italicAngle;  // degrees counter-clockwise from vertical
  Float32 underlinePosition;
  Float32 underlineThickness;
};
typedef struct ATSFontMetrics ATSFontMetrics;

// Resolution-independent metrics of one glyph, in points.
struct ATSGlyphIdealMetrics {
  Float32Point advance;
  Float32Point sideBearing;
  Float32Point otherSideBearing;
};
typedef struct ATSGlyphIdealMetrics ATSGlyphIdealMetrics;

// Device metrics of one rasterised glyph, in pixels.
struct ATSGlyphScreenMetrics {
  Float32Point deviceAdvance;
  Float32Point topLeft;  // of the black box, relative to the origin
  UInt32 height;
  UInt32 width;
  Float32Point sideBearing;
  Float32Point otherSideBearing;
};
typedef struct ATSGlyphScreenMetrics ATSGlyphScreenMetrics;

#pragma pack(pop)

static_assert(sizeof(GlyphID) == 2, "GlyphID is 16-bit");
static_assert(sizeof(FMFontFamily) == 2 && sizeof(FMFont) == 4, "Font Manager numbers");
static_assert(sizeof(FMFontFamilyInstance) == 4, "FMFontFamilyInstance is 4 bytes");
static_assert(offsetof(FMFontFamilyInstance, fontStyle) == 2, "FMFontFamilyInstance.fontStyle");
static_assert(sizeof(FixedPoint) == 8 && sizeof(Float32Point) == 8, "points are 8 bytes");
static_assert(offsetof(Float32Point, y) == 4, "Float32Point.y");

static_assert(sizeof(ATSFontMetrics) == 60, "ATSFontMetrics is 60 bytes");
static_assert(offsetof(ATSFontMetrics, ascent) == 4, "ATSFontMetrics.ascent");
static_assert(offsetof(ATSFontMetrics, descent) == 8, "ATSFontMetrics.descent");
static_assert(offsetof(ATSFontMetrics, avgAdvanceWidth) == 16, "ATSFontMetrics.avgAdvanceWidth");
static_assert(offsetof(ATSFontMetrics, capHeight) == 40, "ATSFontMetrics.capHeight");
static_assert(offsetof(ATSFontMetrics, italicAngle) == 48, "ATSFontMetrics.italicAngle");
static_assert(offsetof(ATSFontMetrics, underlineThickness) == 56,
              "ATSFontMetrics.underlineThickness");

static_assert(sizeof(ATSGlyphIdealMetrics) == 24, "ATSGlyphIdealMetrics is 24 bytes");
static_assert(offsetof(ATSGlyphIdealMetrics, sideBearing) == 8, "ATSGlyphIdealMetrics.sideBearing");
static_assert(offsetof(ATSGlyphIdealMetrics, otherSideBearing) == 16,
              "ATSGlyphIdealMetrics.otherSideBearing");

static_assert(sizeof(ATSGlyphScreenMetrics) == 40, "ATSGlyphScreenMetrics is 40 bytes");
static_assert(offsetof(ATSGlyphScreenMetrics, topLeft) == 8, "ATSGlyphScreenMetrics.topLeft");
static_assert(offsetof(ATSGlyphScreenMetrics, height) == 16, "ATSGlyphScreenMetrics.height");
static_assert(offsetof(ATSGlyphScreenMetrics, width) == 20, "ATSGlyphScreenMetrics.width");
static_assert(offsetof(ATSGlyphScreenMetrics, sideBearing) == 24,
              "ATSGlyphScreenMetrics.sideBearing");
static_assert(offsetof(ATSGlyphScreenMetrics, otherSideBearing) == 32,
              "ATSGlyphScreenMetrics.otherSideBearing");
