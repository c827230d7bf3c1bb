// The plugin's class definition records. Each is defined in the file of its
// class; kPluginClasses gives the order in which the host receives them.
#pragma once

#include "bridge/plugin_records.h"

extern REALclassDefinition ATSPathEventsClass;
extern REALclassDefinition ATSUTabClass;
extern REALclassDefinition ATSUTextLayoutClass;
extern REALclassDefinition ATSUFontIDlistClass;
extern REALclassDefinition ATSUFontGlyphClass;
extern REALclassDefinition ATSUFontGlyphListClass;
extern REALclassDefinition ATSUFontNameClass;
extern REALclassDefinition ATSUStyleClass;
extern REALclassDefinition FontClass;
extern REALclassDefinition FontInteratorClass;
extern REALclassDefinition FontFamilyClass;
extern REALclassDefinition FontFamilyInteratorClass;
extern REALclassDefinition ATSFontNotificationClass;
extern REALclassDefinition ATSFontMetricsClass;

constexpr int kPluginClassCount = 14;
extern REALclassDefinition* const kPluginClasses[kPluginClassCount];
