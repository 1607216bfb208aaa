// The description column: what each public name of the toolkit's vexa
// modules does, in one place. The module generator writes these texts as the
// doc comments of the generated modules (what `vexa --emit-doc` shows), and
// the .vxform reference (design/formref) reads them too.
//
// The texts live in descriptions/<module>.def, one file per module of
// pkg/vendor/vxControls, one row per name:
//
//   VX_DESCRIBE("vxListTree_AddItem", "Adds a row at the end of the list ...")
//
// The key is the name as the generated module declares it; a field of a
// record or control type is "TYPE.Field"; a key beginning "form:" describes
// a name of the .vxform file rather than of a module
// (descriptions/formfile.def). The build includes every .def file it finds
// there (module.cmake), so a new file needs no other edit. The rows are
// constant data; lookups are exact and case-sensitive.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct DescriptionRow {
  std::string_view module;  // the .def file's name, without the extension
  std::string_view key;
  std::string_view text;
};

// Every row, file by file in name order, each file's rows in its own order.
std::span<const DescriptionRow> DescriptionRows();
// The text of the key; "" when nothing describes it.
std::string_view DescriptionOf(std::string_view key);
