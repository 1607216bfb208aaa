// TOML documents as an ordered tree, with typed getters that fall back to a
// default for a missing or ill-typed value, setters, and the text forms used
// where TOML is written by hand. Keys keep the order of the document (parsed
// files) or of insertion (built documents); the writer follows that order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vx {

enum class TomlKind { None, String, Integer, Float, Boolean, DateTime, Array, Table };

// One value of a TOML document. Strings are UTF-8.
struct TomlNode {
  TomlKind kind = TomlKind::None;
  std::string text;  // String: the value; DateTime: its TOML spelling
  int64_t integer = 0;
  double number = 0;
  bool boolean = false;
  std::vector<TomlNode> items;      // Array elements
  std::vector<std::string> keys;    // Table keys, in order
  std::vector<TomlNode> values;     // Table values, parallel to keys
  bool inlineTable = false;         // a table written as { ... }
  int64_t line = 0;                 // the line the value starts on; 0 for one made in code

  bool IsTable() const { return kind == TomlKind::Table; }
  bool IsArray() const { return kind == TomlKind::Array; }
  // The first entry named exactly `key`, or null (also for a non-table).
  const TomlNode* Find(std::string_view key) const;
  TomlNode* Find(std::string_view key);
  // Inserts or replaces in place; a new key goes last. Null on a non-table.
  TomlNode* Set(std::string_view key, TomlNode value);

  static TomlNode Table();
  static TomlNode Array();
  static TomlNode String(std::string utf8);
  static TomlNode Integer(int64_t v);
  static TomlNode Float(double v);
  static TomlNode Boolean(bool v);
};

// A reader's failure: 1-based line and column and the reader's message.
struct TomlError {
  int64_t line = 0;
  int64_t column = 0;
  std::string message;
};
// "line L, column C: message".
std::u16string TomlErrorText(const TomlError& e);

// Parses UTF-8 TOML text into a tree whose keys are in document order.
Result<TomlNode, TomlError> ParseToml(std::string_view utf8);
// Same, failing with TomlErrorText.
Result<TomlNode> ParseTomlText(std::u16string_view text);
// A design file's text: parsed, and its integer `format` (0 when missing or
// not an integer) must be `format`, else "format N is not one this version
// reads (expected F)". False with the failure text set; `root` untouched then.
bool ParseVersionedToml(std::u16string_view text, int64_t format, TomlNode& root, std::u16string& failure);
// Writes a document: each table's plain values first, then its tables and
// arrays of tables as headers (a blank line before each), lines ending in LF.
std::string WriteToml(const TomlNode& root);
// One value in its one-line TOML spelling (tables as inline tables).
std::string WriteTomlValue(const TomlNode& value);

// A table entry whose value is a string: key and text.
struct StringPair {
  std::u16string key;
  std::u16string text;
  bool operator==(const StringPair&) const = default;
};

// Typed getters: one exact lookup in `table` and one type test.
bool GetBool(const TomlNode& table, std::string_view key, bool fallback);
int64_t GetInt(const TomlNode& table, std::string_view key, int64_t fallback);
// A float or an integer, as a float.
double GetFloat(const TomlNode& table, std::string_view key, double fallback);
std::u16string GetString(const TomlNode& table, std::string_view key, std::u16string_view fallback);
// The text under `key`; "" when `table` is no table, the key is absent or its value no text.
// The 1-based line where `key` is given inside [table] (or in a dotted
// key "table.key" at the top; table "" for the top level), 0 when it
// cannot be found: for messages that name where a value was given.
int64_t LineOfKey(std::u16string_view text, std::string_view table, std::string_view key);

inline std::u16string TomlTextAt(const TomlNode& table, std::string_view key) { return GetString(table, key, u""); }
std::vector<std::u16string> GetStringArray(const TomlNode& table, std::string_view key);
// Integer elements cut to their low 32 bits.
std::vector<int32_t> GetIntArray(const TomlNode& table, std::string_view key);
std::vector<StringPair> GetStringPairs(const TomlNode& table, std::string_view key);
// A copy of the sub-table, or an empty table.
TomlNode GetTable(const TomlNode& table, std::string_view key);
std::vector<TomlNode> GetTableArray(const TomlNode& table, std::string_view key);

// Setters: replace the key where it stands or append it; nothing on a non-table.
void SetBool(TomlNode& table, std::string_view key, bool value);
void SetInt(TomlNode& table, std::string_view key, int64_t value);
void SetFloat(TomlNode& table, std::string_view key, double value);
void SetString(TomlNode& table, std::string_view key, std::u16string_view value);
void SetStringArray(TomlNode& table, std::string_view key, const std::vector<std::u16string>& values);
void SetIntArray(TomlNode& table, std::string_view key, const std::vector<int32_t>& values);
// The sub-table under `key`, made (empty) when missing or not a table.
TomlNode& SetTable(TomlNode& table, std::string_view key);

// File paths (as PathFromNative gives them). A name on Linux is bytes that
// need not be UTF-8, and a TOML text can hold no byte outside it: written
// as text alone, such a path would come back with U+FFFD in place of those
// bytes, naming a file that is not there. The readable text goes under
// `key` as ever; when a path is not UTF-8 its bytes go again, in hex, under
// `bytesKey` (for a list, those of every path), which the getters prefer.
void SetPathText(TomlNode& table, std::string_view key, std::string_view bytesKey, std::u16string_view path);
std::u16string GetPathText(const TomlNode& table, std::string_view key, std::string_view bytesKey);
void SetPathArray(TomlNode& table, std::string_view key, std::string_view bytesKey,
                  const std::vector<std::u16string>& paths);
std::vector<std::u16string> GetPathArray(const TomlNode& table, std::string_view key, std::string_view bytesKey);
// Appends an empty table to the array of tables under `key` and returns it.
TomlNode& AppendTableArray(TomlNode& table, std::string_view key);

// Text forms.
// A literal string in apostrophes when possible, else a basic string with escapes.
std::u16string TomlString(std::u16string_view text);
// Always a basic string: control characters as \uXXXX (tab, line feed and
// carriage return as \t \n \r), quote and backslash escaped, every other
// unit as it is. Design files and generated modules spell texts this way.
std::u16string QuoteTomlText(std::u16string_view text);
// A basic string like QuoteTomlText, but every control character (tab, line
// feed and carriage return too) as \u00XX: the spelling of the glyph and
// resource files.
std::u16string QuoteTomlTextAllControls(std::u16string_view text);
// A bare key when possible, else TomlString.
std::u16string TomlKey(std::u16string_view text);
// A bare key when possible, else QuoteTomlText: the key form of design files.
std::u16string TomlKeyText(std::u16string_view text);
// { KEY = 'text', ... }; a key the list holds twice is written once, with its later text.
std::u16string TomlInlineTable(const std::vector<StringPair>& pairs);
std::u16string TomlStringArray(const std::vector<std::u16string>& values);

}  // namespace vx
