// The CFURL object: a file URL over an absolute path.
#pragma once

#include <string>

#include <CoreFoundation/CFURL.h>

#include "cf/cf_object.h"

namespace platform::cf {

class URL : public Object {
 public:
  static constexpr CFTypeID kTypeID = kURLTypeID;

  // path is absolute, without a trailing slash unless it is "/".
  URL(std::string path, bool isDirectory);

  const std::string& path() const { return path_; }
  bool isDirectory() const { return isDirectory_; }

 private:
  const std::string path_;
  const bool isDirectory_;
};

// A new URL for a path, made absolute against the current directory and
// without trailing slashes; nullptr for an empty path or one holding a zero.
CFURLRef createURL(std::string path, bool isDirectory);

}  // namespace platform::cf
