/*
 * Finds the folder around the framework that this code was loaded from. The dynamic loader names
 * the image that contains frameworksFolder itself, and the path is then made canonical and climbed
 * two levels.
 */
#include "files/frameworks_folder.h"

#include <dlfcn.h>

#include "files/path_names.h"

namespace platform::files {
namespace {

const std::string kFrameworkSuffix = ".framework";

bool endsWith(const std::string& text, const std::string& suffix) {
  // The strict comparison means that a directory called just ".framework" does not count.
  return text.size() > suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::optional<std::string> frameworksFolder() {
  Dl_info image;
  if (dladdr(reinterpret_cast<void*>(&frameworksFolder), &image) == 0 ||
      image.dli_fname == nullptr) {
    return std::nullopt;
  }
  OSErr failure = noErr;
  const std::optional<std::string> library = canonicalPath(image.dli_fname, &failure);
  if (!library) return std::nullopt;
  // For /opt/F/A.framework/A the inner split gives /opt/F/A.framework, and the outer one gives the
  // leaf A.framework and the parent /opt/F.
  const PathParts framework = splitPath(splitPath(*library).parent);
  if (!endsWith(framework.leaf, kFrameworkSuffix)) return std::nullopt;
  return framework.parent;
}

}  // namespace platform::files
