// ATSFontGlyphVXN: one laid-out glyph with its position and metrics.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition ATSUFontGlyphClass = REALPlainClass("ATSFontGlyphVXN", 100);
