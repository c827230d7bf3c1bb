// What the catalogue tests share: the pinned fonts read with fontconfig and
// FreeType directly (the oracle), the catalogue's fonts and their files,
// CFString text, waiting for notifications, and building font variants.
#pragma once

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSFont.h>
#include <PlatformTestControls.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ats_test {

inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::string kFreeSerif = "/usr/share/fonts/opentype/freefont/FreeSerif.otf";

// A face as fontconfig lists it under the current configuration.
struct ListedFace {
  std::string file;
  int index = 0;
  std::vector<std::string> families;  // in fontconfig's order
  std::string fullName;
  std::string postScriptName;
};
std::vector<ListedFace> fontconfigFaces();

// A face opened with FreeType, from a file or from bytes (kept alive here).
class FreeTypeFace {
 public:
  explicit FreeTypeFace(const std::string& path, long index = 0);
  static FreeTypeFace fromBytes(std::string bytes);
  FreeTypeFace(FreeTypeFace&& other) noexcept;
  ~FreeTypeFace();
  FT_Face operator->() const { return face_; }
  FT_Face get() const { return face_; }

 private:
  FreeTypeFace() = default;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::shared_ptr<const std::string> bytes_;
};

std::string readFile(const std::string& path);
std::string utf8(CFStringRef string);  // "" for NULL
std::string utf8(const std::u16string& units);

// An owned CFString, released at the end of scope.
class CFText {
 public:
  explicit CFText(const std::string& utf8Text);
  explicit CFText(CFStringRef owned) : ref_(owned) {}
  CFText(const CFText&) = delete;
  CFText& operator=(const CFText&) = delete;
  ~CFText();
  CFStringRef get() const { return ref_; }

 private:
  CFStringRef ref_ = nullptr;
};

std::vector<ATSFontRef> allFonts();
std::vector<ATSFontFamilyRef> allFamilies();
std::string fontName(ATSFontRef font);
std::string familyName(ATSFontFamilyRef family);
// The font's file, "" when it has none.
std::string fontPath(ATSFontRef font);
// The first font of an activated container; 0 when it has none.
ATSFontRef firstFontOf(ATSFontContainerRef container);
// The catalogue's font for face 0 of a system font file.
ATSFontRef systemFont(const std::string& path);
std::string postScriptName(ATSFontRef font);
// The index in its file of the face that fontconfig lists with the font's
// file and PostScript name; 0 when it lists none.
long listedFaceIndex(ATSFontRef font);

// Every name record of the font equals the face's, in the name table's order,
// and the index after the last gives kATSUNoFontNameErr.
void expectNameRecordsOf(ATSFontRef font, FT_Face face);

// Counts the notifications of one subscription, and the threads they came on.
class NotificationLog {
 public:
  NotificationLog();
  ~NotificationLog();
  // True once at least count notifications arrived, false after the timeout.
  bool waitFor(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  int count();
  std::vector<std::thread::id> threads();
  void unsubscribe();

 private:
  static void received(ATSFontNotificationInfoRef info, void* refCon);
  std::mutex mutex_;
  std::condition_variable arrived_;
  int count_ = 0;
  std::vector<std::thread::id> threads_;
  ATSFontNotificationRef subscription_ = nullptr;
};

// Every test leaves no iterator, subscription or activated container behind.
class CatalogueTest : public ::testing::Test {
 protected:
  void TearDown() override;
};

// The font with tables added or replaced (tag -> table data).
std::string withTables(const std::string& font, const std::map<std::string, std::string>& tables);

// A font collection (a 'ttcf' file) holding the fonts, in order; each keeps
// its own tables.
std::string collectionOf(const std::vector<std::string>& fonts);

// A name table (format 0) of these records.
struct TestName {
  uint16_t platform, script, language, nameID;
  std::string bytes;
};
std::string nameTable(const std::vector<TestName>& records);
std::string utf16BE(const std::u16string& text);

// Big-endian fields for building tables.
void putU16(std::string& out, uint16_t value);
void putU32(std::string& out, uint32_t value);

}  // namespace ats_test
