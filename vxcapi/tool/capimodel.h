// The model of one module of the toolkit's C interface, from which both its
// C header and its vexa module are written: its declarations in header
// order (constants, records, callbacks, functions) with their comments, the
// control type whose functions it declares, and what it imports. capigen
// fills it for a generated module and writes both texts from it; a
// hand-written header is read into it once (vexamodules.cpp), for its vexa
// module.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vxcapigen {

using Lines = std::vector<std::string>;

// The module whose vexa module holds the common header's declarations
// (vxcapi.h goes into vxHost): importing vxHost is including vxcapi.h.
inline const std::string kCommonHeader = "vxcapi";
inline const std::string kBaseModule = "vxHost";

struct Field {
  std::string ctype, name;
  int count = -1;  // the element count of a fixed array
};

// A parameter of a function or callback: its C type and name, its default,
// and whether it is a record pointer that may be null (a row), passed as a
// pointer rather than by reference.
struct Param {
  std::string ctype, name;
  std::optional<std::string> def{};
  bool byPointer = false;
};

// One declaration of a module, with its comment.
struct Item {
  enum Kind { kConst, kOpaque, kAlias, kRecord, kCallback, kFunction } kind;
  // const: name, value; opaque: name; alias: name, target; record: name;
  // callback and function: name, result
  std::string name, a;
  std::vector<Param> params;  // a callback's or function's
  std::vector<Field> fields;
  // A field's comment lines above it and its comment at the end of its line.
  std::map<std::string, std::pair<Lines, std::string>> fieldDocs;
  Lines doc;
  // A function's: the property it serves, and whether it reads a list
  // property's fields (a routine of the module, not the type's member).
  std::optional<std::string> property{};
  bool readsProperty = false;
  // A blank line sets it apart from the declarations above it in the C
  // header; consecutive constants not set apart (and without a comment of
  // their own) are one enum.
  bool apart = false;
};

// A function of a control type: the property it reads or sets, if any.
struct Fn {
  std::string name, ret;
  std::vector<Param> params;
  std::optional<std::string> property;
};

struct HeaderModule {
  std::string name;
  Lines imports;
  std::vector<Item> items;  // the declarations in header order
  std::vector<std::pair<std::string, std::vector<Fn>>> controls;  // type, functions
  Lines opening;  // the opening comment, the module's doc
  std::map<std::string, Lines> importDocs;

  // Adds the declarations and comments of `more`, which adds to this module.
  void Take(const HeaderModule& more);
  // Adds a declaration; a function after the control type's create call is
  // one of the type's.
  void Add(const Item& item);
};

// Reads C declarations into `mod` after what it holds, as they follow in
// its header (the functions after a "/* The control: T */" line, or after
// the module's control type's, belong to the type).
void ReadDeclarations(const std::string& text, HeaderModule& mod);

}  // namespace vxcapigen
