// Provisional bodies of the surface operations that are not built yet.
#include "design/surface/surface.h"

#include "vxControls/vxHost/vxHost.h"

// These bodies let callers such as SurfaceKeyDown link and run: the operations leave the form and
// selection as they are, and the queries answer false or null.
bool RunSurfaceCommand(DesignSurface*, int32_t) { return false; }
void CopySelection(DesignSurface*) {}
void CutSelection(DesignSurface*) {}
void PasteControls(DesignSurface*) {}
void PasteAt(DesignSurface*, int32_t, int32_t) {}
void PasteIntoSelection(DesignSurface*) {}
// SurfaceKeyDown returns true after this call, so Delete and Backspace count as handled even when
// nothing is removed.
void DeleteSelection(DesignSurface*) {}
void AlignSelection(DesignSurface*, int32_t) {}
void SpaceSelection(DesignSurface*, bool, int32_t) {}
void CenterSelection(DesignSurface*, bool) {}
void ToggleLockControls(DesignSurface*) {}
void BringSelectionToFront(DesignSurface*) {}
void SendSelectionToBack(DesignSurface*) {}
bool PreviewIsDark(const DesignSurface*) { return false; }
void ApplyPreviewTheme(DesignSurface*) {}
// Null is a possible answer here, so callers must check the font before using it.
TTF_Font* PreviewGlyphFont(DesignSurface*, std::u16string_view, bool) { return nullptr; }
TTF_Font* PreviewGlyphFontSized(DesignSurface*, std::u16string_view, int32_t) { return nullptr; }
void SetTabOrderMode(DesignSurface*, bool) {}
void TabOrderClick(DesignSurface*, int32_t, int32_t) {}
