// Paths of the file system as the File Manager functions take them.
#pragma once

#include <optional>
#include <string>

#include <MacTypes.h>

namespace platform::files {

// The absolute path with symbolic links resolved, or nullopt with the status
// that stands for the failure (fnfErr, permErr, bdNamErr, ioErr).
std::optional<std::string> canonicalPath(const std::string& path, OSErr* failure);

struct PathParts {
  std::string parent;  // "/" for the root's children
  std::string leaf;    // empty for "/" itself
};

// The parent and leaf of an absolute path without a trailing slash.
PathParts splitPath(const std::string& absolutePath);

// parent/leaf, for an absolute parent.
std::string joinPath(const std::string& parent, const std::string& leaf);

// Copies path and its terminator into buffer; false when it does not fit.
bool copyPath(const std::string& path, UInt8* buffer, UInt32 bufferSize);

OSErr statusForErrno(int error);

}  // namespace platform::files
