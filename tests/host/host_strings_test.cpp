// Host strings as plugins reach them: the record layout older plugins read,
// the entries that build, convert and expose strings, and their encodings.
#include <cstring>

#include "probe_fixture.h"

namespace {

namespace enc = host::encoding;

// Filled by the host through a plain pointer, so order and width of the fields must match what the
// entries write. The tests never look at the last member.
struct StringData {
  const void* data;
  int32_t length;
  uint32_t encoding;
  uint32_t host[2];
};

class StringsTest : public ProbeTest {};

TEST_F(StringsTest, RecordLayoutReadByOlderPlugins) {
  host::String s = rt.makeString("caf\xC3\xA9", enc::kUTF8);
  const auto* record = reinterpret_cast<const uint8_t*>(s.record());
  // The fields are read at fixed offsets: the buffer pointer at 4, with eight bytes for it, then
  // the length at 12. The length counts bytes, so "café" gives 5.
  const char* buffer = *reinterpret_cast<char* const*>(record + 4);
  int32_t length = *reinterpret_cast<const int32_t*>(record + 12);
  ASSERT_EQ(length, 5);
  EXPECT_EQ(std::string(buffer + 1, 5), "caf\xC3\xA9") << "text starts at the second byte";
  // Four zero bytes follow the text at 1 + 5 = 6, enough to end a string even in four-byte units.
  EXPECT_EQ(std::memcmp(buffer + 6, "\0\0\0\0", 4), 0);
  auto cString = entry<const char* (*)(void*)>("StringGetCString");
  // The C string is the record's own buffer and not a copy.
  EXPECT_EQ(cString(s.record()), buffer + 1);
  // Global functions are looked up by their whole declaration and come back as a plain function
  // pointer; one that the host does not offer gives null.
  auto lenB = reinterpret_cast<int32_t (*)(void*)>(entry<void* (*)(const char*, const char*)>(
      "REALLoadGlobalMethod")(nullptr, "LenB( s as string ) as integer"));
  ASSERT_NE(lenB, nullptr);
  EXPECT_EQ(lenB(s.record()), 5);
  EXPECT_EQ(entry<void* (*)(const char*, const char*)>("REALLoadGlobalMethod")(
                nullptr, "Len(s as string) as integer"),
            nullptr);
}

TEST_F(StringsTest, BuildSetEncodingLockAndUnlock) {
  auto build = entry<void* (*)(const char*, int32_t)>("REALBuildString");
  auto setEncoding = entry<void (*)(void*, uint32_t)>("REALSetStringEncoding");
  auto getEncoding = entry<uint32_t (*)(void*)>("REALGetStringEncoding");
  auto lock = entry<void (*)(void*)>("REALLockString");
  auto unlock = entry<void (*)(void*)>("REALUnlockString");
  void* s = build("\x8E", 1);
  EXPECT_EQ(getEncoding(s), enc::kUnknown);
  // Only changes the label: the byte 0x8E stays as it is and now means é, which utf8() later turns
  // into C3 A9.
  setEncoding(s, enc::kMacRoman);
  lock(s);
  unlock(s);
  // retain() adds a reference of its own. The unlock after it gives up the one from build(), and
  // the string lives on through held alone.
  host::String held = host::String::retain(static_cast<host::StringRecord*>(s));
  unlock(s);
  EXPECT_EQ(held.utf8(), "\xC3\xA9");
  // A null pointer or a negative length yields no string at all.
  EXPECT_EQ(build(nullptr, 3), nullptr);
  EXPECT_EQ(build("x", -1), nullptr);
}

constexpr uint32_t kMacCentralEurRoman = 29;
constexpr uint32_t kShiftJIS = 0xA01;

struct Conversion {
  std::string bytes;
  uint32_t from;
  uint32_t to;
  std::string expected;  // empty: no conversion possible
};

TEST_F(StringsTest, ConvertStringAndStringDataInEveryDirection) {
  // Rows with an empty result are those where a character has no place in the target, or where the
  // source bytes are invalid or of unknown encoding. A conversion succeeds completely or not at
  // all; no replacement characters are put in.
  const Conversion table[] = {
      {"\xC3\xA9t\xC3\xA9", enc::kUTF8, enc::kMacRoman, "\x8Et\x8E"},
      {"\x8E", enc::kMacRoman, enc::kUTF16, std::string("\xE9\0", 2)},
      {"A\xC3\xA9", enc::kUTF8, enc::kUTF32, std::string("A\0\0\0\xE9\0\0\0", 8)},
      {std::string("\xE9\0", 2), enc::kUTF16, enc::kUTF8, "\xC3\xA9"},
      {"plain", enc::kASCII, enc::kUTF8, "plain"},
      {"\xE2\x82\xAC", enc::kUTF8, enc::kASCII, ""},           // no euro sign in ASCII
      {"\xFF\xFE", enc::kUTF8, enc::kUTF16, ""},               // not UTF-8
      {"raw", enc::kUnknown, enc::kUTF8, ""},                  // raw bytes mean nothing
      {"~\\", kShiftJIS, enc::kUTF8, "~\\"},                   // ASCII's tilde and backslash
      {"~\xAC", kMacCentralEurRoman, kShiftJIS, "~\x81\x4E"},  // and ¨ both ways
      {"\xC2\xA5", enc::kUTF8, kShiftJIS, ""},                 // nor has the yen sign
  };
  auto convert = entry<void* (*)(void*, uint32_t)>("REALConvertString");
  auto getData = entry<uint8_t (*)(void*, uint32_t, StringData*)>("PluginGetStringData");
  auto dispose = entry<void (*)(StringData*)>("PluginDisposeStringData");
  for (const Conversion& c : table) {
    SCOPED_TRACE(c.bytes);
    host::String s = rt.makeString(c.bytes, c.from);
    // convert() returns a new reference, which adopt() takes over; a failed conversion arrives as
    // a nil string.
    host::String converted =
        host::String::adopt(static_cast<host::StringRecord*>(convert(s.record(), c.to)));
    StringData data{};
    uint8_t filled = getData(s.record(), c.to, &data);
    // Both ways of converting must fail on the same rows. Nothing was filled in, so there is
    // nothing to dispose of.
    if (c.expected.empty()) {
      EXPECT_TRUE(converted.isNil());
      EXPECT_EQ(filled, 0);
      continue;
    }
    EXPECT_EQ(converted.bytes(), c.expected);
    EXPECT_EQ(converted.encoding(), c.to);
    ASSERT_EQ(filled, 1);
    EXPECT_EQ(std::string(static_cast<const char*>(data.data), data.length), c.expected);
    EXPECT_EQ(data.encoding, c.to);
    EXPECT_EQ(std::memcmp(static_cast<const char*>(data.data) + data.length, "\0\0\0\0", 4), 0);
    // Data handed out counts as live until it is disposed of, so a plugin that skips the second
    // call leaves a trace in this count.
    EXPECT_EQ(rt.live().stringData, 1);
    dispose(&data);
    EXPECT_EQ(rt.live().stringData, 0);
  }
  EXPECT_EQ(convert(nullptr, enc::kUTF8), nullptr);
}

TEST_F(StringsTest, RawBytesAreHandedOutAsStored) {
  host::String s = rt.makeString("\x8E\x8F", enc::kMacRoman);
  StringData data{};
  // As a target, kUnknown asks for no conversion, so the bytes come back untouched. As a source it
  // is different: the table above shows that raw bytes cannot be converted to UTF-8.
  ASSERT_EQ(entry<uint8_t (*)(void*, uint32_t, StringData*)>("PluginGetStringData")(
                s.record(), enc::kUnknown, &data),
            1);
  EXPECT_EQ(std::string(static_cast<const char*>(data.data), data.length), "\x8E\x8F");
  entry<void (*)(StringData*)>("PluginDisposeStringData")(&data);
}

}  // namespace
