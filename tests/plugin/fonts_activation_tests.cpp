// Activating and deactivating fonts from files and from memory: generations,
// Changed events, the new fonts, and old references failing cleanly after.
#include <gtest/gtest.h>
#include <host/host.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fonts_oracle.h"
#include "fonts_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kFileNotFound = -43;

// Gives each test its own copy of a font file in a folder outside the catalogue, so that the copy
// becomes known only by being activated. The helpers call the plugin's global methods as a program
// would and return their status.
class FontActivation : public FontsProgram {
 protected:
  void SetUp() override {
    FontsProgram::SetUp();
    source_ = oracle::catalogueFaces().front().file;
    // Tests run in parallel processes: each has a folder of its own.
    folder_ = fs::path(testing::TempDir()) /
              ("fonts-activation-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    copy_ = (folder_ / ("Copy" + fs::path(source_).extension().string())).string();
    // Overwriting lets the setup succeed when an earlier process with the same id left its folder
    // behind.
    fs::copy_file(source_, copy_, fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    FontsProgram::TearDown();
  }

  std::string fileBytes() const {
    std::ifstream file(source_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }
  // The container is passed by reference and may be written even on failure, so callers preset it
  // to see whether it was touched.
  int32_t activateFile(const std::string& path, int32_t& container, bool onlyLocal = true) {
    return rt
        .callGlobal("ATSFontActivateFileVXN",
                    {rt.makeFolderItem(path), onlyLocal, 0, host::Value::byRef(container)})
        .asInteger();
  }
  // Takes a host value, not a string, so that nil can be passed as well.
  int32_t activateData(const host::Value& data, int32_t& container) {
    return rt.callGlobal("ATSFontActivateStringVXN", {data, true, 0, host::Value::byRef(container)})
        .asInteger();
  }
  int32_t deactivate(int32_t container) {
    return rt.callGlobal("ATSFontDeactivateVXN", {container, 0}).asInteger();
  }

  std::string source_;  // a pinned font file
  fs::path folder_;
  std::string copy_;  // the same file where the catalogue does not look
};

TEST_F(FontActivation, FileActivationAddsItsFontsUntilDeactivated) {
  for (bool onlyLocal : {true, false}) {
    SCOPED_TRACE(onlyLocal ? "this process" : "every process");
    // A new listener in each round starts counting at 0: one event after the activation, two after
    // the deactivation. The second round also relies on the first having restored the font count.
    ChangeListener changes(rt);
    const int32_t count = fontCount();
    const int32_t before = generation();

    int32_t container = 0;
    ASSERT_EQ(activateFile(copy_, container, onlyLocal), 0);
    EXPECT_NE(container, 0);
    const int32_t during = generation();
    // Only growth is checked, here and below, since one change may advance the generation by more
    // than one.
    EXPECT_GT(during, before);
    EXPECT_EQ(fontCount(), count + 1);
    EXPECT_TRUE(changes.waitFor(1));

    host::Object added = fontFromFile(copy_);
    ASSERT_FALSE(added.isNil());
    EXPECT_EQ(textOf(added.get("Name")), oracle::englishName(source_, kFullName));
    EXPECT_GT(added.get("GenerationCount").asInteger(), before);

    ASSERT_EQ(deactivate(container), 0);
    EXPECT_GT(generation(), during);
    EXPECT_EQ(fontCount(), count);
    EXPECT_TRUE(changes.waitFor(2));
    EXPECT_EQ(changes.events(), 2);

    // The old reference now fails cleanly, and so does the old container.
    EXPECT_TRUE(added.get("Name").isNil());
    // Lasterror is read straight after the failed Name, before another call on the font can
    // replace it.
    EXPECT_EQ(added.get("Lasterror").asInteger(), kInvalidFontAccess);
    EXPECT_TRUE(added.call("File").isNil());
    EXPECT_TRUE(added.call("HorizontalMetrics").isNil());
    EXPECT_EQ(deactivate(container), kInvalidFontContainerAccess);
  }
}

TEST_F(FontActivation, MemoryActivationCopiesTheDataAndHasNoFile) {
  ChangeListener changes(rt);
  const int32_t count = fontCount();
  int32_t container = 0;
  {
    host::String data = rt.makeString(fileBytes(), host::encoding::kUnknown);
    ASSERT_EQ(activateData(data, container), 0);
  }  // the program's string is gone: the font services kept their own copy
  EXPECT_NE(container, 0);
  EXPECT_EQ(fontCount(), count + 1);
  EXPECT_TRUE(changes.waitFor(1));

  host::Object list = rt.create("ATSFontListVXN");
  host::Object added;
  // There is no path to search by, so the list is walked until a font gives no file. This relies
  // on the other fonts all having one.
  for (int32_t i = 0; i < list.get("Count").asInteger() && added.isNil(); ++i) {
    host::Object f = fontWithHandle(list.call("FontID", {i}).asInteger());
    if (f.call("File").isNil()) added = f;
  }
  ASSERT_FALSE(added.isNil()) << "the font from memory has no file";
  // File was the last call made on this font, so Lasterror still tells why it gave nil.
  EXPECT_NE(added.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(textOf(added.get("PostscriptName")), oracle::postscriptName(source_));
  EXPECT_FALSE(added.call("HorizontalMetrics").isNil());

  ASSERT_EQ(deactivate(container), 0);
  EXPECT_EQ(fontCount(), count);
  EXPECT_TRUE(changes.waitFor(2));
}

// FontHandle is written whatever the status, unless the method gave up before
// calling the font services.
TEST_F(FontActivation, FailedActivationsAddNothing) {
  // Taken once and compared after all the failures, so that a change made by any of them shows at
  // the end.
  const int32_t count = fontCount();
  const int32_t before = generation();
  struct Case {
    const char* what;
    host::Value data;
    bool reachesTheFontServices;
  };
  const Case cases[] = {
      {"garbage", host::Value(rt.makeString(std::string(4096, '\x5A'), host::encoding::kUnknown)),
       true},
      {"a truncated font",
       host::Value(rt.makeString(fileBytes().substr(0, 100), host::encoding::kUnknown)), true},
      {"an empty string", host::Value(rt.makeString("", host::encoding::kUnknown)), true},
      {"nil", host::Value(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Neither a container nor a reset value, so the outcome can be read from it: 777 becomes 0
    // when the font services were called and stays 777, with status -1, when the method gave up
    // before.
    int32_t container = 777;
    const int32_t status = activateData(c.data, container);
    EXPECT_NE(status, 0);
    if (c.reachesTheFontServices) {
      EXPECT_EQ(container, 0);
    } else {
      EXPECT_EQ(status, -1);
      EXPECT_EQ(container, 777);
    }
  }

  int32_t container = 777;
  // The missing file reaches the font services, so the container is cleared; the nil folder item
  // below does not.
  EXPECT_EQ(activateFile((folder_ / "Missing.ttf").string(), container), kFileNotFound);
  EXPECT_EQ(container, 0);
  container = 777;
  // Called directly because activateFile builds a folder item from its path and cannot pass nil.
  EXPECT_EQ(rt.callGlobal("ATSFontActivateFileVXN",
                          {host::Value(), true, 0, host::Value::byRef(container)})
                .asInteger(),
            -1);
  EXPECT_EQ(container, 777);

  EXPECT_EQ(fontCount(), count);
  // A failed activation must not even advance the generation.
  EXPECT_EQ(generation(), before);
  EXPECT_EQ(deactivate(0x12345), kInvalidFontContainerAccess);
}

TEST_F(FontActivation, NotifyRaisesOneChangedPerChangeAction) {
  ChangeListener changes(rt);
  EXPECT_EQ(rt.callGlobal("ATSFontNotifyVXN", {1}).asInteger(), 0);
  EXPECT_TRUE(changes.waitFor(1));
  EXPECT_EQ(rt.callGlobal("ATSFontNotifyVXN", {2}).asInteger(), 0);
  EXPECT_TRUE(changes.waitFor(2));
  // An unknown action is refused and must raise no event.
  EXPECT_EQ(rt.callGlobal("ATSFontNotifyVXN", {99}).asInteger(), kParamErr);
  // The argument is the total since the listener was made, so 3 would mean one event too many. The
  // time is kept short because a passing run waits it out in full.
  EXPECT_FALSE(changes.waitFor(3, std::chrono::milliseconds(200)));
}

}  // namespace
