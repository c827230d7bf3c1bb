#include "atsui/faces/glyph_faces.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include "ats/freetype_library.h"
#include "atsui/faces/font_keyed_cache.h"

namespace platform::atsui {
namespace {

// Faces kept at most; the least recently used goes first.
constexpr size_t kMaxFaces = 16;

class Face {
 public:
  Face(ats::FontSource source, FaceCoordinates coordinates) : source_(std::move(source)) {
    // A font from memory keeps its bytes alive here for as long as the face
    // reads them, also after the font is deactivated.
    face_ = ats::openFreeTypeFace(source_, source_.faceIndex);
    if (face_ != nullptr) placeOnAxes(face_, coordinates);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  ~Face() { ats::closeFreeTypeFace(face_); }

  OSStatus use(const std::function<OSStatus(FT_Face)>& use) {
    if (face_ == nullptr) return kATSULowLevelErr;
    std::lock_guard<std::mutex> lock(mutex_);
    return use(face_);
  }

 private:
  ats::FontSource source_;
  FT_Face face_ = nullptr;
  std::mutex mutex_;
};

}  // namespace

OSStatus withGlyphFace(ATSUFontID font, const std::function<OSStatus(FT_Face)>& use,
                       FaceCoordinates coordinates) {
  // The catalogue is asked on every use: a font deactivated since it was
  // cached is refused even before the next sweep.
  if (!isUsableFont(font)) return kATSUInvalidFontErr;
  // Whatever leaves the cache is closed once no walk holds it any more.
  static auto* const cache =
      new FontKeyedCache<std::pair<ATSUFontID, FaceCoordinates>, std::shared_ptr<Face>>(
          kMaxFaces);  // for good, like the library
  std::shared_ptr<Face> face =
      cache->get({font, coordinates}, [font, coordinates]() -> std::shared_ptr<Face> {
        const std::optional<ats::FontSource> source = fontSource(font);
        return source ? std::make_shared<Face>(*source, coordinates) : nullptr;
      });
  if (face == nullptr) return kATSUInvalidFontErr;
  return face->use(use);
}

}  // namespace platform::atsui
