// The catalogue's name lookups against fontconfig's own query for the same
// name, in one run; lookups and iteration as the catalogue grows past 1,000
// activated faces; and building the catalogue of the pinned fonts.
#include <ApplicationServices/ATSFont.h>
#include <ApplicationServices/ATSUnicodeFonts.h>
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <host/host.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/plugin_entry.h"

namespace {

const char* const kFullName = "DejaVu Sans Bold";
const char* const kFamilyName = "DejaVu Serif";
// The smallest pinned file, activated over and over from memory.
const char* const kActivatedFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf";
const char* const kActivatedName = "DejaVu Sans Mono Oblique";

bool gCatalogueBuilt = false;

CFStringRef newString(const char* text) {
  return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
}

// In a child process, whose catalogue is not built yet; so this must run
// before anything in this process touches the catalogue.
void BM_BuildPinnedCatalogue(benchmark::State& state) {
  if (gCatalogueBuilt) {
    state.SkipWithError("the catalogue of this process is built already: run this first");
    return;
  }
  for (auto _ : state) {
    int channel[2];
    if (pipe(channel) != 0) {
      state.SkipWithError("pipe");
      return;
    }
    const pid_t child = fork();
    if (child == 0) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(ATSGetGeneration());
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      _exit(write(channel[1], &seconds, sizeof seconds) == sizeof seconds ? 0 : 1);
    }
    close(channel[1]);
    double seconds = 0;
    const bool measured = read(channel[0], &seconds, sizeof seconds) == sizeof seconds;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    if (!measured) {
      state.SkipWithError("the child measured nothing");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_BuildPinnedCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CatalogueFontByFullName(benchmark::State& state) {
  gCatalogueBuilt = true;
  CFStringRef name = newString(kFullName);
  for (auto _ : state) benchmark::DoNotOptimize(ATSFontFindFromName(name, kATSOptionFlagsDefault));
  CFRelease(name);
}
BENCHMARK(BM_CatalogueFontByFullName);

// What a caller holding only the text pays: the string is made each time.
void BM_CatalogueFontByFullNameWithNewString(benchmark::State& state) {
  gCatalogueBuilt = true;
  for (auto _ : state) {
    CFStringRef name = newString(kFullName);
    benchmark::DoNotOptimize(ATSFontFindFromName(name, kATSOptionFlagsDefault));
    CFRelease(name);
  }
}
BENCHMARK(BM_CatalogueFontByFullNameWithNewString);

// fontconfig's own query for the same name: the face's file and index.
void fontconfigQuery(benchmark::State& state, const char* object, const char* value) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  for (auto _ : state) {
    FcPattern* pattern = FcPatternBuild(nullptr, object, FcTypeString, value, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    FcChar8* file = nullptr;
    if (set != nullptr && set->nfont > 0) FcPatternGetString(set->fonts[0], FC_FILE, 0, &file);
    benchmark::DoNotOptimize(file);
    FcFontSetDestroy(set);
    FcPatternDestroy(pattern);
  }
  FcObjectSetDestroy(objects);
  FcConfigDestroy(config);
}

void BM_FontconfigFontByFullName(benchmark::State& state) {
  fontconfigQuery(state, FC_FULLNAME, kFullName);
}
BENCHMARK(BM_FontconfigFontByFullName);

// The same lookup as a program makes it: the global method through the host
// runtime and the plugin, a host string in and an ATSFontVXN object out.
void BM_WholeStackFontByFullName(benchmark::State& state) {
  gCatalogueBuilt = true;
  host::Runtime rt(host::Profile::modern());
  rt.start(&REALPluginMain);
  host::String name = rt.makeString(kFullName);
  for (auto _ : state) {
    host::Object font = rt.callGlobal("ATSFontFindFromNameVXN", {name}).asObject();
    if (font.isNil()) state.SkipWithError("the font was not found");
    benchmark::DoNotOptimize(font.header());
  }
}
BENCHMARK(BM_WholeStackFontByFullName);

void BM_CatalogueFamilyByName(benchmark::State& state) {
  gCatalogueBuilt = true;
  CFStringRef name = newString(kFamilyName);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ATSFontFamilyFindFromName(name, kATSOptionFlagsDefault));
  }
  CFRelease(name);
}
BENCHMARK(BM_CatalogueFamilyByName);

void BM_FontconfigFamilyByName(benchmark::State& state) {
  fontconfigQuery(state, FC_FAMILY, kFamilyName);
}
BENCHMARK(BM_FontconfigFamilyByName);

// Activates copies of one font from memory until the catalogue holds count
// of them; they stay for the rest of the run.
void activateCopies(size_t count) {
  static std::vector<ATSFontContainerRef>* const containers = new std::vector<ATSFontContainerRef>;
  static const std::string* const data = [] {
    std::ifstream file(kActivatedFile, std::ios::binary);
    return new std::string(std::istreambuf_iterator<char>(file), {});
  }();
  while (containers->size() < count) {
    ATSFontContainerRef container = 0;
    if (ATSFontActivateFromMemory(const_cast<char*>(data->data()), data->size(),
                                  kATSFontContextLocal, kATSFontFormatUnspecified, nullptr,
                                  kATSOptionFlagsDoNotNotify, &container) != noErr) {
      std::abort();
    }
    containers->push_back(container);
  }
}

void lookupAmongCopies(benchmark::State& state, const char* text) {
  gCatalogueBuilt = true;
  activateCopies(static_cast<size_t>(state.range(0)));
  CFStringRef name = newString(text);
  for (auto _ : state) benchmark::DoNotOptimize(ATSFontFindFromName(name, kATSOptionFlagsDefault));
  CFRelease(name);
  ItemCount fonts = 0;
  ATSUFontCount(&fonts);
  state.counters["fonts"] = static_cast<double>(fonts);
}

// A name one system font has, and the name every copy shares.
void BM_CatalogueUniqueNameAmongCopies(benchmark::State& state) {
  lookupAmongCopies(state, kFullName);
}
void BM_CatalogueSharedNameAmongCopies(benchmark::State& state) {
  lookupAmongCopies(state, kActivatedName);
}

void BM_CatalogueIterationAmongCopies(benchmark::State& state) {
  gCatalogueBuilt = true;
  activateCopies(static_cast<size_t>(state.range(0)));
  size_t fonts = 0;
  for (auto _ : state) {
    ATSFontIterator iterator = nullptr;
    ATSFontIteratorCreate(kATSFontContextUnspecified, nullptr, nullptr, kATSOptionFlagsDefault,
                          &iterator);
    fonts = 0;
    for (ATSFontRef font; ATSFontIteratorNext(iterator, &font) == noErr;) ++fonts;
    ATSFontIteratorRelease(&iterator);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * fonts));
  state.counters["fonts"] = static_cast<double>(fonts);
}
// The copies only accumulate, so each size runs all three before the next.
void registerGrowingCatalogue() {
  for (int64_t copies : {0, 500, 1000, 2000}) {
    benchmark::RegisterBenchmark("BM_CatalogueUniqueNameAmongCopies",
                                 BM_CatalogueUniqueNameAmongCopies)
        ->Arg(copies);
    benchmark::RegisterBenchmark("BM_CatalogueSharedNameAmongCopies",
                                 BM_CatalogueSharedNameAmongCopies)
        ->Arg(copies);
    benchmark::RegisterBenchmark("BM_CatalogueIterationAmongCopies",
                                 BM_CatalogueIterationAmongCopies)
        ->Arg(copies);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The pinned fonts, unless the caller chose a configuration.
  setenv("FONTCONFIG_FILE", PINNED_FONTS_CONF, 0);
  registerGrowingCatalogue();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
