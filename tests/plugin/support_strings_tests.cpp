// Host strings as the plugin reads and builds them, on the host that
// SUPPORT_HOST names: the views take older or newer paths by the host's version.
#include <gtest/gtest.h>
#include <host/host.h>

#include <PlatformTestControls.h>

#include <cstring>
#include <string>
#include <vector>

#include "bridge/plugin_entry.h"
#include "host_references.h"
#include "support/string_builders.h"
#include "support/string_views.h"

namespace {

namespace enc = host::encoding;

// The host is fixed at compile time, so one build tests one host. Any value of SUPPORT_HOST other
// than 2013 or 2012, or none, selects the old profile.
host::Profile TestedHost() {
#if SUPPORT_HOST == 2013
  return host::Profile::modern();
#elif SUPPORT_HOST == 2012
  return host::Profile::host2012();
#else
  return host::Profile::old();
#endif
}

// Runs each test against the selected host and checks afterwards that no host string, object or CF
// object is left. The CF count is taken before the plugin starts, because members are initialised
// ahead of the constructor's body.
class SupportStrings : public testing::Test {
 protected:
  SupportStrings() : rt(TestedHost()) { rt.start(&REALPluginMain); }
  void TearDown() override {
    EXPECT_EQ(rt.live(), host::LiveCounts{});
    EXPECT_EQ(PlatformLiveObjectCount("CF"), liveCFObjects);
  }
  // Passes the length explicitly, so zero bytes inside UTF-16 and UTF-32 text are kept. The
  // returned handle owns the string, which is released when the handle goes.
  host::String Build(const std::string& bytes, uint32_t encoding) {
    return adoptString(
        REALBuildUnicodeString(bytes.data(), static_cast<int64_t>(bytes.size()), encoding));
  }
  host::Runtime rt;
  // CF objects alive before the test; the framework bundle, once loaded, stays.
  const UInt32 liveCFObjects = PlatformLiveObjectCount("CF");
};

TEST_F(SupportStrings, BuildUnicodeStringRefusesEmptyAndImpossibleLengths) {
  const char byte = 'x';
  EXPECT_EQ(REALBuildUnicodeString(nullptr, 1, enc::kUTF8), nullptr);
  EXPECT_EQ(REALBuildUnicodeString(&byte, 0, enc::kUTF8), nullptr);
  EXPECT_EQ(REALBuildUnicodeString(&byte, -1, enc::kUTF8), nullptr);
  // Refused before anything is read: the sanitizer build would see the read.
  EXPECT_EQ(REALBuildUnicodeString(&byte, 0x7FFFFFFF, enc::kUTF8), nullptr);
}

// The expected encoding is separate from the input's because UTF-16 and UTF-32 input comes back as
// UTF-8, while the other encodings here keep their bytes and their label.
struct BuildCase {
  const char* label;
  std::string bytes;
  uint32_t encoding;
  std::string expectedBytes;
  uint32_t expectedEncoding;
};

TEST_F(SupportStrings, BuildUnicodeStringGivesHostStrings) {
  const std::string astral("\x00\xF6\x01\x00", 4);  // U+1F600 in UTF-32
  // Only whole units count in UTF-32: 5 bytes hold 5 / 4 = 1 character, and 3 bytes hold none. The
  // latter still gives a string, an empty one, whereas a length of zero gives null.
  const BuildCase cases[] = {
      {"UTF-8 stays", "caf\xC3\xA9", enc::kUTF8, "caf\xC3\xA9", enc::kUTF8},
      {"MacRoman stays", "caf\x8E", enc::kMacRoman, "caf\x8E", enc::kMacRoman},
      {"raw bytes stay", "\x01\x02", enc::kUnknown, "\x01\x02", enc::kUnknown},
      {"UTF-16 becomes UTF-8", std::string("A\0\xE9\0", 4), enc::kUTF16, "A\xC3\xA9", enc::kUTF8},
      {"UTF-32 becomes UTF-8", std::string("A\0\0\0\xE9\0\0\0", 8), enc::kUTF32, "A\xC3\xA9",
       enc::kUTF8},
      {"astral characters keep their surrogate pair", astral, enc::kUTF32, "\xF0\x9F\x98\x80",
       enc::kUTF8},
      {"trailing bytes of a partial unit are ignored", std::string("A\0\0\0B", 5), enc::kUTF32, "A",
       enc::kUTF8},
      {"less than one unit gives an empty text", std::string("A\0\0", 3), enc::kUTF32, "",
       enc::kUTF8},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.label);
    host::String s = Build(c.bytes, c.encoding);
    ASSERT_FALSE(s.isNil());
    EXPECT_EQ(s.bytes(), c.expectedBytes);
    EXPECT_EQ(s.encoding(), c.expectedEncoding);
  }
}

// 799 bytes are converted on the stack, 800 on the heap; both must hold a text
// in which every character needs a surrogate pair.
TEST_F(SupportStrings, UTF32AtTheStackAndHeapBoundary) {
  for (size_t bytes : {size_t{799}, size_t{800}, size_t{4000}}) {
    std::string utf32;
    while (utf32.size() + 4 <= bytes) utf32.append("\x00\xF6\x01\x00", 4);
    // Fills the last partial unit. For 799 bytes, 199 characters take 796 bytes and three 'z'
    // bytes follow, which must not appear in the result; 800 and 4000 divide evenly and get no
    // filler.
    utf32.resize(bytes, 'z');
    std::string expected;
    for (size_t i = 0; i < bytes / 4; ++i) expected += "\xF0\x9F\x98\x80";
    EXPECT_EQ(Build(utf32, enc::kUTF32).bytes(), expected) << bytes << " bytes";
  }
}

TEST_F(SupportStrings, ByteViewShowsTheStoredBytes) {
  for (uint32_t encoding : {enc::kMacRoman, enc::kUTF8, enc::kUTF16, enc::kUnknown}) {
    // The explicit length keeps the zero byte. A lone 0x8E isn't valid UTF-8, so getting it back
    // under that label too shows that the view neither converts nor validates.
    const std::string stored("a\0b\x8E", 4);
    host::String s = rt.makeString(stored, encoding);
    rbData view(asREALstring(s));
    ASSERT_NE(view.data, nullptr);
    EXPECT_EQ(std::string(view.data, static_cast<size_t>(view.length)), stored);
  }
  rbData nil(nullptr);
  EXPECT_EQ(nil.data, nullptr);
  EXPECT_EQ(nil.length, 0);
}

TEST_F(SupportStrings, TextViewConvertsOnFirstUse) {
  host::String s = rt.makeString("\xC3\xA9t\xC3\xA9", enc::kUTF8);
  rbText view(asREALstring(s));
  // Counted after the view exists but before its first use, so a conversion made by the accessors
  // shows as an increase.
  const host::LiveCounts before = rt.live();
  ASSERT_EQ(view.LengthUTF16(), 3);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(view.GetUTF16()), 3),
            u"\u00E9t\u00E9");
  const host::LiveCounts afterUTF16 = rt.live();
  // Exactly one conversion was made, by the path this host takes.
  EXPECT_EQ(afterUTF16.stringData + afterUTF16.strings, before.stringData + before.strings + 1);
  EXPECT_EQ(view.LengthMacRoman(), 3);
  EXPECT_EQ(std::string(view.GetMacRoman(), 3), "\x8Et\x8E");
  // Equal pointers mean the second call returned the stored buffer instead of converting again.
  EXPECT_EQ(view.GetUTF16(), view.GetUTF16()) << "computed once";
}

TEST_F(SupportStrings, TextViewReadsRawBytesAsMacRoman) {
  host::String raw = rt.makeString("\x8E", enc::kUnknown);
  rbText view(asREALstring(raw));
  // 0x8E is é in MacRoman, so one raw byte becomes the single unit 0x00E9.
  ASSERT_EQ(view.LengthUTF16(), 1);
  EXPECT_EQ(view.GetUTF16()[0], 0x00E9);
  rbText nil(nullptr);
  EXPECT_EQ(nil.LengthUTF16(), 0);
  EXPECT_EQ(nil.LengthMacRoman(), 0);
  EXPECT_NE(nil.GetUTF16(), nullptr) << "empty views still point somewhere";
}

TEST_F(SupportStrings, TextViewDropsLeadingByteOrderMarks) {
  // The marks are dropped in a fixed order, one U+FEFF and then one U+FFFE. The first text loses
  // both; the second has no U+FEFF in front, loses its U+FFFE, and keeps the U+FEFF behind it. A
  // mark after other text stays.
  struct Case {
    std::u16string text;
    std::u16string seen;
  } cases[] = {
      {u"\uFEFF\uFFFEab", u"ab"},
      {u"\uFFFE\uFEFFab", u"\uFEFFab"},
      {u"\uFEFF", u""},
      {u"a\uFEFF", u"a\uFEFF"},
  };
  for (const Case& c : cases) {
    // The host string takes a length in bytes, so the number of UTF-16 units is doubled.
    host::String s = rt.makeString(
        std::string(reinterpret_cast<const char*>(c.text.data()), c.text.size() * 2), enc::kUTF16);
    rbText view(asREALstring(s));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(view.GetUTF16()),
                             static_cast<size_t>(view.LengthUTF16())),
              c.seen);
  }
}

TEST_F(SupportStrings, SystemStringsHoldAtMost255Bytes) {
  // One length byte plus at most 255 bytes of text. The 0xAA fill makes bytes that were never
  // written stand out.
  unsigned char out[256];
  std::memset(out, 0xAA, sizeof out);
  PutSystemString(out, asREALstring(rt.makeString(std::string(300, 'q'), enc::kMacRoman)));
  EXPECT_EQ(out[0], 255);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 255), std::string(255, 'q'));
  // The limit applies to MacRoman bytes: the two UTF-8 bytes of é become the single byte 0x8E, so
  // the length is 1.
  PutSystemString(out, asREALstring(rt.makeString("\xC3\xA9", enc::kUTF8)));
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 0x8E);
  PutSystemString(out, nullptr);
  EXPECT_EQ(out[0], 0);
}

TEST_F(SupportStrings, HostStringsBecomeCFStringsAndComeBack) {
  // The way back gives UTF-8 whatever the source encoding was, hence the separate utf8 column.
  // U+1F600 is the pair D83D DE00, stored little-endian as 3D D8 00 DE, and counts as two units in
  // text.
  const struct {
    std::string bytes;
    uint32_t encoding;
    std::u16string text;
    std::string utf8;
  } cases[] = {
      {"caf\x8E", enc::kMacRoman, u"caf\u00E9", "caf\xC3\xA9"},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", enc::kUTF8, u"caf\u00E9 \U0001F600",
       "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {std::string("\x3D\xD8\x00\xDE", 4), enc::kUTF16, u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::string("\x00\xF6\x01\x00", 4), enc::kUTF32, u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"plain", enc::kASCII, u"plain", "plain"},
      {"\x8E", enc::kUnknown, u"\u00E9", "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    host::String s = rt.makeString(c.bytes, c.encoding);
    CFStringRef cf = RBString2CFString(asREALstring(s));
    ASSERT_NE(cf, nullptr);
    // Must hold before the copy below, which writes as many units as the CFString has into a
    // buffer sized from the expected text.
    ASSERT_EQ(CFStringGetLength(cf), static_cast<CFIndex>(c.text.size()));
    std::u16string units(c.text.size(), u'\0');
    CFStringGetCharacters(cf, CFRangeMake(0, CFStringGetLength(cf)),
                          reinterpret_cast<UniChar*>(units.data()));
    EXPECT_EQ(units, c.text);
    host::String back = adoptString(CFString2RBString(cf));
    EXPECT_EQ(back.encoding(), enc::kUTF8);
    EXPECT_EQ(back.bytes(), c.utf8);
    // RBString2CFString leaves the caller a reference to release; without this TearDown would
    // count the string as still alive.
    CFRelease(cf);
  }
  EXPECT_EQ(RBString2CFString(nullptr), nullptr);
}

// Fewer than 100 units are converted on the stack, 100 and more on the heap.
TEST_F(SupportStrings, CFStringsAroundTheStackBoundary) {
  for (size_t units : {size_t{99}, size_t{100}, size_t{1000}}) {
    // Three bytes is the most one UTF-16 unit can need in UTF-8, since a surrogate pair takes four
    // for two units. The results are 297, 300 and 3000 bytes long, the largest possible for these
    // lengths.
    std::u16string text(units, u'\u20AC');  // three UTF-8 bytes each
    CFStringRef cf = CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(text.data()), static_cast<CFIndex>(units));
    host::String back = adoptString(CFString2RBString(cf));
    std::string expected;
    for (size_t i = 0; i < units; ++i) expected += "\xE2\x82\xAC";
    EXPECT_EQ(back.bytes(), expected) << units << " units";
    CFRelease(cf);
  }
  CFStringRef empty = CFStringCreateWithCharacters(nullptr, nullptr, 0);
  // An empty CFString gives null, not an empty host string, just as a null CFString does.
  EXPECT_EQ(CFString2RBString(empty), nullptr);
  CFRelease(empty);
  EXPECT_EQ(CFString2RBString(nullptr), nullptr);
}

}  // namespace
