// ATSFontGlyphListVXN: the glyphs of a laid-out range.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition ATSUFontGlyphListClass = REALPlainClass("ATSFontGlyphListVXN", 8);
