/*
 * Keeps at most one cached bundle per directory and manages the library each bundle loads. The
 * cache holds plain references without retaining them, so a bundle dies with its last outside
 * reference and its destructor removes the entry. Locks are taken in the order cache, then object
 * registry; the destructor can take the cache lock because the registry deletes objects after
 * dropping its own.
 */
#include "cf/cf_bundle.h"

#include <dlfcn.h>

#include <map>

#include "cf/bundle_layout.h"
#include "framework/live_objects.h"

namespace platform::cf {
namespace {

std::atomic<uint32_t>& liveBundles = liveObjectCounter("CFBundle");

// Bundles by directory, so that creating a bundle twice gives the same one.
struct BundleCache {
  std::mutex mutex;
  std::map<std::string, CFBundleRef> byDirectory;
};

BundleCache& cache() {
  static BundleCache* const instance = new BundleCache;  // bundles may die at exit
  return *instance;
}

}  // namespace

Bundle::Bundle(std::string directory, std::optional<std::string> executable)
    : Object(kTypeID, &liveBundles),
      directory_(std::move(directory)),
      executable_(std::move(executable)) {}

Bundle::~Bundle() {
  unload();
  BundleCache& bundles = cache();
  std::lock_guard<std::mutex> lock(bundles.mutex);
  auto found = bundles.byDirectory.find(directory_);
  const void* self = static_cast<const Object*>(this);  // the address handed out as the ref
  // The entry may already belong to a replacement created while this bundle was dying, so it is
  // erased only if it still refers to this object.
  if (found != bundles.byDirectory.end() && found->second == self) bundles.byDirectory.erase(found);
}

bool Bundle::load() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (library_ == nullptr && executable_) {
    // RTLD_NOW makes unresolved symbols fail here instead of at a first call. A failure leaves
    // library_ null, so the next load() tries again.
    library_ = dlopen(executable_->c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  return library_ != nullptr;
}

bool Bundle::isLoaded() {
  std::lock_guard<std::mutex> lock(mutex_);
  return library_ != nullptr;
}

void Bundle::unload() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (library_ != nullptr) dlclose(library_);
  library_ = nullptr;
}

void* Bundle::symbol(const std::string& name) {
  if (!load()) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  // load() has released the mutex by now and another thread may have unloaded the library in
  // between, hence the second check.
  return library_ == nullptr ? nullptr : dlsym(library_, name.c_str());
}

CFBundleRef createOrRetainBundle(const std::string& directory) {
  BundleCache& bundles = cache();
  std::lock_guard<std::mutex> lock(bundles.mutex);
  auto found = bundles.byDirectory.find(directory);
  // A bundle whose last release is under way no longer retains: replace it.
  if (found != bundles.byDirectory.end() && retain(found->second)) return found->second;
  std::optional<BundleLayout> layout = bundleLayout(directory);
  if (!layout) return nullptr;
  auto bundle = static_cast<CFBundleRef>(
      const_cast<void*>(publish(new Bundle(directory, std::move(layout->executable)))));
  bundles.byDirectory[directory] = bundle;
  return bundle;
}

}  // namespace platform::cf
