// Iterators and walks: snapshots in catalogue order, the end, reset, a change
// of the catalogue under an iteration, and the scopes and filters.
#include <set>

#include "ats_test_support.h"

namespace ats_test {
namespace {

// The two kinds of iterator through one interface, with opaque handles.
struct IteratorKind {
  const char* name;
  // Chooses the expected counts, as one activation can add a font without adding a family.
  bool ofFonts;
  // The handle is passed as void** for both kinds. The callback's context argument is left out,
  // and the wrappers pass null for it.
  OSStatus (*create)(ATSFontContext, const ATSFontFilter*, ATSOptionFlags, void**);
  OSStatus (*reset)(ATSFontContext, const ATSFontFilter*, ATSOptionFlags, void**);
  OSStatus (*next)(void*, uint32_t*);
  // Takes the handle's address because a successful release also sets it to null.
  OSStatus (*release)(void**);
};

// None of the lambdas captures anything, so they can be stored as plain function pointers.
const IteratorKind kFonts{
    "fonts",
    true,
    [](ATSFontContext context, const ATSFontFilter* filter, ATSOptionFlags options, void** it) {
      return ATSFontIteratorCreate(context, filter, nullptr, options,
                                   reinterpret_cast<ATSFontIterator*>(it));
    },
    [](ATSFontContext context, const ATSFontFilter* filter, ATSOptionFlags options, void** it) {
      return ATSFontIteratorReset(context, filter, nullptr, options,
                                  reinterpret_cast<ATSFontIterator*>(it));
    },
    [](void* it, uint32_t* out) {
      return ATSFontIteratorNext(static_cast<ATSFontIterator>(it), out);
    },
    [](void** it) { return ATSFontIteratorRelease(reinterpret_cast<ATSFontIterator*>(it)); }};

// The initialisers are positional, so the functions must keep the order create, reset, next,
// release.
const IteratorKind kFamilies{
    "families",
    false,
    [](ATSFontContext context, const ATSFontFilter* filter, ATSOptionFlags options, void** it) {
      return ATSFontFamilyIteratorCreate(context, filter, nullptr, options,
                                         reinterpret_cast<ATSFontFamilyIterator*>(it));
    },
    [](ATSFontContext context, const ATSFontFilter* filter, ATSOptionFlags options, void** it) {
      return ATSFontFamilyIteratorReset(context, filter, nullptr, options,
                                        reinterpret_cast<ATSFontFamilyIterator*>(it));
    },
    [](void* it, uint32_t* out) {
      return ATSFontFamilyIteratorNext(static_cast<ATSFontFamilyIterator>(it), out);
    },
    [](void** it) {
      return ATSFontFamilyIteratorRelease(reinterpret_cast<ATSFontFamilyIterator*>(it));
    }};

// Every item until the first status other than noErr, which is kept.
std::vector<uint32_t> drain(const IteratorKind& kind, void* iterator, OSStatus* end) {
  // The end status tells a finished walk from one broken off by a change. The iterator stays at
  // its end, and the caller must reset or release it.
  std::vector<uint32_t> items;
  uint32_t item = 0;
  while ((*end = kind.next(iterator, &item)) == noErr) items.push_back(item);
  return items;
}

// Counts a family once however many faces it has, which is the number a walk over families should
// give.
std::set<std::string> fontconfigFamilies() {
  std::set<std::string> families;
  for (const ListedFace& face : fontconfigFaces()) families.insert(face.families.back());
  return families;
}

// Returns 0 and records a failure if the activation fails; otherwise the caller must deactivate
// the container. Callers pass a temporary that is gone after their statement, so the font must go
// on working without that buffer.
ATSFontContainerRef activateBytes(const std::string& bytes, ATSFontContext context) {
  ATSFontContainerRef container = 0;
  EXPECT_EQ(ATSFontActivateFromMemory(const_cast<char*>(bytes.data()), bytes.size(), context,
                                      kATSFontFormatUnspecified, nullptr, kATSOptionFlagsDefault,
                                      &container),
            noErr);
  return container;
}

// Each TEST_P of this class runs twice, once over fonts and once over families.
class Iteration : public CatalogueTest, public ::testing::WithParamInterface<IteratorKind> {};

TEST_P(Iteration, WalksTheCatalogueOnceThenCompletes) {
  const IteratorKind& kind = GetParam();
  const size_t expected = kind.ofFonts ? fontconfigFaces().size() : fontconfigFamilies().size();
  void* iterator = nullptr;
  ASSERT_EQ(kind.create(kATSFontContextUnspecified, nullptr, kATSOptionFlagsDefault, &iterator),
            noErr);
  OSStatus end = noErr;
  const std::vector<uint32_t> items = drain(kind, iterator, &end);
  EXPECT_EQ(end, kATSIterationCompleted);
  EXPECT_EQ(items.size(), expected);
  // The right number of items could still hide a repeat alongside an omission; the set shows that
  // no item came twice.
  EXPECT_EQ(std::set<uint32_t>(items.begin(), items.end()).size(), items.size());
  uint32_t item = 0;
  // Asking again after the end gives the same status; the walk does not start over by itself.
  EXPECT_EQ(kind.next(iterator, &item), kATSIterationCompleted);

  ASSERT_EQ(kind.reset(kATSFontContextUnspecified, nullptr, kATSOptionFlagsDefault, &iterator),
            noErr);
  // The vectors are compared in order, so a reset must repeat the sequence as well as the items.
  EXPECT_EQ(drain(kind, iterator, &end), items);
  EXPECT_EQ(kind.release(&iterator), noErr);
  EXPECT_EQ(iterator, nullptr);
}

TEST_P(Iteration, ReportsAChangedCatalogueUntilReset) {
  const IteratorKind& kind = GetParam();
  void* iterator = nullptr;
  ASSERT_EQ(kind.create(kATSFontContextUnspecified, nullptr, kATSOptionFlagsDefault, &iterator),
            noErr);
  OSStatus end = noErr;
  const size_t before = drain(kind, iterator, &end).size();
  // Counting left the iterator at its end. The reset and the single step below put it in the
  // middle of a walk, where the change has to be noticed.
  kind.reset(kATSFontContextUnspecified, nullptr, kATSOptionFlagsDefault, &iterator);
  uint32_t item = 0;
  ASSERT_EQ(kind.next(iterator, &item), noErr);

  const ATSFontContainerRef container = activateBytes(readFile(kFreeSerif), kATSFontContextLocal);
  EXPECT_EQ(kind.next(iterator, &item), kATSIterationScopeModified);
  // The status stays after it has been reported once, so a caller cannot slip back into an
  // outdated walk by asking again.
  EXPECT_EQ(kind.next(iterator, &item), kATSIterationScopeModified);
  ASSERT_EQ(kind.reset(kATSFontContextUnspecified, nullptr, kATSOptionFlagsDefault, &iterator),
            noErr);
  // A new face of a known family: one font more, no family more.
  EXPECT_EQ(drain(kind, iterator, &end).size(), before + (kind.ofFonts ? 1 : 0));
  EXPECT_EQ(end, kATSIterationCompleted);

  // Removing a font counts as a change just as adding one does, even for an iterator that has
  // already completed.
  ASSERT_EQ(ATSFontDeactivate(container, nullptr, kATSOptionFlagsDefault), noErr);
  EXPECT_EQ(kind.next(iterator, &item), kATSIterationScopeModified);
  kind.release(&iterator);
}

TEST_P(Iteration, RefusesWhatItCannotIterate) {
  const IteratorKind& kind = GetParam();
  void* iterator = nullptr;
  // Each of these calls has one thing wrong, in turn: the context, the scope bits, the filter's
  // version, its selector, a missing filter function and a missing output.
  EXPECT_EQ(kind.create(3, nullptr, kATSOptionFlagsDefault, &iterator), paramErr);
  EXPECT_EQ(kind.create(kATSFontContextLocal, nullptr, 3 << 12, &iterator), paramErr);
  ATSFontFilter filter{1, kATSFontFilterSelectorUnspecified, {}};
  EXPECT_EQ(kind.create(kATSFontContextLocal, &filter, 0, &iterator), paramErr);
  filter = ATSFontFilter{kATSFontFilterCurrentVersion, 99, {}};
  EXPECT_EQ(kind.create(kATSFontContextLocal, &filter, 0, &iterator), paramErr);
  filter =
      ATSFontFilter{kATSFontFilterCurrentVersion, kATSFontFilterSelectorFontApplierFunction, {}};
  // The selector asks for a function filter, so a null function must be refused when the iterator
  // is created, not met during the walk.
  filter.filter.fontApplierFunctionFilter = nullptr;
  EXPECT_EQ(kind.create(kATSFontContextLocal, &filter, 0, &iterator), paramErr);
  // None of the refused calls may leave a handle behind.
  EXPECT_EQ(iterator, nullptr);
  EXPECT_EQ(kind.create(kATSFontContextLocal, nullptr, 0, nullptr), paramErr);

  // Handles that are not iterators, or no longer.
  uint32_t item = 0;
  // These values have to be recognised as unknown without being read through, since following such
  // a pointer could end the process.
  for (uintptr_t bogus : {uintptr_t{0}, uintptr_t{1}, uintptr_t{0x50000000}, ~uintptr_t{0}}) {
    void* handle = reinterpret_cast<void*>(bogus);
    EXPECT_EQ(kind.next(handle, &item), paramErr);
    EXPECT_EQ(kind.reset(kATSFontContextUnspecified, nullptr, 0, &handle), paramErr);
    EXPECT_EQ(kind.release(&handle), paramErr);
  }
  ASSERT_EQ(kind.create(kATSFontContextUnspecified, nullptr, 0, &iterator), noErr);
  // Release sets the iterator variable to null, so the old value is kept here to try a handle that
  // has been released.
  void* copy = iterator;
  // The null output is refused without harm to the iterator, which can still be released.
  EXPECT_EQ(kind.next(iterator, nullptr), paramErr);
  EXPECT_EQ(kind.release(&iterator), noErr);
  EXPECT_EQ(kind.next(copy, &item), paramErr);
  // Releasing the same iterator a second time through a copy is an error and must not free it
  // again.
  EXPECT_EQ(kind.release(&copy), paramErr);
  EXPECT_EQ(kind.release(nullptr), paramErr);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, Iteration, ::testing::Values(kFonts, kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

// Local activation of DejaVu Sans, global activation of FreeSerif's file.
class Scopes : public CatalogueTest {
 protected:
  // The global font is activated last, so the generation read afterwards is the one its activation
  // made. The generation filter test depends on that order.
  void SetUp() override {
    local = activateBytes(readFile(kDejaVuSans), kATSFontContextLocal);
    FSSpec spec;
    ASSERT_EQ(FSPathMakeFSSpec(reinterpret_cast<const UInt8*>(kFreeSerif.c_str()), &spec, nullptr),
              noErr);
    ASSERT_EQ(ATSFontActivateFromFileSpecification(&spec, kATSFontContextGlobal,
                                                   kATSFontFormatUnspecified, nullptr,
                                                   kATSOptionFlagsDefault, &global),
              noErr);
    globalGeneration = ATSGetGeneration();
  }
  // Both activations are undone before the base class cleans up, so the next test starts without
  // them.
  void TearDown() override {
    EXPECT_EQ(ATSFontDeactivate(local, nullptr, 0), noErr);
    EXPECT_EQ(ATSFontDeactivate(global, nullptr, 0), noErr);
    CatalogueTest::TearDown();
  }
  // Runs one whole iteration, from create to release, and returns its items. A walk that ends with
  // anything but completion is recorded as a failure.
  std::vector<uint32_t> select(const IteratorKind& kind, ATSFontContext context,
                               ATSOptionFlags options, const ATSFontFilter* filter = nullptr) {
    void* iterator = nullptr;
    EXPECT_EQ(kind.create(context, filter, options, &iterator), noErr);
    OSStatus end = noErr;
    std::vector<uint32_t> items = drain(kind, iterator, &end);
    EXPECT_EQ(end, kATSIterationCompleted);
    kind.release(&iterator);
    return items;
  }
  static ATSFontContainerRef containerOf(ATSFontRef font) {
    ATSFontContainerRef container = 0;
    EXPECT_EQ(ATSFontGetContainer(font, 0, &container), noErr);
    return container;
  }
  ATSFontContainerRef local = 0, global = 0;
  ATSGeneration globalGeneration = 0;
};

TEST_F(Scopes, ContextAndScopeChooseWhoseFontsAreSeen) {
  // Counts only what fontconfig lists; the two fonts activated in SetUp come on top of it.
  const size_t system = fontconfigFaces().size();
  constexpr ATSOptionFlags restricted = kATSOptionFlagsRestrictedScope;
  constexpr ATSOptionFlags unrestricted = kATSOptionFlagsUnRestrictedScope;
  // The extra two are the local and the global activation; the unspecified and local contexts see
  // both by default.
  EXPECT_EQ(select(kFonts, kATSFontContextUnspecified, 0).size(), system + 2);
  EXPECT_EQ(select(kFonts, kATSFontContextLocal, 0).size(), system + 2);
  EXPECT_EQ(select(kFonts, kATSFontContextGlobal, unrestricted).size(), system + 2);
  // By default the global context leaves out the program's local font, so only the global
  // activation is added; it takes the unrestricted scope to see both.
  EXPECT_EQ(select(kFonts, kATSFontContextGlobal, 0).size(), system + 1);
  EXPECT_EQ(select(kFonts, kATSFontContextGlobal, restricted).size(), system + 1);
  // Restricted to the local context, the walk leaves out the system's fonts and the global
  // activation, and only the program's own font remains.
  const std::vector<uint32_t> own = select(kFonts, kATSFontContextLocal, restricted);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(containerOf(own[0]), local);
  const std::vector<uint32_t> ownFamilies = select(kFamilies, kATSFontContextLocal, restricted);
  ASSERT_EQ(ownFamilies.size(), 1u);
  EXPECT_EQ(familyName(ownFamilies[0]), "DejaVu Sans");
}

TEST_F(Scopes, FiltersNarrowTheFontsDown) {
  // The filter holds a union, and the selector says which member is read, so the two must be set
  // to match.
  ATSFontFilter filter{kATSFontFilterCurrentVersion, kATSFontFilterSelectorGeneration, {}};
  filter.filter.generationFilter = globalGeneration;
  const std::vector<uint32_t> newest = select(kFonts, kATSFontContextUnspecified, 0, &filter);
  ASSERT_EQ(newest.size(), 1u);
  EXPECT_EQ(containerOf(newest[0]), global);
  // The system already has a FreeSerif family, yet it passes the filter, because the new face
  // gives it the latest generation.
  EXPECT_EQ(select(kFamilies, kATSFontContextUnspecified, 0, &filter),
            std::vector<uint32_t>{ATSFontFamilyFindFromName(CFText("FreeSerif").get(), 0)});

  filter = ATSFontFilter{kATSFontFilterCurrentVersion, kATSFontFilterSelectorFontFamily, {}};
  filter.filter.fontFamilyFilter = ATSFontFamilyFindFromName(CFText("DejaVu Sans").get(), 0);
  size_t faces = 0;
  // The comparison adds 1 for a face of the family and 0 for another.
  for (const ListedFace& face : fontconfigFaces()) faces += face.families.back() == "DejaVu Sans";
  // The extra face is the local activation, which joins the system's family of the same name.
  EXPECT_EQ(select(kFonts, kATSFontContextUnspecified, 0, &filter).size(), faces + 1);
  filter.filter.fontFamilyFilter = 0x7FFF;
  void* iterator = nullptr;
  // A family that does not exist makes create fail with the family error and does not give an
  // empty iteration.
  EXPECT_EQ(kFonts.create(kATSFontContextUnspecified, &filter, 0, &iterator),
            kATSInvalidFontFamilyAccess);

  FSRef file;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(kFreeSerif.c_str()), &file, nullptr),
            noErr);
  filter = ATSFontFilter{kATSFontFilterCurrentVersion, kATSFileReferenceFilterSelector, {}};
  // The filter holds only a pointer, so the file reference must stay alive while the filter is in
  // use.
  filter.filter.fontFileRefFilter = &file;
  const std::vector<uint32_t> fromFile = select(kFonts, kATSFontContextUnspecified, 0, &filter);
  ASSERT_EQ(fromFile.size(), 2u);  // the system's face and the global activation
  // Items come in catalogue order, so the activated face follows the system's.
  EXPECT_EQ(containerOf(fromFile[1]), global);

  filter =
      ATSFontFilter{kATSFontFilterCurrentVersion, kATSFontFilterSelectorFontApplierFunction, {}};
  // Returning noErr keeps a font and another status drops it. A refusal here does not end the
  // walk, since select still expects it to complete.
  filter.filter.fontApplierFunctionFilter = [](ATSFontRef font, void*) -> OSStatus {
    if (font % 2 != 0) return paramErr;
    return noErr;
  };
  for (uint32_t font : select(kFonts, kATSFontContextUnspecified, 0, &filter)) {
    EXPECT_EQ(font % 2, 0u);
  }
}

TEST_F(Scopes, WalksStopAtTheFirstRefusal) {
  // Passed through refCon, because the callback captures nothing and can keep no state of its own.
  struct Walk {
    std::vector<uint32_t> seen;
    size_t stopAfter;
  };
  Walk walk{{}, 3};
  // One callback serves both walks, as font and family references are both 32-bit numbers.
  const auto visit = [](uint32_t ref, void* refCon) -> OSStatus {
    auto* state = static_cast<Walk*>(refCon);
    state->seen.push_back(ref);
    // The item is stored before the check, so the one that stops the walk is counted too: with a
    // limit of 3, three are seen.
    if (state->seen.size() == state->stopAfter) return kATSIterationCompleted;
    return noErr;
  };
  // The callback's own status comes back to the caller, which tells a stopped walk from a full
  // one.
  EXPECT_EQ(ATSFontApplyFunction(visit, &walk), kATSIterationCompleted);
  EXPECT_EQ(walk.seen.size(), 3u);
  // The size is at least 1 when it is checked, so a limit of 0 does not match and the walk runs to
  // its end.
  walk = Walk{{}, 0};
  EXPECT_EQ(ATSFontFamilyApplyFunction(visit, &walk), noErr);
  // A walk by callback must visit the same families in the same order as an iterator.
  EXPECT_EQ(walk.seen, select(kFamilies, kATSFontContextUnspecified, 0));
  EXPECT_EQ(ATSFontApplyFunction(nullptr, nullptr), paramErr);
}

}  // namespace
}  // namespace ats_test
