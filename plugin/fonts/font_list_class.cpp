// ATSFontListVXN: the list of Unicode fonts and their name records.
#include "bridge/class_table.h"

// Registered with its name, block size and flags; its members are added here
// together with the class's behaviour.
REALclassDefinition ATSUFontIDlistClass = REALPlainClass("ATSFontListVXN", 12);
