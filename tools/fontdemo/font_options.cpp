/*
 * Turns the font options of a command line into one font ID. operandFont passes a command's
 * operand to chosenFont, which either resolves a name or hands a file to activatedFace. That one
 * finds the file's faces by comparing the active font IDs before and after activation.
 */
#include "font_options.h"

#include <set>
#include <stdexcept>

#include "catalogue_walk.h"
#include "checked_calls.h"
#include "option_values.h"

namespace fontdemo {
namespace {

constexpr int32_t kLargestFaceIndex = 65535;

std::set<int32_t> fontIDs(host::Runtime& runtime) {
  std::set<int32_t> ids;
  for (const host::Object& font : allFonts(runtime)) ids.insert(font.get("Handle").asInteger());
  return ids;
}

}  // namespace

std::vector<OptionSpec> fontOptions(bool withFontName) {
  std::vector<OptionSpec> options;
  if (withFontName) {
    options.push_back({"--font", "NAME", "a full, PostScript or family name (DejaVu Sans)"});
  }
  options.push_back({"--font-file", "FILE", "activate a font file for this run and use its face"});
  options.push_back(
      {"--face-index", "N", "the face of --font-file to use (0 to 65535, default 0)"});
  options.push_back({"--bold", nullptr, "the family's bold face, else synthetic bold"});
  options.push_back({"--italic", nullptr, "the family's italic face, else synthetic italic"});
  return options;
}

FaceStyle faceStyleOf(const CommandLine& line) {
  return {line.has("--bold"), line.has("--italic")};
}

int32_t chosenFont(host::Runtime& runtime, const CommandLine& line,
                   const std::optional<std::string>& name, const std::string& defaultName) {
  const std::optional<std::string> file = line.value("--font-file");
  const std::optional<std::string> index = line.value("--face-index");
  // An index without a file is refused rather than silently ignored.
  if (index && !file) throw UsageError("--face-index goes with --font-file");
  if (file && name) throw UsageError("a font name or --font-file, not both");
  if (file) {
    return activatedFace(runtime, *file,
                         index ? integerIn("--face-index", *index, 0, kLargestFaceIndex) : 0);
  }
  // Bold and italic matter only on this path; a face from a file is taken as it is.
  return resolveFont(runtime, name.value_or(defaultName), faceStyleOf(line));
}

int32_t operandFont(host::Runtime& runtime, const CommandLine& line) {
  if (line.operands.empty() && !line.has("--font-file")) {
    throw UsageError("wants FONT or --font-file FILE", true);
  }
  const std::optional<std::string> name =
      line.operands.empty() ? std::nullopt : std::optional<std::string>(line.operands.front());
  // The empty default is never looked up: without an operand, --font-file is present and
  // chosenFont takes the file branch.
  return chosenFont(runtime, line, name, "");
}

int32_t activateFontFile(host::Runtime& runtime, const std::string& path) {
  int32_t container = 0;
  const int32_t status =
      runtime
          .callGlobal("ATSFontActivateFileVXN",
                      {runtime.makeFolderItem(path), true, 0, host::Value::byRef(container)})
          .asInteger();
  if (status != 0) throw StatusError("activating " + path, status);
  return container;
}

int32_t activatedFace(host::Runtime& runtime, const std::string& path, int32_t faceIndex) {
  // The snapshot must come before activation. With {3, 5} before and {3, 5, 8, 9} after, the added
  // IDs are 8 and 9, and faceIndex 1 gives 9.
  const std::set<int32_t> before = fontIDs(runtime);
  activateFontFile(runtime, path);
  std::vector<int32_t> added;
  for (int32_t id : fontIDs(runtime)) {
    if (before.count(id) == 0) added.push_back(id);
  }
  // This also catches a file whose fonts were all active already. It has to precede the range
  // check, whose message computes size() - 1.
  if (added.empty()) throw std::runtime_error(path + " adds no font that is not already active");
  // With two added faces, index 2 is refused and the message offers 0 to 1.
  if (faceIndex >= static_cast<int32_t>(added.size())) {
    throw UsageError("--face-index wants 0 to " + std::to_string(added.size() - 1) + " for " +
                     path);
  }
  return added[static_cast<size_t>(faceIndex)];
}

}  // namespace fontdemo
