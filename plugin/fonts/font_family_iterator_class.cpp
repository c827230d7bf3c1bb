// ATSFontFamilyIteratorVXN: walks the font families of the catalogue.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition FontFamilyInteratorClass = REALPlainClass("ATSFontFamilyIteratorVXN", 12);
