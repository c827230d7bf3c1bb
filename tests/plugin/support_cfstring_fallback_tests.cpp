// A host that cannot make CFStrings itself: the plugin makes them from the
// string's bytes, reading raw bytes as MacRoman.
#include <gtest/gtest.h>
#include <host/host.h>

#include <PlatformTestControls.h>

#include "bridge/plugin_entry.h"
#include "host_references.h"
#include "support/string_builders.h"

namespace {

namespace enc = host::encoding;

TEST(CFStringWithoutHostHelp, IsMadeFromTheBytes) {
  host::Runtime rt(host::Profile::modern().without({"REALGetStringCFString"}));
  rt.start(&REALPluginMain);
  const struct {
    std::string bytes;
    uint32_t encoding;
    std::u16string text;
  } cases[] = {
      {"\x8E", enc::kUnknown, u"\u00E9"},
      {"\x8E", enc::kMacRoman, u"\u00E9"},
      {"\xC3\xA9", enc::kUTF8, u"\u00E9"},
      {std::string("\xE9\0", 2), enc::kUTF16, u"\u00E9"},
  };
  for (const auto& c : cases) {
    host::String s = rt.makeString(c.bytes, c.encoding);
    CFStringRef cf = RBString2CFString(asREALstring(s));
    ASSERT_NE(cf, nullptr) << c.bytes;
    UniChar unit = 0;
    ASSERT_EQ(CFStringGetLength(cf), 1);
    CFStringGetCharacters(cf, CFRangeMake(0, 1), &unit);
    EXPECT_EQ(unit, c.text[0]);
    CFRelease(cf);
  }
  // Bytes that are not valid in the string's encoding give no CFString.
  EXPECT_EQ(RBString2CFString(asREALstring(rt.makeString("\xFF", enc::kUTF8))), nullptr);
  EXPECT_EQ(rt.live(), host::LiveCounts{});
  EXPECT_EQ(PlatformLiveObjectCount("CF"), 0u);
}

}  // namespace
