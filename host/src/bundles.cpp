// The bundles' folder: the environment's choice, or the parent of the
// Frameworks folder that the platform library finds itself in.
#include "host/bundles.h"

#include <CoreServices/CoreServices.h>

#include <cstdlib>

#include "host/errors.h"

namespace host {
namespace {

std::string parentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string bundleFolder() {
  if (const char* chosen = std::getenv(kBundleFolderVariable); chosen != nullptr && *chosen) {
    return chosen;
  }
  FSRef frameworks;
  UInt8 path[4096];
  if (FSFindFolder(kOnAppropriateDisk, kFrameworksFolderType, false, &frameworks) != noErr ||
      FSRefMakePath(&frameworks, path, sizeof path) != noErr) {
    throw HostError(std::string("no folder of plugin bundles: set ") + kBundleFolderVariable);
  }
  return parentOf(reinterpret_cast<const char*>(path));
}

std::string bundlePath(const std::string& name) {
  return bundleFolder() + "/" + name;
}

}  // namespace host
