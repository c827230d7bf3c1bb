// Every --json output is one strict JSON document with the data it promises.
#include <gtest/gtest.h>

#include <filesystem>

#include "strict_json.h"
#include "tool_run.h"

namespace fontdemo_test {
namespace {

struct JsonCase {
  std::vector<std::string> args;
  const char* member;  // of the document, or of its first item when it is an array
};

// Each case names a command and one member that its document must hold; the loop runs them all
// against one scratch directory.
TEST(FontdemoJson, EveryJsonOutputIsStrictJson) {
  ScratchDirectory scratch;
  const std::string fontFile = scratch.path("Serif.ttf");
  // The activate case takes its font by path, so a copy must be in place before any case runs.
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", fontFile);
  const JsonCase cases[] = {
      {{"classes", "--json"}, "globals"},
      {{"fonts", "--json"}, "postscriptName"},
      {{"families", "--json"}, "quickDrawName"},
      // A licence record holds line breaks and quotes.
      {{"names", "FreeSerif", "--json"}, "text"},
      {{"metrics", "DejaVu Sans", "--json"}, "metrics"},
      {{"activate", fontFile, "--json"}, "generations"},
      {{"style", "--font", "FreeSerif", "--size", "30", "--json"}, "properties"},
      {{"outline", "--font", "FreeSerif", "--char", "g", "--json"}, "events"},
      {{"glyphs", "office \"quoted\"\t", "--json", "--all"}, "LayoutFlags"},
      {{"render", "a\tb \xD7\xA9", "-o", scratch.path("r.svg"), "--tabs", "40", "--json"}, "lines"},
      {{"specimen", "FreeSerif", "-o", scratch.path("s.png"), "--json"}, "fullName"},
  };
  for (const JsonCase& c : cases) {
    const ToolRun run = runFontdemo(c.args);
    // A command that fails ends the test here, while a document that is malformed or lacks its
    // member is recorded below and the loop goes on.
    ASSERT_EQ(run.exitCode, 0) << c.args[0] << ": " << run.err;
    try {
      const Json document = parseJson(run.out);
      // An array with no items makes at(0) throw, so an empty list counts as a failure of that
      // command and not as a pass.
      const Json& holder = document.kind == Json::Kind::Array ? document.items.at(0) : document;
      EXPECT_TRUE(holder.has(c.member)) << c.args[0] << " has no " << c.member;
    } catch (const std::exception& error) {
      ADD_FAILURE() << c.args[0] << ": " << error.what() << "\n" << run.out.substr(0, 400);
    }
  }
}

TEST(FontdemoJson, TheReaderRefusesWhatIsNotStrictJson) {
  for (const char* bad : {"{\"a\":1,}", "[1,]", "[NaN]", "[01]", "{\"a\" 1}", "\"\t\"", "[1] [2]",
                          "{'a':1}", "[\"\\x41\"]", "[\"\\ud800\"]", ""}) {
    EXPECT_THROW(parseJson(bad), JsonError) << bad;
  }
  const Json good = parseJson(" {\"a\":[-0.5e+2,true,null,\"\\u00e9\\n\"]} ");
  // -0.5e+2 takes in sign, fraction and signed exponent at once: -0.5 times 100 is -50, which a
  // double holds exactly.
  EXPECT_EQ(good.at("a").items[0].number, -50);
  EXPECT_EQ(good.at("a").items[3].text, "\xC3\xA9\n");
}

}  // namespace
}  // namespace fontdemo_test
