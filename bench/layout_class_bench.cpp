// The text layout class through the whole stack: a host program's paragraph
// (1,000 characters, DejaVu Sans 12 pt, broken at 400 pt) laid out, broken
// with BreakLine and drawn with DrawText through the host runtime, the plugin
// and the platform, against HarfBuzz, ICU and cairo directly; and GlyphInfo
// making one host object per glyph for 1,000 and 10,000 glyphs.
#include <benchmark/benchmark.h>
#include <host/host.h>

#include <QuartzBitmapContext.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "direct_paragraph.h"
#include "paragraph_workload.h"
#include "plugin_fixture.h"

namespace {

using namespace bench::paragraph;

// The engine benchmark's prose, for host strings (it is ASCII).
std::string paragraph(size_t length) {
  const std::u16string text = prose(length);
  return std::string(text.begin(), text.end());
}

host::Runtime& runtime() {
  return bench::pluginRuntime(FONTSERVICES_BUNDLE_PATH);
}

host::Object sansStyle() {
  return bench::pluginSansStyle(runtime(), kSize);
}

host::Object entries(uint32_t value) {
  return bench::oneEntryBlock(runtime(), value);
}

// A layout object over the text in one run of the style.
struct PluginParagraph {
  PluginParagraph(const std::string& text, const host::Object& style)
      : text(text),
        length(static_cast<int32_t>(text.size())),
        runs(entries(static_cast<uint32_t>(length))),
        styles(entries(static_cast<uint32_t>(style.get("Handle").asInteger()))),
        layout(runtime().create("ATSUTextLayoutVXN")) {}

  // The object's layout made anew over the text.
  bool lay() {
    layout.call("CreateTextLayoutWithText", {text, 0, length, length, 1, runs, styles});
    return layout.get("Lasterror").asInteger() == 0;
  }

  std::string text;
  int32_t length;
  host::Object runs, styles, layout;
};

void BM_ParagraphThroughPlugin(benchmark::State& state) {
  const host::Object style = sansStyle();
  PluginParagraph paragraphLayout(paragraph(1000), style);
  std::unique_ptr<CGContext, void (*)(CGContextRef)> context(
      PlatformCreateBitmapContext(kCanvasWidth, kCanvasHeight, nullptr), CGContextRelease);
  const auto contextHandle = static_cast<int32_t>(reinterpret_cast<uintptr_t>(context.get()));
  host::Object& layout = paragraphLayout.layout;
  int lines = 0;
  for (auto _ : state) {
    if (!paragraphLayout.lay()) {
      state.SkipWithError("CreateTextLayoutWithText failed");
      break;
    }
    layout.call("SetCGContext", {contextHandle});
    lines = 0;
    double y = kCanvasHeight - 10;
    for (int32_t start = 0; start < paragraphLayout.length; ++lines) {
      const int32_t end = layout.call("BreakLine", {start, kWidth, true}).asInteger();
      if (end <= start) break;
      layout.call("DrawText", {start, end - start, 10.0, y});
      y -= kLineHeight;
      start = end;
    }
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_ParagraphThroughPlugin)->Unit(benchmark::kMicrosecond);

void BM_ParagraphDirect(benchmark::State& state) {
  layOutDirectly(state);
}
BENCHMARK(BM_ParagraphDirect)->Unit(benchmark::kMicrosecond);

// One glyph object per glyph of one line (a few ligatures aside, one per
// character), with (1) or without (0) the style's metrics; the list is
// dropped each time, freeing every glyph.
void BM_GlyphInfoThroughPlugin(benchmark::State& state) {
  const host::Object style = sansStyle();
  PluginParagraph line(paragraph(static_cast<size_t>(state.range(0))), style);
  if (!line.lay()) {
    state.SkipWithError("CreateTextLayoutWithText failed");
    return;
  }
  const host::Value metrics = state.range(1) != 0 ? host::Value(style) : host::Value();
  int32_t glyphs = 0;
  for (auto _ : state) {
    host::Value list = line.layout.call("GlyphInfo", {0, -1, metrics, false, false});
    glyphs = list.isNil() ? 0 : list.asObject().get("Count").asInteger();
    if (glyphs < state.range(0) * 9 / 10) {
      state.SkipWithError("GlyphInfo gave no list of the line's glyphs");
      break;
    }
  }
  state.counters["glyphs"] = glyphs;
  state.SetItemsProcessed(state.iterations() * glyphs);
}
BENCHMARK(BM_GlyphInfoThroughPlugin)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"glyphs", "metrics"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The pinned fonts, unless the caller chose a configuration.
  setenv("FONTCONFIG_FILE", PINNED_FONTS_CONF, 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
