#include "font_resolution.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "catalogue_walk.h"
#include "name_substitution.h"

namespace fontdemo {
namespace {

// Name codes and the wildcard that makes a lookup take any platform, script
// and language (kFontNoPlatformCode and its kin, 0xFFFFFFFF).
constexpr int32_t kFamilyName = 1, kStyleName = 2, kFullName = 4, kPostScriptName = 6;
constexpr int32_t kPreferredFamilyName = 16, kPreferredStyleName = 17, kMacFullName = 18;
constexpr int32_t kAnyCode = -1;
// QuickDraw style bits, as a family's Font method takes them.
constexpr int32_t kQuickDrawBold = 1, kQuickDrawItalic = 2;

// Every name of one font, by what the name is.
struct FaceNames {
  int32_t id = 0;
  std::vector<std::string> full, postscript, family, style;
};

std::string folded(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

bool contains(const std::vector<std::string>& names, const std::string& name, bool ignoreCase) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& candidate) {
    return ignoreCase ? folded(candidate) == folded(name) : candidate == name;
  });
}

// The name records of every font in ATSUI's list, plus the names the
// catalogue gives each font.
std::vector<FaceNames> readAllNames(host::Runtime& runtime) {
  std::vector<FaceNames> faces;
  host::Object list = runtime.create("ATSFontListVXN");
  for (int32_t i = 0; i < list.get("Count").asInteger(); ++i) {
    FaceNames face;
    face.id = list.call("FontID", {i}).asInteger();
    const int32_t count = list.call("FontNameCount", {i}).asInteger();
    for (int32_t n = 0; n < count; ++n) {
      host::Object record = list.call("FontName", {i, n}).asObject();
      if (record.isNil()) continue;
      const std::optional<std::string> text = textOf(record.get("Name"));
      if (!text || text->empty()) continue;
      switch (record.get("NameCode").asInteger()) {
        case kFullName:
        case kMacFullName:
          face.full.push_back(*text);
          break;
        case kPostScriptName:
          face.postscript.push_back(*text);
          break;
        case kFamilyName:
        case kPreferredFamilyName:
          face.family.push_back(*text);
          break;
        case kStyleName:
        case kPreferredStyleName:
          face.style.push_back(folded(*text));
          break;
        default:
          break;
      }
    }
    host::Object font = fontObject(runtime, face.id);
    if (auto name = textOf(font.get("Name"))) face.full.push_back(*name);
    if (auto name = textOf(font.get("PostscriptName"))) face.postscript.push_back(*name);
    faces.push_back(std::move(face));
  }
  return faces;
}

// The names, read again whenever the catalogue changed.
const std::vector<FaceNames>& allNames(host::Runtime& runtime) {
  static std::vector<FaceNames> names;
  static int32_t generation = -1;
  const int32_t now = runtime.callGlobal("ATSFontGenerationVXN").asInteger();
  if (now != generation) {
    names = readAllNames(runtime);
    generation = now;
  }
  return names;
}

bool hasWord(const std::vector<std::string>& styleNames, const char* word) {
  return std::any_of(styleNames.begin(), styleNames.end(),
                     [&](const std::string& name) { return name.find(word) != std::string::npos; });
}

// Lower is better: a face with the wanted bold and italic, then one whose
// style name says it is the plain face, then the shorter style name.
std::tuple<int, int, size_t> styleDistance(const FaceNames& face, FaceStyle wanted) {
  const bool bold = hasWord(face.style, "bold");
  const bool italic = hasWord(face.style, "italic") || hasWord(face.style, "oblique");
  const int mismatch = (bold != wanted.bold) + (italic != wanted.italic);
  const bool plain = face.style.empty() || hasWord(face.style, "regular") ||
                     hasWord(face.style, "book") || hasWord(face.style, "roman") ||
                     hasWord(face.style, "normal");
  const size_t length = face.style.empty() ? 0 : face.style.front().size();
  return {mismatch, plain ? 0 : 1, length};
}

int32_t familyFace(host::Runtime& runtime, const std::string& family, FaceStyle style) {
  host::Object found = runtime.callGlobal("ATSFontFamilyFindFromNameVXN", {family}).asObject();
  if (found.isNil()) return 0;
  const int32_t bits = (style.bold ? kQuickDrawBold : 0) | (style.italic ? kQuickDrawItalic : 0);
  host::Object font = found.call("Font", {bits}).asObject();
  return font.isNil() ? 0 : font.get("Handle").asInteger();
}

// The plugin's own lookups, which match names exactly.
int32_t findExactly(host::Runtime& runtime, const std::string& name, FaceStyle style) {
  const auto byRecord = [&](int32_t code) {
    return runtime.callGlobal("ATSUFindFontFromNameVXN", {name, code, kAnyCode, kAnyCode, kAnyCode})
        .asInteger();
  };
  const auto byCatalogue = [&](const char* lookup) {
    host::Object font = runtime.callGlobal(lookup, {name}).asObject();
    return font.isNil() ? 0 : font.get("Handle").asInteger();
  };
  // A bold or italic request makes a family name the likelier meaning.
  const bool styled = style.bold || style.italic;
  int32_t id = styled ? familyFace(runtime, name, style) : 0;
  if (id == 0) id = byRecord(kFullName);
  if (id == 0) id = byCatalogue("ATSFontFindFromNameVXN");
  if (id == 0) id = byCatalogue("ATSFontFindFromPostScriptNameVXN");
  if (id == 0) id = byRecord(kPostScriptName);
  if (id == 0 && !styled) id = familyFace(runtime, name, style);
  return id;
}

int32_t findFace(const std::vector<FaceNames>& faces, const std::string& name, bool ignoreCase) {
  for (const FaceNames& face : faces) {
    if (contains(face.full, name, ignoreCase) || contains(face.postscript, name, ignoreCase)) {
      return face.id;
    }
  }
  return 0;
}

int32_t findFamilyFace(host::Runtime& runtime, const std::vector<FaceNames>& faces,
                       const std::string& name, FaceStyle style, bool ignoreCase) {
  const FaceNames* best = nullptr;
  for (const FaceNames& face : faces) {
    if (!contains(face.family, name, ignoreCase)) continue;
    if (best == nullptr || styleDistance(face, style) < styleDistance(*best, style)) best = &face;
  }
  if (best == nullptr) return 0;
  // The family as the record spells it, so that the catalogue picks the face
  // when it files the font under that name.
  for (const std::string& family : best->family) {
    if (folded(family) != folded(name)) continue;
    if (const int32_t id = familyFace(runtime, family, style)) return id;
  }
  return best->id;
}

// Every record of every font, compared as the pass says.
int32_t findInRecords(host::Runtime& runtime, const std::string& name, FaceStyle style,
                      bool ignoreCase) {
  const std::vector<FaceNames>& faces = allNames(runtime);
  const bool styled = style.bold || style.italic;
  int32_t id = styled ? 0 : findFace(faces, name, ignoreCase);
  if (id == 0) id = findFamilyFace(runtime, faces, name, style, ignoreCase);
  if (id == 0 && styled) id = findFace(faces, name, ignoreCase);
  return id;
}

// The families whose names go on from the name, a word further ("Noto Sans
// CJK" for "Noto Sans CJK JP"), in order.
std::vector<std::string> familiesStartingWith(const std::vector<FaceNames>& faces,
                                              const std::string& name) {
  std::set<std::string> families;
  const std::string start = folded(name) + " ";
  for (const FaceNames& face : faces) {
    for (const std::string& family : face.family) {
      if (folded(family).rfind(start, 0) == 0) families.insert(family);
    }
  }
  return {families.begin(), families.end()};
}

void sayWhichFace(host::Runtime& runtime, int32_t id, const std::string& name,
                  const std::string& why) {
  std::cerr << "using " << faceName(runtime, id) << " for \"" << name << "\" (" << why << ")\n";
}

// A name no font carries, as people type it: fontconfig's substitution
// (aliases, generic families, family:style), else the first family whose
// name goes on from it. Says on standard error which face it chose and why.
int32_t findAsTyped(host::Runtime& runtime, const std::string& name, FaceStyle style) {
  if (const std::optional<Substitution> substitution = substitutedFace(name, style)) {
    const int32_t id = findExactly(runtime, substitution->postscriptName, style);
    if (id != 0) {
      sayWhichFace(runtime, id, name, substitution->reason);
      return id;
    }
  }
  const std::vector<std::string> families = familiesStartingWith(allNames(runtime), name);
  if (families.empty()) return 0;
  const int32_t id = findInRecords(runtime, families.front(), style, false);
  if (id == 0) return 0;
  std::string why = "the one family whose name goes on from it";
  if (families.size() > 1) {
    why =
        "the first of " + std::to_string(families.size()) + " families whose names go on from it:";
    for (size_t i = 0; i < families.size(); ++i) {
      why += (i == 0 ? " " : ", ") + families[i].substr(name.size() + 1);
    }
  }
  sayWhichFace(runtime, id, name, why);
  return id;
}

}  // namespace

FontNotFound::FontNotFound(const std::string& name)
    : std::runtime_error("no font named \"" + name +
                         "\" (fontdemo fonts and fontdemo families list them)") {}

int32_t resolveFont(host::Runtime& runtime, const std::string& name, FaceStyle style) {
  static std::map<std::tuple<std::string, bool, bool>, int32_t> resolved;
  const auto key = std::make_tuple(name, style.bold, style.italic);
  if (auto known = resolved.find(key); known != resolved.end()) return known->second;
  int32_t id = name.empty() ? 0 : findExactly(runtime, name, style);
  if (id == 0 && !name.empty()) id = findInRecords(runtime, name, style, false);
  if (id == 0 && !name.empty()) id = findInRecords(runtime, name, style, true);
  if (id == 0 && !name.empty()) id = findAsTyped(runtime, name, style);
  if (id == 0) throw FontNotFound(name);
  resolved.emplace(key, id);
  return id;
}

std::string faceName(host::Runtime& runtime, int32_t fontID) {
  host::Object font = fontObject(runtime, fontID);
  if (std::optional<std::string> name = textOf(font.get("Name"))) return *name;
  return textOf(font.get("PostscriptName")).value_or("font " + std::to_string(fontID));
}

host::Object fontObject(host::Runtime& runtime, int32_t fontID) {
  host::Object font = runtime.create("ATSFontVXN");
  font.set("Handle", fontID);
  return font;
}

}  // namespace fontdemo
