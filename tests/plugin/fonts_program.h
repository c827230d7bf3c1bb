// A host program over the plugin loaded from its bundle, with the pinned
// fonts, and the small steps that the font catalogue tests share.
#pragma once

#include <PlatformTestControls.h>
#include <gtest/gtest.h>
#include <host/host.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Statuses of the font catalogue, and one that tests force.
constexpr int32_t kParamErr = -50;
constexpr int32_t kIterationCompleted = -980;
constexpr int32_t kInvalidFontFamilyAccess = -981;
constexpr int32_t kInvalidFontAccess = -982;
constexpr int32_t kIterationScopeModified = -983;
constexpr int32_t kInvalidFontContainerAccess = -985;

// Name-table codes, and the wildcard that matches any.
constexpr int32_t kFullName = 4;
constexpr int32_t kPostScriptName = 6;
constexpr int32_t kMacintoshPlatform = 1;
constexpr int32_t kMicrosoftPlatform = 3;
constexpr int32_t kMicrosoftUnicodeScript = 1;
constexpr int32_t kMicrosoftUSEnglish = 0x409;
constexpr int32_t kAnyCode = -1;

class FontsProgram : public testing::Test {
 protected:
  void SetUp() override { rt.loadBundle(FONTSERVICES_BUNDLE_PATH); }
  // An object whose Changed handler is running is held by the delivery and
  // goes when the handler returns, on the delivering thread.
  void TearDown() override {
    PlatformResetTestControls();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!(rt.live() == host::LiveCounts{}) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(rt.live(), host::LiveCounts{});
  }

  host::Object font(const std::string& fullName) {
    return rt.callGlobal("ATSFontFindFromNameVXN", {fullName}).asObject();
  }
  host::Object family(const std::string& name) {
    return rt.callGlobal("ATSFontFamilyFindFromNameVXN", {name}).asObject();
  }
  // A font object standing for whatever reference the program writes.
  host::Object fontWithHandle(int32_t handle) {
    host::Object object = rt.create("ATSFontVXN");
    object.set("Handle", handle);
    return object;
  }
  int32_t fontCount() { return rt.callGlobal("ATSFontCountVXN").asInteger(); }
  int32_t generation() { return rt.callGlobal("ATSFontGenerationVXN").asInteger(); }

  // Every font, walked with a font iterator from a fresh start.
  std::vector<host::Object> allFonts() {
    std::vector<host::Object> fonts;
    host::Object iterator = rt.create("ATSFontIteratorVXN");
    iterator.set("Release", true);
    while (true) {
      host::Object next = iterator.call("NextFont").asObject();
      if (next.isNil()) break;
      fonts.push_back(next);
    }
    EXPECT_EQ(iterator.get("Lasterror").asInteger(), kIterationCompleted);
    return fonts;
  }

  // The font whose file is at the path; nil when none.
  host::Object fontFromFile(const std::string& path) {
    for (host::Object& f : allFonts()) {
      host::Object file = f.call("File").asObject();
      if (!file.isNil() && file.folderItemPath() == path) return f;
    }
    return host::Object();
  }

  host::Runtime rt{host::Profile::modern()};
};

// A host string's text, or nothing for nil.
inline std::optional<std::string> textOf(const host::Value& value) {
  host::String string = value.asString();
  if (string.isNil()) return std::nullopt;
  return string.utf8();
}

// Counts the Changed events of one notification object; they arrive on the
// font services' thread.
class ChangeListener {
 public:
  explicit ChangeListener(host::Runtime& rt, int32_t flags = 0)
      : state_(std::make_shared<State>()), notification_(rt.create("ATSFontNotificationVXN")) {
    std::shared_ptr<State> state = state_;
    notification_.on("Changed", [state](host::Object&, const std::vector<host::Value>&) {
      std::lock_guard<std::mutex> lock(state->mutex);
      ++state->events;
      state->changed.notify_all();
      return host::Value();
    });
    notification_.call("Create", {flags});
  }

  int events() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->events;
  }
  // True once at least `count` events have arrived, false after the timeout.
  bool waitFor(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->changed.wait_for(lock, timeout, [&] { return state_->events >= count; });
  }
  host::Object& object() { return notification_; }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int events = 0;
  };
  std::shared_ptr<State> state_;
  host::Object notification_;
};
