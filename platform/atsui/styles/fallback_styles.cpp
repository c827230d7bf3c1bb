/*
 * Keeps one derived style for each pair of run style and face: a copy of the run style with its
 * font replaced. One map finds the derived style from the pair, the other finds the face from the
 * derived style, and both change together under one mutex. A lookup compares revisions to decide
 * whether the copy must be refreshed. Disposing of a run style empties its entries from both maps
 * first and then disposes of the styles.
 */
#include "atsui/styles/fallback_styles.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include "atsui/styles/style_store.h"

namespace platform::atsui {
namespace {

struct Made {
  ATSUStyle style;
  uint32_t runRevision;  // of the run style's attributes it copies
};

class FallbackStyles {
 public:
  static FallbackStyles& instance() {
    static FallbackStyles* const styles = new FallbackStyles;  // never destroyed
    return *styles;
  }

  OSStatus find(ATSUStyle runStyle, ATSUFontID face, ATSUStyle* style) {
    std::optional<StyleState> run = snapshotStyle(runStyle);
    if (!run) return kATSUInvalidStyleErr;
    // Replaced in the snapshot, so that a new style and a refreshed one both carry the face
    // instead of the run's own font.
    run->attributes[kATSUFontTag] = bytesOf(face);
    std::lock_guard<std::mutex> lock(mutex_);
    const Key key{runStyle, face};
    const auto known = made_.find(key);
    if (known != made_.end()) {
      Made& made = known->second;
      // A copy made at revision 4 is left alone while the run style is at 4; at 5 its contents are
      // rewritten under the same handle, so whatever already names the style sees the new
      // attributes.
      const bool current = made.runRevision == run->revision;
      if (current || changingStyle(made.style, [&](StyleState& state) {
                       state.attributes = std::move(run->attributes);
                       state.features = std::move(run->features);
                       state.variations = std::move(run->variations);
                       return OSStatus{noErr};
                     }) == noErr) {
        made.runRevision = run->revision;
        *style = made.style;
        return noErr;
      }
      // The program disposed of it: made again below.
      faces_.erase(made.style);
      // Erased last, because made refers into this entry.
      made_.erase(known);
    }
    ATSUStyle created = nullptr;
    // A failure here leaves neither map with an entry for the key, so the next call tries again.
    if (OSStatus status = createStyle(std::move(*run), &created)) return status;
    made_[key] = Made{created, run->revision};
    faces_[created] = face;
    *style = created;
    return noErr;
  }

  std::optional<ATSUFontID> faceOf(ATSUStyle style) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto known = faces_.find(style);
    if (known == faces_.end()) return std::nullopt;
    return known->second;
  }

  void disposeOf(ATSUStyle runStyle) {
    std::vector<ATSUStyle> going;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Keys sort by run style and then face, so 0 starts at the first entry of this run style and
      // its entries are adjacent.
      auto made = made_.lower_bound(Key{runStyle, 0});
      while (made != made_.end() && made->first.first == runStyle) {
        going.push_back(made->second.style);
        faces_.erase(made->second.style);
        made = made_.erase(made);
      }
    }
    // Done after the lock is released: the mutex is not recursive, so a disposal that came back
    // into this class would otherwise deadlock.
    for (ATSUStyle style : going) disposeStyle(style);
  }

 private:
  using Key = std::pair<ATSUStyle, ATSUFontID>;
  std::mutex mutex_;
  std::map<Key, Made> made_;
  std::map<ATSUStyle, ATSUFontID> faces_;
};

}  // namespace

OSStatus fallbackStyle(ATSUStyle runStyle, ATSUFontID face, ATSUStyle* style) {
  return FallbackStyles::instance().find(runStyle, face, style);
}

std::optional<ATSUFontID> fallbackStyleFace(ATSUStyle style) {
  return FallbackStyles::instance().faceOf(style);
}

void disposeFallbackStylesOf(ATSUStyle runStyle) {
  FallbackStyles::instance().disposeOf(runStyle);
}

}  // namespace platform::atsui
