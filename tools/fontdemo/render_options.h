// The options of `fontdemo render`: the text, its styled runs, the line width,
// alignment, direction, tab stops and line spacing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command.h"

namespace fontdemo {

struct RunLook {
  std::string font = "DejaVu Sans";
  double size = 12.0;
  uint32_t color = 0x000000;  // RRGGBB
};

// A run of the text in UTF-16 units and how it looks.
struct RunSpec {
  int32_t start = 0;
  int32_t length = 0;
  RunLook look;
};

struct TabSpec {
  double position;  // points
  int32_t type;     // ATSUTabVXN's kLeftTab, kCenterTab or kRightTab
};

struct RenderOptions {
  std::string text;
  std::string output;         // the PNG file
  std::vector<RunSpec> runs;  // covering the text in order
  double width = 400.0;
  std::string align = "start";  // start, center, end or justify
  bool rtl = false;
  std::vector<TabSpec> tabs;
  double lineSpacing = 1.0;
  bool json = false;
};

// TEXT first, then the options in any order. --font, --size and --color
// before any --run give the whole text its look; after a --run START:LEN
// they set that run's look, which starts as the whole text's. Throws
// std::invalid_argument for anything it cannot use.
RenderOptions parseRenderOptions(const Arguments& args);

// "72,144c,216r": positions in points, with c for a centre tab, r for a right
// tab and nothing (or l) for a left tab.
std::vector<TabSpec> parseTabs(const std::string& text);

}  // namespace fontdemo
