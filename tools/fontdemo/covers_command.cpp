// `fontdemo covers TEXT | --range U+0900-097F`: the fonts and families that
// have glyphs of their own for every character of the text or range, each
// with how much of the characters' scripts it covers. The fonts are those of
// the plugin's Unicode font list; what each covers is what the plugin lays out
// in it without font matching.
#include <algorithm>
#include <map>

#include "catalogue_walk.h"
#include "character_coverage.h"
#include "command.h"
#include "font_resolution.h"
#include "json_writer.h"
#include "text_input.h"
#include "text_table.h"
#include "unicode_scripts.h"
#include "unicode_text.h"

namespace fontdemo {
namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr int32_t kTypographicFamilyName = 16;
// The characters a first look at each font checks; only the fonts that have
// all of them are checked for the rest.
constexpr size_t kFirstLook = 64;

char32_t codePointOf(const std::string& text, const std::string& range) {
  // Both "U+0915" and "0915" leave "0915". A bare "U+" is too short to lose its prefix and then
  // fails the digit check.
  const std::string digits = text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+'
                                 ? text.substr(2)
                                 : text;
  // Six digits at most keep the value within 0xFFFFFF, so stoul cannot overflow.
  const bool hexadecimal = !digits.empty() && digits.size() <= 6 &&
                           digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  // Text that is not hexadecimal becomes one past the last character, so it fails the same test as
  // a number that is too large, such as 110000.
  const unsigned long value = hexadecimal ? std::stoul(digits, nullptr, 16) : kLastCharacter + 1;
  if (value > kLastCharacter) {
    throw UsageError("--range wants FIRST-LAST in hexadecimal (U+0900-097F), not \"" + range +
                     "\"");
  }
  return static_cast<char32_t>(value);
}

// "U+0900-097F", "0900-097F", "U+0900-U+097F" or one "U+0915".
std::pair<char32_t, char32_t> parseRange(const std::string& text) {
  // Without a dash this is npos, and substr(0, npos) takes the whole text as the first character.
  const size_t dash = text.find('-');
  const char32_t first = codePointOf(text.substr(0, dash), text);
  const char32_t last =
      dash == std::string::npos ? first : codePointOf(text.substr(dash + 1), text);
  // Equal ends are allowed and make a range of one character.
  if (last < first) throw UsageError("--range " + text + " ends before it starts");
  return {first, last};
}

// The distinct drawable characters of the text, in the order they first come.
std::u32string distinctDrawable(const std::string& text) {
  // A repeated character is kept once, so "abca" gives "abc" and the counts printed later are of
  // different characters.
  std::u32string characters;
  for (char32_t c : charactersOf(text)) {
    if (drawable(c) && characters.find(c) == std::u32string::npos) characters += c;
  }
  return characters;
}

// What the command looks for. Whichever way it was asked, queryOf returns it with at least one
// character, so the later steps need not handle an empty query.
struct Query {
  std::string asked;  // as the command line gave it
  std::u32string characters;
};

Query queryOf(const CommandLine& line) {
  const std::optional<std::string> range = line.value("--range");
  if (range) {
    if (!line.operands.empty() || line.has("--text-file")) {
      throw UsageError("a TEXT or --range, not both");
    }
    const auto [first, last] = parseRange(*range);
    // Undrawable code points inside the range are dropped rather than refused; only a range with
    // nothing left is an error.
    Query query{*range, drawableIn(first, last)};
    if (query.characters.empty()) {
      throw UsageError("--range " + *range + " holds no character a font could draw");
    }
    return query;
  }
  Query query{inputText(line), {}};
  // Filled in afterwards because it is derived from the text that the query already holds.
  query.characters = distinctDrawable(query.asked);
  if (query.characters.empty()) throw UsageError("the text holds only spaces and controls");
  return query;
}

// A font that passed coversAll, with what the output says of it. The entries of scriptCounts stand
// in the same order as the query's scripts, and both writers pair the two by index.
struct CoveringFont {
  int32_t id;
  std::string name, postscriptName, family;
  std::vector<size_t> scriptCounts;  // for each script of the query
};

// The IDs of the plugin's Unicode font list.
std::vector<int32_t> unicodeFontIDs(host::Runtime& runtime) {
  host::Object list = runtime.create("ATSFontListVXN");
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < list.get("Count").asInteger(); ++i) {
    ids.push_back(list.call("FontID", {i}).asInteger());
  }
  return ids;
}

// Lays out at most 64 characters before giving up on a font. For a query of 100, the first 64 are
// checked, and the other 36 only if none of those was missing.
bool coversAll(host::Runtime& runtime, int32_t font, const std::u32string& characters) {
  const std::u32string firstLook = characters.substr(0, kFirstLook);
  if (coveredCount(runtime, font, firstLook) < firstLook.size()) return false;
  // A short query is settled by the first look, so the second count is skipped.
  return characters.size() <= kFirstLook ||
         coveredCount(runtime, font, characters.substr(kFirstLook)) ==
             characters.size() - kFirstLook;
}

// The family the font's makers put it in (name 16), which holds its weights
// and widths; else the family of its own name table.
std::string typographicFamily(host::Runtime& runtime, const host::Object& font) {
  const int32_t id = font.get("Handle").asInteger();
  // A dash stands in when neither name can be read, so such fonts are all grouped under one family
  // called "-".
  return readableName(runtime, id, kTypographicFamilyName)
      .value_or(familyOfFont(runtime, font).value_or("-"));
}

// Gathers the names and coverage of one font. This costs a layout of every character of each
// script, not just those asked for, which is why runCovers calls it only for fonts that already
// cover the query.
CoveringFont describe(host::Runtime& runtime, int32_t id, const std::vector<Script>& scripts) {
  host::Object font = fontObject(runtime, id);
  CoveringFont found{id,
                     textOf(font.get("Name")).value_or("-"),
                     textOf(font.get("PostscriptName")).value_or("-"),
                     typographicFamily(runtime, font),
                     {}};
  for (const Script& script : scripts) {
    found.scriptCounts.push_back(coveredCount(runtime, id, script.characters));
  }
  return found;
}

struct Family {
  std::string name;
  std::vector<CoveringFont> fonts;  // most coverage first
};

// Most of the scripts first, then by name.
bool coversMore(const CoveringFont& a, const CoveringFont& b) {
  // Sums are compared over all the scripts together, so a large script weighs more than a small
  // one: 300 and 5 come before 200 and 50.
  size_t aTotal = 0, bTotal = 0;
  for (size_t n : a.scriptCounts) aTotal += n;
  for (size_t n : b.scriptCounts) bTotal += n;
  return aTotal != bTotal ? aTotal > bTotal : a.name < b.name;
}

// Groups the fonts without losing their order. Since they are sorted first, a family is created
// when its best font comes up, so the families are ordered by their best font too. Fonts A1, B1,
// A2 in that order give family A with A1 and A2, then family B with B1.
std::vector<Family> byFamily(std::vector<CoveringFont> fonts) {
  std::sort(fonts.begin(), fonts.end(), coversMore);
  std::vector<Family> families;
  for (CoveringFont& font : fonts) {
    auto family = std::find_if(families.begin(), families.end(),
                               [&](const Family& f) { return f.name == font.family; });
    if (family == families.end()) {
      families.push_back({font.family, {}});
      // push_back may move the vector's storage, so the iterator from the search cannot be used
      // again and is taken anew.
      family = families.end() - 1;
    }
    // The move comes last because the search and the new family both read font.family.
    family->fonts.push_back(std::move(font));
  }
  return families;
}

std::string percentOf(size_t part, size_t whole) {
  // Multiplying by 100.0 first makes the division a floating-point one: 32 of 128 gives 25, not 0.
  // An empty script gets a dash instead of a division by zero.
  return whole == 0 ? "-" : decimalText(100.0 * static_cast<double>(part) / whole, 1) + "%";
}

// Keeps the summary line short: ten characters give eight names and then " ...", while exactly
// eight give no dots.
std::string charactersShown(const std::u32string& characters) {
  constexpr size_t kShown = 8;
  std::string shown;
  for (size_t i = 0; i < characters.size() && i < kShown; ++i) {
    shown += (i > 0 ? " " : "") + codePointName(characters[i]);
  }
  if (characters.size() > kShown) shown += " ...";
  return shown;
}

// Writes the query's characters, the size of each script, then the families with their fonts. Each
// begin call needs its matching end call in the reverse order. With no families the last array is
// empty, so a reader still gets a whole document.
void writeJson(std::ostream& out, const Query& query, const std::vector<Script>& scripts,
               const std::vector<Family>& families) {
  JsonWriter json(out);
  json.beginObject().key("characters").beginArray();
  for (char32_t c : query.characters) json.value(codePointName(c));
  json.endArray().key("scripts").beginArray();
  for (const Script& script : scripts) {
    json.beginObject().key("name").value(script.name);
    json.key("characters").value(static_cast<long long>(script.characters.size())).endObject();
  }
  json.endArray().key("families").beginArray();
  for (const Family& family : families) {
    json.beginObject().key("name").value(family.name).key("fonts").beginArray();
    for (const CoveringFont& font : family.fonts) {
      json.beginObject().key("name").value(font.name);
      json.key("postscriptName").value(font.postscriptName).key("id").value(font.id);
      json.key("scripts").beginObject();
      // Counts are keyed by script name here, and the script sizes above give the totals to
      // compare them with.
      for (size_t i = 0; i < scripts.size(); ++i) {
        json.key(scripts[i].name).value(static_cast<long long>(font.scriptCounts[i]));
      }
      json.endObject().endObject();
    }
    json.endArray().endObject();
  }
  json.endArray().endObject();
}

void writeTable(std::ostream& out, const Query& query, const std::vector<Script>& scripts,
                const std::vector<Family>& families) {
  // The opening line gives the size of each script once, so the cells below need only a count and
  // a percentage.
  out << query.characters.size() << (query.characters.size() == 1 ? " character" : " characters")
      << " (" << charactersShown(query.characters) << ")";
  for (size_t i = 0; i < scripts.size(); ++i) {
    out << (i == 0 ? "; " : ", ") << scripts[i].name << " has " << scripts[i].characters.size();
  }
  out << "\n\n";
  std::vector<std::string> headings{"family", "font"};
  for (const Script& script : scripts) headings.push_back(script.name);
  TextTable table(headings);
  size_t fonts = 0;
  for (const Family& family : families) {
    for (size_t k = 0; k < family.fonts.size(); ++k) {
      const CoveringFont& font = family.fonts[k];
      // The family's name stands on its first row only; the rows under it leave the column blank.
      std::vector<std::string> row{k == 0 ? family.name : "", font.name};
      for (size_t i = 0; i < scripts.size(); ++i) {
        row.push_back(std::to_string(font.scriptCounts[i]) + " (" +
                      percentOf(font.scriptCounts[i], scripts[i].characters.size()) + ")");
      }
      table.addRow(row);
      ++fonts;
    }
  }
  table.print(out);
  out << fonts << (fonts == 1 ? " font" : " fonts") << " in " << families.size()
      << (families.size() == 1 ? " family" : " families") << " cover every character\n";
}

int runCovers(host::Runtime& runtime, const CommandLine& line, std::ostream& out) {
  // A mistake in the query is thrown here, before any font is laid out.
  const Query query = queryOf(line);
  const std::vector<Script> scripts = scriptsOf(query.characters);
  std::vector<CoveringFont> fonts;
  // Fonts are gathered in the order of the plugin's list; byFamily gives them the order that is
  // printed.
  for (int32_t id : unicodeFontIDs(runtime)) {
    if (coversAll(runtime, id, query.characters)) fonts.push_back(describe(runtime, id, scripts));
  }
  const std::vector<Family> families = byFamily(std::move(fonts));
  // JSON is tested for first, so an empty result is still written as JSON and not as the sentence
  // below.
  if (line.has("--json")) {
    writeJson(out, query, scripts, families);
  } else if (families.empty()) {
    out << "no font covers "
        << (query.characters.size() == 1
                ? charactersShown(query.characters)
                : "every one of the " + std::to_string(query.characters.size()) + " characters (" +
                      charactersShown(query.characters) + ")")
        << '\n';
  } else {
    writeTable(out, query, scripts, families);
  }
  // The exit code tells a script whether any font was found, whichever form the output took: 0 for
  // at least one, 1 for none.
  return families.empty() ? 1 : 0;
}

}  // namespace

// TEXT is optional in the syntax because --range can take its place; queryOf refuses the two
// together.
const Command kCoversCommand{
    "covers",
    "the fonts and families that cover every character of a text or range, and how much of its "
    "scripts each covers",
    {"TEXT",
     0,
     1,
     {kTextFileOption,
      {"--range", "FIRST-LAST", "the characters of a range instead of a text (U+0900-097F)"},
      kJsonOption}},
    &runCovers};

}  // namespace fontdemo
