// The CFBundle functions of the C interface.
#include <cstdlib>
#include <memory>

#include <sys/stat.h>

#include <CoreFoundation/CFBundle.h>
#include <PlatformTestControls.h>

#include "cf/cf_bundle.h"
#include "cf/cf_string.h"
#include "cf/cf_url.h"

using platform::cf::Bundle;
using platform::cf::findAs;

namespace {

// The canonical path of an existing directory, or nullopt.
std::optional<std::string> canonicalDirectory(const std::string& path) {
  // realpath allocates its result when given no buffer, hence the release with free. It resolves
  // symbolic links and dot segments, so different spellings of one directory reach the same cached
  // bundle.
  std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
  struct stat info;
  if (!real || stat(real.get(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return std::string(real.get());
}

}  // namespace

extern "C" {

CFTypeID CFBundleGetTypeID(void) {
  return Bundle::kTypeID;
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL) {
  if (PlatformForcedStatus("CFBundleCreate") != noErr) return nullptr;
  const auto* url = findAs<platform::cf::URL>(bundleURL);
  if (url == nullptr) return nullptr;
  const std::optional<std::string> directory = canonicalDirectory(url->path());
  return directory ? platform::cf::createOrRetainBundle(*directory) : nullptr;
}

// The caller owns the new URL. The result is null when the bundle names no executable, but a named
// one is not checked for existence.
CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle) {
  const Bundle* found = findAs<Bundle>(bundle);
  if (found == nullptr || !found->executable()) return nullptr;
  return platform::cf::createURL(*found->executable(), false);
}

Boolean CFBundleLoadExecutable(CFBundleRef bundle) {
  // A status forced here affects this entry point alone; the implicit load behind
  // CFBundleGetFunctionPointerForName consults its own name.
  if (PlatformForcedStatus("CFBundleLoadExecutable") != noErr) return false;
  Bundle* found = findAs<Bundle>(bundle);
  return found != nullptr && found->load();
}

Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle) {
  Bundle* found = findAs<Bundle>(bundle);
  return found != nullptr && found->isLoaded();
}

void CFBundleUnloadExecutable(CFBundleRef bundle) {
  // One call closes the library however many times loading was requested. Function pointers
  // obtained from it must not be used after that.
  if (Bundle* found = findAs<Bundle>(bundle)) found->unload();
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName) {
  if (PlatformForcedStatus("CFBundleGetFunctionPointerForName") != noErr) return nullptr;
  Bundle* found = findAs<Bundle>(bundle);
  const std::optional<std::string> name = platform::cf::utf8(functionName);
  if (found == nullptr || !name) return nullptr;
  // symbol() loads the executable when needed, so no earlier CFBundleLoadExecutable is required;
  // null can mean a failed load as well as an unknown name.
  return found->symbol(*name);
}

}  // extern "C"
