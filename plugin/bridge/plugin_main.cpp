/*
 * Takes the host's resolver, announces the interface version and reads the host's version number
 * before registering anything, so that both the resolver and the version are in place when
 * PluginEntry runs.
 */
#include "bridge/plugin_entry.h"

double rbversion_rbversion = 0.0;

void REALPluginMain(REALResolver resolver) {
  gResolver = resolver;

  // Looked up once here, not cached: nothing calls them again.
  using RegisterPluginVersionEntry = void (*)(int32_t);
  using GetVersionEntry = double (*)();
  if (auto registerVersion = reinterpret_cast<RegisterPluginVersionEntry>(
          REALLookupHostEntry("RegisterPluginVersion"))) {
    registerVersion(kREALPluginInterfaceVersion);
  }
  auto getVersion = reinterpret_cast<GetVersionEntry>(REALLookupHostEntry("REALGetRBVersion"));
  rbversion_rbversion = getVersion != nullptr ? getVersion() : 0.0;

  PluginEntry();
}
