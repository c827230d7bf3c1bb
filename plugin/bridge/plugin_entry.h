// Start-up: the plugin's one exported entry point and what it sets up.
#pragma once

#include "bridge/host_entries.h"
#include "bridge/plugin_records.h"

// Called once by the host after loading the bundle, with its resolver.
extern "C" __attribute__((visibility("default"))) void REALPluginMain(REALResolver resolver);

// The host's version number as it reports it; 0.0 when it cannot tell, which
// selects every older-host path.
extern double rbversion_rbversion;

// Registers every class and global method, in their fixed order.
void PluginEntry();

// Rounds the record's data size up to a multiple of 16, in the record itself,
// and hands the record to the host.
void MyREALRegisterClass(REALclassDefinition* definition);
