/*
 * Decides from the file system and the directory's name whether a directory is a bundle, and
 * derives the path of its executable. An Info.plist under Contents takes precedence, and only
 * without one does the .framework suffix count. The resulting executable path is not checked for
 * existence.
 */
#include "cf/bundle_layout.h"

#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace platform::cf {
namespace {

const std::string kFrameworkSuffix = ".framework";

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // Inserting an empty buffer sets the fail bit on text, but str() still returns an empty string,
  // so an empty file differs from one that cannot be opened.
  text << in.rdbuf();
  return text.str();
}

bool isRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The value of CFBundleExecutable in the one property-list shape that bundles
// use: <key>CFBundleExecutable</key> followed by <string>name</string>.
std::optional<std::string> executableName(const std::string& plist) {
  static const std::regex entry(
      R"(<key>\s*CFBundleExecutable\s*</key>\s*<string>\s*([^<]*?)\s*</string>)");
  std::smatch match;
  if (!std::regex_search(plist, match, entry)) return std::nullopt;
  // The lazy group leaves surrounding white space to the \s* after it, so "<string> App </string>"
  // yields "App".
  std::string name = match[1];
  // The executable lives in the bundle itself; a name may not lead elsewhere.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    return std::nullopt;
  }
  return name;
}

std::string leafName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

}  // namespace

std::optional<BundleLayout> bundleLayout(const std::string& directory) {
  const std::string contents = directory + "/Contents";
  const std::string plistPath = contents + "/Info.plist";
  if (isRegularFile(plistPath)) {
    BundleLayout layout;
    const std::optional<std::string> plist = readFile(plistPath);
    if (plist) {
      if (std::optional<std::string> name = executableName(*plist)) {
        layout.executable = contents + "/MacOS/" + *name;
      }
    }
    // A property list that cannot be read or names no usable executable still makes a bundle, just
    // one without an executable.
    return layout;
  }
  const std::string leaf = leafName(directory);
  // Strictly longer, so that a directory called just ".framework" is refused. For
  // "/L/Foo.framework" the leaf has 13 characters and the suffix 10, which leaves "Foo" and gives
  // "/L/Foo.framework/Foo".
  if (leaf.size() > kFrameworkSuffix.size() &&
      leaf.compare(leaf.size() - kFrameworkSuffix.size(), kFrameworkSuffix.size(),
                   kFrameworkSuffix) == 0) {
    return BundleLayout{directory + "/" + leaf.substr(0, leaf.size() - kFrameworkSuffix.size())};
  }
  return std::nullopt;
}

}  // namespace platform::cf
