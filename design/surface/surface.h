// The design surface: the editor area of the form designer. It owns a
// working copy of one form document, shows it as a live preview made of real
// toolkit controls, paints the editing marks (grid, frames, handles, tab
// order badges, rubber band) over it, and turns pointer input, keys and the
// Edit and Format commands into edits of the document.
//
// Every edit made on the surface changes `Form` in place and ends in
// NotifyFormChanged, which hands the whole .vxform text to FormTextCallback
// exactly once (the owner keeps it as one undo step) and then calls
// ChangeCallback. Editors outside the surface hand a changed copy to
// ApplyFormDoc, which refuses it only when it adds a new form problem. A
// change of places and sizes alone (a drag, the inspector's X, Y, W and H)
// ends in CommitPlaceChange instead, which checks, lays out and hands on
// only what it changed: the lines it rewrote go to FormLinesCallback (one
// undo step) while the owner's text is the one last handed on.
//
// Coordinates: the form keeps design units, widgets use pixels (a design
// length times the host's scale, rounded with halves to even). Pointer
// positions given to the operations below are canvas pixels (relative to
// the top-left corner of CanvasWidget).
//
// Ownership: the surface owns Form, GestureStart, the lists, the caches, the
// drag layer's texture and Layout; SurfaceWidget owns every other widget
// (destroying it destroys them). LiveWidgets only refers to widgets. The
// owner sets the callbacks and hooks after CreateSurfaceWidgets, and calls
// DestroySurfaceWidgets before it frees the record. An unset hook or
// callback is skipped. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/formfile/formdoc.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxPaint/vxGeometry.h"
#include "vxControls/vxTheme/vxTheme.h"

struct VX_WIDGET;
struct VX_EVENT;
struct VX_LAYOUT;
struct VX_PAINT;
struct TTF_Font;
struct SDL_Texture;
struct SDL_Renderer;

struct DesignSurface;

// Told the form's new .vxform text after each change.
using FormTextCallback = void (*)(void* data, std::u16string_view text);
// Told that the form or the selection changed (it carries no details).
using ChangeCallback = void (*)(void* data);

// Whole lines of the text last handed on that a change rewrote: the lines
// from `firstLine` (0-based) that read `before` now read `after`; both are
// whole lines, each ending in LF.
struct FormLineEdit {
  int64_t firstLine = 0;
  std::u16string before;
  std::u16string after;
};
// Told the lines a change rewrote (ascending, apart), to be one undo step:
// true when the owner's text held every `before` where it was told and now
// holds the new lines; false, nothing changed, otherwise (the surface then
// hands on the whole text).
using FormLinesCallback = bool (*)(void* data, const std::vector<FormLineEdit>& edits);

// The hooks through which the surface reaches the main window; the first
// argument is always HookData.
using OpenHandlerHookFn = void (*)(void* data, DesignSurface* surface, std::u16string_view control,
                                   std::u16string_view event, bool show);
using ControlRenamedHookFn = void (*)(void* data, DesignSurface* surface, std::u16string_view oldName,
                                      std::u16string_view newName);
using EditItemsHookFn = void (*)(void* data, DesignSurface* surface, std::u16string_view control,
                                 std::u16string_view mode, bool flag);
using EditColorsHookFn = void (*)(void* data, DesignSurface* surface, std::u16string_view control);
using EditLanguagesHookFn = void (*)(void* data, DesignSurface* surface);
using EditLinksHookFn = void (*)(void* data, DesignSurface* surface, std::u16string_view control,
                                 std::u16string_view text, bool flag);
using PickResourceHookFn = bool (*)(void* data, DesignSurface* surface, std::u16string_view kind,
                                    std::u16string_view current, std::u16string_view rowKey,
                                    std::u16string& out);
using PickGlyphHookFn = bool (*)(void* data, DesignSurface* surface, std::u16string_view current,
                                 std::u16string& out);
using ListFieldsHookFn = std::u16string (*)(void* data, DesignSurface* surface, std::u16string_view recordType);
using FieldItemTypeHookFn = std::u16string (*)(void* data, DesignSurface* surface,
                                               std::u16string_view recordType, std::u16string_view field);
using ListReportsHookFn = std::u16string (*)(void* data, DesignSurface* surface, std::u16string_view text);
using HandlerExistsHookFn = bool (*)(void* data, DesignSurface* surface, std::u16string_view handler);
using RenameHandlerHookFn = bool (*)(void* data, DesignSurface* surface, std::u16string_view oldHandler,
                                     std::u16string_view newHandler);
using ContextMenuHookFn = void (*)(void* data, DesignSurface* surface, int32_t x, int32_t y);
// Whether the form's code half already gives the form a member of this name
// (a field, a declaration or a procedure of the form). For an event's
// handler name `handlerParams` is the event's parameter list, and a handler
// sub of the same parameters is no such member; null for a control's name.
using MemberInCodeHookFn = bool (*)(void* data, DesignSurface* surface, std::u16string_view name,
                                    const std::u16string* handlerParams);
// singleName is "" unless exactly one control moves; container is the
// container control's name; pageName "" for a container without pages.
using ConfirmReparentHookFn = bool (*)(void* data, DesignSurface* surface, std::u16string_view singleName,
                                       int32_t count, std::u16string_view container,
                                       std::u16string_view pageName);

// One glyph font family of the project.
struct SurfaceGlyphFont {
  std::u16string family;
  std::u16string file;
  int32_t value = 0;  // carried, not used by the surface
};

// Glyph fonts opened per family at the interface size and two points larger.
struct GlyphFontCacheEntry {
  std::u16string family;
  TTF_Font* font = nullptr;
  TTF_Font* large = nullptr;
};

struct GlyphFontSizeCacheEntry {
  std::u16string family;
  int32_t size = 0;
  TTF_Font* font = nullptr;
};

// The project theme's named styles and per-type recipes in the form the
// toolkit's theme override borrows them (the lists must outlive it).
struct PreviewThemeStyles {
  std::vector<VXTHEME_STYLE> styles;
  std::vector<VXTHEME_TYPERECIPE> recipes;
  std::vector<std::vector<VXCOLOR_SRC>> sources;  // one list per recipe
};

// Next tab index per sibling group in tab-order mode.
struct TabOrderCounter {
  std::u16string key;   // lower-cased parent, "|", page
  std::u16string next;  // decimal
  int32_t unused = 0;
};

// A control's place and size.
struct ControlPlace {
  int32_t index = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;
};

// The form's size and the places of controls, as a change found them: a
// gesture's start, or what a change of places and sizes alone changed.
struct FormPlaces {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<ControlPlace> controls;  // ascending indexes
};

// What a move gesture moves, fixed at its first step (the list of controls
// does not change while a gesture lasts).
struct SurfaceMove {
  int32_t reference = -1;       // the control whose place snaps to the grid
  std::vector<int32_t> moving;  // ascending
};

// The form as last handed on whole (its ids normalised, its text written),
// by lines, so that a change of places and sizes hands on only the lines it
// rewrote. Filled whenever the whole form is handed on (the lines when a
// lines callback is set); dropped when a text comes in (LoadFormText), the
// owner refuses the lines or keeps a text of its own (ForgetFormTextLines).
struct SurfaceTextLines {
  bool valid = false;
  std::vector<int64_t> controlLine;  // the line each control's table begins on
};

// While controls move, the visible part of the form painted once with the
// moving controls left out, so that a step paints only them afresh.
struct SurfaceDragLayer {
  SDL_Texture* texture = nullptr;  // made by `renderer`
  SDL_Renderer* renderer = nullptr;
  VXRECT rect{0, 0, 0, 0};         // window pixels it covers
  std::vector<VX_WIDGET*> moving;  // left out, with their subtrees
  std::vector<VXRECT> others;      // where every other live widget stood (empty when hidden)
  int32_t grid = 0;                // the grid it shows: pixels between dots, 0 none
};

// What the last cut took off the form, so that pasting it back moves the
// controls instead of copying them: the controls text the cut put on the
// clipboard, and the controls as they were, in the order of that text,
// handlers included. `dropped` lists the handlers whose subs the cut took
// out of the code half (they had no code); every other handler kept its
// sub. Kept until the next cut: a paste of that same text puts each
// control whose name is still free back under it, with its handlers.
struct SurfaceCut {
  std::u16string text;
  std::vector<vx::FormControl> controls;
  std::vector<std::u16string> dropped;
};

struct DesignSurface {
  vx::FormDoc Form;
  std::vector<std::u16string> Selection;  // the primary first
  std::u16string PlaceType;               // "" = pointer tool
  int32_t GridSize = 8;
  bool SnapToGrid = true;
  bool Interactive = false;
  std::u16string ThemePath;
  bool PreviewVariantSet = false;
  bool PreviewDark = false;
  PreviewThemeStyles PreviewStyles;
  std::u16string FontSignature;
  std::u16string ProjectDir;
  std::u16string ModuleName;  // the design file's stem; "" while the form has no file
  std::vector<SurfaceGlyphFont> GlyphFonts;
  std::vector<GlyphFontCacheEntry> GlyphFontCache;
  std::vector<GlyphFontSizeCacheEntry> GlyphFontSizeCache;
  TTF_Font* GlyphFont = nullptr;
  TTF_Font* GlyphFontLarge = nullptr;
  bool Building = false;
  VX_WIDGET* SurfaceWidget = nullptr;
  VX_WIDGET* CanvasWidget = nullptr;
  VX_WIDGET* FormWidget = nullptr;
  VX_WIDGET* TrayWidget = nullptr;
  VX_WIDGET* TrayInputWidget = nullptr;
  VX_WIDGET* HScrollBar = nullptr;
  VX_WIDGET* VScrollBar = nullptr;
  VX_LAYOUT* Layout = nullptr;
  std::vector<VX_WIDGET*> LiveWidgets;  // one per control of Form, same index; may be null
  ValueList PageMemory;                 // lower-cased TabControl name -> page shown
  void* FormTextData = nullptr;
  ::FormTextCallback FormTextCallback = nullptr;
  ::FormLinesCallback FormLinesCallback = nullptr;  // given FormTextData
  SurfaceTextLines TextLines;
  // True while Form is known to have no problem the checker finds: set by a
  // check of the form as it stands, dropped by every change no check saw
  // (NotifyFormChanged, LoadFormText). A change of places and sizes of a
  // form without problems is then checked for the controls it changed.
  bool FormSound = false;
  void* ChangeData = nullptr;
  ::ChangeCallback ChangeCallback = nullptr;
  void* HookData = nullptr;
  OpenHandlerHookFn OpenHandlerHook = nullptr;
  ControlRenamedHookFn ControlRenamedHook = nullptr;
  EditItemsHookFn EditItemsHook = nullptr;
  EditColorsHookFn EditColorsHook = nullptr;
  EditLanguagesHookFn EditLanguagesHook = nullptr;
  EditLinksHookFn EditLinksHook = nullptr;
  PickResourceHookFn PickResourceHook = nullptr;
  PickGlyphHookFn PickGlyphHook = nullptr;
  ListFieldsHookFn ListFieldsHook = nullptr;
  FieldItemTypeHookFn FieldItemTypeHook = nullptr;
  ListReportsHookFn ListReportsHook = nullptr;
  HandlerExistsHookFn HandlerExistsHook = nullptr;
  RenameHandlerHookFn RenameHandlerHook = nullptr;
  ContextMenuHookFn ContextMenuHook = nullptr;
  ConfirmReparentHookFn ConfirmReparentHook = nullptr;
  MemberInCodeHookFn MemberInCodeHook = nullptr;
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  bool MouseInside = false;
  int32_t MenuPointX = 0;
  int32_t MenuPointY = 0;
  // 0 none, 1 pressed on a control, 2 moving, 3 resizing a control,
  // 4 resizing the form, 5 rubber band, 6 placing a new control
  int32_t Gesture = 0;
  int32_t GrabEdges = 0;  // 1 left, 2 top, 4 right, 8 bottom
  int32_t PressX = 0;
  int32_t PressY = 0;
  int32_t DragX = 0;
  int32_t DragY = 0;
  FormPlaces GestureStart;  // every control; gestures change places and sizes alone
  SurfaceMove Move;
  std::u16string PressedName;
  SurfaceDragLayer DragLayer;
  bool TabOrderMode = false;
  std::vector<TabOrderCounter> TabOrderNext;
  SurfaceCut LastCut;
};

// The record's starting values: an empty 400 x 300 form, grid 8, snapping on.
void InitDesignSurface(DesignSurface& surface);
// Runs once: makes sure the modules the surface previews are set up.
void InitDesignSurfaceModule();
// The module name the form is checked under: ModuleName, or the checker's
// stand-in for a form without a file.
std::u16string_view SurfaceModuleName(const DesignSurface* surface);
// The form's file now has this stem (opened, saved under or renamed to it).
void SetSurfaceModuleName(DesignSurface* surface, std::u16string_view name);

// ---- Widgets and loading ---------------------------------------------------------

// SurfaceWidget under the parent with the given id, the canvas, both scroll
// bars and an empty layout; false (nothing made) without a parent.
bool CreateSurfaceWidgets(DesignSurface* surface, VX_WIDGET* parent, int32_t id);
void DestroySurfaceWidgets(DesignSurface* surface);
// Replaces Form with the form the text holds; false, nothing changed, for
// text that does not read cleanly, an unknown control type, or a parent
// that names no control (or a parent chain that loops). `why`, when given,
// receives the first such reason on false, in the checker's words.
bool LoadFormText(DesignSurface* surface, std::u16string_view text, std::u16string* why = nullptr);
void BuildLiveControls(DesignSurface* surface);
void RelayoutLiveControls(DesignSurface* surface);
void LayoutViewport(DesignSurface* surface);
// Places the component labels; the tray height in pixels.
int32_t LayoutTray(DesignSurface* surface);
// The pixel size of the display's usable area.
void DisplayLimit(DesignSurface* surface, int32_t* width, int32_t* height);
// The widget that holds the children of container control `index` on `page`.
VX_WIDGET* ClientWidget(DesignSurface* surface, int32_t index, int32_t page);
VX_WIDGET* ControlWidget(DesignSurface* surface, std::u16string_view name);
bool IsSelected(const DesignSurface* surface, std::u16string_view name);
VXRECT WidgetRectInCanvas(DesignSurface* surface, VX_WIDGET* widget);
VXRECT FormRectInCanvas(DesignSurface* surface);
int32_t SurfaceScale(DesignSurface* surface, int32_t length);
uint32_t SurfaceBackColor();
bool CanPasteControls();

bool SurfaceHandler(VX_WIDGET* node, VX_EVENT* event);
bool CanvasHandler(VX_WIDGET* node, VX_EVENT* event);
bool FormWidgetHandler(VX_WIDGET* node, VX_EVENT* event);
bool TrayPaintHandler(VX_WIDGET* node, VX_EVENT* event);
bool TrayInputHandler(VX_WIDGET* node, VX_EVENT* event);
void SurfaceScrolled(VX_WIDGET* bar, int64_t position);

// ---- Live preview ----------------------------------------------------------------

void FillLiveItems(DesignSurface* surface, const vx::FormControl& control, VX_WIDGET* widget);
// "UI_SMALL" 1, "UI_BOLD" 2, "UI_LARGE" 3, "GLYPH" 4, "GLYPH_LARGE" 5, "MONO" 6, else 0.
int32_t FontRoleCode(std::u16string_view text);
void ClearTabStops(VX_WIDGET* widget);

// ---- Pointer -----------------------------------------------------------------------

int32_t HitTestControl(DesignSurface* surface, int32_t x, int32_t y);
int32_t ControlHandleAt(DesignSurface* surface, int32_t x, int32_t y);
int32_t FormHandleAt(DesignSurface* surface, int32_t x, int32_t y);
int32_t ResizableEdges(DesignSurface* surface, int32_t index);
void PointerPressed(DesignSurface* surface, int32_t x, int32_t y, int32_t modifiers);
void PointerDragged(DesignSurface* surface, int32_t x, int32_t y, int32_t modifiers);
void PointerReleased(DesignSurface* surface, int32_t x, int32_t y);
// Gives up the gesture under way (a lost capture, Escape with the button
// held): the form goes back to its places at the press, and the release
// that follows changes nothing.
void CancelPointerGesture(DesignSurface* surface);
void RightPressed(DesignSurface* surface, int32_t x, int32_t y);

// ---- Placing and reparenting ---------------------------------------------------------

struct DropTarget {
  std::u16string parent;  // "" for the form
  int32_t page = -1;
  int32_t x = 0;  // design units inside the parent
  int32_t y = 0;
};
DropTarget DropPosition(DesignSurface* surface, int32_t x, int32_t y);
int32_t HitTestContainer(DesignSurface* surface, int32_t x, int32_t y,
                         const std::vector<std::u16string>& excluded);
// Both true when controls moved into another container (the preview was
// built again), false when nothing but places changed.
bool DropIntoContainer(DesignSurface* surface, int32_t x, int32_t y);
bool LiftOutOfPages(DesignSurface* surface, const std::vector<std::u16string>& names);
bool InsertControl(DesignSurface* surface, std::u16string_view type);
void ControlAdded(DesignSurface* surface, int32_t index);

// ---- Keys, selection and changes -------------------------------------------------------

bool SurfaceKeyDown(DesignSurface* surface, int32_t key, int32_t modifiers);
void SurfaceDoubleClick(DesignSurface* surface, int32_t x, int32_t y);
void NotifyFormChanged(DesignSurface* surface);
// The places of every control and the form's size.
FormPlaces PlacesOf(const vx::FormDoc& form);
// Keeps of `places` the controls whose place or size the form no longer
// has (what a change changed, as it was before).
void KeepChangedPlaces(const vx::FormDoc& form, FormPlaces& places);
// Gives the form the size and the controls the places `places` holds.
void PutPlacesBack(vx::FormDoc& form, const FormPlaces& places);
// Form was changed in place in its size and in the places and sizes of the
// controls `before` lists (as they were) and in nothing else. Checked as
// ApplyFormDoc checks: on a problem the form is put back as it was and the
// problem returned; otherwise "", the preview follows and the change is
// handed on as NotifyFormChanged does, for the cost of the controls changed.
std::u16string CommitPlaceChange(DesignSurface* surface, const FormPlaces& before);
// Told by the owner, from FormTextCallback, that it keeps another text than
// the one handed on (the user's comments put back into it): the lines of
// that text are not the writer's, so changes of places hand on the whole
// form until a text the writer would write comes in or is handed on.
void ForgetFormTextLines(DesignSurface* surface);
void NotifySelectionChanged(DesignSurface* surface);
// "" when the document was adopted (a deep copy; the caller keeps its own);
// else the first problem it adds (a checker message, or a ring of parents
// the form did not have) and nothing changes.
std::u16string ApplyFormDoc(DesignSurface* surface, const vx::FormDoc& doc, bool rebuild,
                            std::u16string_view name);
// The same for a document the caller gives up: adopted without a copy (a
// large form's edit copies it once, not twice); on a problem it is left as
// it was.
std::u16string ApplyFormDoc(DesignSurface* surface, vx::FormDoc&& doc, bool rebuild, std::u16string_view name);
void RevealControl(DesignSurface* surface, std::u16string_view name);
void SelectOnly(DesignSurface* surface, std::u16string_view name);
void MakePrimary(DesignSurface* surface, std::u16string_view name);
void ClearSelection(DesignSurface* surface);
void SelectAll(DesignSurface* surface);
void NudgeSelection(DesignSurface* surface, int32_t dx, int32_t dy, bool resize);
void ShowTabPage(DesignSurface* surface, std::u16string_view name, int32_t page);
VX_WIDGET* LiveWidgetSlot(const std::vector<VX_WIDGET*>& list, int32_t index);

// ---- Commands --------------------------------------------------------------------------

// Runs an Edit or Format command id of the command catalogue (18 to 21, 71
// to 82, 91 to 103); false for an id the surface does not take (Undo and
// Redo belong to the owner's buffer, the palette toggles to the palettes).
bool RunSurfaceCommand(DesignSurface* surface, int32_t command);
void CopySelection(DesignSurface* surface);
void CutSelection(DesignSurface* surface);
void PasteControls(DesignSurface* surface);
void PasteAt(DesignSurface* surface, int32_t x, int32_t y);
void PasteIntoSelection(DesignSurface* surface);
void DeleteSelection(DesignSurface* surface);
// DeleteSelection, telling which handlers lost their subs with the
// controls (subs without code, which the code half dropped).
std::vector<std::u16string> DeleteSelectionDropped(DesignSurface* surface);
void AlignSelection(DesignSurface* surface, int32_t kind);
void SpaceSelection(DesignSurface* surface, bool vertical, int32_t mode);
void CenterSelection(DesignSurface* surface, bool vertical);
void ToggleLockControls(DesignSurface* surface);
void BringSelectionToFront(DesignSurface* surface);
void SendSelectionToBack(DesignSurface* surface);

// ---- Painting ----------------------------------------------------------------------------

void PaintFormGrid(DesignSurface* surface, VX_PAINT* painter);
// The form widget's paint while controls move: the drag layer (made at the
// first step, and again should anything it shows change), then the moving
// controls over it, above the controls that stay. The host then paints no
// other child. False, with nothing painted, when it does not apply (no
// move, a recording painter, or a layer that cannot be made): the caller
// paints the whole form.
bool PaintFormWhileMoving(DesignSurface* surface, VX_PAINT* painter);
void ReleaseDragLayer(DesignSurface* surface);
void PaintSurfaceOverlay(DesignSurface* surface, VX_PAINT* painter);

// ---- Preview theme and glyph fonts -------------------------------------------------------

bool PreviewIsDark(const DesignSurface* surface);
void ApplyPreviewTheme(DesignSurface* surface);
TTF_Font* PreviewGlyphFont(DesignSurface* surface, std::u16string_view family, bool large);
TTF_Font* PreviewGlyphFontSized(DesignSurface* surface, std::u16string_view family, int32_t size);

// ---- Tab order mode ----------------------------------------------------------------------

void SetTabOrderMode(DesignSurface* surface, bool on);
void TabOrderClick(DesignSurface* surface, int32_t x, int32_t y);
