#include "atsui/faces/render_faces.h"

#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <cairo-ft.h>

#include "ats/freetype_library.h"
#include "atsui/faces/thread_font_cache.h"

namespace platform::atsui {
namespace {

// Faces kept at most by each thread; the least recently used goes first.
constexpr size_t kMaxFaces = 16;

// What cairo holds on to until it lets go of the font face: the FreeType face
// and, for a font from memory, its bytes.
struct OpenFace {
  FT_Face face = nullptr;
  std::shared_ptr<const std::string> bytes;
};

void closeFace(void* opened) {
  auto* open = static_cast<OpenFace*>(opened);
  ats::closeFreeTypeFace(open->face);
  delete open;
}

OpenFace* openFace(const ats::FontSource& source) {
  auto open = std::make_unique<OpenFace>();
  open->bytes = source.data;
  open->face = ats::openFreeTypeFace(source, source.faceIndex);
  return open->face != nullptr ? open.release() : nullptr;
}

const cairo_user_data_key_t kOpenFaceKey{};

// A new cairo face over a FreeType face of its own: cairo keeps one font face
// per FreeType face and load flags, so the emboldened variant needs a face
// apart from the plain one.
cairo_font_face_t* createFace(ATSUFontID font, bool syntheticBold, FaceCoordinates coordinates) {
  const std::optional<ats::FontSource> source = fontSource(font);
  if (!source) return nullptr;
  OpenFace* open = openFace(*source);
  if (open == nullptr) return nullptr;
  // The face is put at its coordinates here and given to cairo as one without
  // variations: cairo (1.16) would set a variable face back to the
  // coordinates of its options and leaks the axis record it reads for that.
  // FreeType goes on drawing the glyphs at the coordinates set.
  placeOnAxes(open->face, coordinates);
  open->face->face_flags &= ~FT_FACE_FLAG_MULTIPLE_MASTERS;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(open->face, FT_LOAD_NO_HINTING);
  if (cairo_font_face_set_user_data(face, &kOpenFaceKey, open, closeFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    closeFace(open);
    return nullptr;
  }
  if (syntheticBold) cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_BOLD);
  return face;
}

// A cairo face's reference, given back when the last holder lets go.
using SharedFace = std::shared_ptr<cairo_font_face_t>;
using FaceKey = std::pair<ATSUFontID, std::pair<bool, FaceCoordinates>>;

// Faces that threads let go of (the threads ended, or drew with many other
// fonts since), for the next thread that draws the font: it then finds the
// glyphs cairo has drawn with them already. At most kMaxFaces, the oldest
// going first; those of fonts that left go when the catalogue changed.
class IdleFaces {
 public:
  SharedFace take(const FaceKey& key) {
    std::vector<SharedFace> leaving;
    std::lock_guard<std::mutex> lock(mutex_);
    sweepIfChanged(&leaving);
    for (auto face = faces_.rbegin(); face != faces_.rend(); ++face) {
      if (face->first != key) continue;
      SharedFace taken = std::move(face->second);
      faces_.erase(std::prev(face.base()));
      return taken;
    }
    return nullptr;
  }

  void give(const FaceKey& key, SharedFace face) {
    std::vector<SharedFace> leaving;
    std::lock_guard<std::mutex> lock(mutex_);
    sweepIfChanged(&leaving);
    faces_.emplace_back(key, std::move(face));
    if (faces_.size() > kMaxFaces) {
      leaving.push_back(std::move(faces_.front().second));
      faces_.pop_front();
    }
  }

 private:
  // The faces of fonts that left into *leaving, to be let go of after the
  // lock (last in the destruction order of the callers' locals).
  void sweepIfChanged(std::vector<SharedFace>* leaving) {
    const ATSGeneration generation = ats::sharedCatalogue().generation();
    if (generation == sweptAt_) return;
    for (auto face = faces_.begin(); face != faces_.end();) {
      if (isUsableFont(face->first.first)) {
        ++face;
      } else {
        leaving->push_back(std::move(face->second));
        face = faces_.erase(face);
      }
    }
    sweptAt_ = generation;
  }

  std::mutex mutex_;
  std::deque<std::pair<FaceKey, SharedFace>> faces_;
  ATSGeneration sweptAt_ = 0;
};

IdleFaces& idleFaces() {
  static auto* const faces = new IdleFaces;  // for good: threads end as the process does
  return *faces;
}

}  // namespace

cairo_font_face_t* renderFace(ATSUFontID font, bool syntheticBold, FaceCoordinates coordinates) {
  // Asked on every use: a font deactivated since it was kept is refused even
  // before the next sweep.
  if (!isUsableFont(font)) return nullptr;
  // Each thread draws with faces of its own: cairo keeps a scaled font per
  // face and locks it for the length of every drawing with it, so threads
  // drawing side by side with one face would wait on each other.
  IdleFaces& idle = idleFaces();
  thread_local ThreadFontCache<FaceKey, SharedFace> faces(
      kMaxFaces,
      [](const FaceKey& key, SharedFace face) { idleFaces().give(key, std::move(face)); });
  const FaceKey key{font, {syntheticBold, coordinates}};
  const SharedFace face = faces.get(key, [&] {
    if (SharedFace taken = idle.take(key)) return taken;
    cairo_font_face_t* created = createFace(font, syntheticBold, coordinates);
    return created != nullptr ? SharedFace(created, cairo_font_face_destroy) : SharedFace();
  });
  return face != nullptr ? cairo_font_face_reference(face.get()) : nullptr;
}

}  // namespace platform::atsui
