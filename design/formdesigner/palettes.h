// design/formdesigner: the form designer window, the palettes the main
// window shows around the design surface of the active form document. The
// Toolbox palette holds the toolbox (control types to place) above the
// object tree; the Properties palette holds the inspector, property rows
// above event rows. Each palette is docked at one side of the editor area
// (Toolbox left, Properties right) beside a splitter, or floats in a window
// of its own; the choice and the geometry are kept in the session.
//
// This header holds the designer window's records and its own operations;
// toolbox.h, properties.h, properties_rows.h, properties_apply.h and pickers.h
// hold the contents of the palettes.
//
// Ownership: the main-window record holds one FormPalettes for its whole
// life. The widgets it points at belong to the widget tree of their window
// (the main form, or a palette's floating form): docked panels die with the
// main window, floating windows are destroyed by ReleaseFormPalettes. Work
// that would destroy a widget whose callback is running (rebuilding a
// palette, its rows or the object tree) is deferred to the one-shot timers
// of TimerWidget. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VX_FORM;
struct VX_WIDGET;
struct VX_EVENT;
struct VX_MENU;
struct DesignSurface;

namespace vx {

// Widget ids of the palettes' parts.
enum : int32_t {
  kPaletteTimerId = 9901,
  kPaletteLeftSplitterId = 9902,
  kPaletteRightSplitterId = 9903,
};

// One row of the inspector: a caption and one editor for one key.
struct InspectorRow {
  std::u16string Key;    // catalogue property, "@..." pseudo-property or "E:" + event
  int32_t Kind = 0;      // 0 text box, 1 combo box, 2 check box, 3 "..." button
  std::u16string Value;  // last shown or applied; a commit applies only a text that differs
  VX_WIDGET* Label = nullptr;
  VX_WIDGET* Editor = nullptr;  // id: rows before it + 10
  VX_WIDGET* Tool = nullptr;    // one-button toolbar at the right end
  int32_t Height = 28;          // design units
  uint8_t Joined = 0;           // shares the line of the row before it
  uint8_t GlyphPreview = 0;
  VX_WIDGET* Preview = nullptr;  // the glyph's square, right after the label column
  uint8_t GlyphSizeChoice = 0;   // a GlyphFont property edited through the size combo
};

struct PaletteState {
  VX_WIDGET* Panel = nullptr;    // id: the palette index; none while not built
  VX_WIDGET* Title = nullptr;    // Label, id 1
  VX_WIDGET* Toolbar = nullptr;  // Toolbar, id 4: Dock while floating, Float while docked
  VX_FORM* FloatForm = nullptr;  // the palette's own window while it floats
  uint8_t Floating = 0;          // the user's choice; kept in the session
  int32_t FloatX = 0, FloatY = 0;  // screen pixels
  int32_t FloatW = 0, FloatH = 0;  // pixels; FloatW <= 0: none known yet
  uint8_t ToggleRequested = 0;
  VX_WIDGET* Splitter = nullptr;  // horizontal, id 5, between the upper and lower part
  int32_t SplitRatio = 0;         // per mille of the upper part; <= 0: the default
};

using PaletteFormHook = void (*)(void* data, VX_FORM* form);
using PaletteLayoutHook = void (*)(void* data);
using PaletteMessageHook = void (*)(void* data, std::u16string_view text);

struct FormPalettes {
  VX_FORM* MainForm = nullptr;
  void* HostData = nullptr;
  PaletteFormHook OnPaletteFormCreated = nullptr;
  PaletteLayoutHook OnLayoutChanged = nullptr;
  PaletteMessageHook OnMessage = nullptr;
  DesignSurface* Surface = nullptr;
  PaletteState Palettes[2];  // 0 Toolbox, 1 Properties
  VX_WIDGET* TimerWidget = nullptr;  // timer 1: refresh, timer 2: dock/float toggle
  uint8_t Shown = 0;
  VX_WIDGET* ToolboxList = nullptr;
  VX_WIDGET* ObjectTreeLabel = nullptr;
  VX_WIDGET* ObjectTree = nullptr;
  VX_WIDGET* PropertiesPanel = nullptr;
  VX_WIDGET* EventsLabel = nullptr;
  VX_WIDGET* EventsPanel = nullptr;
  VX_WIDGET* LeftSplitter = nullptr;
  VX_WIDGET* RightSplitter = nullptr;
  int32_t ToolboxWidth = 0;     // design units; <= 0: 170
  int32_t PropertiesWidth = 0;  // design units; <= 0: 290
  int32_t AreaX = 0;            // pixels: the editor area of the last PlacePalettes
  int32_t AreaWidth = 0;
  std::vector<InspectorRow> Rows;  // property rows and event rows in creation order
  VX_MENU* FieldMenu = nullptr;
  std::vector<std::u16string> FieldChoices;
  std::u16string FieldKey;
  std::u16string InspectorKey = u"?";  // "?" forces a rebuild
  std::u16string TreeKey = u"?";
  std::vector<std::u16string> ShownSelection;  // the selection the rows' values were last shown for
  uint8_t Filling = 0;  // lists and rows are being filled: their callbacks do nothing
  uint8_t Committing = 0;  // a row's text is being applied
  uint8_t HasFileProperty = 0;
};

// A palette's placement as the session keeps it.
struct PalettePlacement {
  bool Floating = false;
  int32_t X = 0, Y = 0, W = 0, H = 0;
};

// ---- Called by the main window ---------------------------------------------------

// Stores the main form and the hooks' data and makes the timer widget and
// the two dock splitters (hidden). No palette is built before a surface is
// attached.
void InitFormPalettes(FormPalettes& palettes, VX_FORM* mainForm, void* hostData);
// Destroys the field menu and the floating windows; forgets the panels and
// the surface. Docked panels go with the main window's widget tree.
void ReleaseFormPalettes(FormPalettes& palettes);
// The palettes follow this surface (none for a document without one);
// builds the palettes on the first attach.
void AttachSurface(FormPalettes& palettes, DesignSurface* surface);
void ShowPalettes(FormPalettes& palettes, bool show);
// Places the docked palettes in the editor area (pixels) and narrows x and
// width to what is left for the surface.
void PlacePalettes(FormPalettes& palettes, int32_t* x, int32_t y, int32_t* width, int32_t height);
// Docks a floating palette or floats a docked one, on the next pass of the
// event loop.
void RequestPaletteToggle(FormPalettes& palettes, int32_t index);
// Closing a floating palette's window docks the palette instead: the answer
// is always false (the window stays until the dock destroys it).
bool OnPaletteFormClose(FormPalettes& palettes, VX_FORM* form);
void OnPaletteFormResize(FormPalettes& palettes, VX_FORM* form);
// A floating palette's window went with its owner: the palette forgets it.
void OnPaletteFormDestroyed(FormPalettes& palettes, VX_FORM* form);
void SavePaletteGeometry(FormPalettes& palettes);
void RestorePalettePlacement(FormPalettes& palettes, const PalettePlacement& toolbox,
                             const PalettePlacement& properties);
bool IsPaletteFloating(const FormPalettes& palettes, int32_t index);
// The interface language changed: the captions, the tool and tree rows
// the palettes write themselves and the inspector's rows take the current
// table's texts; the user's tool, selection and rows stay as they are.
void RetextPalettes(FormPalettes& palettes);
// Whether a floating window can be placed by the program (X11, Windows);
// without that (Wayland) palettes stay docked.
bool CanFloatPalettes();

// ---- Inside the designer window ----------------------------------------------------

void BuildPalette(FormPalettes& palettes, int32_t index, VX_WIDGET* parent);
void SetPaletteFloating(FormPalettes& palettes, int32_t index, bool floating);
void LayoutPalette(FormPalettes& palettes, int32_t index);
bool PalettePanelHandler(VX_WIDGET* node, VX_EVENT* event);
bool PaletteTimerHandler(VX_WIDGET* node, VX_EVENT* event);
void RefreshPalettes(FormPalettes& palettes);
// Starts timer 1: the lists and rows are refreshed on the next pass.
void RequestPaletteRefresh(FormPalettes& palettes);
void OnSurfaceChanged(FormPalettes& palettes);
void SurfaceChangeCallback(void* data);
// The palettes a widget belongs to: the state of its first ancestor panel.
FormPalettes* PalettesOfWidget(VX_WIDGET* widget);
// Design units to the main form's pixels.
int32_t PaletteScale(const FormPalettes& palettes, int32_t units);

}  // namespace vx
