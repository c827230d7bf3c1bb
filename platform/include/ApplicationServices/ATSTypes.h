// Records of the font catalogue (ATS) shared by ATS and ATSUI.
#pragma once

#include <stddef.h>

#include <MacTypes.h>

#pragma pack(push, 2)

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

#pragma pack(pop)

static_assert(sizeof(ATSFontMetrics) == 60, "ATSFontMetrics is 60 bytes");
static_assert(offsetof(ATSFontMetrics, ascent) == 4, "ATSFontMetrics.ascent");
static_assert(offsetof(ATSFontMetrics, avgAdvanceWidth) == 16, "ATSFontMetrics.avgAdvanceWidth");
static_assert(offsetof(ATSFontMetrics, capHeight) == 40, "ATSFontMetrics.capHeight");
static_assert(offsetof(ATSFontMetrics, underlineThickness) == 56,
              "ATSFontMetrics.underlineThickness");
