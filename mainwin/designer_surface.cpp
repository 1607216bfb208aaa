#include "mainwin/designer_surface.h"

#include "documents/documents.h"

namespace vx {

const FormDoc* SurfaceFormDoc(EditBuffer&) { return nullptr; }

std::u16string ApplySurfaceForm(MainWindow&, EditBuffer&, const FormDoc&, bool) { return u""; }

}  // namespace vx
