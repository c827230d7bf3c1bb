// Factories of font and family objects, for every member that hands one out.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

#include "bridge/plugin_records.h"

// A new ATSFontVXN for the caller to hand to the host; nil for reference 0
// or when the host cannot make one.
REALobject NewATSFontVXN(ATSFontRef font, bool release);

// A new ATSFontFamilyVXN (Release set); nil for reference 0 or when the host
// cannot make one.
REALobject NewATSFontFamilyVXN(ATSFontFamilyRef family);
