// Plain-text tables whose columns are as wide as their content, two spaces
// apart; texts that hold line breaks or tabs are shown escaped ("\n").
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace fontdemo {

class TextTable {
 public:
  enum class Align { Left, Right };

  // One heading per column; numbers read best right-aligned.
  explicit TextTable(std::vector<std::string> headings, std::vector<Align> aligns = {});

  void addRow(std::vector<std::string> cells);
  void print(std::ostream& out) const;

 private:
  std::vector<std::string> headings_;
  std::vector<Align> aligns_;
  std::vector<std::vector<std::string>> rows_;
};

// The text with control characters escaped, for one table cell.
std::string cellText(const std::string& text);

// A number with up to `decimals` digits after the point, trailing zeros cut.
std::string decimalText(double value, int decimals = 3);

}  // namespace fontdemo
