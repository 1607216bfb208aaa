// Provisional bodies of the surface operations that are not built yet.
#include "design/surface/surface.h"

#include "vxControls/vxHost/vxHost.h"

void InitDesignSurface(DesignSurface& surface) { surface = DesignSurface{}; }
void InitDesignSurfaceModule() {}
bool CreateSurfaceWidgets(DesignSurface*, VX_WIDGET*, int32_t) { return false; }
void DestroySurfaceWidgets(DesignSurface*) {}
bool LoadFormText(DesignSurface*, std::u16string_view) { return false; }
void BuildLiveControls(DesignSurface*) {}
void RelayoutLiveControls(DesignSurface*) {}
void LayoutViewport(DesignSurface*) {}
int32_t LayoutTray(DesignSurface*) { return 0; }
void DisplayLimit(DesignSurface*, int32_t*, int32_t*) {}
VX_WIDGET* ClientWidget(DesignSurface*, int32_t, int32_t) { return nullptr; }
VX_WIDGET* ControlWidget(DesignSurface*, std::u16string_view) { return nullptr; }
bool IsSelected(const DesignSurface*, std::u16string_view) { return false; }
VXRECT WidgetRectInCanvas(DesignSurface*, VX_WIDGET*) { return {}; }
VXRECT FormRectInCanvas(DesignSurface*) { return {}; }
int32_t SurfaceScale(DesignSurface*, int32_t) { return 0; }
uint32_t SurfaceBackColor() { return 0; }
bool CanPasteControls() { return false; }
bool SurfaceHandler(VX_WIDGET*, VX_EVENT*) { return false; }
bool CanvasHandler(VX_WIDGET*, VX_EVENT*) { return false; }
bool FormWidgetHandler(VX_WIDGET*, VX_EVENT*) { return false; }
bool TrayPaintHandler(VX_WIDGET*, VX_EVENT*) { return false; }
bool TrayInputHandler(VX_WIDGET*, VX_EVENT*) { return false; }
void SurfaceScrolled(VX_WIDGET*, int64_t) {}
void FillLiveItems(DesignSurface*, const vx::FormControl&, VX_WIDGET*) {}
int32_t FontRoleCode(std::u16string_view) { return 0; }
void ClearTabStops(VX_WIDGET*) {}
int32_t HitTestControl(DesignSurface*, int32_t, int32_t) { return 0; }
int32_t ControlHandleAt(DesignSurface*, int32_t, int32_t) { return 0; }
int32_t FormHandleAt(DesignSurface*, int32_t, int32_t) { return 0; }
int32_t ResizableEdges(DesignSurface*, int32_t) { return 0; }
void PointerPressed(DesignSurface*, int32_t, int32_t, int32_t) {}
void PointerDragged(DesignSurface*, int32_t, int32_t, int32_t) {}
void PointerReleased(DesignSurface*, int32_t, int32_t) {}
void RightPressed(DesignSurface*, int32_t, int32_t) {}
DropTarget DropPosition(DesignSurface*, int32_t, int32_t) { return {}; }
int32_t HitTestContainer(DesignSurface*, int32_t, int32_t, const std::vector<std::u16string>&) { return 0; }
void DropIntoContainer(DesignSurface*, int32_t, int32_t) {}
void LiftOutOfPages(DesignSurface*, const std::vector<std::u16string>&) {}
bool InsertControl(DesignSurface*, std::u16string_view) { return false; }
void ControlAdded(DesignSurface*, int32_t) {}
bool SurfaceKeyDown(DesignSurface*, int32_t, int32_t) { return false; }
void SurfaceDoubleClick(DesignSurface*, int32_t, int32_t) {}
void NotifyFormChanged(DesignSurface*) {}
void NotifySelectionChanged(DesignSurface*) {}
std::u16string ApplyFormDoc(DesignSurface*, const vx::FormDoc&, bool, std::u16string_view) { return {}; }
void RevealControl(DesignSurface*, std::u16string_view) {}
void SelectOnly(DesignSurface*, std::u16string_view) {}
void MakePrimary(DesignSurface*, std::u16string_view) {}
void ClearSelection(DesignSurface*) {}
void SelectAll(DesignSurface*) {}
void NudgeSelection(DesignSurface*, int32_t, int32_t, bool) {}
void ShowTabPage(DesignSurface*, std::u16string_view, int32_t) {}
VX_WIDGET* LiveWidgetSlot(const std::vector<VX_WIDGET*>&, int32_t) { return nullptr; }
bool RunSurfaceCommand(DesignSurface*, int32_t) { return false; }
void CopySelection(DesignSurface*) {}
void CutSelection(DesignSurface*) {}
void PasteControls(DesignSurface*) {}
void PasteAt(DesignSurface*, int32_t, int32_t) {}
void PasteIntoSelection(DesignSurface*) {}
void DeleteSelection(DesignSurface*) {}
void AlignSelection(DesignSurface*, int32_t) {}
void SpaceSelection(DesignSurface*, bool, int32_t) {}
void CenterSelection(DesignSurface*, bool) {}
void ToggleLockControls(DesignSurface*) {}
void BringSelectionToFront(DesignSurface*) {}
void SendSelectionToBack(DesignSurface*) {}
void PaintFormGrid(DesignSurface*, VX_PAINT*) {}
void PaintSurfaceOverlay(DesignSurface*, VX_PAINT*) {}
bool PreviewIsDark(const DesignSurface*) { return false; }
void ApplyPreviewTheme(DesignSurface*) {}
TTF_Font* PreviewGlyphFont(DesignSurface*, std::u16string_view, bool) { return nullptr; }
TTF_Font* PreviewGlyphFontSized(DesignSurface*, std::u16string_view, int32_t) { return nullptr; }
void SetTabOrderMode(DesignSurface*, bool) {}
void TabOrderClick(DesignSurface*, int32_t, int32_t) {}
