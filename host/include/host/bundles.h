// Where a program finds the plugin bundles without naming a path of its own.
#pragma once

#include <string>

namespace host {

// The environment variable that names the folder of the bundles.
constexpr const char* kBundleFolderVariable = "FONTSERVICES_BUNDLES";

// The folder that holds FontServices.bundle and CFObjects.bundle: the one
// FONTSERVICES_BUNDLES names when it is set, else the folder beside which the
// platform library's Frameworks folder stands (the build tree, or
// <prefix>/lib/fontservices of an installed package). Throws HostError when
// neither gives a folder.
std::string bundleFolder();

// bundleFolder() + "/" + name, as loadBundle takes it:
// rt.loadBundle(host::bundlePath("FontServices.bundle")).
std::string bundlePath(const std::string& name);

}  // namespace host
