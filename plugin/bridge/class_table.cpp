#include "bridge/class_table.h"

// The order in which the host receives the classes.
REALclassDefinition* const kPluginClasses[kPluginClassCount] = {
    &ATSPathEventsClass,       &ATSUTabClass,        &ATSUTextLayoutClass,
    &ATSUFontIDlistClass,      &ATSUFontGlyphClass,  &ATSUFontGlyphListClass,
    &ATSUFontNameClass,        &ATSUStyleClass,      &FontClass,
    &FontInteratorClass,       &FontFamilyClass,     &FontFamilyInteratorClass,
    &ATSFontNotificationClass, &ATSFontMetricsClass,
};
