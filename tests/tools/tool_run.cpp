/*
 * Runs a program as a child process whose standard streams are files in a scratch directory, waits
 * for it, and returns its exit code with both outputs as strings. The public runners only build
 * the argument list and choose between a fixed path and a PATH search; one shared function does
 * the rest. The scratch directory lasts as long as that function's call, so the outputs are read
 * into memory before it goes.
 */
#include "tool_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fontdemo_test {
namespace {

// The child's output goes to files, so that nothing blocks however much it
// writes.
ToolRun run(const std::vector<std::string>& argv, const std::string& input, bool searchPath,
            const std::string& fontsConf = "") {
  ScratchDirectory scratch;
  const std::string inPath = scratch.path("in"), outPath = scratch.path("out"),
                    errPath = scratch.path("err");
  // The temporary stream closes at the end of this statement, so the whole input is on disk before
  // the child opens it.
  std::ofstream(inPath, std::ios::binary) << input;
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit skips the exit handlers and stream buffers that the child copied from the test
    // process.
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (!fontsConf.empty()) setenv("FONTCONFIG_FILE", fontsConf.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // exec finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    if (searchPath) {
      execvp(args[0], args.data());
    } else {
      execv(args[0], args.data());
    }
    // Reached only when exec failed, so a program that cannot be started reads as exit code 127.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ToolRun result;
  // A child killed by a signal gets 128 plus its number, as in a shell: SIGKILL (9) gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

}  // namespace

ToolRun runFontdemo(const std::vector<std::string>& args, const std::string& input) {
  std::vector<std::string> argv{FONTDEMO_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, input, false);
}

ToolRun runFontdemoWithFonts(const std::string& fontsConf, const std::vector<std::string>& args,
                             const std::string& input) {
  std::vector<std::string> argv{FONTDEMO_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  return run(argv, input, false, fontsConf);
}

ToolRun runProgram(const std::vector<std::string>& argv, const std::string& input) {
  return run(argv, input, true);
}

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fontdemo-test-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's in place, so the pattern is the real path
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory");
  root_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fontdemo_test
