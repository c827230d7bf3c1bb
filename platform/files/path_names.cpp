/*
 * Holds the path and error helpers that the file calls build on. splitPath and joinPath work on
 * the text alone and undo each other for canonical paths, while canonicalPath asks the file
 * system.
 */
#include "files/path_names.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform::files {

std::optional<std::string> canonicalPath(const std::string& path, OSErr* failure) {
  // realpath needs the whole path to exist. With a null buffer it allocates the result, so the
  // pointer is released with free.
  std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
  if (!real) {
    *failure = statusForErrno(errno);
    return std::nullopt;
  }
  return std::string(real.get());
}

PathParts splitPath(const std::string& absolutePath) {
  if (absolutePath == "/") return {"/", ""};
  const size_t slash = absolutePath.rfind('/');
  // The path must contain a slash. "/usr/lib" gives "/usr" and "lib"; "/usr" has its only slash at
  // 0 and gives "/" and "usr".
  return {slash == 0 ? "/" : absolutePath.substr(0, slash), absolutePath.substr(slash + 1)};
}

std::string joinPath(const std::string& parent, const std::string& leaf) {
  // An empty leaf means the parent itself, which turns the split root back into "/".
  if (leaf.empty()) return parent;
  return parent + (parent == "/" ? "" : "/") + leaf;
}

bool copyPath(const std::string& path, UInt8* buffer, UInt32 bufferSize) {
  // One byte more than the length is needed for the terminating zero.
  if (path.size() + 1 > bufferSize) return false;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

OSErr statusForErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return fnfErr;
    case EACCES:
    case EPERM:
      return permErr;
    case ENAMETOOLONG:
      return bdNamErr;
    case ENOMEM:
      return memFullErr;
    default:
      return ioErr;
  }
}

}  // namespace platform::files
