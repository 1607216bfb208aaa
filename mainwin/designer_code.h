// Before a build the generated modules of the design files are brought up to
// date with what the IDE shows, saved or not, so that the program built is
// the program on screen.
#pragma once

namespace vx {

struct MainWindow;

// Regenerates the generated half of every open form, report and theme from
// its buffer's text (saving the buffer first when "save before build" is on
// and it has changes). True when every generated module it looked at is up
// to date; false when one failed, with the last failure in the status bar.
bool RegenerateDesignerCode(MainWindow& window);

}  // namespace vx
