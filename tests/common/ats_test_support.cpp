/*
 * Reads the same fonts in two ways so that tests can compare them: through fontconfig and
 * FreeType, and through the ATS and ATSUI calls under test. File path and PostScript name together
 * link a catalogue font to its fontconfig face. Failed name and path lookups give an empty string
 * instead of stopping the test. The builders treat fonts as byte strings: a nameTable result can
 * go into withTables, and that result into collectionOf or FreeTypeFace::fromBytes. Notifications
 * are gathered under a mutex, since they may come on another thread.
 */
#include "ats_test_support.h"

#include <ApplicationServices/ATSUnicodeFonts.h>
#include <fontconfig/fontconfig.h>

#include FT_SFNT_NAMES_H

#include <fstream>
#include <iterator>

namespace ats_test {

std::vector<ListedFace> fontconfigFaces() {
  std::vector<ListedFace> faces;
  // Loaded afresh and owned here, so the list does not depend on a configuration the process
  // already holds.
  FcConfig* config = FcInitLoadConfigAndFonts();
  // An empty pattern matches every font; the object set only selects which properties are filled
  // in.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    ListedFace face;
    // Points into the font set's own memory, so each value is copied into the face before the set
    // is destroyed.
    FcChar8* text = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &text) == FcResultMatch) {
      face.file = reinterpret_cast<char*>(text);
    }
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &face.index);
    // A face can have several family names; n moves through them until fontconfig has no further
    // value.
    for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &text) == FcResultMatch; ++n) {
      face.families.emplace_back(reinterpret_cast<char*>(text));
    }
    if (FcPatternGetString(set->fonts[i], FC_FULLNAME, 0, &text) == FcResultMatch) {
      face.fullName = reinterpret_cast<char*>(text);
    }
    if (FcPatternGetString(set->fonts[i], FC_POSTSCRIPT_NAME, 0, &text) == FcResultMatch) {
      face.postScriptName = reinterpret_cast<char*>(text);
    }
    faces.push_back(face);
  }
  FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return faces;
}

FreeTypeFace::FreeTypeFace(const std::string& path, long index) {
  FT_Init_FreeType(&library_);
  // A file that cannot be opened leaves a null face, which a test can check through get().
  if (FT_New_Face(library_, path.c_str(), index, &face_) != 0) face_ = nullptr;
}

FreeTypeFace FreeTypeFace::fromBytes(std::string bytes) {
  FreeTypeFace face;
  // FreeType reads from this buffer without copying it. Holding the string through a shared
  // pointer keeps its address fixed when the FreeTypeFace is moved, which a plain string member
  // would not guarantee for short contents.
  face.bytes_ = std::make_shared<const std::string>(std::move(bytes));
  FT_Init_FreeType(&face.library_);
  if (FT_New_Memory_Face(face.library_, reinterpret_cast<const FT_Byte*>(face.bytes_->data()),
                         static_cast<FT_Long>(face.bytes_->size()), 0, &face.face_) != 0) {
    face.face_ = nullptr;
  }
  return face;
}

// Takes over both handles and clears the source, so that its destructor does not free them a
// second time.
FreeTypeFace::FreeTypeFace(FreeTypeFace&& other) noexcept
    : library_(other.library_), face_(other.face_), bytes_(std::move(other.bytes_)) {
  other.library_ = nullptr;
  other.face_ = nullptr;
}

FreeTypeFace::~FreeTypeFace() {
  // The face goes before its library, because FT_Done_FreeType also destroys the faces still open
  // in it. bytes_ is released after this body, so the memory outlasts the face.
  if (face_ != nullptr) FT_Done_Face(face_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string utf8(CFStringRef string) {
  if (string == nullptr) return "";
  // One UTF-16 unit needs at most three UTF-8 bytes, so four per unit plus the terminator is
  // enough.
  std::string buffer(static_cast<size_t>(CFStringGetLength(string)) * 4 + 1, '\0');
  if (!CFStringGetCString(string, buffer.data(), static_cast<CFIndex>(buffer.size()),
                          kCFStringEncodingUTF8)) {
    return "";
  }
  // Cuts the unused zero bytes after the converted text.
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return buffer;
}

std::string utf8(const std::u16string& units) {
  // CFText owns the new string and releases it after the conversion.
  CFText text(CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(units.data()),
                                           static_cast<CFIndex>(units.size())));
  return utf8(text.get());
}

// The text is read as a C string, so it ends at its first zero byte; ref_ is null when no CFString
// can be made.
CFText::CFText(const std::string& utf8Text)
    : ref_(CFStringCreateWithCString(nullptr, utf8Text.c_str(), kCFStringEncodingUTF8)) {}

CFText::~CFText() {
  if (ref_ != nullptr) CFRelease(ref_);
}

std::vector<ATSFontRef> allFonts() {
  std::vector<ATSFontRef> fonts;
  ATSFontIterator iterator = nullptr;
  if (ATSFontIteratorCreate(kATSFontContextUnspecified, nullptr, nullptr, kATSOptionFlagsDefault,
                            &iterator) != noErr) {
    return fonts;
  }
  // Any result other than noErr ends the walk, and the fonts found until then are returned.
  for (ATSFontRef font; ATSFontIteratorNext(iterator, &font) == noErr;) fonts.push_back(font);
  ATSFontIteratorRelease(&iterator);
  return fonts;
}

std::vector<ATSFontFamilyRef> allFamilies() {
  std::vector<ATSFontFamilyRef> families;
  ATSFontFamilyIterator iterator = nullptr;
  if (ATSFontFamilyIteratorCreate(kATSFontContextUnspecified, nullptr, nullptr,
                                  kATSOptionFlagsDefault, &iterator) != noErr) {
    return families;
  }
  for (ATSFontFamilyRef family; ATSFontFamilyIteratorNext(iterator, &family) == noErr;) {
    families.push_back(family);
  }
  ATSFontFamilyIteratorRelease(&iterator);
  return families;
}

std::string fontName(ATSFontRef font) {
  CFStringRef name = nullptr;
  if (ATSFontGetName(font, kATSOptionFlagsDefault, &name) != noErr) return "";
  // The temporary CFText takes over the name's reference and lives until utf8 has copied the text.
  return utf8(CFText(name).get());
}

std::string familyName(ATSFontFamilyRef family) {
  CFStringRef name = nullptr;
  if (ATSFontFamilyGetName(family, kATSOptionFlagsDefault, &name) != noErr) return "";
  return utf8(CFText(name).get());
}

std::string fontPath(ATSFontRef font) {
  FSSpec spec;
  if (ATSFontGetFileSpecification(font, &spec) != noErr) return "";
  char path[4096];
  if (FSSpecMakePath(&spec, reinterpret_cast<UInt8*>(path), sizeof path) != noErr) return "";
  return path;
}

ATSFontRef systemFont(const std::string& path) {
  for (ATSFontRef font : allFonts()) {
    // Paths are compared as text, so another spelling of the same path does not match.
    if (fontPath(font) == path) return font;
  }
  return kATSFontRefUnspecified;
}

std::string postScriptName(ATSFontRef font) {
  CFStringRef name = nullptr;
  if (ATSFontGetPostScriptName(font, kATSOptionFlagsDefault, &name) != noErr) return "";
  return utf8(CFText(name).get());
}

long listedFaceIndex(ATSFontRef font) {
  const std::string path = fontPath(font);
  const std::string name = postScriptName(font);
  for (const ListedFace& face : fontconfigFaces()) {
    // The faces of a collection share one file, so the PostScript name has to tell them apart.
    if (face.file == path && face.postScriptName == name) return face.index;
  }
  return 0;
}

// The ASSERT checks return from this function only; the calling test goes on after a failure.
void expectNameRecordsOf(ATSFontRef font, FT_Face face) {
  const FT_UInt expectedCount = FT_Get_Sfnt_Name_Count(face);
  ItemCount count = 0;
  ASSERT_EQ(ATSUCountFontNames(font, &count), noErr);
  ASSERT_EQ(count, expectedCount);
  for (FT_UInt i = 0; i < expectedCount; ++i) {
    FT_SfntName expected{};
    ASSERT_EQ(FT_Get_Sfnt_Name(face, i, &expected), 0);
    ByteCount length = 0;
    // With no buffer the call gives just the length; the second call fetches the bytes into a
    // string of that size.
    ASSERT_EQ(ATSUGetIndFontName(font, i, 0, nullptr, &length, nullptr, nullptr, nullptr, nullptr),
              noErr);
    std::string bytes(length, '\0');
    FontNameCode code = 0;
    FontPlatformCode platform = 0;
    FontScriptCode script = 0;
    FontLanguageCode language = 0;
    ASSERT_EQ(ATSUGetIndFontName(font, i, length, bytes.data(), &length, &code, &platform, &script,
                                 &language),
              noErr);
    // Compared by length as raw bytes, since UTF-16 names contain zero bytes.
    EXPECT_EQ(bytes,
              std::string(reinterpret_cast<const char*>(expected.string), expected.string_len));
    EXPECT_EQ(code, expected.name_id);
    EXPECT_EQ(platform, expected.platform_id);
    EXPECT_EQ(script, expected.encoding_id);
    EXPECT_EQ(language, expected.language_id);
  }
  EXPECT_EQ(
      ATSUGetIndFontName(font, count, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      kATSUNoFontNameErr);
}

NotificationLog::NotificationLog() {
  // The subscription holds this object's address, so the log must stay in place until it is
  // unsubscribed.
  EXPECT_EQ(ATSFontNotificationSubscribe(&NotificationLog::received, kATSFontNotifyOptionDefault,
                                         this, &subscription_),
            noErr);
}

NotificationLog::~NotificationLog() {
  // Ends the subscription while the mutex, condition and list that received uses still exist.
  unsubscribe();
}

void NotificationLog::unsubscribe() {
  // Makes a second call harmless, such as the destructor's after a test has unsubscribed by
  // itself.
  if (subscription_ == nullptr) return;
  EXPECT_EQ(ATSFontNotificationUnsubscribe(subscription_), noErr);
  subscription_ = nullptr;
}

void NotificationLog::received(ATSFontNotificationInfoRef info, void* refCon) {
  EXPECT_EQ(info, nullptr);
  auto* log = static_cast<NotificationLog*>(refCon);
  // Count and thread list change under one lock, so a waiter woken by the count also finds the
  // thread recorded.
  std::lock_guard<std::mutex> lock(log->mutex_);
  ++log->count_;
  log->threads_.push_back(std::this_thread::get_id());
  log->arrived_.notify_all();
}

bool NotificationLog::waitFor(int count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The condition is tested before waiting, so notifications that came earlier count too. It is a
  // total since construction, not a number of new arrivals.
  return arrived_.wait_for(lock, timeout, [&] { return count_ >= count; });
}

int NotificationLog::count() {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

std::vector<std::thread::id> NotificationLog::threads() {
  std::lock_guard<std::mutex> lock(mutex_);
  return threads_;
}

void CatalogueTest::TearDown() {
  PlatformResetTestControls();
  // Locals of the test body are gone by now, but members of a derived fixture are not, so a
  // fixture must release its ATS objects before calling this.
  EXPECT_EQ(PlatformLiveObjectCount("ATSFont"), 0u) << "iterators, subscriptions or containers";
}

void putU16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value));
}

void putU32(std::string& out, uint32_t value) {
  putU16(out, static_cast<uint16_t>(value >> 16));
  putU16(out, static_cast<uint16_t>(value));
}

namespace {

uint32_t readU32(const std::string& data, size_t at) {
  uint32_t value = 0;
  // The cast to an unsigned byte prevents sign extension; data must hold four bytes from at.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(data[at + i]);
  return value;
}

uint16_t readU16(const std::string& data, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(data[at]) << 8 |
                               static_cast<uint8_t>(data[at + 1]));
}

std::string tagText(uint32_t tag) {
  return std::string{static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                     static_cast<char>(tag >> 8), static_cast<char>(tag)};
}

}  // namespace

// Rewrites the table directory; FreeType does not check table checksums, so
// they are written as 0.
std::string withTables(const std::string& font, const std::map<std::string, std::string>& tables) {
  // Starting from the given tables makes them win: emplace below leaves an existing tag alone.
  // Keys must be exactly four characters, as they are written straight into the directory.
  std::map<std::string, std::string> all = tables;
  const uint16_t count = readU16(font, 4);
  for (uint16_t i = 0; i < count; ++i) {
    // Directory records of 16 bytes follow the 12-byte header: tag, checksum, offset, length.
    const size_t record = 12 + 16u * i;
    all.emplace(tagText(readU32(font, record)),
                font.substr(readU32(font, record + 8), readU32(font, record + 12)));
  }
  std::string out = font.substr(0, 4);
  putU16(out, static_cast<uint16_t>(all.size()));
  // The header's search fields need the largest power of two not above the table count. Ten tables
  // give power 8 and log 3, so the fields are 128, 3 and 160 - 128 = 32.
  uint16_t power = 1, log = 0;
  while (power * 2 <= all.size()) power *= 2, ++log;
  putU16(out, static_cast<uint16_t>(power * 16));
  putU16(out, log);
  putU16(out, static_cast<uint16_t>(all.size() * 16 - power * 16));
  // Table data starts right after the directory: at byte 172 for ten tables.
  size_t offset = 12 + 16 * all.size();
  std::string body;
  // The map runs in tag order, the order the directory must have.
  for (const auto& [tag, data] : all) {
    out += tag;
    putU32(out, 0);
    putU32(out, static_cast<uint32_t>(offset + body.size()));
    putU32(out, static_cast<uint32_t>(data.size()));
    body += data;
    // Pads to a multiple of four after the true length is recorded, so the next table starts
    // aligned: 5 bytes become 8.
    body.resize((body.size() + 3) & ~size_t{3}, '\0');
  }
  return out + body;
}

// Each font goes in whole after the collection's header, its table offsets
// moved to count from the start of the collection.
std::string collectionOf(const std::vector<std::string>& fonts) {
  std::string out = "ttcf";
  putU32(out, 0x00010000);
  putU32(out, static_cast<uint32_t>(fonts.size()));
  std::string body;
  // The 12 bytes written so far plus one 4-byte offset per font: 20 for two fonts.
  const size_t headerBytes = out.size() + 4 * fonts.size();
  for (const std::string& font : fonts) {
    const size_t start = headerBytes + body.size();
    putU32(out, static_cast<uint32_t>(start));
    std::string moved = font;
    for (uint16_t i = 0; i < readU16(font, 4); ++i) {
      // The offset is at byte 8 of each table record.
      const size_t offsetField = 12 + 16u * i + 8;
      std::string offset;
      // A table at 172 in a font placed at byte 20 moves to 192.
      putU32(offset, static_cast<uint32_t>(readU32(font, offsetField) + start));
      moved.replace(offsetField, 4, offset);
    }
    body += moved;
    body.resize((body.size() + 3) & ~size_t{3}, '\0');
  }
  return out + body;
}

std::string nameTable(const std::vector<TestName>& records) {
  std::string table, strings;
  putU16(table, 0);
  putU16(table, static_cast<uint16_t>(records.size()));
  // Where the strings begin: after the 6-byte header and 12 bytes per record, so 30 for two
  // records.
  putU16(table, static_cast<uint16_t>(6 + 12 * records.size()));
  for (const TestName& record : records) {
    for (uint16_t field : {record.platform, record.script, record.language, record.nameID}) {
      putU16(table, field);
    }
    putU16(table, static_cast<uint16_t>(record.bytes.size()));
    // Counted from the start of the string area and taken before the bytes are appended, so it is
    // where this record's text begins.
    putU16(table, static_cast<uint16_t>(strings.size()));
    strings += record.bytes;
  }
  return table + strings;
}

std::string utf16BE(const std::u16string& text) {
  std::string bytes;
  // Surrogates are written as they stand, one unit at a time.
  for (char16_t unit : text) putU16(bytes, unit);
  return bytes;
}

ATSFontRef firstFontOf(ATSFontContainerRef container) {
  for (ATSFontRef font : allFonts()) {
    ATSFontContainerRef of = 0;
    // Fonts whose container cannot be read are passed over.
    if (ATSFontGetContainer(font, 0, &of) == noErr && of == container) return font;
  }
  return 0;
}

}  // namespace ats_test
