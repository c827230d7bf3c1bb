/*
 * Reads a font's variation axes first and its named instances second into one FontVariations,
 * which the table and JSON writers then only format, without going back to the font. Instance
 * values carry no tags of their own: they match the axes by position, and settingsOf joins the two
 * lists into tag and value pairs. With no axes the reader asks for no instances, and both writers
 * handle the empty lists.
 */
#include "font_axes_listing.h"

#include "catalogue_walk.h"
#include "checked_calls.h"
#include "text_table.h"

namespace fontdemo {

std::vector<std::pair<std::string, double>> FontVariations::settingsOf(
    const NamedInstance& instance) const {
  std::vector<std::pair<std::string, double>> settings;
  // Stops at the shorter list, so an instance with two values on a font with three axes gives
  // settings for the first two only.
  for (size_t axis = 0; axis < axes.size() && axis < instance.values.size(); ++axis) {
    settings.emplace_back(axes[axis].tag, instance.values[axis]);
  }
  return settings;
}

FontVariations fontVariations(host::Runtime& runtime, host::Object& font) {
  FontVariations variations;
  const int32_t fontID = font.get("Handle").asInteger();
  const int32_t axisCount = callChecked(font, "VariationCount").asInteger();
  for (int32_t index = 0; index < axisCount; ++index) {
    VariationAxis axis;
    axis.tag = textOf(callChecked(font, "VariationAxis",
                                  {index, host::byRef(axis.minimum), host::byRef(axis.defaultValue),
                                   host::byRef(axis.maximum)}))
                   .value_or("?");
    // The font gives only a numeric code for the name; readableName turns it into text with the
    // font ID, hence fontID is read up front.
    const int32_t nameCode = callChecked(font, "VariationNameCode", {axis.tag}).asInteger();
    axis.name = readableName(runtime, fontID, nameCode);
    variations.axes.push_back(std::move(axis));
  }
  if (variations.axes.empty()) return variations;
  const int32_t instanceCount = callChecked(font, "InstanceCount").asInteger();
  for (int32_t index = 0; index < instanceCount; ++index) {
    NamedInstance instance;
    const int32_t nameCode = callChecked(font, "InstanceNameCode", {index}).asInteger();
    instance.name = readableName(runtime, fontID, nameCode);
    // Asked in the order of axes, since the position in values is all that ties a number to its
    // axis.
    for (const VariationAxis& axis : variations.axes) {
      instance.values.push_back(callChecked(font, "InstanceValue", {index, axis.tag}).asDouble());
    }
    variations.instances.push_back(std::move(instance));
  }
  return variations;
}

void printAxesAndInstances(const FontVariations& variations, std::ostream& out) {
  if (variations.axes.empty()) return;
  TextTable axes({"axis", "name", "minimum", "default", "maximum"},
                 {TextTable::Align::Left, TextTable::Align::Left, TextTable::Align::Right,
                  TextTable::Align::Right, TextTable::Align::Right});
  for (const VariationAxis& axis : variations.axes) {
    axes.addRow({axis.tag, axis.name.value_or(""), decimalText(axis.minimum),
                 decimalText(axis.defaultValue), decimalText(axis.maximum)});
  }
  out << "\nvariation axes\n\n";
  axes.print(out);

  // A font can have axes and no named instances; the first table then stands alone.
  if (variations.instances.empty()) return;
  std::vector<std::string> headings{"named instance"};
  std::vector<TextTable::Align> aligns{TextTable::Align::Left};
  // One column for each axis, in the order the values were stored, so the rows below can append
  // them without looking up tags.
  for (const VariationAxis& axis : variations.axes) {
    headings.push_back(axis.tag);
    aligns.push_back(TextTable::Align::Right);
  }
  TextTable instances(headings, aligns);
  for (const NamedInstance& instance : variations.instances) {
    std::vector<std::string> row{instance.name.value_or("")};
    for (double value : instance.values) row.push_back(decimalText(value));
    instances.addRow(row);
  }
  out << "\nnamed instances\n\n";
  instances.print(out);
}

void writeAxesAndInstances(const FontVariations& variations, JsonWriter& json) {
  json.key("axes").beginArray();
  for (const VariationAxis& axis : variations.axes) {
    json.beginObject().key("tag").value(axis.tag).key("name").value(axis.name);
    json.key("minimum").value(axis.minimum).key("default").value(axis.defaultValue);
    json.key("maximum").value(axis.maximum).endObject();
  }
  json.endArray().key("instances").beginArray();
  for (const NamedInstance& instance : variations.instances) {
    json.beginObject().key("name").value(instance.name).key("values").beginObject();
    // Keyed by tag here, so the pair wght and 650 becomes "wght": 650 in the instance's values
    // object.
    for (const auto& [tag, value] : variations.settingsOf(instance)) json.key(tag).value(value);
    json.endObject().endObject();
  }
  json.endArray();
}

}  // namespace fontdemo
