// The folder that holds this platform's ApplicationServices.framework.
#pragma once

#include <optional>
#include <string>

namespace platform::files {

// Found from where this library itself was loaded from:
// <folder>/ApplicationServices.framework/ApplicationServices. nullopt when the
// code is not running from inside a framework directory.
std::optional<std::string> frameworksFolder();

}  // namespace platform::files
