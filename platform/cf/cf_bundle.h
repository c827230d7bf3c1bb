// The CFBundle object: a bundle directory and its executable, loaded with
// dlopen on demand and unloaded (dlclose, once per load) when the bundle dies.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include <CoreFoundation/CFBundle.h>

#include "cf/cf_object.h"

namespace platform::cf {

class Bundle : public Object {
 public:
  static constexpr CFTypeID kTypeID = kBundleTypeID;

  Bundle(std::string directory, std::optional<std::string> executable);
  ~Bundle() override;

  const std::string& directory() const { return directory_; }
  const std::optional<std::string>& executable() const { return executable_; }

  bool load();
  bool isLoaded();
  void unload();
  void* symbol(const std::string& name);  // loads first when needed

 private:
  const std::string directory_;
  const std::optional<std::string> executable_;
  std::mutex mutex_;
  void* library_ = nullptr;
};

// The bundle of a directory (an absolute, canonical path), owned by the
// caller: the live one for that directory, retained, else a new one. nullptr
// when the directory is not a bundle.
CFBundleRef createOrRetainBundle(const std::string& directory);

}  // namespace platform::cf
