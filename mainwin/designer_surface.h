// The design surface of a form buffer as the main window holds it: the form
// it shows and the way a changed form goes back to it.
#pragma once

#include <string>

namespace vx {

struct MainWindow;
struct EditBuffer;
struct FormDoc;

// The form the buffer's design surface shows; none without a surface.
const FormDoc* SurfaceFormDoc(EditBuffer& buffer);
// Hands the changed form to the buffer's surface: "" or the problem it refuses it for.
std::u16string ApplySurfaceForm(MainWindow& window, EditBuffer& buffer, const FormDoc& changed, bool rebuild);

}  // namespace vx
