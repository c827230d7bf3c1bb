// A recursive-descent reader for the host language's member declarations:
//   declaration := name [ "(" [ parameter { "," parameter } ] ")" ] [ "as" type ]
//   parameter   := [ "byref" | "byval" ] name [ "()" ] "as" type [ "=" literal ]
//   type        := name [ "()" ]
// Keywords and the built-in type names are case-insensitive.
#include "host/declaration.h"

#include <algorithm>
#include <cctype>

#include "names.h"
#include "type_kinds.h"

namespace host {
namespace {

// The cast matters because the ctype functions are undefined for negative values, which a plain
// char can hold for bytes above 127.
bool isIdentifierStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
// Line breaks are not space here, so a declaration spread over two lines is refused.
bool isSpace(char c) {
  return c == ' ' || c == '\t';
}

bool isKeyword(std::string_view word) {
  return sameName(word, "as") || sameName(word, "byref") || sameName(word, "byval");
}

// Reads one text from left to right, with pos_ as the single cursor that all the helpers share and
// advance. The text is held as a view and must outlive the parser. A parser is good for one entry
// call, since the cursor is not reset.
class Parser {
 public:
  Parser(std::string_view text, const char* what) : text_(text), what_(what) {}

  Declaration declaration() {
    Declaration d;
    d.name = name("a name");
    if (consume('(')) {
      // Empty parentheses are accepted, but once a parameter has been read a comma must be
      // followed by another, so "f(a as integer,)" fails.
      if (!consume(')')) {
        do {
          d.params.push_back(parameter(d.params));
        } while (consume(','));
        expect(')', "\",\" or \")\" after a parameter");
      }
    }
    if (keyword("as")) d.result = type();
    expectEnd();
    return d;
  }

  Constant constant() {
    Constant c;
    c.name = name("a constant name");
    expect('=', "\"=\" after the constant name");
    // The value stays text; no check is made here that it is a number.
    c.value = literal();
    expectEnd();
    return c;
  }

  TypeRef typeOnly() {
    TypeRef t = type();
    expectEnd();
    return t;
  }

 private:
  // Columns count from 1, and the cursor stands where reading stopped, which may be just past the
  // offending word.
  [[noreturn]] void fail(const std::string& problem) const {
    throw DeclarationError(std::string(what_) + " \"" + std::string(text_) + "\": " + problem +
                           " at column " + std::to_string(pos_ + 1));
  }

  void skipSpace() {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
  }

  // Leading space is skipped even when the character does not match; that is harmless because the
  // other helpers skip it too.
  bool consume(char c) {
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  void expect(char c, const char* expected) {
    if (!consume(c)) fail(std::string("expected ") + expected);
  }

  void expectEnd() {
    skipSpace();
    if (pos_ < text_.size()) fail("unexpected \"" + std::string(text_.substr(pos_)) + "\"");
  }

  // Leaves the cursor before the word so that the caller can decide whether to take it. The result
  // is empty at the end of the text or when the next character cannot start an identifier.
  std::string_view peekWord() {
    skipSpace();
    size_t end = pos_;
    if (end < text_.size() && isIdentifierStart(text_[end])) {
      while (end < text_.size() && isIdentifierChar(text_[end])) ++end;
    }
    return text_.substr(pos_, end - pos_);
  }

  bool keyword(std::string_view word) {
    std::string_view next = peekWord();
    // Whole words are compared, so "asset" is not mistaken for "as".
    if (next.empty() || !sameName(next, word)) return false;
    pos_ += next.size();
    return true;
  }

  // An identifier that is not a keyword.
  std::string name(const char* expected) {
    std::string_view word = peekWord();
    if (word.empty() || isKeyword(word)) fail(std::string("expected ") + expected);
    pos_ += word.size();
    return std::string(word);
  }

  // "()" after a name marks an array.
  bool arraySuffix() {
    size_t start = pos_;
    if (!consume('(')) return false;
    if (consume(')')) return true;
    // A "(" without its ")" is given back, so the caller sees the text as if nothing had been
    // tried.
    pos_ = start;
    return false;
  }

  TypeRef type() {
    TypeRef t = parseTypeWord(name("a type name after \"as\""));
    t.isArray = arraySuffix();
    return t;
  }

  // A name that is not built in is taken as a class name without checking that the class exists,
  // so a misspelt "intger" becomes an object type.
  static TypeRef parseTypeWord(const std::string& word) {
    if (const TypeTraits* builtin = builtinTypeNamed(word))
      return TypeRef{builtin->kind, {}, false};
    return TypeRef{TypeKind::Object, word, false};
  }

  Parameter parameter(const std::vector<Parameter>& earlier) {
    Parameter p;
    if (keyword("byref")) {
      p.byRef = true;
    } else {
      // "byval" is what applies without a keyword, so it is read and dropped.
      keyword("byval");
    }
    p.name = name("a parameter name");
    for (const Parameter& other : earlier) {
      if (sameName(other.name, p.name)) fail("parameter \"" + p.name + "\" is declared twice");
    }
    // "x() as integer" and "x as integer()" mean the same array type; using both marks at once is
    // refused.
    bool arrayName = arraySuffix();
    if (!keyword("as")) fail("parameter \"" + p.name + "\" has no \"as\" type");
    p.type = type();
    if (arrayName && p.type.isArray) fail("parameter \"" + p.name + "\" is marked as array twice");
    p.type.isArray = p.type.isArray || arrayName;
    if (consume('=')) {
      // A byref argument is the address of a program variable, which a literal does not have.
      if (p.byRef) fail("byref parameter \"" + p.name + "\" cannot have a default");
      p.defaultValue = literal();
    }
    return p;
  }

  // A quoted string ("" stands for one quote) or one run of other characters.
  std::string literal() {
    skipSpace();
    // The quotes stay in the returned text, which lets defaultValue strip them later.
    size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      ++pos_;
      while (true) {
        if (pos_ >= text_.size()) fail("unterminated string literal");
        if (text_[pos_++] != '"') continue;
        // A quote directly after a quote belongs to the text: in "a""b" the second and third
        // quotes are passed over as a pair, and the fourth ends the literal.
        if (pos_ < text_.size() && text_[pos_] == '"') {
          ++pos_;
          continue;
        }
        break;
      }
    } else {
      // The run ends before a comma or parenthesis, so in "(n as integer = &hFF)" the value is
      // &hFF and the ")" is left for declaration().
      while (pos_ < text_.size() && !isSpace(text_[pos_]) && text_[pos_] != ',' &&
             text_[pos_] != '(' && text_[pos_] != ')' && text_[pos_] != '=') {
        ++pos_;
      }
      if (pos_ == start) fail("expected a value after \"=\"");
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  std::string_view text_;
  const char* what_;
  size_t pos_ = 0;
};

}  // namespace

// Counts the parameters before the first one with a default; without any defaults that is all of
// them.
size_t Declaration::requiredParams() const {
  auto firstOptional = std::find_if(params.begin(), params.end(),
                                    [](const Parameter& p) { return p.defaultValue.has_value(); });
  return static_cast<size_t>(firstOptional - params.begin());
}

TypeRef parseTypeName(std::string_view name) {
  return Parser(name, "type").typeOnly();
}

Declaration parseDeclaration(std::string_view text) {
  return Parser(text, "declaration").declaration();
}

Constant parseConstant(std::string_view text) {
  return Parser(text, "constant").constant();
}

// Classes keep the spelling of the declaration, while built-in types get the spelling in their
// traits.
std::string typeName(const TypeRef& type) {
  std::string name = type.kind == TypeKind::Object ? type.className : traitsOf(type.kind).name;
  return type.isArray ? name + "()" : name;
}

}  // namespace host
