// The layout engine at scale. One run prints:
// - a paragraph of prose (1k, 10k, 100k and 1M characters, DejaVu Sans 12 pt,
//   lines of 400 pt) broken with BreakLine from each line start, each line
//   measured and drawn into a bitmap context: the floor (HarfBuzz, ICU line
//   breaking and cairo called directly), Pango, the platform's calls, and the
//   host runtime with the plugin over the platform; medians of interleaved
//   runs, as ms and as ratios to the floor, and the cost per character at
//   each size against 1k;
// - the peak memory of each side at each size, each in a fresh process;
// - mixed-script paragraphs with transient font matching on;
// - 1, 2, 4 and 8 threads each breaking and measuring (then also drawing)
//   their own paragraphs, against one thread;
// - GlyphInfo through the plugin with and without the glyphs' metrics.
// `paragraph_scale_bench --peak SIDE LENGTH [RUNS]` is the child run of one
// side (floor, pango, platform or stack), also for a profiler: RUNS times.
// `paragraph_scale_bench --brief [TABLE]` runs each table once on its
// shortest text, for the test that keeps the program working.
// `paragraph_scale_bench --threads SIDE COUNT WORK` runs the threads of one
// count of the threads table once, for a profiler (runThreads).
// `paragraph_scale_bench --once SIDE TEXT LENGTH` lays out one paragraph of
// TEXT (latin, bidi, deva or devamix) after a warm-up, inside
// measuredParagraph (what bench/callgrind_ratios.sh counts), and prints its
// line count.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <ApplicationServices/ApplicationServices.h>
#include <QuartzBitmapContext.h>
#include <host/host.h>

#include "direct_paragraph.h"
#include "mixed_direct_paragraph.h"
#include "pango_paragraph.h"
#include "platform_style.h"
#include "plugin_fixture.h"
#include "scale_texts.h"

namespace {

using namespace bench::scale;

// A font as each side finds it.
struct Typeface {
  const char* file;
  const char* family;
  const char* postScriptName;
};
const Typeface kSans{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans",
                     "DejaVuSans"};
const Typeface kSerif{"/usr/share/fonts/opentype/freefont/FreeSerif.otf", "FreeSerif", "FreeSerif"};
constexpr double kSize = 12;
constexpr double kWidth = 400;
constexpr double kLineHeight = 14;
constexpr int kCanvasWidth = 420;
constexpr int kCanvasHeight = 720;
constexpr size_t kLinesPerCanvas = (kCanvasHeight - 20) / 14;
const Fixed kFixedWidth = static_cast<Fixed>(kWidth * 65536);

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's samples keep their order. An even count averages the middle
// two: 1, 2, 4, 9 gives 3. There must be at least one value.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// ---------------------------------------------------------------- the sides

// One way of doing the work on one text; run() does it all once and gives
// the number of lines.
class Side {
 public:
  // Sides are deleted through std::unique_ptr<Side>, so the destructor must be virtual for their
  // contexts and styles to be released.
  virtual ~Side() = default;
  virtual size_t run(bool draw) = 0;
};

struct Canvas {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvasWidth, kCanvasHeight);
  cairo_t* cairo = cairo_create(surface);
  ~Canvas() {
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
  }
};

// The floor: a paragraph class of the libraries used directly.
template <typename Paragraph>
class DirectSide : public Side {
 public:
  DirectSide(const std::u16string& text, const Typeface& face)
      : text_(text), direct_(face.file, kSize) {}
  size_t run(bool draw) override {
    direct_.lay(text_, kWidth);
    if (draw) direct_.draw(canvas_.cairo, 10, 10 + kSize, kLineHeight, kLinesPerCanvas);
    return direct_.lines().size();
  }

 private:
  const std::u16string& text_;
  Paragraph direct_;
  Canvas canvas_;
};
using FloorSide = DirectSide<bench::DirectParagraph>;
using MixedFloorSide = DirectSide<bench::MixedDirectParagraph>;

class PangoSide : public Side {
 public:
  PangoSide(const std::u16string& text, const Typeface& face)
      : utf8_(toUtf8(text)), pango_(face.family, kSize) {}
  size_t run(bool draw) override {
    pango_.lay(utf8_, kWidth);
    if (draw) pango_.draw(canvas_.cairo, 10, 10 + kSize, kLineHeight, kLinesPerCanvas);
    return static_cast<size_t>(pango_.lineCount());
  }

 private:
  std::string utf8_;
  bench::PangoParagraph pango_;
  Canvas canvas_;
};

class PlatformSide : public Side {
 public:
  PlatformSide(const std::u16string& text, const Typeface& face, bool fallback)
      : text_(text),
        style_(bench::platformStyle(face.postScriptName, kSize)),
        context_(PlatformCreateBitmapContext(kCanvasWidth, kCanvasHeight, nullptr)),
        fallback_(fallback) {}
  ~PlatformSide() override {
    CGContextRelease(context_);
    ATSUDisposeStyle(style_);
  }
  size_t run(bool draw) override {
    ATSUTextLayout layout = nullptr;
    UniCharCount length = kATSUToTextEnd;
    ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<ConstUniCharArrayPtr>(text_.data()), 0,
                                    text_.size(), text_.size(), 1, &length, &style_, &layout);
    if (fallback_) ATSUSetTransientFontMatching(layout, true);
    if (draw) {
      const ATSUAttributeTag tag = kATSUCGContextTag;
      const ByteCount size = sizeof context_;
      ATSUAttributeValuePtr value = &context_;
      ATSUSetLayoutControls(layout, 1, &tag, &size, &value);
    }
    size_t lines = 0;
    for (UniCharArrayOffset start = 0; start < text_.size(); ++lines) {
      UniCharArrayOffset end = start;
      ATSUBreakLine(layout, start, kFixedWidth, true, &end);
      if (end == start) break;
      ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
      ATSUMeasureText(layout, start, end - start, &before, &after, &ascent, &descent);
      if (draw) {
        const auto row = static_cast<Fixed>(lines % kLinesPerCanvas);
        const Fixed y = ((kCanvasHeight - 10 - static_cast<int>(kSize)) << 16) -
                        row * static_cast<Fixed>(kLineHeight * 65536);
        ATSUDrawText(layout, start, end - start, 10 << 16, y);
      }
      start = end;
    }
    ATSUDisposeTextLayout(layout);
    return lines;
  }

 private:
  const std::u16string& text_;
  ATSUStyle style_;
  CGContextRef context_;
  bool fallback_;
};

host::Runtime& runtime() {
  return bench::pluginRuntime(FONTSERVICES_BUNDLE_PATH);
}

host::Object pluginStyle(const Typeface& face = kSans) {
  return bench::pluginStyle(runtime(), face.family, kSize);
}

host::Object entries(uint32_t value) {
  return bench::oneEntryBlock(runtime(), value);
}

// The host program: a layout object made over the text, BreakLine,
// MeasureText and DrawText through the host runtime.
class StackSide : public Side {
 public:
  StackSide(const std::u16string& text, const Typeface& face, bool fallback)
      : utf8_(toUtf8(text)),
        length_(static_cast<int32_t>(text.size())),
        style_(pluginStyle(face)),
        runs_(entries(static_cast<uint32_t>(length_))),
        styles_(entries(static_cast<uint32_t>(style_.get("Handle").asInteger()))),
        layout_(runtime().create("ATSUTextLayoutVXN")),
        context_(PlatformCreateBitmapContext(kCanvasWidth, kCanvasHeight, nullptr)),
        fallback_(fallback) {}
  ~StackSide() override { CGContextRelease(context_); }

  size_t run(bool draw) override {
    layout_.call("CreateTextLayoutWithText", {utf8_, 0, length_, length_, 1, runs_, styles_});
    if (fallback_) layout_.set("TransientFontMatching", true);
    if (draw) {
      layout_.call("SetCGContext", {static_cast<int32_t>(reinterpret_cast<uintptr_t>(context_))});
    }
    size_t lines = 0;
    for (int32_t start = 0; start < length_; ++lines) {
      const int32_t end = layout_.call("BreakLine", {start, kWidth, true}).asInteger();
      if (end <= start) break;
      double before = 0, after = 0, ascent = 0, descent = 0;
      layout_.call("MeasureText",
                   {start, end - start, host::Value::byRef(before), host::Value::byRef(after),
                    host::Value::byRef(ascent), host::Value::byRef(descent)});
      if (draw) {
        const double y =
            kCanvasHeight - 10 - kSize - static_cast<double>(lines % kLinesPerCanvas) * kLineHeight;
        layout_.call("DrawText", {start, end - start, 10.0, y});
      }
      start = end;
    }
    return lines;
  }

 private:
  std::string utf8_;
  int32_t length_;
  host::Object style_, runs_, styles_, layout_;
  CGContextRef context_;
  bool fallback_;
};

// kSideNames and the sides built in printMainTable follow this order, and with them the indices
// into ms and lines. kFloor stays first because the ratio columns start at kPango; kSideCount
// stays last because it is the count.
enum SideKind { kFloor, kPango, kPlatform, kStack, kSideCount };
const char* const kSideNames[] = {"floor", "pango", "platform", "stack"};

// What a paragraph is laid out in: its typeface, whether fallback faces
// take the characters it lacks (the floor then finds them as fontconfig
// offers them), and its text.
struct TextKind {
  const char* name;
  Typeface face;
  bool fallback;
  std::u16string (*text)(size_t length);
};
const TextKind kTextKinds[] = {
    {"latin", kSans, false, prose},
    {"bidi", kSans, true, [](size_t length) { return mixedProse(Mix::HebrewArabic, length); }},
    {"deva", kSerif, false, devanagariProse},
    {"devamix", kSans, true, [](size_t length) { return mixedProse(Mix::Devanagari, length); }},
};

std::unique_ptr<Side> makeSide(SideKind kind, const std::u16string& text,
                               const TextKind& as = kTextKinds[0]) {
  switch (kind) {
    case kFloor:
      if (as.fallback) return std::make_unique<MixedFloorSide>(text, as.face);
      return std::make_unique<FloorSide>(text, as.face);
    case kPango:
      return std::make_unique<PangoSide>(text, as.face);
    case kPlatform:
      return std::make_unique<PlatformSide>(text, as.face, as.fallback);
    case kStack:
    default:
      return std::make_unique<StackSide>(text, as.face, as.fallback);
  }
}

// ------------------------------------------------------------ measurements

const size_t kLengths[] = {1000, 10000, 100000, 1000000};
const size_t kMixedLengths[] = {1000, 10000, 100000};
const size_t kGlyphInfoLengths[] = {1000, 10000};

// --brief: each table on its shortest text, each side run once.
bool gBrief = false;

template <size_t N>
std::vector<size_t> lengthsToRun(const size_t (&lengths)[N]) {
  return gBrief ? std::vector<size_t>{lengths[0]} : std::vector<size_t>(lengths, lengths + N);
}

int repetitions(int full) {
  return gBrief ? 1 : full;
}

int repetitionsFor(size_t length) {
  return repetitions(length <= 1000 ? 201 : length <= 10000 ? 41 : length <= 100000 ? 9 : 3);
}

// Medians of interleaved runs of the sides, in ms; lines of each.
void timeInterleaved(const std::vector<Side*>& sides, int repetitions, bool draw,
                     std::vector<double>* medians, std::vector<size_t>* lines) {
  std::vector<std::vector<double>> times(sides.size());
  lines->assign(sides.size(), 0);
  // An untimed round first: it supplies the line counts and keeps first-use costs, such as filling
  // caches, out of the samples.
  for (size_t side = 0; side < sides.size(); ++side) (*lines)[side] = sides[side]->run(draw);
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    // Each repetition runs every side once, so a slow drift in the machine's speed falls on all of
    // them alike.
    for (size_t side = 0; side < sides.size(); ++side) {
      times[side].push_back(millisecondsOf([&] { sides[side]->run(draw); }));
    }
  }
  medians->clear();
  for (const auto& sideTimes : times) medians->push_back(median(sideTimes));
}

// Empty when the counts agree. Otherwise the ratio beside it compares different line breaks, and
// the note says so: 63 against 62 gives " (63 lines, floor 62)".
std::string linesNote(size_t lines, size_t floorLines) {
  if (lines == floorLines) return "";
  return " (" + std::to_string(lines) + " lines, floor " + std::to_string(floorLines) + ")";
}

void printMainTable() {
  std::printf("Paragraph of prose, DejaVu Sans 12 pt at 400 pt: break, measure, draw\n");
  std::printf("| characters | floor ms | Pango | platform calls | host + plugin + platform |\n");
  std::printf("|---|---|---|---|---|\n");
  std::vector<double> perCharacterAt1k;
  for (const size_t length : lengthsToRun(kLengths)) {
    const std::u16string text = prose(length);
    std::vector<std::unique_ptr<Side>> owned;
    std::vector<Side*> sides;
    for (int kind = 0; kind < kSideCount; ++kind) {
      owned.push_back(makeSide(static_cast<SideKind>(kind), text));
      sides.push_back(owned.back().get());
    }
    std::vector<double> ms;
    std::vector<size_t> lines;
    timeInterleaved(sides, repetitionsFor(length), true, &ms, &lines);
    if (perCharacterAt1k.empty()) {
      for (double value : ms) perCharacterAt1k.push_back(value / static_cast<double>(length));
    }
    std::printf("| %zuk | %.3f |", length / 1000, ms[kFloor]);
    for (int kind = kPango; kind < kSideCount; ++kind) {
      const double perCharacter = ms[kind] / static_cast<double>(length);
      std::printf(" %.2fx (per char %.2fx of 1k)%s |", ms[kind] / ms[kFloor],
                  perCharacter / perCharacterAt1k[kind],
                  linesNote(lines[kind], lines[kFloor]).c_str());
    }
    std::printf("\n");
    std::fflush(stdout);
  }
}

// The peak resident size of a fresh process that runs side once on length:
// what the child reads of its own (the kernel's high-water mark of its
// memory, which starts anew at exec), in kB; -1 when it fails.
long peakKilobytes(const char* self, SideKind side, size_t length) {
  // The child is this same program, entering main through --peak; the number it prints is what
  // fscanf reads below.
  const std::string command =
      std::string(self) + " --peak " + kSideNames[side] + " " + std::to_string(length);
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return -1;
  long kilobytes = -1;
  if (std::fscanf(child, "%ld", &kilobytes) != 1) kilobytes = -1;
  // pclose waits for the child, so two children never run at once, and gives its exit status, so a
  // failed run yields -1.
  return pclose(child) == 0 ? kilobytes : -1;
}

// VmHWM of /proc/self/status, in kB.
long ownPeakKilobytes() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kilobytes = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
  }
  std::fclose(status);
  return kilobytes;
}

void printPeakMemory(const char* self) {
  std::printf("\nPeak memory, MB (each size and side in a fresh process)\n");
  std::printf("| characters | floor | Pango | platform calls | host + plugin + platform |\n");
  std::printf("|---|---|---|---|---|\n");
  for (const size_t length : lengthsToRun(kLengths)) {
    std::printf("| %zuk |", length / 1000);
    for (int kind = 0; kind < kSideCount; ++kind) {
      const long kilobytes = peakKilobytes(self, static_cast<SideKind>(kind), length);
      std::printf(" %.1f |", static_cast<double>(kilobytes) / 1024);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
}

std::optional<SideKind> sideNamed(const char* name) {
  for (int kind = 0; kind < kSideCount; ++kind) {
    if (std::strcmp(name, kSideNames[kind]) == 0) return static_cast<SideKind>(kind);
  }
  return std::nullopt;
}

// The paragraph that a profiler counts.
__attribute__((noinline)) size_t measuredParagraph(Side* side) {
  return side->run(true);
}

int runOnce(const char* sideName, const char* textName, size_t length) {
  const std::optional<SideKind> kind = sideNamed(sideName);
  for (const TextKind& as : kTextKinds) {
    if (!kind || std::strcmp(textName, as.name) != 0) continue;
    const std::u16string text = as.text(length);
    std::unique_ptr<Side> side = makeSide(*kind, text, as);
    side->run(true);  // the warm-up: fonts opened, caches filled
    std::printf("%zu\n", measuredParagraph(side.get()));
    return 0;
  }
  return 2;
}

// The result is the child's exit code, which peakKilobytes checks: 0 with the peak printed, 1 when
// a run lays no lines, 2 for an unknown side name. Only the named side is built, so the others
// cannot add to the peak.
int runForPeak(const char* sideName, size_t length, int runs) {
  for (int kind = 0; kind < kSideCount; ++kind) {
    if (std::strcmp(sideName, kSideNames[kind]) != 0) continue;
    const std::u16string text = prose(length);
    std::unique_ptr<Side> side = makeSide(static_cast<SideKind>(kind), text);
    for (int run = 0; run < runs; ++run) {
      if (side->run(true) == 0) return 1;
    }
    std::printf("%ld\n", ownPeakKilobytes());
    return 0;
  }
  return 2;
}

void printMixedScripts() {
  std::printf("\nMixed scripts, transient font matching on: break, measure, draw\n");
  std::printf("| text | characters | floor ms | Pango | platform calls |\n");
  std::printf("|---|---|---|---|---|\n");
  const struct {
    Mix mix;
    const char* name;
  } mixes[] = {{Mix::Devanagari, "Latin + Devanagari"},
               {Mix::HebrewArabic, "Latin + Hebrew + Arabic"}};
  for (const auto& mix : mixes) {
    for (const size_t length : lengthsToRun(kMixedLengths)) {
      const std::u16string text = mixedProse(mix.mix, length);
      MixedFloorSide floor(text, kSans);
      PangoSide pango(text, kSans);
      PlatformSide platform(text, kSans, true);
      std::vector<double> ms;
      std::vector<size_t> lines;
      timeInterleaved({&floor, &pango, &platform}, repetitionsFor(length), true, &ms, &lines);
      std::printf("| %s | %zuk | %.3f | %.2fx%s | %.2fx%s |\n", mix.name, length / 1000, ms[0],
                  ms[1] / ms[0], linesNote(lines[1], lines[0]).c_str(), ms[2] / ms[0],
                  linesNote(lines[2], lines[0]).c_str());
      std::fflush(stdout);
    }
  }
}

// The threads' time: the wall clock's, and the processor time they used
// together, in ms.
struct ThreadedTime {
  double wall = 0;
  double processor = 0;
};

double threadProcessorMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Each of threads sides (one per thread) runs paragraphs times at once.
// Each thread first lays out one paragraph untimed, so that what a thread
// keeps for itself (fonts, faces) is there, as in a thread that has worked
// for a while; the clock starts once every thread is ready.
ThreadedTime threadedTime(const std::vector<std::unique_ptr<Side>>& sides, size_t threads,
                          int paragraphs, bool draw) {
  std::atomic<size_t> ready{0};
  std::atomic<bool> go{false};
  std::vector<double> processor(threads);
  std::vector<std::thread> workers;
  for (size_t thread = 0; thread < threads; ++thread) {
    workers.emplace_back([&, thread] {
      sides[thread]->run(draw);
      ready.fetch_add(1);
      while (!go.load()) std::this_thread::yield();
      const double start = threadProcessorMilliseconds();
      for (int paragraph = 0; paragraph < paragraphs; ++paragraph) sides[thread]->run(draw);
      processor[thread] = threadProcessorMilliseconds() - start;
    });
  }
  while (ready.load() < threads) std::this_thread::yield();
  const Clock::time_point start = Clock::now();
  go.store(true);
  for (std::thread& worker : workers) worker.join();
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  double used = 0;
  for (double each : processor) used += each;
  return ThreadedTime{wall, used};
}

const size_t kThreadCounts[] = {1, 2, 4, 8};
constexpr size_t kMostThreads = 8;

// One side per thread, each of its own text, style and canvas, run once.
std::vector<std::unique_ptr<Side>> threadSides(SideKind kind, const std::u16string& text,
                                               bool draw) {
  std::vector<std::unique_ptr<Side>> sides;
  for (size_t thread = 0; thread < kMostThreads; ++thread) sides.push_back(makeSide(kind, text));
  for (auto& side : sides) side->run(draw);
  return sides;
}

// The speed-up of each count of threads over one: the paragraphs laid out
// per ms by all threads against one thread's, of interleaved runs (the
// median of each count); and the processor time a paragraph took with 8
// threads against one thread's, which grows with what threads share and
// write (waiting for a lock uses none, and shows in the speed-ups only).
void printThreads() {
  const int paragraphs = gBrief ? 1 : 20;
  std::printf(
      "\nThreads, each laying out its own 10k-character paragraphs (%d each): paragraphs per ms "
      "against one thread's\n",
      paragraphs);
  std::printf(
      "| side | work | 1 thread, ms | 1 | 2 | 4 | 8 | processor time a paragraph, 8 threads |\n"
      "|---|---|---|---|---|---|---|---|\n");
  const std::u16string text = prose(10000);
  for (const bool draw : {false, true}) {
    for (const SideKind kind : {kFloor, kPlatform}) {
      const std::vector<std::unique_ptr<Side>> sides = threadSides(kind, text, draw);
      std::vector<std::vector<double>> wall(std::size(kThreadCounts));
      std::vector<std::vector<double>> processor(std::size(kThreadCounts));
      for (int repetition = 0; repetition < repetitions(5); ++repetition) {
        for (size_t count = 0; count < std::size(kThreadCounts); ++count) {
          const size_t threads = kThreadCounts[count];
          const ThreadedTime time = threadedTime(sides, threads, paragraphs, draw);
          wall[count].push_back(time.wall);
          processor[count].push_back(time.processor / static_cast<double>(threads));
        }
      }
      const double one = median(wall[0]);
      std::printf("| %s | %s | %.1f |", kSideNames[kind],
                  draw ? "break, measure, draw" : "break, measure", one);
      for (size_t count = 0; count < std::size(kThreadCounts); ++count) {
        std::printf(" %.2fx |",
                    static_cast<double>(kThreadCounts[count]) * one / median(wall[count]));
      }
      std::printf(" %.2fx |\n", median(processor.back()) / median(processor.front()));
      std::fflush(stdout);
    }
  }
}

// --threads SIDE COUNT WORK: COUNT threads of SIDE (floor or platform), each
// laying out 20 of its own 10k-character paragraphs, WORK "measure" or
// "draw", for a profiler.
int runThreads(const char* sideName, size_t threads, const char* work) {
  const std::optional<SideKind> kind = sideNamed(sideName);
  const bool draw = std::strcmp(work, "draw") == 0;
  if (!kind || threads == 0 || threads > kMostThreads || (!draw && std::strcmp(work, "measure")))
    return 2;
  const std::u16string text = prose(10000);
  const std::vector<std::unique_ptr<Side>> sides = threadSides(*kind, text, draw);
  const ThreadedTime time = threadedTime(sides, threads, 20, draw);
  std::printf("%.1f ms, processor %.1f ms\n", time.wall, time.processor);
  return 0;
}

void printGlyphInfo() {
  std::printf("\nGlyphInfo through the plugin, one line of prose\n");
  std::printf("| glyphs | without metrics, us | with ideal and screen metrics, us | ratio |\n");
  std::printf("|---|---|---|---|\n");
  const host::Object style = pluginStyle();
  for (const size_t length : lengthsToRun(kGlyphInfoLengths)) {
    const std::u16string text = prose(length);
    const auto count = static_cast<int32_t>(length);
    host::Object layout = runtime().create("ATSUTextLayoutVXN");
    layout.call("CreateTextLayoutWithText",
                {toUtf8(text), 0, count, count, 1, entries(static_cast<uint32_t>(count)),
                 entries(static_cast<uint32_t>(style.get("Handle").asInteger()))});
    double ms[2] = {0, 0};
    for (int metrics = 0; metrics < 2; ++metrics) {
      const host::Value metricsStyle = metrics != 0 ? host::Value(style) : host::Value();
      const auto once = [&] { layout.call("GlyphInfo", {0, -1, metricsStyle, false, false}); };
      once();
      std::vector<double> times;
      for (int repetition = 0; repetition < repetitions(length <= 1000 ? 51 : 11); ++repetition) {
        times.push_back(millisecondsOf(once));
      }
      ms[metrics] = median(times);
    }
    std::printf("| %zu | %.0f | %.0f | %.2fx |\n", length, ms[0] * 1000, ms[1] * 1000,
                ms[1] / ms[0]);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The pinned fonts, unless the caller chose a configuration.
  setenv("FONTCONFIG_FILE", PINNED_FONTS_CONF, 0);
  if (argc == 5 && std::strcmp(argv[1], "--once") == 0) {
    return runOnce(argv[2], argv[3], std::strtoul(argv[4], nullptr, 10));
  }
  if (argc == 5 && std::strcmp(argv[1], "--threads") == 0) {
    return runThreads(argv[2], std::strtoul(argv[3], nullptr, 10), argv[4]);
  }
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--peak") == 0) {
    return runForPeak(argv[2], std::strtoul(argv[3], nullptr, 10),
                      argc == 5 ? std::atoi(argv[4]) : 1);
  }
  if (prose(1).empty()) {
    std::fprintf(stderr, "%s cannot be read\n", kProseFile);
    return 1;
  }
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--brief") == 0) gBrief = true, first = 2;
  const std::string only = argc > first ? argv[first] : "";
  if (only.empty() || only == "table") printMainTable();
  if (only.empty() || only == "memory") {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) > 0) printPeakMemory(self);
  }
  if (only.empty() || only == "mixed") printMixedScripts();
  if (only.empty() || only == "threads") printThreads();
  if (only.empty() || only == "glyphs") printGlyphInfo();
  return 0;
}
