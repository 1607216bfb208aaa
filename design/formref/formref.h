// The .vxform reference (docs/vxform-reference.md): what a form file may
// say, written from the tables the form reader, the checker and the
// generator use (the keys of each table, the form events, the vocabularies
// of tables.h, the shortcut names of vxKeys) and from the control catalogue
// (every control's properties with their type, values and default, its
// events with their handler parameters, its colours). The prose comes from
// the description column: a "form:" key where one is written, else the text
// of the toolkit routine behind the property or event.
//
// Key kinds of the column read here: "form:file.<key>", "form:form.<key>",
// "form:control.<key>", "form:item.<key>" for the keys of the file's tables;
// "form:Form.<Event>" for the form's events; "form:Control.<Property>" for
// the properties every control takes; "form:<Type>.<Property or Event>" for
// a control's own; "form:syntax.<name>" for a syntax ("shortcut"). Without
// a "form:" row a property takes the text of its toolkit routine, an event
// that of its callback type or setter.
#pragma once

#include <string>
#include <string_view>

namespace vx {

// The description of a control type's property, as the reference shows it:
// "form:<Type>.<Name>", else the column's text of its setter, else of its
// getter; "" when none is written.
std::string FormPropertyDescription(std::u16string_view type, std::u16string_view property);
// The same for an event: "form:<Type>.<Name>", else the callback type's
// text, else the setter's.
std::string FormEventDescription(std::u16string_view type, std::u16string_view event);

// The whole reference, Markdown in UTF-8. The same text for the same tables.
std::string FormReferenceText();

}  // namespace vx
