#include "atsui/lines/line_cache.h"

#include <deque>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSErrors.h>

#include "ats/catalogue_instance.h"
#include "atsui/styles/style_store.h"

namespace platform::atsui {
namespace {

// Bounds on what is kept: layouts (the oldest handle goes first, handles
// growing with time) and lines of one layout (the oldest line goes first).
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

// A line (or a paragraph's widths), with the revisions of the styles of its
// runs.
template <typename Shaped>
struct Kept {
  StyleRevisions styles;
  std::shared_ptr<const Shaped> shaped;
};

// What one layout keeps, under its own lock.
struct LayoutLines {
  std::mutex mutex;
  LayoutSources sources;
  std::map<LineKey, Kept<ShapedLine>> lines;
  std::deque<LineKey> linesInOrder;  // the oldest first
  std::shared_ptr<ShapingMemo> memo = std::make_shared<ShapingMemo>();
  std::shared_ptr<const TextLandmarks> landmarks;
  LineKey paragraphKey{};
  Kept<PrefixWidths> paragraph;

  // Empties the entry when the layout has changed since it was filled.
  void holdFor(const LayoutSources& current) {
    if (!(sources != current)) return;
    sources = current;
    lines.clear();
    linesInOrder.clear();
    memo = std::make_shared<ShapingMemo>();
    landmarks.reset();
    paragraph = {};
  }

  void keepLine(const LineKey& key, Kept<ShapedLine> line) {
    if (lines.find(key) == lines.end()) {
      if (lines.size() >= kMaxLinesPerLayout) {
        lines.erase(linesInOrder.front());
        linesInOrder.pop_front();
      }
      linesInOrder.push_back(key);
    }
    lines[key] = std::move(line);
  }
};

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

  // The layout's entry, made on first use.
  std::shared_ptr<LayoutLines> entryOf(ATSUTextLayout layout) {
    {
      std::shared_lock<std::shared_mutex> lock(mutex_);
      const auto entry = layouts_.find(layout);
      if (entry != layouts_.end()) return entry->second;
    }
    std::unique_lock<std::shared_mutex> lock(mutex_);
    std::shared_ptr<LayoutLines>& entry = layouts_[layout];
    if (entry == nullptr) entry = std::make_shared<LayoutLines>();
    std::shared_ptr<LayoutLines> found = entry;
    if (layouts_.size() > kMaxLayouts) layouts_.erase(layouts_.begin());
    return found;
  }

 private:
  std::shared_mutex mutex_;
  std::map<ATSUTextLayout, std::shared_ptr<LayoutLines>> layouts_;
};

LayoutSources sourcesOf(const LineInputs& state) {
  return LayoutSources{state.revision, ats::sharedCatalogue().generation()};
}

// What the span is cached under, or the status that says why it cannot be.
OSStatus keyOf(const LineInputs& state, UniCharArrayOffset start, UniCharCount length,
               TextSpan* span, StyleRevisions* styles) {
  const std::optional<TextSpan> found = spanInText(state, start, length);
  if (!found) return kATSUInvalidTextRangeErr;
  std::optional<StyleRevisions> revisions = spanStyles(state, *found);
  if (!revisions) return kATSUInvalidStyleErr;
  *span = *found;
  *styles = std::move(*revisions);
  return noErr;
}

// The span shaped with the entry's memo, outside the entry's lock; true when
// the styles still are what the result is to be kept under.
OSStatus shapeForEntry(LayoutLines& entry, const LineInputs& state, const TextSpan& span,
                       const StyleRevisions& styles, ShapedLine* shaped, bool* keepable) {
  std::shared_ptr<ShapingMemo> memo;
  {
    std::lock_guard<std::mutex> lock(entry.mutex);
    memo = entry.memo;
  }
  if (OSStatus status = shapeLine(state, span, shaped, memo.get())) return status;
  // Another thread may have changed a style meanwhile: kept only under what
  // it was shaped from.
  const std::optional<StyleRevisions> after = spanStyles(state, span);
  *keepable = after && *after == styles;
  return noErr;
}

}  // namespace

OSStatus shapedLine(ATSUTextLayout layout, const LineInputs& state, UniCharArrayOffset lineStart,
                    UniCharCount lineLength, std::shared_ptr<const ShapedLine>* line) {
  TextSpan span{};
  StyleRevisions styles;
  if (OSStatus status = keyOf(state, lineStart, lineLength, &span, &styles)) return status;
  const LineKey key{span.start, span.end};
  const LayoutSources sources = sourcesOf(state);
  const std::shared_ptr<LayoutLines> entry = LineCache::instance().entryOf(layout);
  {
    std::lock_guard<std::mutex> lock(entry->mutex);
    entry->holdFor(sources);
    const auto found = entry->lines.find(key);
    if (found != entry->lines.end() && found->second.styles == styles) {
      *line = found->second.shaped;
      return noErr;
    }
  }
  auto shaped = std::make_shared<ShapedLine>();
  bool keepable = false;
  if (OSStatus status = shapeForEntry(*entry, state, span, styles, shaped.get(), &keepable)) {
    return status;
  }
  if (keepable) {
    std::lock_guard<std::mutex> lock(entry->mutex);
    if (!(entry->sources != sources)) entry->keepLine(key, Kept<ShapedLine>{styles, shaped});
  }
  *line = std::move(shaped);
  return noErr;
}

OSStatus shapedLine(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                    std::shared_ptr<const ShapedLine>* line) {
  const std::optional<LineInputs> state = snapshotForLines(layout);
  if (!state) return kATSUInvalidTextLayoutErr;
  return shapedLine(layout, *state, lineStart, lineLength, line);
}

std::shared_ptr<const TextLandmarks> textLandmarks(ATSUTextLayout layout, const LineInputs& state) {
  const LayoutSources sources = sourcesOf(state);
  const std::shared_ptr<LayoutLines> entry = LineCache::instance().entryOf(layout);
  {
    std::lock_guard<std::mutex> lock(entry->mutex);
    entry->holdFor(sources);
    if (entry->landmarks != nullptr) return entry->landmarks;
  }
  auto landmarks = std::make_shared<const TextLandmarks>(state.text, state.offset, state.end());
  std::lock_guard<std::mutex> lock(entry->mutex);
  if (!(entry->sources != sources)) entry->landmarks = landmarks;
  return landmarks;
}

OSStatus paragraphWidths(ATSUTextLayout layout, const LineInputs& state, const TextSpan& paragraph,
                         std::shared_ptr<const PrefixWidths>* widths) {
  TextSpan span{};
  StyleRevisions styles;
  if (OSStatus status =
          keyOf(state, paragraph.start, paragraph.end - paragraph.start, &span, &styles)) {
    return status;
  }
  const LineKey key{span.start, span.end};
  const LayoutSources sources = sourcesOf(state);
  const std::shared_ptr<LayoutLines> entry = LineCache::instance().entryOf(layout);
  {
    std::lock_guard<std::mutex> lock(entry->mutex);
    entry->holdFor(sources);
    if (entry->paragraph.shaped != nullptr && entry->paragraphKey == key &&
        entry->paragraph.styles == styles) {
      *widths = entry->paragraph.shaped;
      return noErr;
    }
  }
  std::shared_ptr<const PrefixWidths> found;
  bool keepable = false;
  {
    // The paragraph's glyphs are needed only for their widths: dropped
    // once these are summed.
    ShapedLine shaped;
    if (OSStatus status = shapeForEntry(*entry, state, span, styles, &shaped, &keepable)) {
      return status;
    }
    found = std::make_shared<const PrefixWidths>(shaped);
  }
  if (keepable) {
    std::lock_guard<std::mutex> lock(entry->mutex);
    if (!(entry->sources != sources)) {
      entry->paragraphKey = key;
      entry->paragraph = Kept<PrefixWidths>{styles, found};
    }
  }
  *widths = std::move(found);
  return noErr;
}

}  // namespace platform::atsui
