// ATSFontNameVXN: one name record of a font.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition ATSUFontNameClass = REALPlainClass("ATSFontNameVXN", 20, /*flags=*/4);
