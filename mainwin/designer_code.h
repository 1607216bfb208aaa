// Before a build the generated modules of the design files are brought up to
// date with what the IDE shows, saved or not, so that the program built is
// the program on screen.
#pragma once

#include <string>

namespace vx {

struct MainWindow;
struct EditBuffer;

// Regenerates the generated half of every open form, report and theme from
// its buffer's text (saving the buffer first when "save before build" is on
// and it has changes). True when every generated module it looked at is up
// to date; false when one failed, with the last failure in the status bar.
bool RegenerateDesignerCode(MainWindow& window);

// Generates the module of a design file from its text (the file's path
// places it in its project) and writes it unless it is current. A problem
// or a failed write goes to the status bar and gives false; `refused` (when
// given) tells a failed write from a design that does not generate.
bool WriteGeneratedHalf(MainWindow& window, const std::u16string& designPath, const std::u16string& text,
                        bool* refused = nullptr);

// A design file of the project rewritten on disk while no tab holds it (a
// renamed resource followed into it), `text` what was written: its
// generated module, when it has one, is made again from that text, as a
// build makes again only the modules of open files. False, reported, when
// it could not be made.
bool RegenerateClosedDesignFile(MainWindow& window, const std::u16string& designPath, const std::u16string& text);

// Writes a form's generated half from its tab's text unless it is current; a
// form that does not read or check is reported and nothing is written. True
// when the generated half is up to date afterwards (or the tab is no form).
bool WriteDesignHalf(MainWindow& window, EditBuffer& buffer);

// After a form, report or theme tab was saved: its generated half is
// rewritten from the saved text when it differs. A problem goes to the
// status bar and stays there; the save itself stands. False when the
// generated half could not be written: the design is then not saved whole.
bool AfterDesignFileSaved(MainWindow& window, EditBuffer& buffer);

}  // namespace vx
