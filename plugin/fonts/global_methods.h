// The plugin's global font functions, as the host language sees them.
#pragma once

#include "bridge/plugin_records.h"

constexpr int kGlobalMethodCount = 12;
extern REALmethodDefinition globalMethods[kGlobalMethodCount];
