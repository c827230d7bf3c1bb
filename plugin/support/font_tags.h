// Four-character tags of the font services (variation axes such as "wght")
// as host strings and back.
#pragma once

#include <MacTypes.h>

#include "bridge/plugin_records.h"

// The string's first four MacRoman characters, big-endian, padded with
// spaces; 0 for a nil or empty string.
FourCharCode TagFromString(REALstring tag);

// A new host string (ASCII) owned by the caller.
REALstring StringFromTag(FourCharCode tag);
