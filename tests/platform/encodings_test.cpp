/*
 * Checks convert, which takes bytes with a source and a target encoding number and gives back the
 * converted bytes, or nullopt when the input can't be carried over whole. Two tables drive the
 * parameterised tests: samples that must reach UTF-8 and return as the same bytes, and inputs that
 * must be refused. The other tests run whole byte ranges through the single-byte Mac sets, compare
 * two of them with glibc's iconv, and try unknown encodings, equal source and target, empty and
 * long input, and several threads at once. iconvName and isSupported are checked beside convert,
 * since an encoding can be supported without having an iconv name.
 */
#include "TextEncodingConversion.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace platform::encodings {
namespace {

using namespace std::string_literals;

// An encoding number packs a base in its low 16 bits, a variant above it from bit 16 and a format
// from bit 26. So 0x08000100 is base 0x100 with format 2, and 0x00020000 is base 0 with variant 2.
constexpr uint32_t kMacRoman = 0;
// The MacRoman variants part at byte 0xDB: this one reads it as ¤, while the euro variant and
// plain kMacRoman read it as €.
constexpr uint32_t kMacRomanCurrencySign = 0x00010000;
constexpr uint32_t kMacRomanEuroSign = 0x00020000;
constexpr uint32_t kMacCyrillic = 7;
constexpr uint32_t kMacCentralEurRoman = 29;
constexpr uint32_t kMacTurkish = 35;
constexpr uint32_t kMacIcelandic = 37;
constexpr uint32_t kMacGreek = 6;
constexpr uint32_t kMacCroatian = 36;
constexpr uint32_t kMacRomanian = 38;
// Meant to be ORed onto a base. It swaps € for ¤ in Croatian and Romanian, but in Greek it turns
// byte 0x9C from € into a soft hyphen, and MacCyrillic doesn't accept it at all.
constexpr uint32_t kCurrencySignVariant = 0x00010000;
constexpr uint32_t kMacUkrainian = 0x98;
// States no byte order, so the processor's applies; the samples expect little-endian bytes here
// and for kUtf32.
constexpr uint32_t kUtf16 = 0x100;
constexpr uint32_t kUtf7 = 0x04000100;
constexpr uint32_t kUtf8 = 0x08000100;
constexpr uint32_t kUtf32 = 0x0C000100;
constexpr uint32_t kUtf16BE = 0x10000100;
constexpr uint32_t kUtf16LE = 0x14000100;
constexpr uint32_t kUtf32BE = 0x18000100;
constexpr uint32_t kUtf32LE = 0x1C000100;
constexpr uint32_t kAscii = 0x600;

// Each byte sits at the index equal to its value, which the Turkish test relies on to erase one.
// The string holds a NUL at index 0, so it must be passed on with its length, not as a C string.
std::string allBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

// iconv_open reports failure as -1 cast to iconv_t, not as null. A descriptor that did open is
// closed again, since only the name is in question.
bool iconvKnows(const char* name) {
  iconv_t cd = iconv_open("UTF-8", name);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

// Both directions are tested, so bytes must be exactly what the encoder writes, not merely
// something that decodes to utf8.
struct Sample {
  const char* label;
  uint32_t encoding;
  std::string bytes;  // in `encoding`
  std::string utf8;
};

// Literals with zero bytes need the s suffix: without it the string would end at the first NUL,
// and the Utf16BE sample would be empty. In that sample 😀 is U+1F600; less 0x10000 that leaves
// 0xF600, whose upper ten bits 0x3D give D83D and lower ten 0x200 give DE00.
const Sample kSamples[] = {
    {"MacRoman", kMacRoman, "Caf\x8E \xD2ok\xD3", "Café “ok”"},
    {"MacRomanDefaultIsEuro", kMacRoman, "\xDB", "€"},
    {"MacRomanEuroSign", kMacRomanEuroSign, "\xDB\x8E", "€é"},
    {"MacRomanCurrencySign", kMacRomanCurrencySign, "\xDB\x8E", "¤é"},
    {"MacRomanIncrement", kMacRoman, "\xC6", "\u2206"},
    {"MacRomanAppleLogo", kMacRoman, "\xF0", "\uF8FF"},
    {"MacIcelandic", kMacIcelandic, "\xDE\xDF\xDC\xDD\xA0\xE0\xDB", "ÞþÐðÝý€"},
    {"MacTurkish", kMacTurkish, "\xDA\xDB\xDC\xDD\xDE\xDF\x8E", "ĞğİıŞşé"},
    {"MacCyrillic", kMacCyrillic, "\x80\xDF\xA2\xB6\xFF", "АяҐґ€"},
    {"MacUkrainian", kMacUkrainian, "\x80\xA2\xFF", "АҐ¤"},
    {"MacCentralEurRoman", kMacCentralEurRoman, "\x81\x89\xFC\xC6", "ĀČŁ∆"},
    {"MacCroatian", kMacCroatian, "\xA9\xB9\xC8\xE8\xD0\xF0\xD9\xD8\xDB", "ŠšČčĐđ©\uF8FF€"},
    {"MacCroatianCurrencySign", kMacCroatian | kCurrencySignVariant, "\xDB\xE6", "¤ć"},
    {"MacRomanian", kMacRomanian, "\xAE\xBE\xAF\xBF\xDE\xDF\xDB", "ĂăȘșȚț€"},
    {"MacRomanianCurrencySign", kMacRomanian | kCurrencySignVariant, "\xDB\xBF", "¤ș"},
    {"MacGreek", kMacGreek, "\xE1\xE2\xC1\xF9\x9C\xFF", "αβΝυ€\u00AD"},
    {"MacGreekWithoutEuro", kMacGreek | kCurrencySignVariant, "\x9C\xE1", "\u00ADα"},
    {"Utf16ProcessorOrder", kUtf16, "\xE9\x00\x3D\xD8\x00\xDE"s, "é😀"},
    {"Utf16BE", kUtf16BE, "\x00\xE9\xD8\x3D\xDE\x00"s, "é😀"},
    {"Utf16LE", kUtf16LE, "\xE9\x00\x3D\xD8\x00\xDE"s, "é😀"},
    {"Utf16UnicodeV3_0Base", 0x104, "\xE9\x00"s, "é"},
    {"Utf32ProcessorOrder", kUtf32, "\xE9\0\0\0\x00\xF6\x01\x00"s, "é😀"},
    {"Utf32BE", kUtf32BE, "\0\0\0\xE9\x00\x01\xF6\x00"s, "é😀"},
    {"Utf32LE", kUtf32LE, "\xE9\0\0\0\x00\xF6\x01\x00"s, "é😀"},
    {"Utf7", kUtf7, "a+AOk-", "aé"},
    {"Ascii", kAscii, "Hello, world", "Hello, world"},
    {"IsoLatin1", 0x201, "\xE9", "é"},
    {"IsoLatin2", 0x202, "\xF5", "ő"},
    {"IsoLatinCyrillic", 0x205, "\xB6", "Ж"},
    {"IsoLatinGreek", 0x207, "\xE1", "α"},
    {"IsoLatin5", 0x209, "\xF0", "ğ"},
    {"IsoLatin9", 0x20F, "\xA4", "€"},
    {"IsoLatin10", 0x210, "\xBA", "ș"},
    {"DosLatinUS", 0x400, "\x82", "é"},
    {"WindowsLatin1", 0x500, "\x80\xE9", "€é"},
    {"WindowsLatin2", 0x501, "\xF5", "ő"},
    {"WindowsCyrillic", 0x502, "\xC6", "Ж"},
    {"WindowsGreek", 0x503, "\xE1", "α"},
    {"WindowsLatin5", 0x504, "\xF0", "ğ"},
    {"ShiftJIS", 0xA01, "\x82\xA0", "あ"},
    // Backslash and tilde are ASCII's, also where 0x5C is a second byte (ソ).
    {"ShiftJISLowHalfIsAscii", 0xA01, "C:\\~\x83\x5C", "C:\\~ソ"},
    {"Koi8R", 0xA02, "\xF6", "Ж"},
    {"Big5", 0xA03, "\xA4\xA4", "中"},
    {"EucJP", 0x920, "\xA4\xA2", "あ"},
    {"EucCN", 0x930, "\xD6\xD0", "中"},
    {"EucKR", 0x940, "\xB0\xA1", "가"},
    {"Utf16BEKeepsTagCharacters", kUtf16BE, "\xDB\x40\xDC\x41"s, "\U000E0041"},
    {"Utf7KeepsTagCharacters", kUtf7, "+20DcQQ-", "\U000E0041"},
    // The encoder must end in the initial shift state.
    {"Iso2022JP", 0x820, "\x1B$B$\"\x1B(B", "あ"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Sample.
// Failures then show the label rather than a dump of the object.
void PrintTo(const Sample& s, std::ostream* os) {
  *os << s.label;
}

class RoundTrip : public testing::TestWithParam<Sample> {};

TEST_P(RoundTrip, ToUtf8AndBack) {
  const Sample& s = GetParam();
  // convert returns an optional, so a refused conversion compares unequal to the string and fails
  // here without being dereferenced.
  EXPECT_EQ(convert(s.bytes, s.encoding, kUtf8), s.utf8);
  EXPECT_EQ(convert(s.utf8, kUtf8, s.encoding), s.bytes);
  EXPECT_TRUE(isSupported(s.encoding));
  // A null name means that iconv isn't used for this encoding; a name that is given must be one
  // the host's iconv can open.
  if (const char* name = iconvName(s.encoding)) {
    EXPECT_TRUE(iconvKnows(name)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, RoundTrip, testing::ValuesIn(kSamples),
                         [](const testing::TestParamInfo<Sample>& info) {
                           // Labels become parts of test names, so they must be unique within
                           // their table and hold only letters, digits and underscores.
                           return std::string(info.param.label);
                         });

TEST(IconvName, NamesTheHostEncodings) {
  EXPECT_STREQ(iconvName(kMacRoman), "MACINTOSH");
  // The byte order is spelled out because glibc's plain UTF-16 puts a byte-order mark before its
  // output, which would break the exact comparisons.
  EXPECT_STREQ(iconvName(kUtf16), "UTF-16LE");
  EXPECT_STREQ(iconvName(kAscii), "ASCII");
  EXPECT_STREQ(iconvName(kUtf8), "UTF-8");
  EXPECT_STREQ(iconvName(kUtf32), "UTF-32LE");
  EXPECT_STREQ(iconvName(kMacCentralEurRoman), "MAC-CENTRALEUROPE");
  // Converted with our own tables: glibc has no equal set.
  EXPECT_EQ(iconvName(kMacIcelandic), nullptr);
  EXPECT_TRUE(isSupported(kMacIcelandic));
}

// Each byte decodes to its own character and encodes back to itself.
TEST(SingleByteMacEncodings, EveryAssignedByteRoundTrips) {
  // MacTurkish is left out of this loop because its byte 0xF5 is unassigned and would make the
  // whole conversion fail.
  for (uint32_t encoding :
       {kMacRoman, kMacRomanCurrencySign, kMacRomanEuroSign, kMacCyrillic, kMacCentralEurRoman,
        kMacIcelandic, kMacUkrainian, kMacGreek, kMacCroatian, kMacRomanian}) {
    std::optional<std::string> utf16 = convert(allBytes(), encoding, kUtf16);
    ASSERT_TRUE(utf16) << encoding;
    // 256 characters of two bytes each: a dropped byte or a surrogate pair would change the size.
    EXPECT_EQ(utf16->size(), 512u) << encoding;
    EXPECT_EQ(convert(*utf16, kUtf16, encoding), allBytes()) << encoding;
  }
  std::string turkish = allBytes();
  // Index and byte value agree in allBytes, so this removes byte 0xF5 itself and leaves the other
  // 255.
  turkish.erase(0xF5, 1);
  std::optional<std::string> utf8 = convert(turkish, kMacTurkish, kUtf8);
  ASSERT_TRUE(utf8);
  EXPECT_EQ(convert(*utf8, kUtf8, kMacTurkish), turkish);
}

// An independent check of the hand-written tables: glibc's sets agree with them
// in every byte but the ones where glibc departs from the Mac.
TEST(SingleByteMacEncodings, TablesAgreeWithGlibcOutsideItsDepartures) {
  struct Check {
    uint32_t encoding;
    const char* glibcName;
    // Kept in ascending order, since it is compared as a vector with bytes found by a rising loop.
    std::vector<int> departures;
  };
  for (const Check& check :
       {Check{kMacRoman, "MACINTOSH", {0xC6, 0xF0}}, Check{kMacCyrillic, "MAC-UK", {0xFF}}}) {
    iconv_t cd = iconv_open("UTF-32LE", check.glibcName);
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << check.glibcName;
    std::vector<int> found;
    // Only the upper half is compared; bytes below 0x80 are left to the round trips.
    for (int b = 0x80; b < 0x100; ++b) {
      char byte = static_cast<char>(b);
      char32_t glibcChar = 0;
      // iconv advances these pointers and lowers the counts, so each byte needs fresh ones. The
      // four bytes of output hold exactly one UTF-32 character.
      char* in = &byte;
      char* out = reinterpret_cast<char*>(&glibcChar);
      size_t inLeft = 1, outLeft = 4;
      ASSERT_NE(iconv(cd, &in, &inLeft, &out, &outLeft), static_cast<size_t>(-1)) << b;
      std::string ours = *convert(std::string(1, byte), check.encoding, kUtf32LE);
      // Compares the raw little-endian bytes as both sides wrote them, so the host's byte order
      // doesn't matter.
      if (ours != std::string(reinterpret_cast<char*>(&glibcChar), 4)) found.push_back(b);
    }
    iconv_close(cd);
    // The lists must match exactly: a new difference fails, and so does a listed one that glibc no
    // longer shows.
    EXPECT_EQ(found, check.departures) << check.glibcName;
  }
}

struct Rejection {
  const char* label;
  std::string bytes;
  uint32_t from;
  uint32_t to;
};

// Some inputs lie just past a limit: F4 90 80 80 decodes to 0x110000, one above the last code
// point, and C0 AF is a two-byte spelling of the one-byte 0x2F. Others differ from a valid
// character only in identity: Greek Δ is refused by MacRoman although byte 0xC6 is the increment
// sign U+2206.
const Rejection kRejections[] = {
    {"AsciiHighByte", "A\x80", kAscii, kUtf8},
    {"NonAsciiToAscii", "é", kUtf8, kAscii},
    {"Utf8Truncated", "ab\xC3", kUtf8, kUtf16},
    {"Utf8BadContinuation", "\xC3\x28", kUtf8, kUtf16},
    {"Utf8Surrogate", "\xED\xA0\x80", kUtf8, kUtf16},
    {"Utf8Overlong", "\xC0\xAF", kUtf8, kUtf16},
    {"Utf8BeyondUnicode", "\xF4\x90\x80\x80", kUtf8, kUtf32},
    {"Utf8TruncatedToItself", "\xC3", kUtf8, kUtf8},
    {"MacRomanHasNoCyrillic", "aЖb", kUtf8, kMacRoman},
    {"MacRomanHasNoCurrencySign", "¤", kUtf8, kMacRoman},
    {"CurrencyVariantHasNoEuro", "€", kUtf8, kMacRomanCurrencySign},
    {"MacRomanHasNoGreekDelta", "Δ", kUtf8, kMacRoman},
    {"MacTurkishUnassignedByte", "\xF5", kMacTurkish, kUtf8},
    {"MacIcelandicHasNoDagger", "†", kUtf8, kMacIcelandic},
    {"Utf16OddLength", "A"s, kUtf16, kUtf8},
    {"Utf16OddLengthToItself", "A"s, kUtf16, kUtf16},
    {"Utf16LoneHighSurrogate", "\x00\xD8\x41\x00"s, kUtf16, kUtf8},
    {"Utf16LoneLowSurrogate", "\x00\xDC"s, kUtf16LE, kUtf8},
    {"Utf32BeyondUnicode", "\x00\x00\x11\x00"s, kUtf32, kUtf8},
    {"Utf32Truncated", "A\0\0"s, kUtf32, kUtf8},
    {"ShiftJISTruncated", "\x82", 0xA01, kUtf8},
    {"Latin1HasNoEuro", "€", kUtf8, 0x201},
    // Tag characters have no form outside Unicode; glibc would skip them.
    {"WindowsLatin1HasNoTagCharacter", "a\U000E0041b", kUtf8, 0x500},
    {"WindowsLatin5HasNoTagCharacter", "\U000E007F", kUtf8, 0x504},
    {"Latin1HasNoTagCharacter", "\U000E0000", kUtf8, 0x201},
    {"Latin2HasNoTagCharacter", "a\U000E0020", kUtf8, 0x202},
    {"Koi8RHasNoTagCharacter", "\U000E0041", kUtf8, 0xA02},
    {"AsciiHasNoTagCharacter", "a\U000E0041", kUtf8, kAscii},
    {"ShiftJISHasNoTagCharacter", "\U000E0041", kUtf8, 0xA01},
    {"EucJPHasNoTagCharacter", "\U000E0041", kUtf8, 0x920},
    {"MacRomanHasNoTagCharacter", "\U000E0041", kUtf8, kMacRoman},
    // Characters that glibc writes as bytes which read back as others.
    {"ShiftJISHasNoYenSign", "a¥", kUtf8, 0xA01},
    {"ShiftJISHasNoOverline", "‾", kUtf8, 0xA01},
    {"ShiftJISHasNoFullwidthCentSign", "￠", kUtf8, 0xA01},
    {"EucJPHasNoYenSign", "¥", kUtf8, 0x920},
    {"EucJPHasNoOverline", "‾", kUtf8, 0x920},
    {"EucKRHasNoHalfwidthWonSign", "₩", kUtf8, 0x940},
    {"Iso2022JPHasNoEscape", "\x1B", kUtf8, 0x820},
    {"WindowsVietnameseHasNoToneMarkAlias", "\u0341", kUtf8, 0x508},
    // Read back, these sequences become one precomposed character.
    {"WindowsVietnameseKeepsNoDecomposedLetter", "e\u0301", kUtf8, 0x508},
    {"WindowsHebrewKeepsNoDecomposedLetter", "\u05D1\u05BC", kUtf8, 0x505},
};

void PrintTo(const Rejection& r, std::ostream* os) {
  *os << r.label;
}

class Rejects : public testing::TestWithParam<Rejection> {};

TEST_P(Rejects, WithNoOutput) {
  const Rejection& r = GetParam();
  // One bad character refuses everything: "ab" followed by a cut-off sequence must give nullopt,
  // not "ab" or an empty string.
  EXPECT_EQ(convert(r.bytes, r.from, r.to), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Encodings, Rejects, testing::ValuesIn(kRejections),
                         [](const testing::TestParamInfo<Rejection>& info) {
                           return std::string(info.param.label);
                         });

TEST(UnknownEncodings, AreRefusedEitherWay) {
  for (uint32_t encoding : {
           0xFFFFu,      // kTextEncodingUnknown
           0xFFFFFFFFu,  // kCFStringEncodingInvalidId
           1u,           // MacJapanese: glibc's SJIS is only an approximation
           33u,          // MacSymbol
           39u,          // MacCeltic
           40u,          // MacGaelic
           0xA04u,       // MacRomanLatin1
           0xB01u,       // NextStepLatin
           0x00030000u,  // MacRoman with an undefined variant
           0x04000000u,  // MacRoman with a format
           0x00010007u,  // MacCyrillic currency-sign variant
           0x00010025u,  // MacIcelandic TrueType variant
           0x00050100u,  // Unicode, normalization form D
           0x20000100u,  // SCSU
       }) {
    // A null name alone doesn't prove refusal, as MacIcelandic is supported without one, so
    // isSupported and convert are asked too.
    EXPECT_EQ(iconvName(encoding), nullptr) << std::hex << encoding;
    EXPECT_FALSE(isSupported(encoding)) << std::hex << encoding;
    EXPECT_EQ(convert("A", encoding, kUtf8), std::nullopt) << std::hex << encoding;
    EXPECT_EQ(convert("A", kUtf8, encoding), std::nullopt) << std::hex << encoding;
    // Equal source and target must not bypass the check that the encoding is known.
    EXPECT_EQ(convert("A", encoding, encoding), std::nullopt) << std::hex << encoding;
  }
}

TEST(SameEncoding, ReturnsTheInputUnchanged) {
  std::string withMark = "\xFF\xFE\x41\x00"s;  // a byte-order mark is just a character here
  EXPECT_EQ(convert(withMark, kUtf16, kUtf16), withMark);
  EXPECT_EQ(convert(allBytes(), kMacRoman, kMacRoman), allBytes());
  EXPECT_EQ(convert("", kUtf8, kUtf8), "");
}

// Success with nothing to write is an empty string, distinct from the nullopt of a refusal.
// ISO-2022-JP must not add a stray escape sequence either.
TEST(EmptyInput, ConvertsToEmptyOutput) {
  EXPECT_EQ(convert("", kMacRoman, kUtf16), "");
  EXPECT_EQ(convert("", kUtf8, 0x820), "");
  EXPECT_EQ(convert("", kUtf7, kUtf32), "");
}

TEST(LongInput, ConvertsWhole) {
  std::string utf8;
  for (int i = 0; i < 5000; ++i) utf8 += "aé€😀";
  std::optional<std::string> utf16 = convert(utf8, kUtf8, kUtf16BE);
  ASSERT_TRUE(utf16);
  // In UTF-16 the four characters take 1 + 1 + 1 + 2 units, which is 10 bytes per repeat.
  EXPECT_EQ(utf16->size(), 5000u * 10);
  EXPECT_EQ(convert(*utf16, kUtf16BE, kUtf8), utf8);

  // Output grows to four times the input here, 20000 bytes to 80000, so a result buffer sized by
  // the input alone would not do.
  std::string macRoman(20000, '\x8E');
  std::optional<std::string> utf32 = convert(macRoman, kMacRoman, kUtf32);
  ASSERT_TRUE(utf32);
  EXPECT_EQ(utf32->size(), 80000u);
  EXPECT_EQ(convert(*utf32, kUtf32, kMacRoman), macRoman);
}

TEST(Threads, ConvertIndependently) {
  std::vector<std::thread> threads;
  // Sized before the threads start and never resized; each thread writes only its own element, so
  // no lock is needed.
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &failures] {
      // Steps of five spread the threads over different encodings: thread 2 takes sample 10,
      // MacCentralEurRoman. The remainder keeps the index inside the table if samples are removed.
      const Sample& s = kSamples[(t * 5) % std::size(kSamples)];
      for (int i = 0; i < 300; ++i) {
        if (convert(s.bytes, s.encoding, kUtf8) != s.utf8) ++failures[t];
        if (convert(s.utf8, kUtf8, s.encoding) != s.bytes) ++failures[t];
      }
    });
  }
  // Joining comes before failures is read, so all counts are final, and before the vector of
  // threads is destroyed, since destroying a joinable thread ends the program.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(8, 0));
}

}  // namespace
}  // namespace platform::encodings
