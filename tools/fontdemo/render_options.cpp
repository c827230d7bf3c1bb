/*
 * Turns the command line of `render` into a RenderOptions whose runs cover the text from end to
 * end. Two tables hold most options, and both the parser and the usage list read the same rows, so
 * a new row reaches both. parseRenderOptions walks the options in the order given: run options
 * edit the whole text's look until the first --run, then the look of the latest run. Checks that
 * involve two options wait until the walk is over. Last, coverText sorts the runs and fills the
 * gaps between them with the whole text's look.
 */
#include "render_options.h"

#include <algorithm>
#include <sstream>

#include "demo_layouts.h"
#include "font_options.h"
#include "font_settings_options.h"
#include "text_input.h"

namespace fontdemo {
namespace {

constexpr int32_t kLeftTab = 0, kCenterTab = 1, kRightTab = 2;
constexpr double kFixedMax = 32767.0;  // the largest 16.16 fixed-point value

host::Value sizeValue(const std::string& option, const std::string& text) {
  return numberIn(option, text, 0.1, kFixedMax);
}

host::Value colorValue(const std::string& option, const std::string& text) {
  return host::Color{rgbColor(option, text)};
}

host::Value shiftValue(const std::string& option, const std::string& text) {
  return numberIn(option, text, -1000, 1000);
}

// VerticalCharacter's kATSUStronglyVertical.
host::Value verticalValue(const std::string&, const std::string&) {
  // A flag has no text to read, so both parameters go unused; the function exists because a row
  // without a value reader would store true, and this property takes a number.
  return int32_t{1};
}

// Style attribute tags that have no ATSUStyleVXN property.
constexpr int32_t kCrossStreamShiftTag = 269, kStrikeThroughTag = 292, kDropShadowTag = 295;

// One option of a run's look: the ATSUStyleVXN property it sets, or the
// generic setter and tag of the attribute, and how its value is read; a flag
// sets its property or attribute to true. --font names the font.
struct RunOption {
  OptionSpec spec;
  // Null where the row works through setter or add, and for --font.
  const char* property;
  // Null for flags, which then store true, and for rows that never reach a value reader: --font
  // and those with add.
  host::Value (*value)(const std::string& option, const std::string& text);
  const char* setter = nullptr;
  // Read only when setter is not null.
  int32_t tag = 0;
  // Options that add to the look in a way of their own.
  void (*add)(RunLook& look, const std::string& option, const std::string& text) = nullptr;
};

// Appends, so a repeated --variation adds to the axes already in the look, including those a run
// copied from the whole text.
void addVariations(RunLook& look, const std::string& option, const std::string& text) {
  for (auto& variation : parseVariations(option, text)) look.variations.push_back(variation);
}

void addFeature(RunLook& look, const std::string& option, const std::string& text) {
  const FontFeatureChoice feature = parseFeature(option, text);
  look.features.emplace_back(feature.type, feature.selector);
}

// The filled members of a row choose its branch in applyRunOption; members left out stay null or
// 0. A row with neither property, setter nor add is taken as a font name, so a new option must
// fill one of them.
const RunOption kRunOptions[] = {
    {{"--font", "NAME", "the font: a full, PostScript or family name"}, nullptr, nullptr},
    {{"--size", "PT", "the size in points (0.1 to 32767, default 12)"}, "Size", sizeValue},
    {{"--color", "RRGGBB", "the text colour (default 000000)"}, "TextColor", colorValue},
    {{"--bold", nullptr, "the family's bold face, else synthetic bold"}, "Bold", nullptr},
    {{"--italic", nullptr, "the family's italic face, else synthetic italic"}, "Italic", nullptr},
    {{"--underline", nullptr, "underlined"}, "Underline", nullptr},
    {{"--strike", nullptr, "struck through"},
     nullptr,
     nullptr,
     "SetBooleanAttribute",
     kStrikeThroughTag},
    {{"--shadow", nullptr, "with a drop shadow"},
     nullptr,
     nullptr,
     "SetBooleanAttribute",
     kDropShadowTag},
    {{"--shift", "PT", "moved up across the line, down when negative (-1000 to 1000)"},
     nullptr,
     shiftValue,
     "SetFixedAttribute",
     kCrossStreamShiftTag},
    {{"--condensed", nullptr, "the family's condensed face, else narrowed"}, "Condensed", nullptr},
    {{"--extended", nullptr, "the family's extended face, else widened"}, "Extended", nullptr},
    {{"--vertical", nullptr,
      "set top to bottom, CJK upright and other text on its side; lines then run down the page "
      "from right to left"},
     "VerticalCharacter",
     verticalValue},
    {{"--variation", "AXIS=VALUE,...",
      "font variations: values on the font's axes, in their own units (wght=650,wdth=80)"},
     nullptr,
     nullptr,
     nullptr,
     0,
     addVariations},
    {{"--feature", "TYPE:SELECTOR|TAG",
      "a font feature as the feature registry's type and selector (37:1), or an OpenType "
      "feature tag (smcp; -liga turns one off); repeat for more"},
     nullptr,
     nullptr,
     nullptr,
     0,
     addFeature},
};

// An option of the whole paragraph or its output.
struct ParagraphOption {
  OptionSpec spec;
  // Receives the option's name as well, for use in error messages; flags ignore the value.
  void (*apply)(RenderOptions& options, const std::string& option, const std::string& value);
};

// Each row assigns its field rather than adding to it, so the last use wins: --rtl --ltr ends left
// to right, and a second --tabs replaces all the stops of the first.
const ParagraphOption kParagraphOptions[] = {
    {{"-o", "FILE", "the output; its extension chooses the format: .png, .pdf or .svg"},
     [](RenderOptions& o, const std::string&, const std::string& v) { o.output = v; }},
    {{"--width", "PT", "break lines at this width (1 to 32767; default: one line per paragraph)"},
     [](RenderOptions& o, const std::string& n, const std::string& v) {
       o.width = numberIn(n, v, 1, kFixedMax);
     }},
    {{"--page", "WIDTHxHEIGHT|a4|letter",
      "a PDF in pages of this size (points), as many as the text needs; lines are as wide as the "
      "page less its margins unless --width says"},
     [](RenderOptions& o, const std::string& n, const std::string& v) { o.page = pageSize(n, v); }},
    {{"--align", "start|center|end|justify", "how lines sit in the width (default start)"},
     [](RenderOptions& o, const std::string& n, const std::string& v) {
       // Checked here because align is kept as plain text: past this point it holds one of these
       // four words.
       if (v != "start" && v != "center" && v != "end" && v != "justify") {
         throw UsageError(n + " wants start, center, end or justify, not \"" + v + "\"");
       }
       o.align = v;
     }},
    {{"--rtl", nullptr, "a right-to-left paragraph (default: from the first strong character)"},
     [](RenderOptions& o, const std::string&, const std::string&) { o.rightToLeft = true; }},
    {{"--ltr", nullptr, "a left-to-right paragraph"},
     [](RenderOptions& o, const std::string&, const std::string&) { o.rightToLeft = false; }},
    {{"--tabs", "STOPS", "tab stops in points: 72,144c,216r (c centre, r right, l or none left)"},
     [](RenderOptions& o, const std::string&, const std::string& v) { o.tabs = parseTabs(v); }},
    {{"--line-spacing", "X",
      "line height as a multiple of ascent + descent (0.1 to 10; default 1, vertical lines with "
      "half their width between them)"},
     [](RenderOptions& o, const std::string& n, const std::string& v) {
       o.lineSpacing = numberIn(n, v, 0.1, 10);
     }},
    {{"--dpi", "N", "resolution of a PNG (18 to 2400, default 72: a pixel a point)"},
     [](RenderOptions& o, const std::string& n, const std::string& v) {
       // A point is 1/72 inch, so 72 gives one pixel a point and 144 gives two.
       o.dpi = numberIn(n, v, 18, 2400);
     }},
    {{"--margin", "PT", "the space around the text (0 to 1000, default 10)"},
     [](RenderOptions& o, const std::string& n, const std::string& v) {
       o.margin = numberIn(n, v, 0, 1000);
     }},
    {{"--background", "RRGGBB[AA]|transparent", "the background (default ffffff)"},
     [](RenderOptions& o, const std::string& n, const std::string& v) {
       o.background = rgbaColor(n, v);
     }},
    {{"--truncate", "start|middle|end",
      "lines are not broken but cut to --width there, with an ellipsis"},
     [](RenderOptions& o, const std::string& n, const std::string& v) {
       if (v != "start" && v != "middle" && v != "end") {
         throw UsageError(n + " wants start, middle or end, not \"" + v + "\"");
       }
       // Numbers are start 1, end 2, middle 3, not the order of the usage text. The last arm can
       // stand for middle because the check above lets no other word through.
       o.truncation = v == "start" ? 1 : v == "end" ? 2 : 3;
     }},
    {{"--no-fallback", nullptr, "only the chosen fonts: no other font for missing characters"},
     [](RenderOptions& o, const std::string&, const std::string&) { o.fallback = false; }},
    {{"--json", nullptr, "print the line breaks and each line's measures as JSON"},
     [](RenderOptions& o, const std::string&, const std::string&) { o.json = true; }},
};

// Kept out of the tables, as is --run, because a table row's function sees a single look or the
// RenderOptions, while these two need the parser's own state.
const OptionSpec kForegroundOption{"--foreground", "RRGGBB",
                                   "the colour of the whole text (as --color before any --run)"};
const OptionSpec kRunOption{"--run", "START:LEN",
                            "a run in UTF-16 units; the run options after it style it"};

// Null means the name is no run option, which lets the parser try the next kind.
const RunOption* findRunOption(const std::string& name) {
  for (const RunOption& option : kRunOptions) {
    if (name == option.spec.name) return &option;
  }
  return nullptr;
}

const ParagraphOption* findParagraphOption(const std::string& name) {
  for (const ParagraphOption& option : kParagraphOptions) {
    if (name == option.spec.name) return &option;
  }
  return nullptr;
}

// The tests go from add to setter to property, and what is left is --font. Only a null property
// separates --font from the ordinary rows, so that test must come after the other two.
void applyRunOption(RunLook& look, const RunOption& option, const std::string& value) {
  if (option.add != nullptr) {
    option.add(look, option.spec.name, value);
  } else if (option.setter != nullptr) {
    // Appended without looking for an earlier entry of the same tag: a run that gives --shift
    // again holds the inherited entry first and its own after it. Properties, by contrast, are
    // replaced by RunLook::set.
    look.attributes.push_back(
        {option.setter, option.tag, option.value ? option.value(option.spec.name, value) : true});
  } else if (option.property == nullptr) {
    look.font = value;
  } else {
    look.set(option.property, option.value ? option.value(option.spec.name, value) : true);
  }
}

// Splits at the first colon: "5:3" is start 5 and length 3, units 5 to 7.
RunSpec parseRun(const std::string& text, const RunLook& look) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) {
    throw UsageError("--run wants START:LEN in UTF-16 units, not \"" + text + "\"");
  }
  RunSpec run;
  run.start = integerIn("--run START", text.substr(0, colon), 0, INT32_MAX);
  // The minimum of 1 means every run moves coverText forward, and two runs with the same start
  // always count as overlapping.
  run.length = integerIn("--run LEN", text.substr(colon + 1), 1, INT32_MAX);
  // A copy, so later options for this run leave the whole text's look alone.
  run.look = look;
  return run;
}

// The runs in order, with the gaps between them in the whole text's look.
std::vector<RunSpec> coverText(std::vector<RunSpec> runs, int32_t length, const RunLook& look) {
  std::sort(runs.begin(), runs.end(),
            [](const RunSpec& a, const RunSpec& b) { return a.start < b.start; });
  std::vector<RunSpec> covered;
  int32_t at = 0;
  for (const RunSpec& run : runs) {
    // A run may start exactly where the one before ends; no gap is added then.
    if (run.start < at) throw UsageError("--run ranges overlap");
    // Subtracts instead of adding start and length, whose sum could overflow int32_t. For a length
    // of 10, 7:3 passes and 8:3 throws. The sum stored in `at` below is then at most the text's
    // length.
    if (run.start > length - run.length) {
      throw UsageError("--run " + std::to_string(run.start) + ":" + std::to_string(run.length) +
                       " reaches past the text's " + std::to_string(length) + " UTF-16 units");
    }
    if (run.start > at) covered.push_back({at, run.start - at, look});
    covered.push_back(run);
    at = run.start + run.length;
  }
  if (at < length) covered.push_back({at, length - at, look});
  return covered;
}

}  // namespace

// Replaces the value in place, so a property has one entry and keeps the position of its first
// setting. A run's --size thus overrides the one copied from the whole text.
void RunLook::set(const std::string& property, host::Value value) {
  for (auto& entry : properties) {
    if (entry.first == property) {
      entry.second = std::move(value);
      return;
    }
  }
  properties.emplace_back(property, std::move(value));
}

// Tells whether the property was given, whatever its value.
bool RunLook::isSet(const std::string& property) const {
  return std::any_of(properties.begin(), properties.end(),
                     [&](const auto& entry) { return entry.first == property; });
}

std::vector<OptionSpec> renderOptionSpecs() {
  std::vector<OptionSpec> specs;
  for (const ParagraphOption& option : kParagraphOptions) specs.push_back(option.spec);
  specs.push_back(kTextFileOption);
  for (const OptionSpec& option : fontOptions(false)) {
    // Flags among the font options are left out by this test, as they have no value name.
    if (option.value != nullptr) specs.push_back(option);  // --font-file, --face-index
  }
  specs.push_back(kForegroundOption);
  specs.push_back(kRunOption);
  for (const RunOption& option : kRunOptions) specs.push_back(option.spec);
  return specs;
}

// "72,144c,216r" gives 72 left, 144 centre and 216 right, kept in the order written. A trailing
// comma adds no stop, and an empty text gives none and throws below.
std::vector<TabSpec> parseTabs(const std::string& text) {
  std::vector<TabSpec> tabs;
  std::istringstream items(text);
  for (std::string item; std::getline(items, item, ',');) {
    int32_t type = kLeftTab;
    // back() on an empty string is undefined, so an empty item such as the one in "72,,144" gets a
    // null character instead.
    const char last = item.empty() ? '\0' : item.back();
    if (last == 'c' || last == 'r' || last == 'l') {
      type = last == 'c' ? kCenterTab : last == 'r' ? kRightTab : kLeftTab;
      // Removes the letter so that only the number is left for numberIn.
      item.pop_back();
    }
    tabs.push_back({numberIn("--tabs", item, 0, kFixedMax), type});
  }
  if (tabs.empty()) throw UsageError("--tabs wants positions in points: 72,144c,216r");
  return tabs;
}

RenderOptions parseRenderOptions(const CommandLine& line) {
  RenderOptions options;
  options.text = inputText(line);
  RunLook whole;
  std::vector<RunSpec> runs;
  for (const auto& [name, value] : line.options) {
    if (const RunOption* option = findRunOption(name)) {
      applyRunOption(runs.empty() ? whole : runs.back().look, *option, value);
    } else if (name == kRunOption.name) {
      // The run takes the whole text's look as it stands now: in --size 20 --run 0:5 --bold, the
      // run has the size and bold, and the rest of the text only the size.
      runs.push_back(parseRun(value, whole));
    } else if (name == kForegroundOption.name) {
      // Goes to the whole text's look even after a --run. Runs already parsed hold their own
      // copies, so there it reaches the gaps and later runs.
      whole.set("TextColor", colorValue(name, value));
    } else if (const ParagraphOption* paragraph = findParagraphOption(name)) {
      // A name that no lookup knows passes without effect; the text file and font file options
      // that renderOptionSpecs lists have no branch here.
      paragraph->apply(options, name, value);
    }
  }
  if (options.output.empty()) throw UsageError("wants -o FILE (.png, .pdf or .svg)", true);
  // Tested after the loop because --width may follow --truncate on the command line.
  if (options.truncation && !options.width) throw UsageError("--truncate wants a --width");
  if (options.page && outputFormat(options.output) != host::GraphicsFormat::Pdf) {
    throw UsageError("--page makes the pages of a PDF; a PNG or SVG has one");
  }
  // The result is dropped; without --page the condition above stops early, and this is the call
  // that puts the output's name through outputFormat.
  outputFormat(options.output);
  // Needs the text's length in UTF-16 units, the measure --run uses; size() would count the
  // string's chars instead.
  options.runs = coverText(runs, utf16Length(options.text), whole);
  return options;
}

}  // namespace fontdemo
