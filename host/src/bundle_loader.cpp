/*
 * Turns a bundle directory into an opened plugin library in two steps: bundleExecutablePath reads
 * the property list and yields a path, then loadPlugin opens that path and looks up the entry
 * point. Problems are thrown as HostError with the path concerned. On success the library stays
 * open and its handle passes to the caller together with the entry point.
 */
#include "bundle_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "host/errors.h"

namespace host {
namespace {

// A missing file and an empty one both give an empty string, which bundleExecutablePath reports as
// unreadable.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The caller must unlink the returned file; if copying fails it is removed here.
std::string privateCopyOf(const std::string& path) {
  std::string copy = "/tmp/plugin-copy-XXXXXX";
  int fd = mkstemp(copy.data());
  if (fd < 0) throw HostError("cannot make a private copy of " + path);
  close(fd);
  std::ifstream in(path, std::ios::binary);
  std::ofstream out(copy, std::ios::binary | std::ios::trunc);
  out << in.rdbuf();
  if (!in || !out.flush()) {
    unlink(copy.c_str());
    throw HostError("cannot make a private copy of " + path);
  }
  return copy;
}

}  // namespace

std::string bundleExecutablePath(const std::string& bundlePath) {
  const std::string plistPath = bundlePath + "/Contents/Info.plist";
  const std::string plist = readFile(plistPath);
  if (plist.empty()) throw HostError("no bundle at " + bundlePath + ": cannot read " + plistPath);
  static const std::regex executable(
      R"(<key>\s*CFBundleExecutable\s*</key>\s*<string>\s*([^<]*?)\s*</string>)");
  std::smatch match;
  if (!std::regex_search(plist, match, executable)) {
    throw HostError(plistPath + " names no CFBundleExecutable");
  }
  const std::string name = match[1];
  // The executable lives in the bundle itself; a name may not lead elsewhere.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    throw HostError(plistPath + " names an invalid executable \"" + name + "\"");
  }
  return bundlePath + "/Contents/MacOS/" + name;
}

LoadedPlugin loadPlugin(const std::string& executablePath) {
  if (access(executablePath.c_str(), R_OK) != 0) {
    throw HostError("the bundle's executable " + executablePath + " does not exist");
  }
  std::string path = executablePath;
  bool isCopy = false;
  // RTLD_NOLOAD loads nothing, but a hit still adds a reference, so it is closed at once. Opening
  // the same file again would share its globals, while a copy is a different file and gets its
  // own.
  if (void* already = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    dlclose(already);
    path = privateCopyOf(executablePath);
    isCopy = true;
  }
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  const char* failure = library ? nullptr : dlerror();
  // The mapping outlives the file name, so the copy can go whether or not the load worked.
  if (isCopy) unlink(path.c_str());
  if (!library) throw HostError("cannot load " + executablePath + ": " + failure);
  auto main = reinterpret_cast<PluginMain>(dlsym(library, "REALPluginMain"));
  if (!main) {
    dlclose(library);
    throw HostError(executablePath + " is not a plugin: it has no REALPluginMain");
  }
  return LoadedPlugin{library, main};
}

}  // namespace host
