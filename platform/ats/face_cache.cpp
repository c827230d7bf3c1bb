/*
 * Turns the face cache into one block of bytes and back. Encoding writes the payload first, then
 * puts a header before it that carries the payload's length and checksum along with the format and
 * library versions. Decoding checks the header before it parses anything, then reads the files and
 * their faces, and gives up at the first one that breaks a rule. Writer and Reader hold no field
 * names or tags, so both sides must handle the same fields in the same order; a change to one
 * needs the same change to the other.
 */
#include "ats/face_cache.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_set>

#include <fontconfig/fontconfig.h>

#include "ats/freetype_library.h"
#include "ats/quickdraw_style.h"

namespace platform::ats {
namespace {

constexpr char kMagic[8] = {'F', 'S', 'F', 'A', 'C', 'E', 'S', '\n'};
// Magic, three 32-bit versions, then the 64-bit payload length and checksum: 8 + 12 + 16 = 36
// bytes. It must agree with what writeHeader writes.
constexpr size_t kHeaderSize = sizeof kMagic + 3 * 4 + 8 + 8;
constexpr size_t kQuickDrawNameMax = 255;

// The libraries whose reading of a face the descriptions come from.
uint32_t freeTypeVersion() {
  FT_Int major = 0, minor = 0, patch = 0;
  withFreeTypeLibrary(
      [&](FT_Library library) { FT_Library_Version(library, &major, &minor, &patch); });
  // One byte each for minor and patch: 2.13.1 becomes 0x020D01.
  return static_cast<uint32_t>(major) << 16 | static_cast<uint32_t>(minor) << 8 |
         static_cast<uint32_t>(patch);
}

// A check of the payload against damage, eight bytes at a time.
uint64_t checksum(std::string_view bytes) {
  uint64_t hash = 0x9e3779b97f4a7c15ull ^ bytes.size();
  size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    uint64_t word;
    // Copied rather than read through a cast pointer, as the data need not be aligned for a 64-bit
    // word.
    std::memcpy(&word, bytes.data() + at, 8);
    hash = (hash ^ word) * 0x100000001b3ull;
    hash ^= hash >> 29;
  }
  // The last bytes, fewer than eight, go in one by one: 19 bytes make two words and three single
  // steps.
  for (; at < bytes.size(); ++at) {
    hash = (hash ^ static_cast<unsigned char>(bytes[at])) * 0x100000001b3ull;
  }
  return hash;
}

// Appends fields without padding, numbers with the low byte first whatever the machine's order.
// Strings carry a 32-bit length before them, which counts bytes in bytes() and UTF-16 units in
// units().
class Writer {
 public:
  void u8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void u16(uint16_t value) { little(value, 2); }
  void u32(uint32_t value) { little(value, 4); }
  void u64(uint64_t value) { little(value, 8); }
  void bytes(std::string_view text) {
    u32(static_cast<uint32_t>(text.size()));
    bytes_.append(text);
  }
  void units(const std::u16string& text) {
    u32(static_cast<uint32_t>(text.size()));
    for (char16_t unit : text) u16(unit);
  }
  std::string& result() { return bytes_; }

 private:
  void little(uint64_t value, int count) {
    // The low byte goes first: 0x1234 written as two bytes is 34 12.
    for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<char>(value >> (8 * i)));
  }
  std::string bytes_;
};

// Reads fields while they lie within the data; once one does not, every
// later read fails too.
class Reader {
 public:
  // Only a view is kept, so the data must outlive the Reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return ok_ && at_ == bytes_.size(); }
  size_t left() const { return ok_ ? bytes_.size() - at_ : 0; }

  uint8_t u8() { return static_cast<uint8_t>(little<1>()); }
  uint16_t u16() { return static_cast<uint16_t>(little<2>()); }
  uint32_t u32() { return static_cast<uint32_t>(little<4>()); }
  uint64_t u64() { return little<8>(); }
  // A count of items of at least minimumSize bytes each that fit in what is left.
  uint32_t count(size_t minimumSize) {
    const uint32_t value = u32();
    // The product is taken in 64 bits so that it cannot wrap. A damaged count is refused here,
    // before a caller reserves memory for it, and comes back as 0 so that the caller's loop does
    // not run.
    if (static_cast<uint64_t>(value) * minimumSize > left()) ok_ = false;
    return ok_ ? value : 0;
  }
  std::string bytes() {
    // count(1) has checked that the text lies within the data; after a failure length is 0 and at_
    // stays where it is.
    const uint32_t length = count(1);
    std::string text(bytes_.substr(at_, length));
    at_ += length;
    return text;
  }
  std::u16string units() {
    const uint32_t length = count(2);
    std::u16string text(length, u'\0');
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
    for (uint32_t i = 0; i < length; ++i) {
      text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    at_ += 2 * size_t{length};
    return text;
  }

 private:
  template <size_t kCount>
  uint64_t little() {
    // at_ never passes the end, so the subtraction cannot wrap.
    if (!ok_ || bytes_.size() - at_ < kCount) {
      ok_ = false;
      return 0;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
    uint64_t value = 0;
    for (size_t i = 0; i < kCount; ++i) value |= static_cast<uint64_t>(data[i]) << (8 * i);
    at_ += kCount;
    return value;
  }

  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

// readFace reads these fields in this order.
void writeFace(Writer& out, const CachedFace& cached) {
  const FaceDescription& face = cached.face;
  out.u32(static_cast<uint32_t>(cached.faceIndex));
  out.units(face.familyName);
  out.units(face.styleName);
  out.units(face.fullName);
  out.units(face.postScriptName);
  out.u32(static_cast<uint32_t>(face.lookupNames.size()));
  for (const std::u16string& name : face.lookupNames) out.units(name);
  out.bytes(face.quickDrawName);
  out.u32(face.quickDrawEncoding);
  out.u16(static_cast<uint16_t>(face.style));
  out.u8(face.mapsCharacters ? 1 : 0);
  out.u32(static_cast<uint32_t>(face.nameKeys.size()));
  for (const NameKey& key : face.nameKeys) {
    out.u16(key.nameID);
    out.u16(key.platform);
    out.u16(key.script);
    out.u16(key.language);
    out.u64(key.bytesHash);
  }
}

// What describeFace always gives: a face in the cache that breaks one of
// these rules was not written by it.
bool plausible(const CachedFace& cached) {
  const FaceDescription& face = cached.face;
  // The style and PostScript names are not tested, because a face may have neither.
  return cached.faceIndex >= 0 && !face.familyName.empty() && !face.fullName.empty() &&
         !face.lookupNames.empty() && face.lookupNames.front() == face.fullName &&
         std::none_of(face.lookupNames.begin(), face.lookupNames.end(),
                      [](const std::u16string& name) { return name.empty(); }) &&
         face.quickDrawName.size() <= kQuickDrawNameMax &&
         (face.style & ~static_cast<FMFontStyle>(kQDIntrinsicBits)) == 0;
}

std::optional<CachedFace> readFace(Reader& in) {
  // The least each item takes, for count(): a name key is four 16-bit fields and a 64-bit hash, 16
  // bytes; an empty string is just its 4-byte length.
  constexpr size_t kNameKeySize = 4 * 2 + 8, kUnitsSize = 4;
  CachedFace cached;
  FaceDescription& face = cached.face;
  const uint32_t index = in.u32();
  // Where long has 32 bits, a larger index would turn negative in the cast.
  if (index > static_cast<uint32_t>(std::numeric_limits<long>::max())) return std::nullopt;
  cached.faceIndex = static_cast<long>(index);
  face.familyName = in.units();
  face.styleName = in.units();
  face.fullName = in.units();
  face.postScriptName = in.units();
  const uint32_t lookupNames = in.count(kUnitsSize);
  face.lookupNames.reserve(lookupNames);
  for (uint32_t i = 0; i < lookupNames; ++i) face.lookupNames.push_back(in.units());
  face.quickDrawName = in.bytes();
  face.quickDrawEncoding = in.u32();
  face.style = static_cast<FMFontStyle>(in.u16());
  // Kept as read until the check at the end, which refuses values other than 0 and 1.
  const uint8_t mapsCharacters = in.u8();
  face.mapsCharacters = mapsCharacters == 1;
  const uint32_t keys = in.count(kNameKeySize);
  face.nameKeys.reserve(keys);
  for (uint32_t i = 0; i < keys; ++i) {
    NameKey key;
    key.nameID = in.u16();
    key.platform = in.u16();
    key.script = in.u16();
    key.language = in.u16();
    key.bytesHash = in.u64();
    face.nameKeys.push_back(key);
  }
  // One look at ok() covers all the reads above, since a failed read makes the later ones fail
  // too.
  if (!in.ok() || mapsCharacters > 1 || !plausible(cached)) return std::nullopt;
  return cached;
}

bool readFiles(Reader& in, FaceCache* cache) {
  // Lower bounds again. A file has a path length, two stamp fields and a face count, 24 bytes; a
  // face has at least eight 32-bit fields, so 32 bytes never overstates it.
  constexpr size_t kFileSize = 4 + 8 + 8 + 4, kFaceSize = 4 * 8;
  const uint32_t files = in.count(kFileSize);
  cache->reserve(files);
  for (uint32_t i = 0; i < files; ++i) {
    std::string path = in.bytes();
    CachedFile file;
    file.stamp.modified = static_cast<int64_t>(in.u64());
    file.stamp.size = static_cast<int64_t>(in.u64());
    const uint32_t faces = in.count(kFaceSize);
    // A file entry needs an absolute path, at least one face and a size that is not negative.
    if (!in.ok() || path.empty() || path.front() != '/' || faces == 0 || file.stamp.size < 0) {
      return false;
    }
    file.faces.reserve(faces);
    std::unordered_set<long> indices;
    for (uint32_t face = 0; face < faces; ++face) {
      std::optional<CachedFace> cached = readFace(in);
      // The same face index twice in a file is refused, as is the same path twice below.
      if (!cached || !indices.insert(cached->faceIndex).second) return false;
      file.faces.push_back(std::move(*cached));
    }
    if (!cache->emplace(std::move(path), std::move(file)).second) return false;
  }
  // Bytes left over after the last file also make the data invalid.
  return in.atEnd();
}

void writeHeader(Writer& out, std::string_view payload) {
  for (char byte : kMagic) out.u8(static_cast<uint8_t>(byte));
  out.u32(kFaceCacheFormat);
  out.u32(freeTypeVersion());
  out.u32(static_cast<uint32_t>(FcGetVersion()));
  out.u64(payload.size());
  out.u64(checksum(payload));
}

bool headerFits(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || bytes.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) {
    return false;
  }
  Reader in(bytes.substr(sizeof kMagic, kHeaderSize - sizeof kMagic));
  const std::string_view payload = bytes.substr(kHeaderSize);
  // && evaluates from left to right, so the reads follow the order of writeHeader; reordering the
  // comparisons would read the wrong fields. The checksum, which goes through the whole payload,
  // is computed only when the versions and the length fit.
  return in.u32() == kFaceCacheFormat && in.u32() == freeTypeVersion() &&
         in.u32() == static_cast<uint32_t>(FcGetVersion()) && in.u64() == payload.size() &&
         in.u64() == checksum(payload) && in.atEnd();
}

}  // namespace

std::string encodeFaceCache(const FaceCache& cache) {
  Writer payload;
  payload.u32(static_cast<uint32_t>(cache.size()));
  // The map has no fixed order, so equal caches may encode to different bytes.
  for (const auto& [path, file] : cache) {
    payload.bytes(path);
    payload.u64(static_cast<uint64_t>(file.stamp.modified));
    payload.u64(static_cast<uint64_t>(file.stamp.size));
    payload.u32(static_cast<uint32_t>(file.faces.size()));
    for (const CachedFace& face : file.faces) writeFace(payload, face);
  }
  Writer out;
  // The header needs the finished payload for its length and checksum, hence the two writers.
  writeHeader(out, payload.result());
  out.result().append(payload.result());
  return std::move(out.result());
}

bool decodeFaceCache(std::string_view bytes, FaceCache* cache) {
  cache->clear();
  if (!headerFits(bytes)) return false;
  Reader in(bytes.substr(kHeaderSize));
  if (readFiles(in, cache)) return true;
  // Drops the files that were read before the bad one, so the caller never sees part of a cache.
  cache->clear();
  return false;
}

}  // namespace platform::ats
