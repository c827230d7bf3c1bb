/*
 * Collects rows of text and prints them in aligned columns. Rows are escaped and fitted to the
 * headings as they are added, but widths are worked out only in print, once all the cells are
 * known. cellText and decimalText can also be used on their own to format values.
 */
#include "text_table.h"

#include <algorithm>
#include <cstdio>

namespace fontdemo {
namespace {

// Columns of UTF-8 text: one per character, not per byte.
size_t displayWidth(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so a two-byte "é" counts as
  // one.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

TextTable::TextTable(std::vector<std::string> headings, std::vector<Align> aligns)
    : headings_(std::move(headings)), aligns_(std::move(aligns)) {
  // Gives each column an alignment, Left where none was passed, so print can index aligns_ by
  // column.
  aligns_.resize(headings_.size(), Align::Left);
}

void TextTable::addRow(std::vector<std::string> cells) {
  // Short rows gain empty cells and surplus cells are dropped. This keeps the column index within
  // widths in print.
  cells.resize(headings_.size());
  for (std::string& cell : cells) cell = cellText(cell);
  rows_.push_back(std::move(cells));
}

void TextTable::print(std::ostream& out) const {
  std::vector<size_t> widths;
  for (const std::string& heading : headings_) widths.push_back(displayWidth(heading));
  for (const auto& row : rows_) {
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], displayWidth(row[c]));
  }
  const auto printRow = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (size_t c = 0; c < cells.size(); ++c) {
      // Cannot wrap below zero, as widths holds the maximum over the headings and all rows.
      const std::string padding(widths[c] - displayWidth(cells[c]), ' ');
      const bool last = c + 1 == cells.size();
      if (aligns_[c] == Align::Right) {
        line += padding + cells[c];
      } else {
        // A left-aligned last column gets no padding, which would only trail at the line's end.
        line += cells[c] + (last ? "" : padding);
      }
      if (!last) line += "  ";
    }
    out << line << '\n';
  };
  printRow(headings_);
  for (const auto& row : rows_) printRow(row);
}

std::string cellText(const std::string& text) {
  std::string shown;
  // Unsigned matters here: where char is signed, UTF-8 bytes such as 0xC3 would be negative and
  // get escaped as control characters.
  for (unsigned char c : text) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

std::string decimalText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string shown = text;
  // Zeros are cut only after a point, so 100 with no decimals stays "100", while "2.500" becomes
  // "2.5" and "2.000" becomes "2".
  if (shown.find('.') != std::string::npos) {
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
  }
  // A small negative such as -0.0001 is rounded to "-0.000" and trimmed to "-0", so the sign is
  // dropped here.
  return shown == "-0" ? "0" : shown;
}

}  // namespace fontdemo
