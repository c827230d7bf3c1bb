#include "font_axes_listing.h"

#include <string>
#include <vector>

#include "catalogue_walk.h"
#include "checked_calls.h"
#include "text_table.h"

namespace fontdemo {

void printAxesAndInstances(host::Runtime& runtime, host::Object& font, std::ostream& out) {
  const int32_t axisCount = callChecked(font, "VariationCount").asInteger();
  if (axisCount <= 0) return;
  const int32_t fontID = font.get("Handle").asInteger();
  std::vector<std::string> tags;
  TextTable axes({"axis", "name", "minimum", "default", "maximum"},
                 {TextTable::Align::Left, TextTable::Align::Left, TextTable::Align::Right,
                  TextTable::Align::Right, TextTable::Align::Right});
  for (int32_t index = 0; index < axisCount; ++index) {
    double minimum = 0, defaultValue = 0, maximum = 0;
    const std::optional<std::string> tag = textOf(callChecked(
        font, "VariationAxis",
        {index, host::byRef(minimum), host::byRef(defaultValue), host::byRef(maximum)}));
    tags.push_back(tag.value_or("?"));
    const int32_t nameCode = callChecked(font, "VariationNameCode", {tags.back()}).asInteger();
    axes.addRow({tags.back(), englishName(runtime, fontID, nameCode).value_or(""),
                 decimalText(minimum), decimalText(defaultValue), decimalText(maximum)});
  }
  out << "\nvariation axes\n\n";
  axes.print(out);

  const int32_t instanceCount = callChecked(font, "InstanceCount").asInteger();
  if (instanceCount <= 0) return;
  std::vector<std::string> headings{"named instance"};
  std::vector<TextTable::Align> aligns{TextTable::Align::Left};
  for (const std::string& tag : tags) {
    headings.push_back(tag);
    aligns.push_back(TextTable::Align::Right);
  }
  TextTable instances(headings, aligns);
  for (int32_t index = 0; index < instanceCount; ++index) {
    const int32_t nameCode = callChecked(font, "InstanceNameCode", {index}).asInteger();
    std::vector<std::string> row{englishName(runtime, fontID, nameCode).value_or("")};
    for (const std::string& tag : tags) {
      row.push_back(decimalText(callChecked(font, "InstanceValue", {index, tag}).asDouble()));
    }
    instances.addRow(row);
  }
  out << "\nnamed instances\n\n";
  instances.print(out);
}

}  // namespace fontdemo
