#include "bridge/class_table.h"
#include "bridge/host_services.h"
#include "bridge/plugin_entry.h"
#include "fonts/global_methods.h"

void MyREALRegisterClass(REALclassDefinition* definition) {
  // The host wants block sizes in multiples of 16. Writing the rounded size
  // back keeps a second registration of the same record unchanged.
  constexpr int32_t kGranuleMask = 15;
  if ((definition->dataSize & kGranuleMask) != 0) {
    definition->dataSize = (definition->dataSize + kGranuleMask) & ~kGranuleMask;
  }
  REALRegisterClass(definition);
}

void PluginEntry() {
  // A class or method that the host refuses does not stop the others.
  for (REALclassDefinition* definition : kPluginClasses) MyREALRegisterClass(definition);
  for (REALmethodDefinition& method : globalMethods) REALRegisterMethod(&method);
}
