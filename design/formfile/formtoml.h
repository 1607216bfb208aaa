// The .vxform design file: TOML text read into a form document and written
// back from one.
//
// Reading has two channels. Text that is not TOML, or whose `format` is not
// 1, fails with an error and leaves the document unchanged. Everything else
// that the format does not allow (an unknown key, a bad anchor or dock, a
// value of the wrong kind in a key/value table, a colour that is not one)
// becomes a message in the document's `problems`, the offending value is
// skipped or given its default, and reading goes on. Problems name where
// they were met: "file", "form", "control 'Name'", "control 'Name' item".
//
// The writer's text is deterministic (a fixed order of tables and keys,
// values at their default left out, props, events and colours in catalogue
// order first) and reads back to the same document. Lines end in LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/formfile/formdoc.h"

namespace vx {

struct TomlNode;

// Fills `doc`, a fresh document, from the text of a .vxform file. False
// with `error` set when the text is not TOML ("line L, column C: reason")
// or its format is not 1; `error` is left alone on success.
bool ParseFormToml(std::u16string_view text, FormDoc& doc, std::u16string& error);
// The text of the document's .vxform file. Never fails; the document is
// not changed.
std::u16string WriteFormToml(const FormDoc& doc);
// The same text; `controlLines` gets the 0-based line on which each
// control's table begins (its blank line), one per control in list order.
std::u16string WriteFormToml(const FormDoc& doc, std::vector<int64_t>* controlLines);
// The lines WriteFormToml writes for one control of the document: its
// blank line, its table and the tables inside it.
std::u16string WriteFormControlToml(const FormDoc& doc, const FormControl& control);

// `written`, the form's text made afresh by WriteFormToml, with the comments
// of `previous`, the text it replaces (a file the user edited by hand): a
// comment stays with the control (matched by its name, or by its place when
// renamed), item of a control (by its id, else its place) or orphan handler
// (by its handler) it stood in or before, those at the file's head and end
// where they were; a control or item gone takes its comments along. Without
// comments in `previous`, `written` as it is.
std::u16string KeepFormComments(std::u16string_view previous, std::u16string_view written);

// Reads and parses a .vxform file. On failure `error` names the file and
// the reason ("Main.vxform: line 3, column 1: syntax error"), and is never
// empty.
bool LoadFormFile(const std::string& path, FormDoc& doc, std::u16string& error);
// Writes the document's text to `path` through the atomic-write helper, so a
// failed save leaves the old file whole. On failure `error` names the file.
bool SaveFormFile(const std::string& path, const FormDoc& doc, std::u16string& error);

// ---- Parts of the reader and writer ---------------------------------------------

// The key's string value; "" when it is absent, no string, or `table` no table.
std::u16string GetTomlText(const TomlNode& table, std::string_view key);
// Appends context + ": unknown key 'k' (names)" for every key of `table`, in
// file order, that is not one of the space-separated `names` (whole keys).
void CheckTomlKeys(const TomlNode& table, std::u16string_view names, std::u16string_view context, FormDoc& doc);

// A TOML basic string: tab, LF and CR as \t \n \r, quote and backslash
// escaped, other units below 32 and 127 as \uXXXX.
std::u16string QuoteTomlString(std::u16string_view text);
// Not empty and only A-Z a-z 0-9 _ -.
bool IsBareTomlKey(std::u16string_view text);
// A signed decimal integer within 64 bits, without leading zeros: what the
// writer spells bare and TOML reads back as the same integer.
bool IsTomlIntegerText(std::u16string_view text);
// A finite number in TOML's float form (digits on both sides of a point,
// an exponent or both) or its integer form, which the writer completes
// with ".0".
bool IsFiniteTomlNumber(std::u16string_view text);
// The value of a decimal number text ("-3.25", "+.5", "5.", "1e3"), read
// the same way whatever the C locale: digits, one point, an exponent.
// Too large a magnitude gives an infinity, too small a zero. False, the
// value unchanged, for any other text.
bool DecimalNumberValue(std::u16string_view text, double* value);
// key = value and LF, the value spelled by the entry's kind. A value that
// does not fit its kind (a float that is no finite number, a boolean other
// than true or false, an integer that is none) is written as a quoted text,
// so that the file stays readable and keeps what the entry held.
std::u16string FormatKeyValueLine(const KeyValue& entry);
// key = "colour", or key = { dark = "...", light = "..." } for a pair.
std::u16string FormatColorLine(const KeyValue& entry);
// The tables of the file whose keys the reader checks.
enum FormFileTable : int32_t { TABLE_FILE = 0, TABLE_FORM, TABLE_CONTROL, TABLE_ITEM };
// The keys the table accepts, separated by blanks, in the format's order
// (what CheckTomlKeys is given, and the .vxform reference lists).
std::u16string_view FormFileTableKeys(FormFileTable table);
// "Enabled" and "Visible": the properties every control takes, whether or
// not its catalogue entry lists them.
const std::vector<std::u16string>& UniversalPropertyNames();

}  // namespace vx
