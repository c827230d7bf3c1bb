// The variable font made for the tests (tests/fonts/make_variable_font.py),
// activated while the object lives: axes wght 100..900 (400) and wdth
// 50..100 (100), three named instances, and a few OpenType features.
#pragma once

#include <ApplicationServices/ApplicationServices.h>
#include <gtest/gtest.h>

class VariableTestFont {
 public:
  static constexpr const char* kPostScriptName = "TestVariable-Regular";

  VariableTestFont() {
    FSSpec spec{};
    FSPathMakeFSSpec(reinterpret_cast<const UInt8*>(TEST_VARIABLE_FONT), &spec, nullptr);
    EXPECT_EQ(
        ATSFontActivateFromFileSpecification(&spec, kATSFontContextLocal, kATSFontFormatUnspecified,
                                             nullptr, kATSOptionFlagsDefault, &container_),
        noErr);
  }
  VariableTestFont(const VariableTestFont&) = delete;
  VariableTestFont& operator=(const VariableTestFont&) = delete;
  ~VariableTestFont() { ATSFontDeactivate(container_, nullptr, kATSOptionFlagsDefault); }

 private:
  ATSFontContainerRef container_ = 0;
};
