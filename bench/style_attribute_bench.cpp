// What setting and reading one style attribute costs through the whole stack
// (program facade, host runtime, plugin, platform) against calling the
// platform directly; and how many outline path events per second reach a
// program's handlers for a paragraph's worth of glyphs.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <host/host.h>

#include <ApplicationServices/ApplicationServices.h>

#include <string>
#include <vector>

#include "bridge/class_table.h"
#include "bridge/plugin_entry.h"

namespace {

const char kParagraph[] =
    "Typography is the art and technique of arranging type to make written language legible, "
    "readable and appealing when displayed. The arrangement of type involves selecting "
    "typefaces, point sizes, line lengths, line spacing, and letter spacing, and adjusting the "
    "space between pairs of letters.";

// Asks Fontconfig for fonts with this full name and returns the file of the first one listed, or
// an empty string when none matches.
std::string fileOfFont(const char* fullName) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FULLNAME, reinterpret_cast<const FcChar8*>(fullName));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::string file;
  FcChar8* path = nullptr;
  if (fonts && fonts->nfont > 0 &&
      FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &path) == FcResultMatch) {
    // The path belongs to the font set, so it is copied before the set is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return file;
}

// The paragraph's glyphs in the font, read from its cmap.
std::vector<int32_t> paragraphGlyphs(const char* fullName) {
  std::vector<int32_t> glyphs;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face is opened only once the library is up. If either step fails the list stays empty, and
  // a walk over it then makes no calls.
  if (FT_Init_FreeType(&library) == 0 &&
      FT_New_Face(library, fileOfFont(fullName).c_str(), 0, &face) == 0) {
    for (const char* c = kParagraph; *c; ++c) {
      // One entry per character, repeats included, so a frequent letter weighs as much in the walk
      // as it does in the paragraph. A character the font lacks gives glyph 0.
      glyphs.push_back(static_cast<int32_t>(FT_Get_Char_Index(face, static_cast<FT_ULong>(*c))));
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return glyphs;
}

// One running host with a style and a path event receiver, shared by the benchmarks that need the
// host. The eight handlers all add to the same counter and capture this, so a Fixture must stay at
// the address where it was built.
struct Fixture {
  Fixture() : rt(host::Profile::modern()) {
    rt.start(reinterpret_cast<host::PluginMain>(&REALPluginMain));
    style = rt.create("ATSUStyleVXN");
    style.call("Create");
    pathEvents = rt.create("ATSPathEventsVXN");
    for (const char* event :
         {"CubicMoveTo", "CubicLineTo", "CubicCurveTo", "CubicClosePath", "QuadraticNewPath",
          "QuadraticLine", "QuadraticCurve", "QuadraticClosePath"}) {
      pathEvents.on(event, [this](host::Object&, const std::vector<host::Value>&) {
        ++events;
        return host::Value(0);
      });
    }
  }
  // Declared before the objects created from it, so it is built first and would be destroyed last.
  host::Runtime rt;
  host::Object style, pathEvents;
  int64_t events = 0;
};

Fixture& fixture() {
  // Built on first use and kept until the process ends; its destructor does not run at exit.
  static Fixture* f = new Fixture();
  return *f;
}

void BM_SetAndGetSizeThroughTheStack(benchmark::State& state) {
  host::Object& style = fixture().style;
  double size = 12.0;
  for (auto _ : state) {
    style.set("Size", size);
    benchmark::DoNotOptimize(style.get("Size").asDouble());
    // Alternating between 12 and 12.5 makes each set after the first change the stored value, so
    // the loop doesn't time a setter handed what it already holds.
    size = size == 12.0 ? 12.5 : 12.0;
  }
}
BENCHMARK(BM_SetAndGetSizeThroughTheStack);

// The plugin's own getter and setter, called as the host would but without
// the facade's lookup by name and its libffi call.
void BM_SetAndGetSizeThroughThePlugin(benchmark::State& state) {
  using Getter = double (*)(REALobject);
  using Setter = void (*)(REALobject, double);
  // The entry is found by its full declaration text, which must match the class table to the
  // letter. The search runs before the timed loop and adds nothing to the result.
  const REALmethodDefinition* size = nullptr;
  for (int32_t i = 0; i < ATSUStyleClass.methodCount; ++i) {
    if (std::string(ATSUStyleClass.methods[i].declaration) == "Size as double") {
      size = &ATSUStyleClass.methods[i];
    }
  }
  // The casts must agree with the real signatures of the two functions, because the compiler can't
  // check a call made through them.
  auto get = reinterpret_cast<Getter>(size->function);
  auto set = reinterpret_cast<Setter>(size->setterFunction);
  auto* object = reinterpret_cast<REALobject>(fixture().style.header());
  double value = 12.0;
  for (auto _ : state) {
    set(object, value);
    benchmark::DoNotOptimize(get(object));
    value = value == 12.0 ? 12.5 : 12.0;
  }
}
BENCHMARK(BM_SetAndGetSizeThroughThePlugin);

void BM_SetAndGetSizeOnThePlatform(benchmark::State& state) {
  ATSUStyle style = nullptr;
  ATSUCreateStyle(&style);
  Fixed value = 12 << 16;
  for (auto _ : state) {
    ATSUAttributeTag tag = kATSUSizeTag;
    // The platform takes attributes as parallel arrays of tags, sizes and value pointers; here
    // each array is a single variable.
    ByteCount size = sizeof value;
    ATSUAttributeValuePtr pointer = &value;
    ATSUSetAttributes(style, 1, &tag, &size, &pointer);
    Fixed read = 0;
    benchmark::DoNotOptimize(ATSUGetAttribute(style, kATSUSizeTag, sizeof read, &read, nullptr));
    // Sizes are 16.16 fixed point: 12 << 16 is 12.0, and 25 << 15 is 819200, which divided by
    // 65536 is 12.5. These are the same two sizes the host benchmarks use.
    value = value == (12 << 16) ? (25 << 15) : (12 << 16);
  }
  ATSUDisposeStyle(style);
}
BENCHMARK(BM_SetAndGetSizeOnThePlatform);

// Every glyph of the paragraph walked once per iteration, events counted by
// the program's handlers.
void walkParagraph(benchmark::State& state, const char* font, const char* method) {
  // The fixture is shared, so font and size are set afresh here and don't depend on which
  // benchmark ran before.
  Fixture& f = fixture();
  f.style.set("FontID", f.rt.callGlobal("ATSUFindFontFromNameVXN", {font, 4, 1, 0, 0}).asInteger());
  f.style.set("Size", 12.0);
  const std::vector<int32_t> glyphs = paragraphGlyphs(font);
  // The library may call this function several times while it settles on an iteration count.
  // Without the reset, events of earlier calls would inflate the rate.
  f.events = 0;
  for (auto _ : state) {
    // Each call sends the glyph's outline to the receiver, whose handlers raise f.events while the
    // loop is being timed.
    for (int32_t glyph : glyphs) f.style.call(method, {f.pathEvents, glyph});
  }
  // A value of 0 shows that the font file was not found or did not open, in which case the event
  // rate means nothing.
  state.counters["glyphs"] = static_cast<double>(glyphs.size());
  state.counters["events/s"] =
      benchmark::Counter(static_cast<double>(f.events), benchmark::Counter::kIsRate);
}

// TrueType outlines are stored as quadratic curves, so cubic paths for them involve a conversion
// that quadratic paths don't need.
void BM_CubicOutlineEventsTrueType(benchmark::State& state) {
  walkParagraph(state, "DejaVu Sans", "GlyphGetCubicPaths");
}
BENCHMARK(BM_CubicOutlineEventsTrueType);

void BM_QuadraticOutlineEventsTrueType(benchmark::State& state) {
  walkParagraph(state, "DejaVu Sans", "GlyphGetQuadraticPaths");
}
BENCHMARK(BM_QuadraticOutlineEventsTrueType);

void BM_CubicOutlineEventsCFF(benchmark::State& state) {
  walkParagraph(state, "FreeSerif", "GlyphGetCubicPaths");
}
BENCHMARK(BM_CubicOutlineEventsCFF);

void BM_QuadraticOutlineEventsCFF(benchmark::State& state) {
  walkParagraph(state, "FreeSerif", "GlyphGetQuadraticPaths");
}
BENCHMARK(BM_QuadraticOutlineEventsCFF);

// The same walk on the platform with plain C callbacks that only count.
OSStatus countPoint(const Float32Point*, void* data) {
  // data is the address of the benchmark's own int64_t counter, handed through the platform
  // untouched. This one function serves both moves and lines.
  ++*static_cast<int64_t*>(data);
  // Any other status would tell the platform to stop walking the outline.
  return noErr;
}
OSStatus countCurve(const Float32Point*, const Float32Point*, const Float32Point*, void* data) {
  ++*static_cast<int64_t*>(data);
  return noErr;
}
OSStatus countClose(void* data) {
  ++*static_cast<int64_t*>(data);
  return noErr;
}

void BM_CubicOutlineEventsOnThePlatform(benchmark::State& state) {
  Fixture& f = fixture();
  f.style.set("FontID",
              f.rt.callGlobal("ATSUFindFontFromNameVXN", {"DejaVu Sans", 4, 1, 0, 0}).asInteger());
  f.style.set("Size", 12.0);
  // The handle arrives as a signed integer. Going through uint32_t first keeps a handle with its
  // top bit set from being sign-extended when it is widened to pointer size.
  auto style = reinterpret_cast<ATSUStyle>(
      static_cast<uintptr_t>(static_cast<uint32_t>(f.style.get("Handle").asInteger())));
  const std::vector<int32_t> glyphs = paragraphGlyphs("DejaVu Sans");
  // A local counter suffices because the platform calls the callbacks directly and the fixture's
  // handlers take no part.
  int64_t events = 0;
  for (auto _ : state) {
    for (int32_t glyph : glyphs) {
      OSStatus result = noErr;
      ATSUGlyphGetCubicPaths(style, static_cast<GlyphID>(glyph), countPoint, countPoint, countCurve,
                             countClose, &events, &result);
    }
  }
  state.counters["events/s"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CubicOutlineEventsOnThePlatform);

}  // namespace

BENCHMARK_MAIN();
