// A font's details, read from its file the first time they are asked for.
#include <mutex>

#include "ats/catalogue.h"

namespace platform::ats {

// Callers may hold the lock for reading already (a family's fonts read
// under it), so the details are set under a mutex of their own, never by
// taking the lock for writing.
std::shared_ptr<const FaceDetails> Catalogue::details(ATSFontRef ref) const {
  FontSource source;
  FileStamp described;
  bool system = false;
  {
    std::shared_lock<std::shared_mutex> lock(mutex_);
    auto found = fonts_.find(ref);
    if (found == fonts_.end()) return nullptr;
    const Font& font = found->second;
    {
      std::lock_guard<std::mutex> guard(detailsMutex_);
      if (font.details != nullptr) return font.details;
    }
    source = font.source;
    system = font.origin == Origin::System;
    if (system) described = containers_.at(font.container).stamp;
  }
  // A system file changed since it was described is not read for it: the
  // directory watch replaces its fonts.
  FileStamp now;
  const bool unchanged = !system || (stampOf(source.path, &now) && now == described);
  std::optional<FaceDetails> read = unchanged ? readFaceDetails(source) : std::nullopt;
  if (!read) return std::make_shared<const FaceDetails>();
  auto loaded = std::make_shared<const FaceDetails>(std::move(*read));

  std::shared_lock<std::shared_mutex> lock(mutex_);
  auto found = fonts_.find(ref);
  if (found == fonts_.end()) return loaded;
  std::lock_guard<std::mutex> guard(detailsMutex_);
  if (found->second.details == nullptr) found->second.details = std::move(loaded);
  return found->second.details;
}

}  // namespace platform::ats
