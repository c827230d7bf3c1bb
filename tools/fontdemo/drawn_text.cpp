/*
 * Builds a style and a layout over the whole text, cuts length_ to the requested width, and
 * measures that range once in the constructor, so that draw only has to set a context and draw the
 * same range.
 */
#include "drawn_text.h"

#include "checked_calls.h"
#include "demo_layouts.h"
#include "demo_styles.h"

namespace fontdemo {
namespace {

constexpr int32_t kLineWidthTag = 1;  // kATSULineWidthTag

}  // namespace

DrawnText::DrawnText(host::Runtime& runtime, const std::string& text, const TextLook& look)
    : style_(newStyle(runtime)), length_(utf16Length(text)) {
  setChecked(style_, "FontID", look.font);
  setChecked(style_, "Size", look.size);
  setChecked(style_, "TextColor", host::Color{look.rgb});
  for (const auto& [axis, value] : look.variations) {
    callChecked(style_, "SetVariation", {axis, value});
  }
  layout_ = layoutWithRuns(runtime, text, {{0, length_, style_}});
  setChecked(layout_, "TransientFontMatching", look.fallback);
  if (look.width > 0) {
    callChecked(layout_, "SetFixedLayoutControl", {look.width, kLineWidthTag});
    const int32_t end = layout_.call("BreakLine", {0, look.width, false}).asInteger();
    // BreakLine's answer counts only when it lies inside the text; 0 or the full length leaves the
    // line uncut.
    if (end > 0 && end < length_) length_ = end;
  }
  // Follows the cut, so width() covers only what draw shows.
  callChecked(layout_, "MeasureText",
              {0, length_, host::byRef(before_), host::byRef(after_), host::byRef(ascent_),
               host::byRef(descent_)});
}

void DrawnText::draw(const host::Graphics& graphics, double x, double baseline) {
  callChecked(layout_, "SetCGContext", {graphics.handle()});
  callChecked(layout_, "DrawText", {0, length_, x, baseline});
}

}  // namespace fontdemo
