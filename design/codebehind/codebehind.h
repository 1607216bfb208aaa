// The user half of a form, F.vexa beside F.vxform: its starting text and the
// text operations that keep its event-handler subs in step with the form.
// A handler sub runs from a line "sub Form.<handler>( <parameters> )" to the
// next line "end sub". Everything else in the text is the user's and is kept
// as it stands; operations that rebuild the text drop its carriage returns,
// so their results have bare line-feed line ends.
//
// Line numbers are 0-based indices into the lines `SplitCodeLines` makes of
// the same text. The operations only transform text and never touch a file;
// the designer's commands read and store the user half. Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct FormDoc;

// The three starting lines of the user half of form `formName` (the design
// file's stem), each ended by a line feed.
std::u16string UserHalfTemplate(std::u16string_view formName);

// The text without carriage returns, cut at every line feed; at least one
// line (a text ending with a line feed ends with an empty line).
std::vector<std::u16string> SplitCodeLines(std::u16string_view text);

struct HandlerSubLines {
  bool found = false;
  int32_t first = -1;  // the "sub Form.<handler>" line
  int32_t last = -1;   // its "end sub" line
};

// The sub of a handler, names compared without regard to case. Subs inside
// comments and multi-line strings are not seen; a sub needs an "end sub"
// line (spaces around it allowed) after it.
HandlerSubLines FindHandlerSub(std::u16string_view text, std::u16string_view handler);

// Whether the user half gives the form a member of this name (compared
// without regard to case): a field or a declaration in its "type Form"
// block, or a procedure "Form.<name>" (a handler sub among them). A control
// of that name would clash with it, and renaming the control later would
// rename the user's member with it. Lines inside /' '/ comments are read
// as code; a ' comment ends a line. For the handler name of an event, give
// the event's parameter list: a sub "Form.<name>" whose parameters have the
// same types (names and passing mode aside) is then the handler the event
// shares with others, no clash.
bool DeclaresFormMember(std::u16string_view text, std::u16string_view name,
                        const std::u16string* handlerParams = nullptr);

// True when every line between `first` and `last` is blank or a ' comment.
bool HandlerSubIsEmpty(std::u16string_view text, int32_t first, int32_t last);

struct AddedHandlerSub {
  std::u16string text;
  // The 1-based number of the sub's first line, which is the 0-based index
  // of its body line: where the caret goes.
  int32_t line = 0;
};

// Appends an empty sub, separated by one empty line from what stands before.
// `params` is the handler's parameter list, possibly empty.
AddedHandlerSub AddHandlerSub(std::u16string_view text, std::u16string_view handler, std::u16string_view params);

// Drops the sub's lines, and the blank line just before it when there is one.
std::u16string RemoveHandlerSub(std::u16string_view text, int32_t first, int32_t last);

// An empty handler sub of a control's or the form's event, appended after
// the toolkit imports its parameters need (`controlModule` as for
// HandlerParamModules), as the designer adds one when an event is bound.
AddedHandlerSub AddEventHandlerSub(std::u16string_view text, std::u16string_view handler, std::u16string_view params,
                                   std::u16string_view controlModule);

// The user half a form starts with: the starting text, then an empty sub
// for every handler the form binds (its own events, its controls' events,
// then the handlers of their items), each once, as the designer would add
// them. A form that binds nothing gives UserHalfTemplate alone.
std::u16string NewUserHalf(const FormDoc& form, std::u16string_view formName);

// The toolkit modules the types of a parameter list come from, in order and
// possibly with repeats. `controlModule` is the ToolkitType of the control
// whose event it is (vxButton ...), or empty for form events.
std::vector<std::u16string> HandlerParamModules(std::u16string_view params, std::u16string_view controlModule);

// The text with `#import "vendor/vxControls/<module>"` after the last #module
// or #import line and `using <module>` after it (or after the last using
// line); unchanged when the import line is there already, in any case.
std::u16string EnsureModuleImport(std::u16string_view text, std::u16string_view module);

}  // namespace vx
