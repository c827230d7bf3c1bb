// Baseline classes of the font layout tables, as ATSUI takes them in the
// baseline attribute and the baseline-values control.
#pragma once

#include <MacTypes.h>

typedef UInt32 BslnBaselineClass;

enum {
  kBSLNRomanBaseline = 0,
  kBSLNIdeographicCenterBaseline = 1,
  kBSLNIdeographicLowBaseline = 2,
  kBSLNHangingBaseline = 3,
  kBSLNMathBaseline = 4,
  kBSLNIdeographicHighBaseline = 5,
  kBSLNLastBaseline = 31,
  kBSLNNumBaselineClasses = 32,
  kBSLNNoBaselineOverride = 255  // use the glyphs' own baselines
};

// One offset per baseline class.
typedef Fixed BslnBaselineRecord[32];

static_assert(sizeof(BslnBaselineRecord) == 128, "BslnBaselineRecord is 128 bytes");
