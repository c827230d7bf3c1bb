/*
 * Checks the conversions between paths, FSSpecs and FSRefs against real files in a temporary
 * directory. A test turns a path into a spec, then rebuilds the spec from its volume, parent ID
 * and name or converts it to an FSRef, and compares the paths that come back. Small helpers turn
 * Pascal names and path buffers into std::string so that gtest can compare and print them. The
 * fixture owns the directory and resets the platform's test controls after each test, so a forced
 * status cannot leak into the next one.
 */
#include <CoreServices/CoreServices.h>
#include <PlatformTestControls.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "temp_directory.h"

namespace {

// The pointer borrows the string's storage. With a temporary argument it is good only until the
// end of the full expression, so pass it straight to a call and do not store it.
const UInt8* bytes(const std::string& path) {
  return reinterpret_cast<const UInt8*>(path.c_str());
}

// A Pascal string: byte 0 is the length and the text starts at byte 1 with no terminator, so
// "\x03tmp" gives "tmp".
std::string nameOf(const FSSpec& spec) {
  return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

std::string pathOf(const FSSpec& spec) {
  UInt8 buffer[1024];
  // On failure the buffer may be unset, so a marker that can equal no absolute path is returned
  // and the caller's comparison fails with readable text.
  if (FSSpecMakePath(&spec, buffer, sizeof buffer) != noErr) return "<none>";
  return reinterpret_cast<const char*>(buffer);
}

std::string pathOf(const FSRef& ref) {
  UInt8 buffer[1024];
  if (FSRefMakePath(&ref, buffer, sizeof buffer) != noErr) return "<none>";
  return reinterpret_cast<const char*>(buffer);
}

// Names are compared by their counted text: bytes of the name array past the length may differ
// between equal specs, which rules out memcmp.
bool sameSpec(const FSSpec& a, const FSSpec& b) {
  return a.vRefNum == b.vRefNum && a.parID == b.parID && nameOf(a) == nameOf(b);
}

class FileSpecTest : public ::testing::Test {
 protected:
  void TearDown() override { PlatformResetTestControls(); }
  TempDirectory directory_;
};

// Longer than the 63 bytes a spec's name can hold. It must stay above kLeaves, whose initialisers
// copy it when the program starts.
const std::string kLong(100, 'n');

// Leaves, and the FSSpec names they get: the MacRoman form, or (empty) a short
// unique name because the leaf does not fit in one.
const struct {
  std::string leaf;
  // The é is C3 A9 in the UTF-8 leaf but the single byte 8E here. A colon becomes a slash because
  // the colon separates names in HFS paths. 63 x's still fit whole.
  std::string specName;
} kLeaves[] = {
    {"plain.txt", "plain.txt"},
    {"with:colon", "with/colon"},
    {"caf\xC3\xA9.txt", "caf\x8E.txt"},
    {std::string(63, 'x'), std::string(63, 'x')},
    {"\xE6\x97\xA5\xE6\x9C\xAC.txt", ""},
    {"emoji\xF0\x9F\x98\x80", ""},
    {kLong + ".text", ""},
    {kLong, ""},
};

TEST_F(FileSpecTest, PathsAndSpecsRoundTripForExistingAndMissingItems) {
  for (const bool existing : {true, false}) {
    for (const auto& c : kLeaves) {
      SCOPED_TRACE(c.leaf + (existing ? " (existing)" : " (missing)"));
      const std::string folder = existing ? "existing" : "missing";
      std::filesystem::create_directories(directory_ / folder);
      const std::string path = directory_ / (folder + "/" + c.leaf);
      if (existing) directory_.write(folder + "/" + c.leaf, "data");

      FSSpec spec;
      // Starts as true so that the check below proves the call wrote false, for a missing item as
      // well.
      Boolean isDirectory = true;
      // fnfErr still fills in the spec when only the leaf is missing, so the checks that follow
      // hold in both passes.
      ASSERT_EQ(FSPathMakeFSSpec(bytes(path), &spec, &isDirectory), existing ? noErr : fnfErr);
      EXPECT_FALSE(isDirectory);
      EXPECT_LE(spec.name[0], 63);
      if (!c.specName.empty()) {
        EXPECT_EQ(nameOf(spec), c.specName);
      } else {
        EXPECT_NE(nameOf(spec).find('#'), std::string::npos) << nameOf(spec);
      }
      // For a leaf that does not fit, the name in the spec cannot hold the whole leaf, yet the
      // path must come back in full, even when no such file exists.
      EXPECT_EQ(pathOf(spec), path);

      FSSpec remade;
      EXPECT_EQ(FSMakeFSSpec(spec.vRefNum, spec.parID, spec.name, &remade),
                existing ? noErr : fnfErr);
      EXPECT_TRUE(sameSpec(remade, spec));

      FSRef ref;
      ASSERT_EQ(FSpMakeFSRef(&spec, &ref), existing ? noErr : fnfErr);
      // An FSRef can only stand for an item that exists, so the missing pass ends here.
      if (!existing) continue;
      EXPECT_EQ(pathOf(ref), path);
      FSSpec fromRef;
      HFSUniStr255 unicodeName;
      ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &unicodeName, &fromRef, nullptr),
                noErr);
      EXPECT_TRUE(sameSpec(fromRef, spec));
      // The Unicode name is counted, not terminated, so its length has to be passed along.
      const std::u16string units(reinterpret_cast<const char16_t*>(unicodeName.unicode),
                                 unicodeName.length);
      // Unlike the spec's name, the Unicode name is the leaf as it is on disk: all 100 n's, and a
      // colon that stays a colon.
      EXPECT_EQ(std::filesystem::path(units).u8string(), c.leaf);
    }
  }
}

TEST_F(FileSpecTest, ShortNamesKeepAShortExtensionAndAreMacRomanASCII) {
  FSSpec spec;
  // The file is not created, so the status would be fnfErr; only the name in the spec matters
  // here.
  FSPathMakeFSSpec(bytes(directory_ / (kLong + ".txt")), &spec, nullptr);
  const std::string name = nameOf(spec);
  EXPECT_EQ(name.substr(name.size() - 4), ".txt");
  EXPECT_EQ(name.substr(0, 10), "nnnnnnnnnn");
  // Bytes from 0x80 up fail whichever way char is signed: negative they miss the lower bound,
  // positive the upper one.
  for (char c : name) EXPECT_TRUE(c > ' ' && c < 0x7F) << name;
}

// A file created later under the very name that stands for a long leaf must
// not be confused with it.
TEST_F(FileSpecTest, AFileNamedLikeAShortNameGetsAnotherOne) {
  FSSpec longSpec;
  directory_.write(kLong, "long");
  // This call has to come before the second file is written: it is what ties the short name to the
  // long leaf.
  ASSERT_EQ(FSPathMakeFSSpec(bytes(directory_ / kLong), &longSpec, nullptr), noErr);
  const std::string shortName = nameOf(longSpec);
  directory_.write(shortName, "short");

  FSSpec shortSpec;
  ASSERT_EQ(FSPathMakeFSSpec(bytes(directory_ / shortName), &shortSpec, nullptr), noErr);
  // The leaf would fit in a spec unchanged, but its own name is already taken by the long one, so
  // it has to get a different one.
  EXPECT_NE(nameOf(shortSpec), shortName);
  EXPECT_EQ(pathOf(shortSpec), directory_ / shortName);
  EXPECT_EQ(pathOf(longSpec), directory_ / kLong);
}

TEST_F(FileSpecTest, DirectoriesAndTheRootHaveSpecsToo) {
  std::filesystem::create_directories(directory_ / "sub");
  FSSpec sub;
  Boolean isDirectory = false;
  ASSERT_EQ(FSPathMakeFSSpec(bytes(directory_ / "sub/"), &sub, &isDirectory), noErr);
  EXPECT_TRUE(isDirectory);
  EXPECT_EQ(nameOf(sub), "sub");

  // A name in the directory, by the directory's own ID.
  FSRef subRef;
  ASSERT_EQ(FSpMakeFSRef(&sub, &subRef), noErr);
  FSSpec parentOfFile;
  FSSpec file;
  directory_.write("sub/file");
  ASSERT_EQ(FSPathMakeFSSpec(bytes(directory_ / "sub/file"), &file, nullptr), noErr);
  // With a null name the parent ID itself is the item asked for, so the result is the spec of
  // "sub", not of something inside it.
  ASSERT_EQ(FSMakeFSSpec(file.vRefNum, file.parID, nullptr, &parentOfFile), noErr);
  EXPECT_TRUE(sameSpec(parentOfFile, sub));
  FSRef parentRef;
  ASSERT_EQ(FSGetCatalogInfo(&subRef, kFSCatInfoNone, nullptr, nullptr, nullptr, &parentRef),
            noErr);
  EXPECT_EQ(pathOf(parentRef), directory_.path());

  FSSpec root;
  ASSERT_EQ(FSPathMakeFSSpec(bytes("/"), &root, nullptr), noErr);
  const SInt32 rootParent = root.parID;  // a packed field: copy before comparing
  EXPECT_EQ(rootParent, fsRtParID);
  EXPECT_EQ(root.name[0], 0);
  EXPECT_EQ(pathOf(root), "/");
  FSSpec inRoot;
  // The \x03 is the Pascal length. The escape ends there because t is not a hex digit.
  ASSERT_EQ(
      FSMakeFSSpec(root.vRefNum, fsRtDirID, reinterpret_cast<ConstStr255Param>("\x03tmp"), &inRoot),
      noErr);
  EXPECT_EQ(pathOf(inRoot), "/tmp");
}

TEST_F(FileSpecTest, FailuresReportTheirStatus) {
  const std::string file = directory_.write("file");
  FSSpec spec;
  ASSERT_EQ(FSPathMakeFSSpec(bytes(file), &spec, nullptr), noErr);
  FSRef ref;
  ASSERT_EQ(FSPathMakeRef(bytes(file), &ref, nullptr), noErr);

  // The exact-size check further down reuses ref, so this failure must leave it naming the file.
  EXPECT_EQ(FSPathMakeRef(bytes(directory_ / "missing"), &ref, nullptr), fnfErr);
  // A missing parent gives dirNFErr, while a missing leaf in an existing folder gives fnfErr. A
  // plain file used as the parent counts as a missing folder too.
  EXPECT_EQ(FSPathMakeFSSpec(bytes(directory_ / "missing/leaf"), &spec, nullptr), dirNFErr);
  EXPECT_EQ(FSPathMakeFSSpec(bytes(file + "/leaf"), &spec, nullptr), dirNFErr);
  EXPECT_EQ(FSPathMakeRef(nullptr, &ref, nullptr), paramErr);

  FSSpec made;
  EXPECT_EQ(FSMakeFSSpec(spec.vRefNum, 0x7FFFFFF0, nullptr, &made), dirNFErr);
  EXPECT_EQ(FSMakeFSSpec(5, spec.parID, nullptr, &made), nsvErr);
  // The literal is split because a and b are hex digits: written as one, the escape would swallow
  // the a.
  EXPECT_EQ(FSMakeFSSpec(spec.vRefNum, spec.parID,
                         reinterpret_cast<ConstStr255Param>("\x03"
                                                            "a:b"),
                         &made),
            bdNamErr);
  EXPECT_EQ(
      FSMakeFSSpec(spec.vRefNum, spec.parID, reinterpret_cast<ConstStr255Param>("\x02.."), &made),
      bdNamErr);
  EXPECT_EQ(FSMakeFSSpec(spec.vRefNum, spec.parID, nullptr, nullptr), paramErr);

  FSRef bogus{};
  UInt8 path[1024];
  EXPECT_EQ(FSRefMakePath(&bogus, path, sizeof path), errFSBadFSRef);
  FSRef altered = ref;
  // The last of the ref's 80 bytes: one change there must be enough to have the whole ref refused.
  altered.hidden[79] = 1;
  EXPECT_EQ(FSRefMakePath(&altered, path, sizeof path), errFSBadFSRef);
  EXPECT_EQ(FSGetCatalogInfo(&ref, 1, nullptr, nullptr, nullptr, nullptr), paramErr);

  // Exactly enough room for the path and its terminator, then one byte less.
  EXPECT_EQ(FSRefMakePath(&ref, path, static_cast<UInt32>(file.size() + 1)), noErr);
  EXPECT_EQ(FSRefMakePath(&ref, path, static_cast<UInt32>(file.size())), paramErr);
  EXPECT_EQ(FSSpecMakePath(&spec, path, static_cast<UInt32>(file.size())), paramErr);

  std::filesystem::remove(file);
  // The ref is still well formed, so a deleted file gives fnfErr and not errFSBadFSRef.
  EXPECT_EQ(FSRefMakePath(&ref, path, sizeof path), fnfErr);
  EXPECT_EQ(FSpMakeFSRef(&spec, &ref), fnfErr);

  // The file is gone, so an unforced call would return fnfErr; ioErr shows that the forced status
  // wins.
  PlatformForceStatus("FSpMakeFSRef", 1, ioErr);
  EXPECT_EQ(FSpMakeFSRef(&spec, &ref), ioErr);
}

}  // namespace
