// What a font file was when it was read (its size and modification time), to
// see when it changed.
#pragma once

#include <cstdint>
#include <string>

namespace platform::ats {

struct FileStamp {
  int64_t modified = 0;  // nanoseconds
  int64_t size = 0;
  bool operator==(const FileStamp& other) const {
    return modified == other.modified && size == other.size;
  }
};

// False when path is not a regular file that can be examined.
bool stampOf(const std::string& path, FileStamp* stamp);

}  // namespace platform::ats
