// A host program over the plugin loaded from its bundle, with the pinned
// fonts, for the text layout tests. It reaches the platform directly too, to
// look at what a layout really holds and to count live layouts and styles.
#pragma once

#include <gtest/gtest.h>
#include <host/host.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class LayoutProgram : public testing::Test {
 protected:
  void SetUp() override {
    rt.loadBundle(FONTSERVICES_BUNDLE_PATH);
    layoutsBefore = PlatformLiveObjectCount("ATSUTextLayout");
    stylesBefore = PlatformLiveObjectCount("ATSUStyle");
  }
  void TearDown() override {
    PlatformResetTestControls();
    EXPECT_EQ(rt.live(), host::LiveCounts{});
    EXPECT_EQ(liveLayouts(), 0) << "layouts left behind";
    EXPECT_EQ(liveStyles(), 0) << "styles left behind";
  }

  int liveLayouts() const {
    return static_cast<int>(PlatformLiveObjectCount("ATSUTextLayout") - layoutsBefore);
  }
  int liveStyles() const {
    return static_cast<int>(PlatformLiveObjectCount("ATSUStyle") - stylesBefore);
  }

  // A style object owning a style in the font at the size.
  host::Object newStyle(const std::string& fullName = "DejaVu Sans", double size = 12.0) {
    host::Object style = rt.create("ATSUStyleVXN");
    style.call("Create");
    const int32_t font =
        rt.callGlobal("ATSUFindFontFromNameVXN", {fullName, 4, 1, 0, 0}).asInteger();
    EXPECT_NE(font, 0) << fullName;
    style.set("FontID", font);
    style.set("Size", size);
    EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
    return style;
  }

  // A memory block of 32-bit entries in the machine's byte order.
  host::Object entries(const std::vector<uint32_t>& values) {
    std::string bytes(values.size() * 4, '\0');
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return rt.makeMemoryBlock(bytes);
  }

  host::Object styleHandles(const std::vector<host::Object>& styles) {
    std::vector<uint32_t> handles;
    for (const host::Object& s : styles) {
      handles.push_back(static_cast<uint32_t>(s.get("Handle").asInteger()));
    }
    return entries(handles);
  }

  // ASCII text as one run in the style.
  void giveText(host::Object& layout, const std::string& text, const host::Object& style) {
    const auto n = static_cast<int32_t>(text.size());
    layout.call("CreateTextLayoutWithText",
                {text, 0, n, n, 1, entries({static_cast<uint32_t>(n)}), styleHandles({style})});
  }

  host::Object layoutWith(const std::string& text, const host::Object& style) {
    host::Object layout = rt.create("ATSUTextLayoutVXN");
    giveText(layout, text, style);
    EXPECT_EQ(layout.get("Lasterror").asInteger(), 0);
    return layout;
  }

  host::Runtime rt{host::Profile::modern()};
  UInt32 layoutsBefore = 0;
  UInt32 stylesBefore = 0;
};

inline ATSUTextLayout platformLayout(const host::Object& layout) {
  return reinterpret_cast<ATSUTextLayout>(
      static_cast<uintptr_t>(static_cast<uint32_t>(layout.get("Handle").asInteger())));
}

// What the platform layout reads from its buffer, as text (ASCII expected).
inline std::string platformText(const host::Object& layout) {
  void* text = nullptr;
  UniCharCount total = 0;
  if (ATSUGetTextLocation(platformLayout(layout), &text, nullptr, nullptr, nullptr, &total) !=
      noErr) {
    return "<no layout>";
  }
  std::string read;
  const auto* units = static_cast<const UniChar*>(text);
  for (UniCharCount i = 0; i < total; ++i) read += static_cast<char>(units[i]);
  return read;
}

inline std::string textOf(const host::Object& layout) {
  const host::String text = layout.get("Text").asString();
  return text.isNil() ? "<nil>" : text.utf8();
}
