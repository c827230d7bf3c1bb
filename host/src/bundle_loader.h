// Finding and loading a plugin bundle's executable.
#pragma once

#include <string>

#include "host/runtime.h"

namespace host {

struct LoadedPlugin {
  void* library = nullptr;  // dlopen handle
  PluginMain main = nullptr;
};

// The executable's path from "<bundle>/Contents/Info.plist".
std::string bundleExecutablePath(const std::string& bundlePath);
// Loads it; a plugin already loaded in this process is loaded again from a
// private copy, so that each runtime starts its plugins fresh.
LoadedPlugin loadPlugin(const std::string& executablePath);

}  // namespace host
