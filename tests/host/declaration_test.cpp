/*
 * Checks by table how declarations, type names and constants are parsed: a row pairs a source text
 * with what the parse must give. Accepted declarations are spelled back by describe() and compared
 * as one string, so a single row covers names, types, byref marks, defaults, array marks and the
 * result at once. Rejected texts must throw DeclarationError with a message that quotes the whole
 * input and holds the row's problem fragment. Type names and accepted constants are checked in
 * plain loops, the other tables through parameterized tests with one case for each row.
 */
#include "host/declaration.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace host {
namespace {

// The test's own spelling of a parse, independent of typeName(), so that a
// builtin kind and a class of the same name cannot look alike.
std::string describe(const TypeRef& t) {
  // Indexed by the numeric value of TypeKind, so the order here must follow the enumerators. A
  // kind inserted in the middle would shift the later names, and one added at the end without a
  // name would read past the array.
  static const char* const kKinds[] = {"Void",  "Integer", "Boolean",     "Double",     "Single",
                                       "Color", "String",  "MemoryBlock", "FolderItem", "Object"};
  std::string out = kKinds[static_cast<int>(t.kind)];
  // A class called Integer comes out as "Object<Integer>", the builtin as plain "Integer".
  if (t.kind == TypeKind::Object) {
    out += "<" + t.className + ">";
  } else if (!t.className.empty()) {
    // A builtin kind must leave className empty. A leftover name is put into the output, where it
    // makes the comparison fail instead of going unnoticed.
    out += "<stray class name " + t.className + ">";
  }
  return t.isArray ? out + "[]" : out;
}

// Gives one canonical form whatever the source looked like: parentheses and a result are written
// even when the source had none, so "Close" and "Changed()" both end in "() -> Void". The default
// is appended as the parser stored it, which lets the tables pin its exact source text, quotes
// included.
std::string describe(const Declaration& d) {
  std::string out = d.name + "(";
  for (size_t i = 0; i < d.params.size(); ++i) {
    const Parameter& p = d.params[i];
    if (i) out += ", ";
    if (p.byRef) out += "byref ";
    out += p.name + ": " + describe(p.type);
    if (p.defaultValue) out += " = " + *p.defaultValue;
  }
  return out + ") -> " + describe(d.result);
}

struct GoodDeclaration {
  const char* text;
  const char* parsed;
  // What requiredParams() must return. The first default ends the count, even if a parameter
  // without one follows: "a, b = 2, c" requires 1, and the Say row requires 0 because its first
  // parameter already has a default.
  size_t required;
};

// Builtin type names match in any case and come out in one spelling, while class and parameter
// names keep the case they were written in. The array mark is accepted after the parameter name,
// as in "tabs()", or after the type, as in "SINGLE()", and both end up in the type.
const GoodDeclaration kGoodDeclarations[] = {
    {"ATSFontCountVXN as integer", "ATSFontCountVXN() -> Integer", 0},
    {"Tracking as double", "Tracking() -> Double", 0},
    {"Close", "Close() -> Void", 0},
    {"Create(flags as integer)", "Create(flags: Integer) -> Void", 1},
    {"Changed()", "Changed() -> Void", 0},
    {"SetRunStyle(style as ATSUStyleVXN,iRunStart as integer, iRunLength as integer)",
     "SetRunStyle(style: Object<ATSUStyleVXN>, iRunStart: Integer, iRunLength: Integer) -> Void",
     3},
    {"ATSFontActivateFileVXN(File as FolderItem, OnlyLocal as boolean, Options as integer, "
     "byref FontHandle as integer) as integer",
     "ATSFontActivateFileVXN(File: FolderItem, OnlyLocal: Boolean, Options: Integer, "
     "byref FontHandle: Integer) -> Integer",
     4},
    {"MeasureText(iTextOffset as integer, iTextLength as integer, byref oTextBefore as double, "
     "byref oTextAfter as double, byref oAscent as double, byref oDescent as double)",
     "MeasureText(iTextOffset: Integer, iTextLength: Integer, byref oTextBefore: Double, "
     "byref oTextAfter: Double, byref oAscent: Double, byref oDescent: Double) -> Void",
     6},
    {"GetTabs(iMaxTabCount as integer = 100) as ATSUTabVXN()",
     "GetTabs(iMaxTabCount: Integer = 100) -> Object<ATSUTabVXN>[]", 0},
    {"SetTabs(tabs() as ATSUTabVXN)", "SetTabs(tabs: Object<ATSUTabVXN>[]) -> Void", 1},
    {"HorizontalMetrics(Optionflags as integer = 0) as ATSFontMetricsVXN",
     "HorizontalMetrics(Optionflags: Integer = 0) -> Object<ATSFontMetricsVXN>", 0},
    {"LineWidth(offset as integer) as double", "LineWidth(offset: Integer) -> Double", 1},
    {"TextColor as Color", "TextColor() -> Color", 0},
    {"LenB( s as string ) as integer", "LenB(s: String) -> Integer", 1},
    {"ATSUFindFontNameVXN(FontID as integer, code as integer, platform as integer, script as "
     "integer, language as integer) as string",
     "ATSUFindFontNameVXN(FontID: Integer, code: Integer, platform: Integer, script: Integer, "
     "language: Integer) -> String",
     5},
    {"SetPtrAttribute(value as memoryblock, AttributeTag as integer)",
     "SetPtrAttribute(value: MemoryBlock, AttributeTag: Integer) -> Void", 2},
    // Case, spacing, byval, and defaults that are not plain numbers.
    {"  F ( ByRef a AS INTEGER , BYVAL b As Single , c as SINGLE()=-1 )  AS Boolean ",
     "F(byref a: Integer, b: Single, c: Single[] = -1) -> Boolean", 2},
    {"Say(text as string = \"a, (b) \"\"c\"\"\", n as integer)",
     "Say(text: String = \"a, (b) \"\"c\"\"\", n: Integer) -> Void", 0},
    {"Paint(c as color = &c00FF00)", "Paint(c: Color = &c00FF00) -> Void", 0},
    {"Pick(a as integer, b as integer = 2, c as integer)",
     "Pick(a: Integer, b: Integer = 2, c: Integer) -> Void", 1},
    {"_Odd_1(x_2 as My_Class3)", "_Odd_1(x_2: Object<My_Class3>) -> Void", 1},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const GoodDeclaration& c, std::ostream* os) {
  *os << c.text;
}

class ParsesDeclaration : public testing::TestWithParam<GoodDeclaration> {};

TEST_P(ParsesDeclaration, AsExpected) {
  const GoodDeclaration& c = GetParam();
  Declaration d = parseDeclaration(c.text);
  EXPECT_EQ(describe(d), c.parsed);
  EXPECT_EQ(d.requiredParams(), c.required);
}

INSTANTIATE_TEST_SUITE_P(Declarations, ParsesDeclaration, testing::ValuesIn(kGoodDeclarations));

// One rejected input, used for declarations and for constants alike.
struct BadText {
  const char* text;
  const char* problem;  // part of the message
};

// "as" and "byref" are reserved, so neither can serve as a name or a type. Parameter names are
// compared without regard to case, which makes x and X duplicates, and the message quotes the
// later spelling. An array mark may stand in either of its two places but not in both.
const BadText kBadDeclarations[] = {
    {"", "expected a name"},
    {"   ", "expected a name"},
    {"Create(flags as integer", "expected \",\" or \")\""},
    {"Create(flags as integer))", "unexpected \")\""},
    {"Create)", "unexpected \")\""},
    {"Create((flags as integer))", "expected a parameter name"},
    {"Tracking as", "expected a type name after \"as\""},
    {"Create(flags as)", "expected a type name after \"as\""},
    {"Create(flags)", "parameter \"flags\" has no \"as\" type"},
    {"Create(flags integer)", "parameter \"flags\" has no \"as\" type"},
    {"Create(a as integer,)", "expected a parameter name"},
    {"Create(, a as integer)", "expected a parameter name"},
    {"Create(a as integer b as integer)", "expected \",\" or \")\""},
    {"Tracking as double junk", "unexpected \"junk\""},
    {"Tracking double", "unexpected \"double\""},
    {"Close()()", "unexpected \"()\""},
    {"1Close", "expected a name"},
    {"Clo-se", "unexpected \"-se\""},
    {"as as integer", "expected a name"},
    {"F(byref as integer)", "expected a parameter name"},
    {"F(x as byref)", "expected a type name"},
    {"F(x as 9lives)", "expected a type name"},
    {"GetTabs(n as integer = ) as integer", "expected a value after \"=\""},
    {"GetTabs(n as integer = 1 2)", "expected \",\" or \")\""},
    {"Say(s as string = \"open)", "unterminated string literal"},
    {"F(x() as integer())", "parameter \"x\" is marked as array twice"},
    {"F(x as integer, X as double)", "parameter \"X\" is declared twice"},
    {"F(byref x as integer = 0)", "byref parameter \"x\" cannot have a default"},
    {"F(x as integer) as", "expected a type name after \"as\""},
};

void PrintTo(const BadText& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class RejectsDeclaration : public testing::TestWithParam<BadText> {};

TEST_P(RejectsDeclaration, SayingWhatIsWrong) {
  const BadText& c = GetParam();
  try {
    Declaration d = parseDeclaration(c.text);
    // Reached only if the text was accepted; printing the parse shows how it was misread. An
    // exception of another type is not caught below and fails the case as well.
    FAIL() << "parsed as " << describe(d);
  } catch (const DeclarationError& e) {
    std::string message = e.what();
    // The input must appear whole and in quotes, so that a message can be traced to its
    // declaration. For the empty text this looks for two adjacent quotes.
    EXPECT_NE(message.find("\"" + std::string(c.text) + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Declarations, RejectsDeclaration, testing::ValuesIn(kBadDeclarations));

TEST(ParseTypeName, BuiltinsIgnoreCaseAndClassesKeepTheirSpelling) {
  EXPECT_EQ(parseTypeName("String"), (TypeRef{TypeKind::String, {}, false}));
  EXPECT_EQ(parseTypeName("FOLDERITEM"), (TypeRef{TypeKind::FolderItem, {}, false}));
  EXPECT_EQ(parseTypeName(" MemoryBlock "), (TypeRef{TypeKind::MemoryBlock, {}, false}));
  EXPECT_EQ(parseTypeName("ATSUTabVXN()"), (TypeRef{TypeKind::Object, "ATSUTabVXN", true}));
  // Class names are not normalized: this lower-case spelling stays a different TypeRef from
  // ATSUTabVXN.
  EXPECT_EQ(parseTypeName("atsutabvxn"), (TypeRef{TypeKind::Object, "atsutabvxn", false}));
  // In turn: nothing, a leading digit, two words, a reserved word, an unclosed array mark and a
  // doubled one.
  for (const char* bad : {"", "1x", "a b", "as", "x(", "x()()"}) {
    EXPECT_THROW(parseTypeName(bad), DeclarationError) << bad;
  }
}

TEST(TypeName, SpellsEveryKindReadably) {
  const std::pair<TypeRef, const char*> kCases[] = {
      {{TypeKind::Void, {}, false}, "void"},
      {{TypeKind::Integer, {}, false}, "integer"},
      {{TypeKind::Boolean, {}, false}, "boolean"},
      {{TypeKind::Double, {}, true}, "double()"},
      {{TypeKind::Single, {}, false}, "single"},
      {{TypeKind::Color, {}, false}, "color"},
      {{TypeKind::String, {}, false}, "string"},
      {{TypeKind::MemoryBlock, {}, false}, "memoryblock"},
      {{TypeKind::FolderItem, {}, false}, "folderitem"},
      {{TypeKind::Object, "ATSUTabVXN", true}, "ATSUTabVXN()"},
  };
  for (const auto& [type, name] : kCases) {
    EXPECT_EQ(typeName(type), name);
    // The other kinds must survive the trip from TypeRef to text and back, array mark included.
    // For Void only the spelling is fixed, not what parseTypeName() makes of it.
    if (type.kind != TypeKind::Void) {
      EXPECT_EQ(parseTypeName(typeName(type)), type) << name;
    }
  }
}

TEST(ParseConstant, ReadsNameAndLiteral) {
  // The value is kept as source text and not evaluated: "&hFF" stays "&hFF". Blanks around it are
  // dropped, but those inside a string literal remain, and the "=" in "a = b" does not count as a
  // second separator.
  const std::pair<const char*, Constant> kGood[] = {
      {"kLeftTab = 0", {"kLeftTab", "0"}},
      {"kNeg=-1", {"kNeg", "-1"}},
      {"  kHex =  &hFF  ", {"kHex", "&hFF"}},
      {"kText = \"a = b\"", {"kText", "\"a = b\""}},
  };
  for (const auto& [text, expected] : kGood) {
    Constant c = parseConstant(text);
    EXPECT_EQ(c.name, expected.name) << text;
    EXPECT_EQ(c.value, expected.value) << text;
  }
}

// Texts are judged from the left: "= 0" is reported for its missing name although its value is
// fine, and "kLeftTab 0" for the missing sign rather than for the stray number.
const BadText kBadConstants[] = {
    {"", "expected a constant name"},
    {"kLeftTab", "expected \"=\" after the constant name"},
    {"kLeftTab 0", "expected \"=\" after the constant name"},
    {"kLeftTab =", "expected a value after \"=\""},
    {"= 0", "expected a constant name"},
    {"kLeftTab = 0 1", "unexpected \"1\""},
    {"kLeftTab = \"open", "unterminated string literal"},
};

class RejectsConstant : public testing::TestWithParam<BadText> {};

// Holds parseConstant() to the same contract as RejectsDeclaration: the right exception type, the
// quoted input and the problem.
TEST_P(RejectsConstant, SayingWhatIsWrong) {
  const BadText& c = GetParam();
  try {
    Constant parsed = parseConstant(c.text);
    FAIL() << "parsed as " << parsed.name << " = " << parsed.value;
  } catch (const DeclarationError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("\"" + std::string(c.text) + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Constants, RejectsConstant, testing::ValuesIn(kBadConstants));

}  // namespace
}  // namespace host
