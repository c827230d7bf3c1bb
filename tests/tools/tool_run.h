// Runs fontdemo as a person would: a separate process with its own arguments,
// standard input, output and error, and an exit code.
#pragma once

#include <string>
#include <vector>

namespace fontdemo_test {

struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

// fontdemo with the arguments, in the test's environment (the pinned fonts).
ToolRun runFontdemo(const std::vector<std::string>& args, const std::string& input = "");

// fontdemo seeing the fonts of another fontconfig configuration file.
ToolRun runFontdemoWithFonts(const std::string& fontsConf, const std::vector<std::string>& args,
                             const std::string& input = "");

// The pinned fonts and Noto Sans CJK (the configuration the vertical text
// suites pin).
constexpr const char* kCjkFontsConf = FONTDEMO_CJK_FONTS_CONF;
// The pinned fonts with aliases of "Times New Roman", "serif" and
// "sans-serif", as a system's configuration has them.
constexpr const char* kAliasFontsConf = FONTDEMO_ALIAS_FONTS_CONF;

// Any program found on PATH, for the checkers of the output files.
ToolRun runProgram(const std::vector<std::string>& argv, const std::string& input = "");

// A fresh directory under the build's temporary folder, removed by the
// destructor with what the test left in it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  std::string path(const std::string& name) const { return root_ + "/" + name; }

 private:
  std::string root_;
};

std::string readFile(const std::string& path);

}  // namespace fontdemo_test
