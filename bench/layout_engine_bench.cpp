// The platform's line engine on a paragraph of prose in DejaVu Sans 12 pt
// broken at 400 pt: breaking, measuring and drawing it through ATSUI against
// the same work with HarfBuzz, ICU and cairo directly; measuring a new
// layout against measuring an unchanged one again; glyph records of long
// lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <ApplicationServices/ApplicationServices.h>
#include <QuartzBitmapContext.h>

#include "direct_paragraph.h"

namespace {

const char* const kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr double kSize = 12;
constexpr double kWidth = 400;
constexpr double kLineHeight = 14;
constexpr int kCanvasWidth = 420;
constexpr int kCanvasHeight = 280;

const std::u16string kProse =
    u"When the river rose in the spring, the people of the valley carried their looms and "
    u"their grain up to the terraces above the mill, where the old stone houses stood empty "
    u"for most of the year. Nobody remembered who had built them. The children said that "
    u"giants had lived there once, and pointed at the enormous lintels as proof; their "
    u"grandmothers, who had heard the same story from their own grandmothers, only smiled "
    u"and went on sorting beans. Every evening the water crept a little higher, swallowing "
    u"fences, footpaths and finally the lowest branches of the walnut trees, until the whole "
    u"floor of the valley shone like a sheet of hammered tin. Then it "
    u"stopped. For three or four days the flood lay still, reflecting clouds and herons, and "
    u"everyone waited with the patient, slightly bored attention of people who know exactly "
    u"what will happen next. When the water finally withdrew, it left behind a fine grey silt "
    u"that made the fields astonishingly fertile, and a great deal of mud in every kitchen.";

std::u16string paragraph(size_t length) {
  std::u16string text;
  while (text.size() < length) text += kProse + u' ';
  text.resize(length);
  return text;
}

ATSUStyle sansStyle() {
  ATSUStyle style = nullptr;
  ATSUCreateStyle(&style);
  CFStringRef name = CFStringCreateWithCString(nullptr, "DejaVuSans", kCFStringEncodingASCII);
  ATSUFontID font = ATSFontFindFromPostScriptName(name, kATSOptionFlagsDefault);
  CFRelease(name);
  Fixed size = static_cast<Fixed>(kSize * 65536);
  const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
  const ByteCount sizes[] = {sizeof font, sizeof size};
  ATSUAttributeValuePtr values[] = {&font, &size};
  ATSUSetAttributes(style, 2, tags, sizes, values);
  return style;
}

ATSUTextLayout layoutOf(const std::u16string& text, ATSUStyle style) {
  ATSUTextLayout layout = nullptr;
  UniCharCount length = kATSUToTextEnd;
  ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<ConstUniCharArrayPtr>(text.data()), 0,
                                  text.size(), text.size(), 1, &length, &style, &layout);
  return layout;
}

void setContext(ATSUTextLayout layout, CGContextRef context) {
  const ATSUAttributeTag tag = kATSUCGContextTag;
  const ByteCount size = sizeof context;
  ATSUAttributeValuePtr value = &context;
  ATSUSetLayoutControls(layout, 1, &tag, &size, &value);
}

const Fixed kFixedWidth = static_cast<Fixed>(kWidth * 65536);

// Whether ATSUI breaks the text where the direct layout does, so that the
// two benchmarks do the same work.
bool breaksAgree(const std::u16string& text, ATSUStyle style) {
  bench::DirectParagraph direct(kSansFile, kSize);
  if (!direct.valid()) return false;
  direct.lay(text, kWidth);
  ATSUTextLayout layout = layoutOf(text, style);
  bool agree = true;
  UniCharArrayOffset start = 0;
  for (const bench::DirectLine& line : direct.lines()) {
    UniCharArrayOffset end = start;
    ATSUBreakLine(layout, start, kFixedWidth, false, &end);
    agree = agree && line.start == start && line.end == end;
    start = end;
  }
  ATSUDisposeTextLayout(layout);
  return agree && start == text.size();
}

// (a) A new layout of the paragraph each time: every line found with
// ATSUBreakLine (recorded as a soft break or not), measured and drawn.
void BM_ParagraphThroughATSUI(benchmark::State& state) {
  const bool recordBreaks = state.range(0) != 0;
  const std::u16string text = paragraph(1000);
  ATSUStyle style = sansStyle();
  if (!breaksAgree(text, style)) state.SkipWithError("lines differ from the direct layout");
  CGContextRef context = PlatformCreateBitmapContext(kCanvasWidth, kCanvasHeight, nullptr);
  int lines = 0;
  for (auto _ : state) {
    ATSUTextLayout layout = layoutOf(text, style);
    setContext(layout, context);
    lines = 0;
    Fixed y = (kCanvasHeight - 10) << 16;
    for (UniCharArrayOffset start = 0; start < text.size(); ++lines) {
      UniCharArrayOffset end = start;
      ATSUBreakLine(layout, start, kFixedWidth, recordBreaks, &end);
      if (end == start) break;
      ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
      ATSUMeasureText(layout, start, end - start, &before, &after, &ascent, &descent);
      benchmark::DoNotOptimize(after);
      ATSUDrawText(layout, start, end - start, 10 << 16, y);
      y -= static_cast<Fixed>(kLineHeight * 65536);
      start = end;
    }
    ATSUDisposeTextLayout(layout);
  }
  state.counters["lines"] = lines;
  CGContextRelease(context);
  ATSUDisposeStyle(style);
}
BENCHMARK(BM_ParagraphThroughATSUI)->Arg(0)->Arg(1)->ArgName("soft")->Unit(benchmark::kMicrosecond);

// (b) The same paragraph shaped, broken and drawn with the libraries alone.
void BM_ParagraphDirect(benchmark::State& state) {
  const std::u16string text = paragraph(1000);
  bench::DirectParagraph direct(kSansFile, kSize);
  if (!direct.valid()) {
    state.SkipWithError("font not opened");
    return;
  }
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvasWidth, kCanvasHeight);
  cairo_t* cairo = cairo_create(surface);
  for (auto _ : state) {
    direct.lay(text, kWidth);
    direct.draw(cairo, 10, 10 + kSize, kLineHeight);
  }
  state.counters["lines"] = static_cast<double>(direct.lines().size());
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_ParagraphDirect)->Unit(benchmark::kMicrosecond);

// (c) The paragraph measured as one line: in a new layout each time, or in
// the same unchanged layout again.
void BM_MeasureNewLayout(benchmark::State& state) {
  const std::u16string text = paragraph(1000);
  ATSUStyle style = sansStyle();
  for (auto _ : state) {
    ATSUTextLayout layout = layoutOf(text, style);
    ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
    ATSUMeasureText(layout, 0, text.size(), &before, &after, &ascent, &descent);
    benchmark::DoNotOptimize(after);
    ATSUDisposeTextLayout(layout);
  }
  ATSUDisposeStyle(style);
}
BENCHMARK(BM_MeasureNewLayout)->Unit(benchmark::kMicrosecond);

void BM_MeasureSameLayout(benchmark::State& state) {
  const std::u16string text = paragraph(1000);
  ATSUStyle style = sansStyle();
  ATSUTextLayout layout = layoutOf(text, style);
  for (auto _ : state) {
    ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
    ATSUMeasureText(layout, 0, text.size(), &before, &after, &ascent, &descent);
    benchmark::DoNotOptimize(after);
  }
  ATSUDisposeTextLayout(layout);
  ATSUDisposeStyle(style);
}
BENCHMARK(BM_MeasureSameLayout)->Unit(benchmark::kMicrosecond);

// (d) Glyph records of one line of as many characters (one glyph each in
// this font), the size asked first as a program does.
void BM_GlyphInfo(benchmark::State& state) {
  const std::u16string text = paragraph(static_cast<size_t>(state.range(0)));
  ATSUStyle style = sansStyle();
  ATSUTextLayout layout = layoutOf(text, style);
  std::string buffer;
  for (auto _ : state) {
    ByteCount size = 0;
    ATSUGetGlyphInfo(layout, 0, kATSUToTextEnd, &size, nullptr);
    buffer.resize(size);
    ATSUGetGlyphInfo(layout, 0, kATSUToTextEnd, &size,
                     reinterpret_cast<ATSUGlyphInfoArray*>(&buffer[0]));
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ATSUDisposeTextLayout(layout);
  ATSUDisposeStyle(style);
}
BENCHMARK(BM_GlyphInfo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
