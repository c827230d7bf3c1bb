#include "render_options.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "command_options.h"
#include "demo_layouts.h"

namespace fontdemo {
namespace {

constexpr int32_t kLeftTab = 0, kCenterTab = 1, kRightTab = 2;

RunSpec parseRun(const std::string& text, const RunLook& look) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) throw std::invalid_argument("--run wants START:LEN");
  RunSpec run;
  run.start = integerOption("--run", text.substr(0, colon));
  run.length = integerOption("--run", text.substr(colon + 1));
  if (run.start < 0 || run.length <= 0) throw std::invalid_argument("--run wants START:LEN >= 0:1");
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
    if (run.start < at) throw std::invalid_argument("--run ranges overlap");
    if (run.start + run.length > length) throw std::invalid_argument("--run reaches past the text");
    if (run.start > at) covered.push_back({at, run.start - at, look});
    covered.push_back(run);
    at = run.start + run.length;
  }
  if (at < length) covered.push_back({at, length - at, look});
  return covered;
}

void applyLook(RunLook& look, const std::string& option, const std::string& value) {
  if (option == "--font") {
    look.font = value;
  } else if (option == "--size") {
    look.size = numberOption(option, value);
    if (look.size <= 0) throw std::invalid_argument("--size wants a positive number");
  } else {
    const std::string digits = value.rfind('#', 0) == 0 ? value.substr(1) : value;
    look.color = static_cast<uint32_t>(integerOption(option, digits, 16)) & 0xFFFFFF;
  }
}

}  // namespace

std::vector<TabSpec> parseTabs(const std::string& text) {
  std::vector<TabSpec> tabs;
  std::istringstream items(text);
  for (std::string item; std::getline(items, item, ',');) {
    int32_t type = kLeftTab;
    const char last = item.empty() ? '\0' : item.back();
    if (last == 'c' || last == 'r' || last == 'l') {
      type = last == 'c' ? kCenterTab : last == 'r' ? kRightTab : kLeftTab;
      item.pop_back();
    }
    tabs.push_back({numberOption("--tabs", item), type});
  }
  return tabs;
}

RenderOptions parseRenderOptions(const Arguments& args) {
  if (args.words.empty() || args.words[0].rfind("-", 0) == 0) {
    throw std::invalid_argument("wants the TEXT first");
  }
  RenderOptions options;
  options.text = args.words[0];
  RunLook whole;
  std::vector<RunSpec> runs;
  for (size_t i = 1; i < args.words.size(); ++i) {
    const std::string& word = args.words[i];
    if (word == "--json" || word == "--rtl") {
      (word == "--json" ? options.json : options.rtl) = true;
      continue;
    }
    if (i + 1 == args.words.size()) throw std::invalid_argument(word + " wants a value");
    const std::string& value = args.words[++i];
    if (word == "--font" || word == "--size" || word == "--color") {
      applyLook(runs.empty() ? whole : runs.back().look, word, value);
    } else if (word == "--run") {
      runs.push_back(parseRun(value, whole));
    } else if (word == "-o") {
      options.output = value;
    } else if (word == "--width") {
      options.width = numberOption(word, value);
      if (options.width <= 0) throw std::invalid_argument("--width wants a positive number");
    } else if (word == "--align") {
      if (value != "start" && value != "center" && value != "end" && value != "justify") {
        throw std::invalid_argument("--align wants start, center, end or justify");
      }
      options.align = value;
    } else if (word == "--tabs") {
      options.tabs = parseTabs(value);
    } else if (word == "--line-spacing") {
      options.lineSpacing = numberOption(word, value);
      if (options.lineSpacing <= 0) throw std::invalid_argument("--line-spacing wants > 0");
    } else {
      throw std::invalid_argument("unknown option \"" + word + "\"");
    }
  }
  if (options.output.empty()) throw std::invalid_argument("wants -o FILE.png");
  options.runs = coverText(runs, utf16Length(options.text), whole);
  return options;
}

}  // namespace fontdemo
