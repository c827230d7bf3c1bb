/*
 * Builds file URL objects whose paths are absolute and carry no trailing slash. Relative paths are
 * joined to the current directory at creation, so a later change of directory does not affect
 * them.
 */
#include "cf/cf_url.h"

#include <unistd.h>

#include <memory>

#include "framework/live_objects.h"

namespace platform::cf {
namespace {

std::atomic<uint32_t>& liveURLs = liveObjectCounter("CFURL");

std::string currentDirectory() {
  std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
  return cwd ? std::string(cwd.get()) : std::string();
}

}  // namespace

URL::URL(std::string path, bool isDirectory)
    : Object(kTypeID, &liveURLs), path_(std::move(path)), isDirectory_(isDirectory) {}

CFURLRef createURL(std::string path, bool isDirectory) {
  if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
  if (path.front() != '/') {
    const std::string base = currentDirectory();
    if (base.empty()) return nullptr;
    // With base "/tmp", "a/" becomes "/tmp/a/" and then "/tmp/a"; dot segments and symbolic links
    // stay as given.
    path = base + (base.back() == '/' ? "" : "/") + path;
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return static_cast<CFURLRef>(publish(new URL(std::move(path), isDirectory)));
}

}  // namespace platform::cf
