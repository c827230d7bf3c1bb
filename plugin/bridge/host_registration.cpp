// Wrappers of the host's registration entries.
#include "bridge/host_entries.h"
#include "bridge/host_services.h"

// On a host without the entry the record is dropped silently: forSystemUse keeps the value it had,
// and REALGetClassData would go on using that as the block's offset.
void REALRegisterClass(REALclassDefinition* definition) {
  static void (*pRegisterClass)(REALclassDefinition*);
  if (auto entry = REALCachedHostEntry(pRegisterClass, "PluginRegisterClass")) entry(definition);
}

void REALRegisterMethod(REALmethodDefinition* definition) {
  static void (*pRuntimeRegisterMethod)(REALmethodDefinition*);
  if (auto entry = REALCachedHostEntry(pRuntimeRegisterMethod, "PluginRegisterMethod")) {
    entry(definition);
  }
}
