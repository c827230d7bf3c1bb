// The options of `fontdemo render`: the text, its styled runs, the line width,
// alignment, direction, tab stops, line spacing, and the output's file,
// resolution, margin and background.
#pragma once

#include <host/host.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "option_values.h"

namespace fontdemo {

// A style attribute that has no property of its own, set by tag through
// one of the style's generic setters.
struct TaggedAttribute {
  std::string setter;  // SetBooleanAttribute, SetFixedAttribute, ...
  int32_t tag;
  host::Value value;
};

// How a run looks: its font name (none: the paragraph's default font) and the
// style properties and attributes its options set, in the order they were
// given.
struct RunLook {
  std::optional<std::string> font;
  std::vector<std::pair<std::string, host::Value>> properties;
  std::vector<TaggedAttribute> attributes;
  std::vector<std::pair<std::string, double>> variations;  // axis tag, value
  std::vector<std::pair<int32_t, int32_t>> features;       // type, selector

  void set(const std::string& property, host::Value value);
  bool isSet(const std::string& property) const;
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
  std::string output;               // .png, .pdf or .svg
  std::vector<RunSpec> runs;        // covering the text in order
  std::optional<double> width;      // points; none: as wide as the text
  std::string align = "start";      // start, center, end or justify
  std::optional<bool> rightToLeft;  // none: from the first strong character
  std::vector<TabSpec> tabs;
  // None: 1, and vertical lines half their width apart.
  std::optional<double> lineSpacing;
  double dpi = 72.0;
  double margin = 10.0;  // points
  Rgba background{1, 1, 1, 1};
  // The truncation control of every line (1 start, 2 end, 3 middle): lines
  // are not broken but cut to the width.
  std::optional<int32_t> truncation;
  // A PDF's pages: lines are laid out page by page, as many pages as the
  // text needs. None: one page as large as the text.
  std::optional<PageSize> page;
  bool fallback = true;  // transient font matching
  bool json = false;
};

// Every option render takes, for its usage.
std::vector<OptionSpec> renderOptionSpecs();

// The options in the order given. Run options (--font, --size, --color,
// --bold, ...) before any --run give the whole text its look; after a
// --run START:LEN they set that run's look, which starts as the whole text's.
// Throws UsageError for anything it cannot use.
RenderOptions parseRenderOptions(const CommandLine& line);

// "72,144c,216r": positions in points, with c for a centre tab, r for a right
// tab and nothing (or l) for a left tab.
std::vector<TabSpec> parseTabs(const std::string& text);

}  // namespace fontdemo
