// Where a font's data lives: a file on disk, or an image the program handed
// over (copied, and shared by every face of it), plus the face's index.
#pragma once

#include <memory>
#include <string>

namespace platform::ats {

struct FontSource {
  std::string path;                         // empty for a font from memory
  std::shared_ptr<const std::string> data;  // null for a font from a file
  long faceIndex = 0;                       // FreeType's numbering (named instances in bits 16+)

  bool fromMemory() const { return data != nullptr; }
};

}  // namespace platform::ats
