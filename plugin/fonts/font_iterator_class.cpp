// ATSFontIteratorVXN: walks the fonts of the catalogue.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition FontInteratorClass = REALPlainClass("ATSFontIteratorVXN", 12);
