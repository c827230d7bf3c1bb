// Entries that pass the platform's own types: CFStrings made from host strings,
// and folder items to and from file locations.
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <PlatformTestControls.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "probe_fixture.h"

namespace {

namespace enc = host::encoding;

class PlatformEntriesTest : public ProbeTest {
 protected:
  // The count is taken after the base class has torn down, so whatever that step releases no
  // longer shows. A CFString that a test forgets to release is caught here.
  void TearDown() override {
    ProbeTest::TearDown();
    EXPECT_EQ(PlatformLiveObjectCount("CF"), 0u);
  }
  // Length and buffer are in UTF-16 units, so the emoji in the table below takes two of them.
  std::u16string TextOf(CFStringRef string) {
    std::u16string units(static_cast<size_t>(CFStringGetLength(string)), u'\0');
    CFStringGetCharacters(string, CFRangeMake(0, CFStringGetLength(string)),
                          reinterpret_cast<UniChar*>(units.data()));
    return units;
  }
};

TEST_F(PlatformEntriesTest, HostStringsBecomeCFStringsInEveryEncoding) {
  auto cfString = entry<CFStringRef (*)(void*, uint8_t)>("REALGetStringCFString");
  // UTF-16 and UTF-32 bytes are little-endian: 00 F6 01 00 is U+1F600. Texts with zero bytes need
  // an explicit length, or the literal would end at the first zero. Bytes that are invalid in
  // their encoding, or have none, must give null.
  const struct {
    std::string bytes;
    uint32_t encoding;
    std::u16string text;  // empty: no CFString
  } cases[] = {
      {"\x8E", enc::kMacRoman, u"\u00E9"},
      {"\xC3\xA9\xF0\x9F\x98\x80", enc::kUTF8, u"\u00E9\U0001F600"},
      {std::string("\xE9\0", 2), enc::kUTF16, u"\u00E9"},
      {std::string("\x00\xF6\x01\x00", 4), enc::kUTF32, u"\U0001F600"},
      {"ok", enc::kASCII, u"ok"},
      {"\xFF", enc::kUTF8, u""},
      {"raw", enc::kUnknown, u""},
  };
  for (const auto& c : cases) {
    host::String s = rt.makeString(c.bytes, c.encoding);
    CFStringRef cf = cfString(s.record(), 0);
    if (c.text.empty()) {
      EXPECT_EQ(cf, nullptr) << c.bytes;
      continue;
    }
    ASSERT_NE(cf, nullptr) << c.bytes;
    EXPECT_EQ(TextOf(cf), c.text);
    // Despite the "Get" in its name, the entry hands over a reference that the caller must
    // release.
    CFRelease(cf);
  }
}

TEST_F(PlatformEntriesTest, FolderItemsRoundTripThroughFileLocations) {
  auto toSpec = entry<uint8_t (*)(FSSpec*, void*)>("REALFSSpecFromFolderItem");
  auto fromSpec = entry<void* (*)(const FSSpec*)>("FolderItemFromFSSpec");
  char dir[] = "/tmp/folder-items-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  // The names cover plain ASCII, accented and non-Latin-1 characters, a name of 124 bytes, and a
  // file that is never created, since an item may point to a place that does not exist yet.
  const std::string names[] = {"plain.ttf", "caf\xC3\xA9 \xE2\x82\xAC.otf",
                               std::string(120, 'n') + ".ttf", "not-there-yet"};
  for (const std::string& name : names) {
    const std::string path = std::string(dir) + "/" + name;
    if (name != "not-there-yet") std::ofstream(path) << "x";
    host::Object item = rt.makeFolderItem(path);
    FSSpec spec{};
    ASSERT_EQ(toSpec(&spec, item.header()), 1) << name;
    // The entry returns a reference owned by the caller; adopt() takes it over, so nothing has to
    // be unlocked by hand.
    host::Object back = host::Object::adopt(static_cast<host::ObjectHeader*>(fromSpec(&spec)));
    ASSERT_FALSE(back.isNil()) << name;
    EXPECT_EQ(back.folderItemPath(), path);
    // The files have to go one by one, because rmdir() at the end removes only an empty directory.
    std::remove(path.c_str());
  }
  FSSpec spec{};
  EXPECT_EQ(toSpec(&spec, nullptr), 0);
  host::Object block = rt.makeMemoryBlock(4);
  EXPECT_EQ(toSpec(&spec, block.header()), 0) << "not a folder item";
  EXPECT_EQ(fromSpec(nullptr), nullptr);
  rmdir(dir);
}

}  // namespace
