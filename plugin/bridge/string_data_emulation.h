// The string-data service for hosts that do not offer "PluginGetStringData".
#pragma once

#include <cstdint>

#include "bridge/plugin_records.h"

// Fills the record with a copy of the string's bytes in the requested
// encoding; false, with the record untouched, when it cannot.
bool REALEmulateGetStringData(REALstring string, uint32_t encoding, REALstringData* data);

// The address of one of the host's own global methods, by its declaration, or
// null when the host cannot give it.
REALproc REALLoadFrameworkMethod(const char* declaration);
