#include "atsui/lines/line_cache.h"

#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include "ats/catalogue_instance.h"
#include "atsui/lines/line_settings.h"
#include "atsui/styles/style_store.h"

namespace platform::atsui {
namespace {

// The glyphs a layout keeps of its lines at most (about 6 MB); at least the
// line used last stays.
constexpr size_t kMaxKeptGlyphs = size_t{1} << 16;

using StyleRevisions = std::vector<std::pair<ATSUStyle, uint32_t>>;
using LineKey = std::pair<UniCharArrayOffset, UniCharArrayOffset>;

// What a layout's lines were shaped from: its own revision and the
// catalogue's generation (a font may have gone).
struct LayoutSources {
  uint32_t revision = 0;
  ATSGeneration generation = 0;
  bool operator==(const LayoutSources& other) const {
    return revision == other.revision && generation == other.generation;
  }
};

// A line, with the revisions of the styles of its runs, and the line as
// shown once that was asked for.
struct KeptLine {
  StyleRevisions styles;
  std::shared_ptr<const ShapedLine> shaped;
  LineShowing shownBy = nullptr;
  std::shared_ptr<const ShapedLine> shown;

  size_t glyphCount() const {
    const size_t shownGlyphs = shown != nullptr && shown != shaped ? shown->glyphCount() : 0;
    return shaped->glyphCount() + shownGlyphs;
  }
};

// A paragraph's widths, with the revisions of the styles of its runs.
struct KeptWidths {
  LineKey key{};
  StyleRevisions styles;
  std::shared_ptr<const PrefixWidths> widths;
};

}  // namespace

class LineStore {
 public:
  std::mutex mutex;

  // Empties the store when the layout has changed since it was filled.
  void holdFor(const LayoutSources& current) {
    if (sources_ == current) return;
    sources_ = current;
    recent_.clear();
    index_.clear();
    keptGlyphs_ = 0;
    memo_ = std::make_shared<ShapingMemo>();
    landmarks = nullptr;
    paragraph = {};
    bidi = nullptr;
    scripts = nullptr;
  }

  bool holds(const LayoutSources& current) const { return sources_ == current; }

  // The line kept under key for styles, now the one used last; null when
  // there is none.
  KeptLine* line(const LineKey& key, const StyleRevisions& styles) {
    const auto found = index_.find(key);
    if (found == index_.end() || found->second->second.styles != styles) return nullptr;
    recent_.splice(recent_.begin(), recent_, found->second);
    return &found->second->second;
  }

  void keep(const LineKey& key, KeptLine line) {
    const auto found = index_.find(key);
    if (found != index_.end()) drop(found->second);
    keptGlyphs_ += line.glyphCount();
    recent_.emplace_front(key, std::move(line));
    index_[key] = recent_.begin();
    while (keptGlyphs_ > kMaxKeptGlyphs && recent_.size() > 1) drop(std::prev(recent_.end()));
  }

  // The line as shown taken into the kept line (which still is the one it
  // was made from).
  void keepShown(KeptLine& kept, LineShowing show, std::shared_ptr<const ShapedLine> shown) {
    keptGlyphs_ -= kept.glyphCount();
    kept.shownBy = show;
    kept.shown = std::move(shown);
    keptGlyphs_ += kept.glyphCount();
  }

  std::shared_ptr<ShapingMemo> memo() const { return memo_; }

  std::shared_ptr<const TextLandmarks> landmarks;
  KeptWidths paragraph;
  std::shared_ptr<const ParagraphBidi> bidi;        // the levels of the paragraph used last
  std::shared_ptr<const ParagraphScripts> scripts;  // the script runs of the paragraph used last

 private:
  using Recent = std::list<std::pair<LineKey, KeptLine>>;

  void drop(Recent::iterator line) {
    keptGlyphs_ -= line->second.glyphCount();
    index_.erase(line->first);
    recent_.erase(line);
  }

  LayoutSources sources_;
  Recent recent_;  // the one used last first
  std::map<LineKey, Recent::iterator> index_;
  size_t keptGlyphs_ = 0;
  std::shared_ptr<ShapingMemo> memo_ = std::make_shared<ShapingMemo>();
};

OwnLineStore::OwnLineStore() : store_(std::make_shared<LineStore>()) {}
OwnLineStore::OwnLineStore(const OwnLineStore&) : OwnLineStore() {}
OwnLineStore& OwnLineStore::operator=(const OwnLineStore&) {
  store_ = std::make_shared<LineStore>();
  return *this;
}
OwnLineStore::~OwnLineStore() = default;

namespace {

// The styles of the runs that reach the span; nullopt when one is no longer
// live. An empty span takes the style at its start.
std::optional<StyleRevisions> spanStyles(const LineInputs& state, const TextSpan& span) {
  StyleRevisions revisions;
  for (const StyleRun& run : state.runs) {
    const UniCharArrayOffset runEnd = run.start + run.length;
    const bool reaches = span.start == span.end ? run.start <= span.start && span.start <= runEnd
                                                : run.start < span.end && span.start < runEnd;
    if (!reaches) continue;
    uint32_t revision = 0;
    if (styleRevision(run.style, &revision) != noErr) return std::nullopt;
    revisions.emplace_back(run.style, revision);
  }
  return revisions;
}

LayoutSources sourcesOf(const LineInputs& state) {
  return LayoutSources{state.revision, ats::sharedCatalogue().generation()};
}

// What a span is kept under, or the status that says why it cannot be.
struct SpanKey {
  TextSpan span{};
  LineKey key{};
  StyleRevisions styles;
  LayoutSources sources;
};

OSStatus keyOf(const LineInputs& state, UniCharArrayOffset start, UniCharCount length,
               SpanKey* key) {
  const std::optional<TextSpan> found = spanInText(state, start, length);
  if (!found) return kATSUInvalidTextRangeErr;
  std::optional<StyleRevisions> revisions = spanStyles(state, *found);
  if (!revisions) return kATSUInvalidStyleErr;
  *key = SpanKey{*found, {found->start, found->end}, std::move(*revisions), sourcesOf(state)};
  return noErr;
}

// The paragraph (between hard breaks) that holds the span; nullopt when the
// span is empty or reaches past it.
std::optional<TextSpan> paragraphOf(const LayoutView& view, const TextSpan& span) {
  if (span.start == span.end) return std::nullopt;
  const std::shared_ptr<const TextLandmarks> landmarks = textLandmarks(view);
  const UniCharArrayOffset start = landmarks->paragraphStart(span.start);
  const UniCharArrayOffset end = landmarks->paragraphEnd(start);
  if (span.end > end) return std::nullopt;
  return TextSpan{start, end};
}

// What the store keeps in slot of the paragraph used last, when it holds
// the span; else what analyse finds, kept there for the layout's next
// lines. Null when analyse finds nothing.
template <typename Analysis, typename Holds, typename Analyse>
std::shared_ptr<const Analysis> keptAnalysis(const LayoutView& view, const SpanKey& key,
                                             std::shared_ptr<const Analysis> LineStore::*slot,
                                             Holds holds, Analyse analyse) {
  LineStore& store = *view.lines;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    store.holdFor(key.sources);
    const std::shared_ptr<const Analysis>& kept = store.*slot;
    if (kept != nullptr && holds(*kept)) return kept;
  }
  std::shared_ptr<const Analysis> found = analyse();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (found != nullptr && store.holds(key.sources)) store.*slot = found;
  return found;
}

// The levels of the bidi paragraph that holds the span, in the direction of
// the span's line, and the script runs of the paragraph (between hard
// breaks) that holds it; each null when the span reaches past its paragraph,
// the levels when ICU cannot analyse them.
struct KeptParagraph {
  std::shared_ptr<const ParagraphBidi> bidi;
  std::shared_ptr<const ParagraphScripts> scripts;
  ParagraphAnalysis analysis() const { return {bidi.get(), scripts.get()}; }
};

KeptParagraph paragraphAnalysis(const LayoutView& view, const SpanKey& key) {
  const LineInputs& state = view.state();
  const TextSpan& span = key.span;
  if (span.start == span.end) return {};
  const bool rightToLeft = LineControls(state, span.start).rightToLeft();
  KeptParagraph kept;
  kept.bidi = keptAnalysis(
      view, key, &LineStore::bidi,
      [&](const ParagraphBidi& each) { return each.holds(span.start, span.end, rightToLeft); },
      [&]() -> std::shared_ptr<const ParagraphBidi> {
        const auto paragraph =
            bidiParagraph(state.text, state.offset, state.end(), span.start, span.end);
        if (!paragraph) return nullptr;
        return ParagraphBidi::analyse(state.text, paragraph->first, paragraph->second, rightToLeft);
      });
  if (const std::optional<TextSpan> paragraph = paragraphOf(view, span)) {
    kept.scripts = keptAnalysis(
        view, key, &LineStore::scripts,
        [&](const ParagraphScripts& each) { return each.holds(span.start, span.end); },
        [&] {
          return std::make_shared<const ParagraphScripts>(state.text, paragraph->start,
                                                          paragraph->end);
        });
  }
  return kept;
}

// The span shaped by shape (shapeLine or shapeWidths) with the store's memo
// and what was found of its paragraph, outside the store's lock; true when
// the styles still are what the result is to be kept under.
template <typename Shaped>
OSStatus shapeForStore(const LayoutView& view, const SpanKey& key,
                       OSStatus (*shape)(const LineInputs&, const TextSpan&, Shaped*, ShapingMemo*,
                                         const ParagraphAnalysis&),
                       Shaped* shaped, bool* keepable) {
  LineStore& store = *view.lines;
  const LineInputs& state = view.state();
  const KeptParagraph paragraph = paragraphAnalysis(view, key);
  std::shared_ptr<ShapingMemo> memo;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    memo = store.memo();
  }
  if (OSStatus status = shape(state, key.span, shaped, memo.get(), paragraph.analysis())) {
    return status;
  }
  // Another thread may have changed a style meanwhile: kept only under what
  // it was shaped from.
  const std::optional<StyleRevisions> after = spanStyles(state, key.span);
  *keepable = after && *after == key.styles;
  return noErr;
}

OSStatus keptOrShapedLine(const LayoutView& view, const SpanKey& key,
                          std::shared_ptr<const ShapedLine>* line) {
  LineStore& store = *view.lines;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    store.holdFor(key.sources);
    if (const KeptLine* kept = store.line(key.key, key.styles)) {
      *line = kept->shaped;
      return noErr;
    }
  }
  auto shaped = std::make_shared<ShapedLine>();
  bool keepable = false;
  if (OSStatus status = shapeForStore(view, key, shapeLine, shaped.get(), &keepable)) {
    return status;
  }
  if (keepable) {
    std::lock_guard<std::mutex> lock(store.mutex);
    if (store.holds(key.sources))
      store.keep(key.key, KeptLine{key.styles, shaped, nullptr, nullptr});
  }
  *line = std::move(shaped);
  return noErr;
}

}  // namespace

OSStatus shapedLine(const LayoutView& view, UniCharArrayOffset lineStart, UniCharCount lineLength,
                    std::shared_ptr<const ShapedLine>* line) {
  SpanKey key;
  if (OSStatus status = keyOf(view.state(), lineStart, lineLength, &key)) return status;
  return keptOrShapedLine(view, key, line);
}

OSStatus shownLine(const LayoutView& view, UniCharArrayOffset lineStart, UniCharCount lineLength,
                   LineShowing show, std::shared_ptr<const ShapedLine>* line) {
  SpanKey key;
  if (OSStatus status = keyOf(view.state(), lineStart, lineLength, &key)) return status;
  LineStore& store = *view.lines;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    store.holdFor(key.sources);
    const KeptLine* kept = store.line(key.key, key.styles);
    if (kept != nullptr && kept->shownBy == show) {
      *line = kept->shown;
      return noErr;
    }
  }
  std::shared_ptr<const ShapedLine> shaped;
  if (OSStatus status = keptOrShapedLine(view, key, &shaped)) return status;
  std::shared_ptr<const ShapedLine> shown = shaped;
  if (OSStatus status = show(view.state(), key.span, &shown)) return status;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    KeptLine* kept = store.holds(key.sources) ? store.line(key.key, key.styles) : nullptr;
    if (kept != nullptr && kept->shaped == shaped) store.keepShown(*kept, show, shown);
  }
  *line = std::move(shown);
  return noErr;
}

std::shared_ptr<const TextLandmarks> textLandmarks(const LayoutView& view) {
  const LineInputs& state = view.state();
  const LayoutSources sources = sourcesOf(state);
  LineStore& store = *view.lines;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    store.holdFor(sources);
    if (store.landmarks != nullptr) return store.landmarks;
  }
  auto landmarks = std::make_shared<const TextLandmarks>(state.text, state.offset, state.end());
  std::lock_guard<std::mutex> lock(store.mutex);
  if (store.holds(sources)) store.landmarks = landmarks;
  return landmarks;
}

OSStatus paragraphWidths(const LayoutView& view, const TextSpan& paragraph,
                         std::shared_ptr<const PrefixWidths>* widths) {
  SpanKey key;
  if (OSStatus status =
          keyOf(view.state(), paragraph.start, paragraph.end - paragraph.start, &key)) {
    return status;
  }
  LineStore& store = *view.lines;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    store.holdFor(key.sources);
    const KeptWidths& kept = store.paragraph;
    if (kept.widths != nullptr && kept.key == key.key && kept.styles == key.styles) {
      *widths = kept.widths;
      return noErr;
    }
  }
  // The paragraph's glyphs are needed only for their widths.
  std::vector<GlyphWidth> glyphs;
  bool keepable = false;
  if (OSStatus status = shapeForStore(view, key, shapeWidths, &glyphs, &keepable)) {
    return status;
  }
  auto found = std::make_shared<const PrefixWidths>(std::move(glyphs));
  if (keepable) {
    std::lock_guard<std::mutex> lock(store.mutex);
    if (store.holds(key.sources)) store.paragraph = KeptWidths{key.key, key.styles, found};
  }
  *widths = std::move(found);
  return noErr;
}

}  // namespace platform::atsui
