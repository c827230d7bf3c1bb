// What fontdemo answers to a request for help and to mistakes: exit codes,
// where the text goes, and messages that name what was wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tool_run.h"

namespace fontdemo_test {
namespace {

// The help tests go through this list, so a new command is checked only once it is added here. The
// order does not matter.
const char* const kCommands[] = {"classes", "fonts", "families", "names",  "metrics", "activate",
                                 "covers",  "style", "outline",  "glyphs", "render",  "specimen"};

TEST(FontdemoHelp, EveryWayOfAskingPrintsTheWholeUsageOnStandardOutput) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}}) {
    const ToolRun run = runFontdemo(args);
    EXPECT_EQ(run.exitCode, 0) << args[0];
    EXPECT_EQ(run.err, "") << args[0];
    // The whole usage must name each command, so a command left out of the general help is
    // reported by name.
    for (const char* command : kCommands) {
      EXPECT_NE(run.out.find(std::string("usage: fontdemo ") + command), std::string::npos)
          << args[0] << " shows no usage of " << command;
    }
    // Every option, none hidden behind "...": the last of style's table.
    EXPECT_NE(run.out.find("--line-flush-factor N"), std::string::npos) << args[0];
  }
  for (const char* command : kCommands) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"help", command}, {command, "--help"}, {command, "-h"}}) {
      const ToolRun run = runFontdemo(args);
      EXPECT_EQ(run.exitCode, 0) << args[0] << " " << args[1];
      // Searching backwards from position 0 can match only at the very start, so this checks that
      // the output begins with the command's own usage, not merely that it contains it.
      EXPECT_EQ(run.out.rfind(std::string("usage: fontdemo ") + command, 0), 0u)
          << args[0] << " " << args[1] << ":\n"
          << run.out;
    }
  }
  EXPECT_NE(runFontdemo({"render", "--help"}).out.find("--background RRGGBB[AA]|transparent"),
            std::string::npos);
}

// One mistaken command line. Exit code 2 means the arguments were wrong; 1 means that they were
// understood but the work failed.
struct BadInput {
  std::vector<std::string> args;
  int exitCode;
  const char* message;  // part of what standard error says
};

TEST(FontdemoErrors, BadInputGetsAnExitCodeAndAMessageNamingTheMistake) {
  // Some rows sit at a limit. The run "1:5" would end at 6 in a text of 2. "-5" is taken as the
  // value of --size in spite of its dash, and then fails the range. The bytes E2 82 41 start a
  // three-byte UTF-8 character, but 41 cannot be its last byte.
  const BadInput cases[] = {
      {{}, 2, "usage: fontdemo"},
      {{"frobnicate"}, 2, "unknown command \"frobnicate\""},
      {{"help", "frobnicate"}, 2, "unknown command \"frobnicate\""},
      // Unknown options and extra words, for every command.
      {{"classes", "--bogus"}, 2, "unknown option \"--bogus\""},
      {{"fonts", "extra"}, 2, "unexpected word \"extra\""},
      {{"families", "--json", "extra"}, 2, "unexpected word \"extra\""},
      {{"names", "DejaVu Sans", "extra"}, 2, "unexpected word \"extra\""},
      {{"metrics", "DejaVu Sans", "--bogus"}, 2, "unknown option \"--bogus\""},
      {{"activate"}, 2, "wants FILE"},
      {{"style", "extra"}, 2, "unexpected word \"extra\""},
      {{"outline", "--font", "FreeSerif", "--glyph", "3", "extra"}, 2, "unexpected word"},
      {{"glyphs", "a", "b"}, 2, "unexpected word \"b\""},
      {{"render", "a", "-o", "x.png", "b"}, 2, "unexpected word \"b\""},
      {{"names"}, 2, "wants FONT or --font-file FILE"},
      {{"render", "a"}, 2, "wants -o FILE"},
      {{"render", "-o", "x.png"}, 2, "wants TEXT or --text-file FILE"},
      {{"render", "--size"}, 2, "--size wants a value"},
      // Numbers and colours, with the range they accept.
      {{"style", "--size", "nan"}, 2, "--size wants a number from 0.1 to 32767, not \"nan\""},
      {{"style", "--size", "-5"}, 2, "--size wants a number from 0.1 to 32767"},
      {{"style", "--size", "0"}, 2, "--size wants a number from 0.1 to 32767"},
      {{"render", "a", "-o", "x.png", "--size", "inf"}, 2, "--size wants a number"},
      {{"style", "--color", "1234567"}, 2, "--color wants a colour RRGGBB"},
      {{"render", "a", "-o", "x.png", "--color", "12345g"}, 2, "--color wants a colour RRGGBB"},
      {{"render", "a", "-o", "x.png", "--background", "12345"},
       2,
       "--background wants RRGGBB, RRGGBBAA (hex digits) or transparent"},
      {{"render", "a", "-o", "x.png", "--tabs", "-50"}, 2, "--tabs wants a number from 0"},
      {{"render", "a", "-o", "x.png", "--dpi", "0"}, 2, "--dpi wants a number from 18 to 2400"},
      {{"render", "a", "-o", "x.png", "--width", "1e9"}, 2, "--width wants a number from 1"},
      {{"render", "a", "-o", "x.png", "--run", "0"}, 2, "--run wants START:LEN"},
      {{"render", "ab", "-o", "x.png", "--run", "1:5"}, 2, "reaches past the text's 2"},
      {{"render", "a", "-o", "x.bmp"}, 2, "should end in .png, .pdf or .svg"},
      {{"outline", "--font", "FreeSerif", "--glyph", "99999"},
       2,
       "--glyph wants a whole number from 0 to 65535, not \"99999\""},
      {{"outline", "--font", "FreeSerif", "--char", "ab"}, 2, "--char wants one character"},
      {{"outline", "--char", "\xE2\x82\x41"}, 2, "--char is not UTF-8"},
      {{"glyphs", "a", "--face-index", "1"}, 2, "--face-index goes with --font-file"},
      // Failing calls: the platform's status by name and meaning.
      {{"activate", "/etc/passwd"},
       1,
       "kATSInvalidFontContainerAccess (-985): invalid font container"},
      {{"glyphs", "a", "--font-file", "/etc/passwd"}, 1, "kATSInvalidFontContainerAccess (-985)"},
      {{"outline", "--font", "DejaVu Sans", "--glyph", "60000"},
       1,
       "no outline for glyph 60000: kATSInvalidGlyphAccess (-986): invalid glyph"},
      {{"glyphs", "a", "--font", "No Such Font"}, 1, "no font named \"No Such Font\""},
      {{"glyphs", "--text-file", "/"}, 1, "/ is a folder, not a text file"},
  };
  for (const BadInput& c : cases) {
    // The arguments joined by spaces, so that a failure shows which command line it was; many rows
    // share the same message.
    std::string shown;
    for (const std::string& a : c.args) shown += " " + a;
    const ToolRun run = runFontdemo(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << shown << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << shown << " said:\n" << run.err;
    // Errors go to standard error alone, so a program reading standard output gets nothing it
    // could take for a result.
    EXPECT_EQ(run.out, "") << shown;
    // A usage error also shows the usage after naming the mistake. The row without arguments is
    // left out because the usage is the very message already looked for above.
    if (c.exitCode == 2 && !c.args.empty()) {
      EXPECT_NE(run.err.find("usage: fontdemo"), std::string::npos) << shown;
    }
  }
}

// An output that cannot be written (a link to /dev/full stands for a full
// disk) fails the command in every format, and nothing claims it was written.
TEST(FontdemoErrors, AnOutputThatCannotBeWrittenExitsWithAFailure) {
  ScratchDirectory scratch;
  for (const char* format : {"png", "pdf", "svg"}) {
    // The extension has to be a real one: the output name must end in .png, .pdf or .svg, and any
    // other would be refused with exit code 2 before anything was written.
    const std::string path = scratch.path(std::string("full.") + format);
    // On Linux /dev/full can be opened, and it is the writes that fail, with "no space left on
    // device". A command that checked only whether the file opened would report success here.
    std::filesystem::create_symlink("/dev/full", path);
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"render", "Full disk", "-o", path},
          std::vector<std::string>{"specimen", "FreeSerif", "-o", path}}) {
      const ToolRun run = runFontdemo(command);
      EXPECT_EQ(run.exitCode, 1) << command[0] << " " << path << "\n" << run.err;
      EXPECT_NE(run.err.find("cannot write " + path), std::string::npos) << run.err;
      // Neither command may report its output on standard output when the write has failed.
      EXPECT_EQ(run.out, "") << command[0] << " " << path;
    }
  }
}

// DejaVu Sans with one table overwritten, as in a damaged copy: FreeType
// opens it, and without its maxp would give its glyphs advances of garbage,
// without its glyf outlines of none.
std::string withDamagedTable(std::string font, const char* tag) {
  // Font files store numbers with the high byte first: 00 01 02 03 is read as 0x00010203, or
  // 66051. Each byte is cast because a negative char would set all the higher bits of the value.
  const auto u32 = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(font[at + i]);
    return value;
  };
  // The header holds the number of tables in the two bytes at offset 4. The table records start at
  // offset 12 and take 16 bytes each, so three tables have records at 12, 28 and 44.
  const size_t tables = static_cast<uint8_t>(font[4]) << 8 | static_cast<uint8_t>(font[5]);
  for (size_t record = 12; record < 12 + 16 * tables; record += 16) {
    // A record begins with its four-byte tag. If no record matches, the font comes back unchanged.
    if (font.compare(record, 4, tag) != 0) continue;
    // The record has the table's offset at byte 8 and its length at byte 12. Only the table's
    // contents are overwritten: the directory and the file's size stay as they were, so the table
    // is still found where the font says it is.
    for (size_t at = u32(record + 8); at < u32(record + 8) + u32(record + 12); ++at) {
      font[at] = '\xAB';
    }
  }
  return font;
}

// The rows differ in when the damage is noticed. A bad maxp makes the font file itself
// unacceptable, with the same status for both commands, while a bad glyf is reported by render as
// a failure of another kind.
TEST(FontdemoErrors, ADamagedFontFailsTheCommand) {
  ScratchDirectory scratch;
  // Read once. withDamagedTable takes its font by value, so each case damages a fresh copy and the
  // tables do not add up.
  const std::string font = readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const struct {
    const char* table;
    const char* command;
    const char* message;
  } cases[] = {
      {"maxp", "glyphs", "kATSInvalidFontContainerAccess (-985)"},
      {"maxp", "render", "kATSInvalidFontContainerAccess (-985)"},
      {"glyf", "render", "kATSULowLevelErr (-8804)"},
  };
  for (const auto& c : cases) {
    const std::string damaged = scratch.path(std::string("damaged-") + c.table + ".ttf");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the command below opens it.
    std::ofstream(damaged, std::ios::binary) << withDamagedTable(font, c.table);
    std::vector<std::string> command{c.command, "Hello", "--font-file", damaged};
    // render refuses to run without -o, and that usage error would hide the one being tested;
    // glyphs needs no output file.
    if (command[0] == "render") command.insert(command.end(), {"-o", scratch.path("d.png")});
    const ToolRun run = runFontdemo(command);
    EXPECT_EQ(run.exitCode, 1) << c.table << " " << c.command;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.table << " " << c.command;
  }
}

TEST(FontdemoErrors, DoubleDashEndsTheOptionsSoATextMayStartWithADash) {
  ScratchDirectory scratch;
  // Without "--" the word "-x" would be read as an option. Its two characters have indexes 0 and
  // 1, so finding index 1 shows that the dash was kept as part of the text.
  const ToolRun run = runFontdemo({"glyphs", "--json", "--", "-x"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"CharIndex\":1"), std::string::npos);
  // Here the text is spelled like a real option, which must still be drawn and not obeyed.
  EXPECT_EQ(runFontdemo({"render", "-o", scratch.path("a.png"), "--", "--bold"}).exitCode, 0);
}

TEST(FontdemoErrors, TheTextComesFromAFileOrStandardInput) {
  ScratchDirectory scratch;
  { std::ofstream(scratch.path("text.txt")) << "fi\n"; }
  const ToolRun fromFile =
      runFontdemo({"glyphs", "--text-file", scratch.path("text.txt"), "--json"});
  // A file name of "-" stands for standard input, which is given as the second argument here.
  const ToolRun fromInput = runFontdemo({"glyphs", "--text-file", "-", "--json"}, "fi");
  const ToolRun fromWord = runFontdemo({"glyphs", "fi", "--json"});
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
  // The file ends with a newline and the word does not, so equal output shows that the final
  // newline is not treated as part of the text.
  EXPECT_EQ(fromFile.out, fromWord.out);
  EXPECT_EQ(fromInput.out, fromWord.out);
  // Two sources for the text contradict each other, which is a usage error. A file that is missing
  // is a failure of the work, so the next line expects 1.
  EXPECT_EQ(runFontdemo({"glyphs", "fi", "--text-file", "-"}).exitCode, 2);
  EXPECT_EQ(runFontdemo({"glyphs", "--text-file", scratch.path("missing")}).exitCode, 1);
}

}  // namespace
}  // namespace fontdemo_test
