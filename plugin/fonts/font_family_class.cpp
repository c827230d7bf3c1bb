// ATSFontFamilyVXN: one font family of the catalogue.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition FontFamilyClass = REALPlainClass("ATSFontFamilyVXN", 12);
