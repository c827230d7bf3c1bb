/*
 * Checks how CFString converts text between encodings and how its objects live and die. A table of
 * samples drives conversion in both directions, and the tests after it take the edges: invalid
 * bytes, characters an encoding lacks, ranges outside the string, size limits and forced failures.
 * The last tests cover interned constants, reference counts and pointers that are not objects.
 * Strings that a test creates must be released before it ends, because the fixture counts live CF
 * objects; constants from CFSTR are left out of that count.
 */
#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "cf_leak_check.h"

// Defined in a C source file, so that a constant made by C code can be compared with one made
// here.
extern "C" CFStringRef ConstantStringFromC(void);

namespace {

using CFStringTest = CFLeakCheck;

// The length counts UTF-16 units, not characters: U+1F600 takes two.
std::u16string unitsOf(CFStringRef string) {
  std::u16string units(static_cast<size_t>(CFStringGetLength(string)), u'\0');
  CFStringGetCharacters(string, CFRangeMake(0, CFStringGetLength(string)),
                        reinterpret_cast<UniChar*>(units.data()));
  return units;
}

// The units' memory as it stands, in the machine's own byte order and with no byte order mark.
std::string bytesOf(const std::u16string& units) {
  return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
}

std::string bytesOf(const std::u32string& units) {
  return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 4);
}

// One text as encoded bytes and as the UTF-16 units it must become. The terminator is as wide as
// the encoding's code unit: 1 byte, 2 for UTF-16, 4 for UTF-32.
struct RoundTrip {
  const char* name;
  CFStringEncoding encoding;
  std::string bytes;  // without the terminator
  size_t terminator;  // bytes of the terminator
  std::u16string units;
};

// The Shift-JIS row has 0x5C twice: alone it is a backslash, but after 0x83 it is the second byte
// of U+30BD, so a decoder has to read in pairs. The UTF-16 and UTF-32 rows go through bytesOf
// because their bytes include zeros, which would cut a plain literal short.
const std::vector<RoundTrip> kRoundTrips = {
    {"MacRoman", kCFStringEncodingMacRoman, "caf\x8E \xDB", 1, u"café €"},
    {"UTF-16", kCFStringEncodingUnicode, bytesOf(std::u16string(u"\u03A9x\U0001F600")), 2,
     u"\u03A9x\U0001F600"},
    {"ASCII", kCFStringEncodingASCII, "plain text", 1, u"plain text"},
    {"UTF-8", kCFStringEncodingUTF8, "caf\xC3\xA9 \xF0\x9F\x98\x80", 1, u"café \U0001F600"},
    {"UTF-32", kCFStringEncodingUTF32, bytesOf(std::u32string(U"A\U0001F600")), 4, u"A\U0001F600"},
    {"MacCyrillic", kCFStringEncodingMacCyrillic, "\x80\x81", 1, u"\u0410\u0411"},
    {"MacCentralEurRoman", kCFStringEncodingMacCentralEurRoman, "\x81", 1, u"\u0100"},
    {"MacTurkish", kCFStringEncodingMacTurkish, "\xDA", 1, u"\u011E"},
    {"MacIcelandic", kCFStringEncodingMacIcelandic, "\xA0", 1, u"\u00DD"},
    {"ShiftJIS", kCFStringEncodingShiftJIS, "~\\\x83\x5C", 1, u"~\\\u30BD"},
};

TEST_F(CFStringTest, CStringsRoundTripInEveryEncodingWithTheBufferSizeExact) {
  for (const RoundTrip& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    // Creation gets no length and must find the end by a whole terminator. In UTF-32, A is one
    // nonzero byte and three zeros, so a single zero byte must not end the text.
    const std::string terminated = c.bytes + std::string(c.terminator, '\0');
    CFStringRef string = CFStringCreateWithCString(nullptr, terminated.c_str(), c.encoding);
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(unitsOf(string), c.units);

    // The 0x7F filling shows that the terminator's bytes are written and not merely left over.
    std::vector<char> exact(terminated.size(), '\x7F');
    ASSERT_TRUE(
        CFStringGetCString(string, exact.data(), static_cast<CFIndex>(exact.size()), c.encoding));
    EXPECT_EQ(std::string(exact.begin(), exact.end()), terminated);

    // The terminator must fit too. The UTF-8 row has 10 bytes of text and 1 of terminator: 11
    // bytes are enough and 10 are refused.
    std::vector<char> oneShort(terminated.size() - 1);
    EXPECT_FALSE(CFStringGetCString(string, oneShort.data(), static_cast<CFIndex>(oneShort.size()),
                                    c.encoding));
    CFRelease(string);
  }
}

TEST_F(CFStringTest, CharactersBecomeTheSameTextInOtherEncodings) {
  const std::u16string text = u"café";
  CFStringRef string = CFStringCreateWithCharacters(
      kCFAllocatorDefault, reinterpret_cast<const UniChar*>(text.data()), 4);
  ASSERT_NE(string, nullptr);
  char buffer[16];
  ASSERT_TRUE(CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingUTF8));
  EXPECT_STREQ(buffer, "caf\xC3\xA9");
  ASSERT_TRUE(CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingMacRoman));
  EXPECT_STREQ(buffer, "caf\x8E");
  // ASCII has no é, and the conversion fails as a whole instead of putting a substitute there.
  EXPECT_FALSE(CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingASCII));
  CFRelease(string);
}

TEST_F(CFStringTest, BytesInvalidInTheEncodingGiveNull) {
  // 0x110000 is the first value past the last code point, U+10FFFF. The string is a named variable
  // because the table below keeps a pointer into it.
  const std::string tooLarge = bytesOf(std::u32string(1, U'\x110000')) + std::string(4, '\0');
  const struct {
    const char* bytes;
    CFStringEncoding encoding;
  } cases[] = {
      {"\xC3(", kCFStringEncodingUTF8},
      {"\xFF", kCFStringEncodingUTF8},
      {"\xED\xA0\x80", kCFStringEncodingUTF8},  // a surrogate
      {"abc\x80", kCFStringEncodingASCII},
      {tooLarge.c_str(), kCFStringEncodingUTF32},
      {"abc", 0x7777},  // no such encoding
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(CFStringCreateWithCString(nullptr, c.bytes, c.encoding), nullptr);
  }
  // A null pointer gives null whether the length is positive or negative.
  EXPECT_EQ(CFStringCreateWithCString(nullptr, nullptr, kCFStringEncodingUTF8), nullptr);
  EXPECT_EQ(CFStringCreateWithCharacters(nullptr, nullptr, 3), nullptr);
  EXPECT_EQ(CFStringCreateWithCharacters(nullptr, nullptr, -1), nullptr);
}

TEST_F(CFStringTest, CharactersWithoutAFormInTheEncodingFail) {
  CFStringRef string =
      CFStringCreateWithCString(nullptr, "\xF0\x9F\x98\x80", kCFStringEncodingUTF8);
  char buffer[32];
  EXPECT_FALSE(CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingMacRoman));
  EXPECT_FALSE(CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingMacCyrillic));
  // UTF-8 can hold this character, but a buffer of size 0 has no room even for the terminator.
  EXPECT_FALSE(CFStringGetCString(string, buffer, 0, kCFStringEncodingUTF8));
  CFRelease(string);
  // Shift-JIS's 0x5C and 0x7E are backslash and tilde: a yen sign or an
  // overline written there would come back as another character.
  for (const char* text : {"\xC2\xA5", "\xE2\x80\xBE"}) {
    string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    EXPECT_FALSE(CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingShiftJIS));
    CFRelease(string);
  }
}

TEST_F(CFStringTest, CStringPtrGivesTheOwnBytesOnlyWhereTheyAreTheText) {
  CFStringRef roman = CFStringCreateWithCString(nullptr, "caf\x8E", kCFStringEncodingMacRoman);
  ASSERT_NE(CFStringGetCStringPtr(roman, kCFStringEncodingMacRoman), nullptr);
  EXPECT_STREQ(CFStringGetCStringPtr(roman, kCFStringEncodingMacRoman), "caf\x8E");
  // In UTF-8 the é would be C3 A9, not the stored 8E, so there are no bytes of its own to point
  // to. The pointer belongs to the string and must not be used after the release.
  EXPECT_EQ(CFStringGetCStringPtr(roman, kCFStringEncodingUTF8), nullptr);
  CFRelease(roman);

  // Made as UTF-8 but pure ASCII, so the same bytes are also correct MacRoman. UTF-16 needs two
  // bytes for each unit and gets null.
  CFStringRef ascii = CFStringCreateWithCString(nullptr, "abc", kCFStringEncodingUTF8);
  ASSERT_NE(CFStringGetCStringPtr(ascii, kCFStringEncodingMacRoman), nullptr);
  EXPECT_STREQ(CFStringGetCStringPtr(ascii, kCFStringEncodingMacRoman), "abc");
  EXPECT_EQ(CFStringGetCStringPtr(ascii, kCFStringEncodingUnicode), nullptr);
  CFRelease(ascii);
}

TEST_F(CFStringTest, CharactersOutsideTheStringAreNotCopied) {
  CFStringRef string = CFSTR("abc");
  UniChar units[4] = {0x7777, 0x7777, 0x7777, 0x7777};
  // The range 1 to 4 runs past the length of 3. The request is refused whole, not cut down to the
  // part that fits, so units[0] keeps its filling.
  CFStringGetCharacters(string, CFRangeMake(1, 3), units);
  CFStringGetCharacters(string, CFRangeMake(-1, 1), units);
  EXPECT_EQ(units[0], 0x7777);
  CFStringGetCharacters(string, CFRangeMake(1, 2), units);
  EXPECT_EQ(units[0], u'b');
  EXPECT_EQ(units[1], u'c');
  EXPECT_EQ(units[2], 0x7777);
}

TEST_F(CFStringTest, MaximumSizeIsTheWorstCaseOfTheEncoding) {
  // The length is in UTF-16 units and the terminator is not included. For UTF-8 the worst case is
  // 3 bytes a unit, giving 30 for 10 units; a surrogate pair needs 4 bytes for its two units,
  // which is less.
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, kCFStringEncodingMacRoman), 10);
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, kCFStringEncodingUnicode), 20);
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, kCFStringEncodingUTF8), 30);
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, kCFStringEncodingUTF32), 40);
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(-1, kCFStringEncodingUTF8), kCFNotFound);
  // Three times this length does not fit in a CFIndex, so the overflow must be noticed and not
  // returned as a wrapped size.
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(LONG_MAX / 2, kCFStringEncodingUTF8), kCFNotFound);
  EXPECT_EQ(CFStringGetMaximumSizeForEncoding(10, 0x7777), kCFNotFound);
}

TEST_F(CFStringTest, ConstantStringsAreInternedAndNeverFreed) {
  CFStringRef first = CFSTR("Constant");
  EXPECT_EQ(CFSTR("Constant"), first);
  EXPECT_NE(CFSTR("Other"), first);
  EXPECT_EQ(CFStringGetLength(first), 8);
  EXPECT_EQ(CFStringGetTypeID(), CFGetTypeID(first));
  // These releases have no matching retain; an ordinary string would be gone after the first.
  CFRelease(first);
  CFRelease(first);
  EXPECT_EQ(CFStringGetLength(first), 8);
  EXPECT_EQ(CFRetain(first), first);
  EXPECT_EQ(PlatformLiveObjectCount("CF"), 0u);  // constants are not counted
  EXPECT_EQ(ConstantStringFromC(), CFSTR("interned from C"));
}

TEST_F(CFStringTest, RetainAndReleaseCountReferencesAndFreeAtZero) {
  // The count goes 1, 2, 1, 0, and the live object count falls only at the last step.
  CFStringRef string = CFStringCreateWithCString(nullptr, "x", kCFStringEncodingASCII);
  EXPECT_EQ(CFGetRetainCount(string), 1);
  EXPECT_EQ(PlatformLiveObjectCount("CFString"), 1u);
  EXPECT_EQ(CFRetain(string), string);
  EXPECT_EQ(CFGetRetainCount(string), 2);
  CFRelease(string);
  EXPECT_EQ(PlatformLiveObjectCount("CFString"), 1u);
  CFRelease(string);
  EXPECT_EQ(PlatformLiveObjectCount("CFString"), 0u);
  // The stale reference is recognised, not dereferenced.
  EXPECT_EQ(CFGetTypeID(string), 0u);
  EXPECT_EQ(CFGetRetainCount(string), 0);
  EXPECT_EQ(CFStringGetLength(string), 0);
}

TEST_F(CFStringTest, ReferencesThatAreNotObjectsAreIgnored) {
  // A valid address that holds no CF object. The calls must recognise this without writing there,
  // which the last check confirms.
  int notAnObject = 0;
  EXPECT_EQ(CFRetain(nullptr), nullptr);
  CFRelease(nullptr);
  EXPECT_EQ(CFRetain(&notAnObject), nullptr);
  CFRelease(&notAnObject);
  EXPECT_EQ(CFGetTypeID(&notAnObject), 0u);
  EXPECT_EQ(CFStringGetLength(reinterpret_cast<CFStringRef>(&notAnObject)), 0);
  EXPECT_EQ(notAnObject, 0);
}

TEST_F(CFStringTest, ForcedFailureOfCreationGivesNullThenCreationWorksAgain) {
  // The forced failure is used up by one call, so the second creation succeeds and its string has
  // to be released.
  PlatformForceStatus("CFStringCreateWithCString", 1, memFullErr);
  EXPECT_EQ(CFStringCreateWithCString(nullptr, "x", kCFStringEncodingASCII), nullptr);
  CFStringRef string = CFStringCreateWithCString(nullptr, "x", kCFStringEncodingASCII);
  EXPECT_NE(string, nullptr);
  CFRelease(string);
}

}  // namespace
