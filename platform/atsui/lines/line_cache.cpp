#include "atsui/lines/line_cache.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include "ats/catalogue_instance.h"
#include "atsui/styles/style_store.h"

namespace platform::atsui {
namespace {

// Bounds on what is kept: layouts (the oldest handle goes first, handles
// growing with time) and lines of one layout (all go at once).
constexpr size_t kMaxLayouts = 64;
constexpr size_t kMaxLinesPerLayout = 512;

using StyleRevisions = std::vector<std::pair<ATSUStyle, uint32_t>>;
using LineKey = std::pair<UniCharArrayOffset, UniCharArrayOffset>;

// What a layout's lines were shaped from: its own revision and the
// catalogue's generation (a font may have gone).
struct LayoutSources {
  uint32_t revision = 0;
  ATSGeneration generation = 0;
  bool operator!=(const LayoutSources& other) const {
    return revision != other.revision || generation != other.generation;
  }
};

// A line, with the revisions of the styles of its runs.
struct CachedLine {
  StyleRevisions styles;
  std::shared_ptr<const ShapedLine> line;
};

struct LayoutLines {
  LayoutSources sources;
  std::map<LineKey, CachedLine> lines;
  std::shared_ptr<ShapingMemo> memo = std::make_shared<ShapingMemo>();
};

// The styles of the runs that reach the line; nullopt when one is no longer
// live. An empty line takes the style at its start.
std::optional<StyleRevisions> lineStyles(const LayoutState& state, const TextSpan& span) {
  StyleRevisions revisions;
  for (const StyleRun& run : state.runs) {
    const UniCharArrayOffset runEnd = run.start + run.length;
    const bool reaches = span.start == span.end ? run.start <= span.start && span.start <= runEnd
                                                : run.start < span.end && span.start < runEnd;
    if (!reaches) continue;
    uint32_t revision = 0;
    if (!readStyle(run.style, [&](const StyleState& style) { revision = style.revision; })) {
      return std::nullopt;
    }
    revisions.emplace_back(run.style, revision);
  }
  return revisions;
}

class LineCache {
 public:
  static LineCache& instance() {
    static LineCache* const cache = new LineCache;  // never destroyed: used until exit
    return *cache;
  }

  std::shared_ptr<const ShapedLine> find(ATSUTextLayout layout, const LayoutSources& sources,
                                         const LineKey& key, const StyleRevisions& styles) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto entry = layouts_.find(layout);
    if (entry == layouts_.end()) return nullptr;
    if (entry->second.sources != sources) {
      layouts_.erase(entry);
      return nullptr;
    }
    const auto line = entry->second.lines.find(key);
    if (line == entry->second.lines.end() || line->second.styles != styles) return nullptr;
    return line->second.line;
  }

  // What the layout's lines shaped so far left for the next ones.
  std::shared_ptr<ShapingMemo> memo(ATSUTextLayout layout, const LayoutSources& sources) {
    std::lock_guard<std::mutex> lock(mutex_);
    LayoutLines& entry = layouts_[layout];
    if (entry.sources != sources) entry = LayoutLines{sources, {}};
    std::shared_ptr<ShapingMemo> memo = entry.memo;
    if (layouts_.size() > kMaxLayouts) layouts_.erase(layouts_.begin());
    return memo;
  }

  void keep(ATSUTextLayout layout, const LayoutSources& sources, const LineKey& key,
            CachedLine line) {
    std::lock_guard<std::mutex> lock(mutex_);
    LayoutLines& entry = layouts_[layout];
    if (entry.sources != sources || entry.lines.size() >= kMaxLinesPerLayout) {
      entry.lines.clear();
      if (entry.sources != sources) entry = LayoutLines{sources, {}};
    }
    entry.lines[key] = std::move(line);
    if (layouts_.size() > kMaxLayouts) layouts_.erase(layouts_.begin());
  }

 private:
  std::mutex mutex_;
  std::map<ATSUTextLayout, LayoutLines> layouts_;
};

}  // namespace

OSStatus shapedLine(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                    std::shared_ptr<const ShapedLine>* line) {
  // What the line is cached under is read in place; the layout is copied
  // only when the line has to be shaped, which works on the copy outside
  // the store's lock.
  TextSpan span{};
  StyleRevisions styles;
  LayoutSources sources{0, ats::sharedCatalogue().generation()};
  const OSStatus status = readingLayout(layout, [&](const LayoutState& state) -> OSStatus {
    const std::optional<TextSpan> found = spanInText(state, lineStart, lineLength);
    if (!found) return kATSUInvalidTextRangeErr;
    span = *found;
    std::optional<StyleRevisions> revisions = lineStyles(state, span);
    if (!revisions) return kATSUInvalidStyleErr;
    styles = std::move(*revisions);
    sources.revision = state.revision;
    return noErr;
  });
  if (status != noErr) return status;
  const LineKey key{span.start, span.end};
  LineCache& cache = LineCache::instance();
  *line = cache.find(layout, sources, key, styles);
  if (*line != nullptr) return noErr;
  const std::optional<LayoutState> state = snapshotForLines(layout);
  if (!state) return kATSUInvalidTextLayoutErr;
  auto shaped = std::make_shared<ShapedLine>();
  const std::shared_ptr<ShapingMemo> memo = cache.memo(layout, sources);
  if (OSStatus shaping = shapeLine(*state, span, shaped.get(), memo.get())) return shaping;
  // Shaped from the layout as it is now, which another thread may have
  // changed since: kept under what it was shaped from.
  std::optional<StyleRevisions> shapedStyles = lineStyles(*state, span);
  if (shapedStyles && state->revision == sources.revision) {
    cache.keep(layout, sources, key, CachedLine{std::move(*shapedStyles), shaped});
  }
  *line = std::move(shaped);
  return noErr;
}

}  // namespace platform::atsui
