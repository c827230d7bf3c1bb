// Which directories are bundles, and where their executables are.
#pragma once

#include <optional>
#include <string>

namespace platform::cf {

struct BundleLayout {
  std::optional<std::string> executable;  // absolute path; none when the bundle names none
};

// The layout of the directory (an absolute path), or nullopt when it is not a
// bundle: <dir>/Contents/Info.plist with CFBundleExecutable naming
// Contents/MacOS/<name>, or a framework "X.framework" with executable
// "X.framework/X".
std::optional<BundleLayout> bundleLayout(const std::string& directory);

}  // namespace platform::cf
