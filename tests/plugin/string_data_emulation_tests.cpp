// REALGetStringData on a host without "PluginGetStringData": the plugin reads
// the bytes through "StringGetCString" and the host's LenB itself.
#include <gtest/gtest.h>
#include <host/host.h>

#include <cstring>
#include <string>

#include "bridge/host_services.h"
#include "bridge/plugin_entry.h"
#include "host_references.h"

namespace {

// The old() profile supplies the host without "PluginGetStringData", which forces the emulated
// path. Strings local to a test body are destroyed before TearDown runs, so what is still live
// there was left by the calls under test.
class StringDataEmulation : public testing::Test {
 protected:
  void SetUp() override { rt.start(&REALPluginMain); }
  void TearDown() override { EXPECT_EQ(rt.live(), host::LiveCounts{}); }

  // The record's bytes, after checking that four zero bytes follow them.
  static std::string bytesOf(const REALstringData& data) {
    // Call this only on a filled record that has not been disposed of, since it reads length + 4
    // bytes. The check is an EXPECT because a fatal assertion cannot be used in a function that
    // returns a value.
    const auto* bytes = static_cast<const char*>(data.data);
    EXPECT_EQ(std::string(bytes + data.length, 4), std::string(4, '\0'));
    return std::string(bytes, static_cast<size_t>(data.length));
  }

  host::Runtime rt{host::Profile::old()};
};

// Stored and expected bytes are std::string so that zeros inside them count; such values are built
// with an explicit length.
struct EmulationCase {
  const char* label;
  std::string stored;
  uint32_t storedEncoding;
  uint32_t requested;
  std::string expected;
};

void PrintTo(const EmulationCase& c, std::ostream* out) {
  *out << c.label;
}

class StringDataEmulationCases : public StringDataEmulation,
                                 public testing::WithParamInterface<EmulationCase> {};

TEST_P(StringDataEmulationCases, FillsTheRecordWithABufferEndingInFourZeroBytes) {
  const EmulationCase& c = GetParam();
  host::String string = rt.makeString(c.stored, c.storedEncoding);
  // Counted after the test's own string exists, so a difference later can only come from a
  // converted string that was not released.
  const int stringsBefore = rt.live().strings;

  REALstringData data;
  // Failure must end the test here, because the record is uninitialized and the checks below
  // follow its pointer and length.
  ASSERT_TRUE(REALGetStringData(asREALstring(string), c.requested, &data));
  EXPECT_EQ(bytesOf(data), c.expected);
  EXPECT_EQ(data.encoding, c.requested);
  EXPECT_EQ(rt.live().strings, stringsBefore) << "a converted string is given up again";
  EXPECT_EQ(string.bytes(), c.stored) << "the string itself is unchanged";

  REALDisposeStringData(&data);
  EXPECT_EQ(data.data, nullptr);
}

// In UTF-16 the two characters U+00E9 and U+20AC become E9 00 AC 20, low byte first. That value
// holds a zero byte, as does the raw "a\0b\0", so a length found by searching for a terminator
// would come out short.
INSTANTIATE_TEST_SUITE_P(
    Encodings, StringDataEmulationCases,
    testing::Values(
        // Raw bytes are the bytes as stored, whatever the string's encoding.
        EmulationCase{"RawBytesOfUTF8",
                      "Gr\xC3\xBC\xC3\x9F"
                      "e",
                      host::encoding::kUTF8, kREALRawBytesEncoding,
                      "Gr\xC3\xBC\xC3\x9F"
                      "e"},
        EmulationCase{"RawBytesWithZeros", std::string("a\0b\0", 4), kREALRawBytesEncoding,
                      kREALRawBytesEncoding, std::string("a\0b\0", 4)},
        EmulationCase{"Empty", "", host::encoding::kUTF8, kREALRawBytesEncoding, ""},
        // The string's own encoding needs no conversion.
        EmulationCase{"OwnEncoding", "caf\x8E", host::encoding::kMacRoman,
                      host::encoding::kMacRoman, "caf\x8E"},
        // Another encoding goes through a converted string.
        EmulationCase{"UTF8ToUTF16", "\xC3\xA9\xE2\x82\xAC", host::encoding::kUTF8,
                      host::encoding::kUTF16, std::string("\xE9\x00\xAC\x20", 4)},
        EmulationCase{"MacRomanToUTF8", "caf\x8E", host::encoding::kMacRoman, host::encoding::kUTF8,
                      "caf\xC3\xA9"}),
    [](const testing::TestParamInfo<EmulationCase>& info) {
      return std::string(info.param.label);
    });

TEST_F(StringDataEmulation, FailureLeavesTheRecordUntouched) {
  REALstringData data;
  // A fill of 0xAB makes any write visible, including one that only clears the pointer or the
  // length.
  std::memset(&data, 0xAB, sizeof data);
  REALstringData before = data;

  EXPECT_FALSE(REALGetStringData(nullptr, host::encoding::kUTF8, &data)) << "nil string";
  EXPECT_EQ(std::memcmp(&data, &before, sizeof data), 0);

  // Bytes without an encoding cannot be converted.
  host::String raw = rt.makeString("\x01\x02", kREALRawBytesEncoding);
  // The same bytes could be read with the raw encoding; it is asking for UTF-16 that makes a
  // conversion necessary, and so makes the call fail.
  EXPECT_FALSE(REALGetStringData(asREALstring(raw), host::encoding::kUTF16, &data));
  EXPECT_EQ(std::memcmp(&data, &before, sizeof data), 0);
}

}  // namespace
