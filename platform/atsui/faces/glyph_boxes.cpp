#include "atsui/faces/glyph_boxes.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "framework/allocation_failures.h"

namespace platform::atsui {
namespace {

// Boxes kept at most of each kind; all go at once when full (prose holds a
// few hundred distinct glyphs per font and size).
constexpr size_t kMaxBoxes = 1 << 16;
// Boxes each thread keeps of those it used lately, at most.
constexpr size_t kMaxRecentBoxes = 1 << 12;

struct DesignKey {
  ATSUFontID font;
  FaceCoordinates coordinates;
  GlyphID glyph;
  bool operator==(const DesignKey& other) const {
    return font == other.font && coordinates == other.coordinates && glyph == other.glyph;
  }
};

struct KeyHash {
  size_t operator()(const DesignKey& key) const {
    return std::hash<uint64_t>()((uint64_t{key.font} << 16 | key.glyph) * 31 + key.coordinates);
  }
  size_t operator()(const PixelBoxKey& key) const {
    const uint64_t fontAndGlyph = uint64_t{key.font} << 16 | key.glyph;
    const uint64_t sizeAndFlags = uint64_t(uint32_t(key.size)) << 32 | uint32_t(key.loadFlags);
    return std::hash<uint64_t>()((fontAndGlyph * 31 + sizeAndFlags) * 31 + key.coordinates);
  }
};

// Kept for all threads, and found again by each thread among those it
// used lately: glyphs are looked up one by one, so a thread measuring its
// glyphs over and over reads the shared boxes (under a shared lock, whose
// count every reader writes) only for glyphs it has not met yet.
template <typename Key, typename Box>
class Boxes {
 public:
  std::optional<Box> find(const Key& key) const {
    Recent& recent = recentBoxes();
    if (const auto found = recent.find(key); found != recent.end()) return found->second;
    std::optional<Box> kept;
    {
      std::shared_lock<std::shared_mutex> lock(mutex_);
      const auto found = boxes_.find(key);
      if (found == boxes_.end()) return std::nullopt;
      kept = found->second;
    }
    remember(recent, key, *kept);
    return kept;
  }

  // Not kept when memory runs out: the box is found again next time.
  void keep(const Key& key, const Box& box) {
    {
      std::unique_lock<std::shared_mutex> lock(mutex_);
      if (boxes_.size() >= kMaxBoxes) boxes_.clear();
      platform::statusOrMemFull([&] {
        boxes_[key] = box;
        return OSStatus{noErr};
      });
    }
    remember(recentBoxes(), key, box);
  }

 private:
  using Recent = std::unordered_map<Key, Box, KeyHash>;

  static Recent& recentBoxes() {
    thread_local Recent recent;
    return recent;
  }
  static void remember(Recent& recent, const Key& key, const Box& box) {
    if (recent.size() >= kMaxRecentBoxes) recent.clear();
    platform::statusOrMemFull([&] {
      recent[key] = box;
      return OSStatus{noErr};
    });
  }

 private:
  mutable std::shared_mutex mutex_;
  std::unordered_map<Key, Box, KeyHash> boxes_;
};

// Never destroyed: used until exit.
Boxes<DesignKey, DesignBox>& designBoxes() {
  static auto* const boxes = new Boxes<DesignKey, DesignBox>;
  return *boxes;
}

Boxes<PixelBoxKey, PixelBox>& pixelBoxes() {
  static auto* const boxes = new Boxes<PixelBoxKey, PixelBox>;
  return *boxes;
}

}  // namespace

std::optional<DesignBox> keptDesignBox(ATSUFontID font, FaceCoordinates coordinates,
                                       GlyphID glyph) {
  return designBoxes().find({font, coordinates, glyph});
}

void keepDesignBox(ATSUFontID font, FaceCoordinates coordinates, GlyphID glyph,
                   const DesignBox& box) {
  designBoxes().keep({font, coordinates, glyph}, box);
}

std::optional<PixelBox> keptPixelBox(const PixelBoxKey& key) {
  return pixelBoxes().find(key);
}

void keepPixelBox(const PixelBoxKey& key, const PixelBox& box) {
  pixelBoxes().keep(key, box);
}

}  // namespace platform::atsui
