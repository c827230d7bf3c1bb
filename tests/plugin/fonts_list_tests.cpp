// ATSFontListVXN and ATSFontNameVXN: the snapshot of ATSUI's fonts, every name
// record of every pinned face against FreeType, and FindEncoding.
#include <gtest/gtest.h>
#include <host/host.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "ats_test_support.h"
#include "fonts_oracle.h"
#include "fonts_program.h"

namespace {

using FontList = FontsProgram;

// The font's file and, for a face of a collection, which of its faces it is:
// the one fontconfig lists with the font's PostScript name.
struct FaceOfFile {
  // Stays empty when the font's File call gives nil.
  std::string file;
  int index = 0;
};

// Points a fresh ATSFontVXN at the ID by writing its Handle, reads the file path and PostScript
// name from it, and looks both up in the catalogue. When no listed face matches, the index stays
// 0.
FaceOfFile faceOfFont(host::Runtime& rt, int32_t id) {
  host::Object f = rt.create("ATSFontVXN");
  f.set("Handle", id);
  host::Object file = f.call("File").asObject();
  FaceOfFile face{file.isNil() ? std::string() : file.folderItemPath()};
  const std::string postscriptName = textOf(f.get("PostscriptName")).value_or("");
  for (const oracle::Face& listed : oracle::catalogueFaces()) {
    // The path alone is not enough, because the faces of a collection share one file; the
    // PostScript name tells them apart.
    if (listed.file == face.file && listed.postscriptName == postscriptName) {
      face.index = listed.index;
    }
  }
  return face;
}

TEST_F(FontList, HoldsEveryFontOfATSUI) {
  host::Object list = rt.create("ATSFontListVXN");
  EXPECT_EQ(list.get("Lasterror").asInteger(), 0);
  const int32_t count = list.get("Count").asInteger();
  EXPECT_EQ(count, fontCount());
  EXPECT_EQ(count, static_cast<int32_t>(oracle::catalogueFaces().size()));
  std::set<int32_t> ids;
  // The set folds equal IDs together, so its size matches Count only if no ID occurs twice.
  for (int32_t i = 0; i < count; ++i) ids.insert(list.call("FontID", {i}).asInteger());
  EXPECT_EQ(ids.size(), static_cast<size_t>(count)) << "each ID once";
  // FontID answers 0 for an index out of range, so 0 must not turn up as the ID of a listed font.
  EXPECT_EQ(ids.count(0), 0u);
}

// Every record of every face: its four codes and its text as FreeType reads
// them, in the order of the name table.
TEST_F(FontList, NameRecordsAreThoseOfTheFontFiles) {
  host::Object list = rt.create("ATSFontListVXN");
  const int32_t count = list.get("Count").asInteger();
  ASSERT_GT(count, 0);
  for (int32_t i = 0; i < count; ++i) {
    // The list's index says nothing about files, so it is turned into an ID and then into a file
    // and face index, which lets FreeType read the same face.
    const FaceOfFile face = faceOfFont(rt, list.call("FontID", {i}).asInteger());
    SCOPED_TRACE(face.file + " " + std::to_string(face.index));
    const std::vector<oracle::NameRecord> records = oracle::nameRecords(face.file, face.index);
    // This has to stop the test on a mismatch, since the loop below uses the FreeType count to
    // index the list's records.
    ASSERT_EQ(list.call("FontNameCount", {i}).asInteger(), static_cast<int32_t>(records.size()));
    EXPECT_EQ(list.get("Lasterror").asInteger(), 0);
    for (size_t j = 0; j < records.size(); ++j) {
      const oracle::NameRecord& r = records[j];
      host::Object name = list.call("FontName", {i, static_cast<int32_t>(j)}).asObject();
      ASSERT_FALSE(name.isNil()) << "record " << j;
      EXPECT_EQ(list.get("Lasterror").asInteger(), 0);
      EXPECT_EQ(name.className(), "ATSFontNameVXN");
      EXPECT_EQ(name.get("NameCode").asInteger(), static_cast<int32_t>(r.nameCode));
      EXPECT_EQ(name.get("PlatformCode").asInteger(), static_cast<int32_t>(r.platform));
      EXPECT_EQ(name.get("ScriptCode").asInteger(), static_cast<int32_t>(r.script));
      EXPECT_EQ(name.get("LanguageCode").asInteger(), static_cast<int32_t>(r.language));
      // Where the oracle cannot decode a record's text there is nothing to compare with, so the
      // name only has to be present.
      if (const std::optional<std::string> text = oracle::decodedText(r)) {
        EXPECT_EQ(textOf(name.get("Name")), text) << "record " << j;
      } else {
        EXPECT_FALSE(name.get("Name").isNil()) << "record " << j;
      }
    }
    // One past the last record: with 3 records the indexes 0 to 2 are valid, and 3 must give nil
    // and an error.
    EXPECT_TRUE(list.call("FontName", {i, static_cast<int32_t>(records.size())}).isNil());
    EXPECT_NE(list.get("Lasterror").asInteger(), 0);
  }
}

TEST_F(FontList, IndexesOutOfRangeGiveNothing) {
  host::Object list = rt.create("ATSFontListVXN");
  const int32_t count = list.get("Count").asInteger();
  // These are the nearest invalid indexes on either side of the valid range, which runs from 0 to
  // count - 1.
  for (int32_t index : {-1, count}) {
    SCOPED_TRACE(index);
    list.set("Lasterror", 9);
    EXPECT_EQ(list.call("FontID", {index}).asInteger(), 0);
    EXPECT_EQ(list.get("Lasterror").asInteger(), 9) << "FontID leaves Lasterror alone";
    EXPECT_EQ(list.call("FontNameCount", {index}).asInteger(), 0);
    EXPECT_EQ(list.get("Lasterror").asInteger(), -1);
    // The marker is set again because FontNameCount has just left -1, which would hide a FontName
    // that writes nothing.
    list.set("Lasterror", 9);
    EXPECT_TRUE(list.call("FontName", {index, 0}).isNil());
    EXPECT_EQ(list.get("Lasterror").asInteger(), -1);
  }
}

// A list is a snapshot: it follows activations only through Update; Close
// empties it and keeps Lasterror.
TEST_F(FontList, SnapshotFollowsTheCatalogueOnlyThroughUpdate) {
  host::Object list = rt.create("ATSFontListVXN");
  const int32_t before = list.get("Count").asInteger();

  std::ifstream file(oracle::catalogueFaces().front().file, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  int32_t container = 0;
  ASSERT_EQ(
      rt.callGlobal("ATSFontActivateStringVXN", {rt.makeString(data, host::encoding::kUnknown),
                                                 true, 0, host::Value::byRef(container)})
          .asInteger(),
      0);
  // The font is already active at this point, yet the old count must hold until Update is called.
  EXPECT_EQ(list.get("Count").asInteger(), before);
  list.call("Update");
  EXPECT_EQ(list.get("Lasterror").asInteger(), 0);
  EXPECT_EQ(list.get("Count").asInteger(), before + 1);

  // A marker to show that Close leaves Lasterror untouched, unlike Update, which sets it to 0 on
  // success.
  list.set("Lasterror", 12);
  list.call("Close");
  EXPECT_EQ(list.get("Count").asInteger(), 0);
  EXPECT_EQ(list.get("Lasterror").asInteger(), 12);
  EXPECT_EQ(list.call("FontID", {0}).asInteger(), 0);
  // Closing a list that is already empty must do no harm.
  list.call("Close");
  EXPECT_EQ(list.get("Count").asInteger(), 0);

  ASSERT_EQ(rt.callGlobal("ATSFontDeactivateVXN", {container, 0}).asInteger(), 0);
  // Update also refills a list that was closed, and with the extra font deactivated the count is
  // back to the starting one.
  list.call("Update");
  EXPECT_EQ(list.get("Count").asInteger(), before);
  EXPECT_EQ(list.get("Lasterror").asInteger(), 0);
}

// A failing step of Update leaves the list empty with that step's status.
TEST_F(FontList, FailedUpdatesLeaveTheListEmpty) {
  host::Object list = rt.create("ATSFontListVXN");
  for (const char* step : {"ATSUFontCount", "ATSUGetFontIDs"}) {
    SCOPED_TRACE(step);
    // The list was filled when it was created, so a Count of 0 after the failure shows that the
    // old snapshot is dropped, not kept. The status is forced for one call, which lets the second
    // Update succeed.
    PlatformForceStatus(step, 1, kParamErr);
    list.call("Update");
    EXPECT_EQ(list.get("Lasterror").asInteger(), kParamErr);
    EXPECT_EQ(list.get("Count").asInteger(), 0);
    EXPECT_EQ(list.call("FontID", {0}).asInteger(), 0);
    list.call("Update");
    EXPECT_EQ(list.get("Count").asInteger(), fontCount());
  }
}

// Either of the two name calls failing gives nil and its status.
TEST_F(FontList, FailedNameCallsGiveNothing) {
  host::Object list = rt.create("ATSFontListVXN");
  PlatformForceStatus("ATSUCountFontNames", 1, kParamErr);
  EXPECT_EQ(list.call("FontNameCount", {0}).asInteger(), 0);
  EXPECT_EQ(list.get("Lasterror").asInteger(), kParamErr);
  // FontName calls ATSUGetIndFontName twice, first for the length and then for the bytes. Skipping
  // 0 calls makes the first fail, skipping 1 the second.
  for (int skip : {0, 1}) {
    SCOPED_TRACE(skip == 0 ? "the length query" : "the copy");
    PlatformForceStatusAfter("ATSUGetIndFontName", skip, 1, kParamErr);
    EXPECT_TRUE(list.call("FontName", {0, 0}).isNil());
    EXPECT_EQ(list.get("Lasterror").asInteger(), kParamErr);
  }
}

TEST_F(FontList, ProgramMadeNameRecordsStartEmpty) {
  host::Object name = rt.create("ATSFontNameVXN");
  EXPECT_TRUE(name.get("Name").isNil());
  for (const char* code : {"NameCode", "PlatformCode", "ScriptCode", "LanguageCode"}) {
    EXPECT_EQ(name.get(code).asInteger(), 0) << code;
  }
  // Name can be written by the program as well as filled in by a list.
  name.set("Name", rt.makeString("kept"));
  EXPECT_EQ(textOf(name.get("Name")), "kept");
}

struct EncodingCase {
  int32_t platform, script, language;
  int32_t encoding;
};

// The platform decides first: 0 and 3 give 0x100 whatever the script, and 2, 4 and -1 give 0xFFFF.
// Only platform 1 looks at script and language. There 0x10000 and 0x1000F are cut to 0 and 15, the
// same pair as the Icelandic row above it, so both rows give 37.
const EncodingCase kEncodingCases[] = {
    {0, 0, 0, 0x100},
    {0, 5, 77, 0x100},
    {3, 1, 0x409, 0x100},
    {3, 0, 0, 0x100},  // even the Microsoft symbol script
    {2, 0, 0, 0xFFFF},
    {4, 0, 0, 0xFFFF},
    {-1, 0, 0, 0xFFFF},
    {1, 0, 0, 0},               // MacRoman
    {1, 1, 0, 1},               // MacJapanese
    {1, 0, 15, 37},             // Roman script, Icelandic: MacIcelandic
    {1, 0x10000, 0x1000F, 37},  // only the low 16 bits count
    {1, 100, 0, 0},             // no such script: MacRoman
    {1, 1, 15, 0},              // Icelandic is not written in Japanese: MacRoman
};

TEST_F(FontList, FindEncodingFollowsThePlatformAndTheMacScript) {
  for (const EncodingCase& c : kEncodingCases) {
    // FindEncoding is a shared method, so it is called on the class and needs no ATSFontNameVXN
    // object.
    EXPECT_EQ(rt.callShared("ATSFontNameVXN", "FindEncoding", {c.platform, c.script, c.language})
                  .asInteger(),
              c.encoding)
        << c.platform << "/" << c.script << "/" << c.language;
  }
}

}  // namespace

namespace {

// A record of the name table whose text has no bytes: an ATSFontNameVXN with
// its codes and a nil Name, and no error.
TEST_F(FontList, AnEmptyRecordGivesANilName) {
  // Replaces the name table of DejaVu Sans with three records that differ in name code: 1, 2 and
  // 4. The middle one has no text, and the last gives the font a full name to be found by.
  const std::string image = ats_test::withTables(
      ats_test::readFile(ats_test::kDejaVuSans),
      {{"name", ats_test::nameTable({{3, 1, 0x409, 1, ats_test::utf16BE(u"Empty Names")},
                                     {3, 1, 0x409, 2, ""},
                                     {3, 1, 0x409, 4, ats_test::utf16BE(u"Empty Names Book")}})}});
  ATSFontContainerRef container = 0;
  // The font is activated from the image's own memory, and the image stays in scope until after
  // the deactivation at the end of the test.
  ASSERT_EQ(ATSFontActivateFromMemory(const_cast<char*>(image.data()), image.size(),
                                      kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
                                      kATSOptionFlagsDefault, &container),
            noErr);
  const int32_t id = font("Empty Names Book").get("Handle").asInteger();
  // The list is made after the activation because it is a snapshot; an earlier one would not hold
  // the new font.
  host::Object list = rt.create("ATSFontListVXN");
  int32_t index = 0;
  // Finds the list index that belongs to the ID. If the font is not listed, index ends at Count,
  // where FontNameCount gives 0 and the check for 3 records stops the test.
  while (index < list.get("Count").asInteger() && list.call("FontID", {index}).asInteger() != id) {
    ++index;
  }
  ASSERT_EQ(list.call("FontNameCount", {index}).asInteger(), 3);
  // Index 1 is the second record, the one with the empty text.
  host::Object name = list.call("FontName", {index, 1}).asObject();
  ASSERT_FALSE(name.isNil());
  EXPECT_EQ(list.get("Lasterror").asInteger(), 0);
  EXPECT_TRUE(name.get("Name").isNil());
  EXPECT_EQ(name.get("NameCode").asInteger(), 2);
  EXPECT_EQ(name.get("PlatformCode").asInteger(), kMicrosoftPlatform);
  EXPECT_EQ(name.get("LanguageCode").asInteger(), kMicrosoftUSEnglish);
  // Lets go of the name and the list before the font they were read from is deactivated.
  name = host::Object();
  list = host::Object();
  EXPECT_EQ(ATSFontDeactivate(container, nullptr, 0), noErr);
}

}  // namespace
