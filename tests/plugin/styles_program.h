// A host program over the plugin loaded from its bundle, with the pinned
// fonts, for the style and glyph outline tests. It also reaches the platform
// directly, to look at what a style really holds and to count live styles.
#pragma once

#include <gtest/gtest.h>
#include <host/host.h>

#include <ApplicationServices/ApplicationServices.h>
#include <PlatformTestControls.h>

#include <cstdint>
#include <string>

// Name codes for ATSUFindFontFromNameVXN.
constexpr int32_t kFullNameCode = 4;
constexpr int32_t kMacintoshPlatformCode = 1;

class StylesProgram : public testing::Test {
 protected:
  void SetUp() override {
    rt.loadBundle(FONTSERVICES_BUNDLE_PATH);
    liveStylesBefore = PlatformLiveObjectCount("ATSUStyle");
  }
  void TearDown() override {
    PlatformResetTestControls();
    EXPECT_EQ(rt.live(), host::LiveCounts{});
    EXPECT_EQ(liveStyles(), 0) << "styles left behind";
  }

  // Styles alive now that were not alive when the test began.
  int liveStyles() const {
    return static_cast<int>(PlatformLiveObjectCount("ATSUStyle")) -
           static_cast<int>(liveStylesBefore);
  }

  // A style object that owns a fresh style.
  host::Object newStyle() {
    host::Object style = rt.create("ATSUStyleVXN");
    style.call("Create");
    EXPECT_EQ(style.get("Lasterror").asInteger(), 0);
    return style;
  }

  int32_t fontID(const std::string& fullName) {
    return rt
        .callGlobal("ATSUFindFontFromNameVXN",
                    {fullName, kFullNameCode, kMacintoshPlatformCode, 0, 0})
        .asInteger();
  }

  host::Runtime rt{host::Profile::modern()};
  UInt32 liveStylesBefore = 0;
};

inline ATSUStyle platformStyle(const host::Object& style) {
  return reinterpret_cast<ATSUStyle>(
      static_cast<uintptr_t>(static_cast<uint32_t>(style.get("Handle").asInteger())));
}

// The attribute's bytes as the platform holds them, and its status.
template <typename Raw>
Raw rawAttribute(const host::Object& style, ATSUAttributeTag tag, OSStatus* status = nullptr) {
  Raw value{};
  const OSStatus read = ATSUGetAttribute(platformStyle(style), tag, sizeof value, &value, nullptr);
  if (status != nullptr) *status = read;
  return value;
}

// The same kind of value, and equal: integers, booleans, doubles, colours.
inline bool sameValue(const host::Value& a, const host::Value& b) {
  if (a.storage().index() != b.storage().index()) return false;
  if (auto* i = std::get_if<int32_t>(&a.storage())) return *i == std::get<int32_t>(b.storage());
  if (auto* f = std::get_if<bool>(&a.storage())) return *f == std::get<bool>(b.storage());
  if (auto* d = std::get_if<double>(&a.storage())) return *d == std::get<double>(b.storage());
  if (auto* c = std::get_if<host::Color>(&a.storage())) {
    return c->rgb == std::get<host::Color>(b.storage()).rgb;
  }
  return false;
}

inline std::string shown(const host::Value& value) {
  if (auto* c = std::get_if<host::Color>(&value.storage())) {
    return "color " + std::to_string(c->rgb);
  }
  return value.describe();
}
