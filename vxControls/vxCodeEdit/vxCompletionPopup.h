// The IDE's own list of completion candidates under the caret of a code view:
// a popup window that filters its rows by the word typed so far, shows at
// most nine rows with a kind icon, the text and a right-aligned detail, and
// puts the chosen text in place of the typed word. Keys it does not use go to
// the owner window's key procedure or to the editor. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxCodeEdit/vxEditorConfig.h"

struct SDL_Renderer;
struct SDL_Texture;
struct TTF_Font;
struct VX_TEXTWIDTHS;

struct CompletionItem {
  std::u16string Text;    // inserted on commit
  int32_t Kind = 0;       // symbol kind; -1 keyword, -2 built-in type name
  std::u16string Detail;  // may be empty
  bool Callable = false;  // typing "(" commits this row
};

// One kind icon as drawn on one row background, kept in a texture of the
// popup window's renderer.
struct CompletionIcon {
  int32_t Kind = 0;
  uint32_t Color = 0, Back = 0;
  TTF_Font* Font = nullptr;  // the font of the "ƒ" icon
  int32_t Width = 0, Height = 0;
  SDL_Texture* Texture = nullptr;
};

// One row as drawn (icon, text and detail on its background), kept in a
// texture of the popup window's renderer: everything its pixels depend on,
// then the texture.
struct CompletionRowImage {
  std::u16string Text, Detail;
  int32_t Kind = 0;
  uint32_t Back = 0, Fore = 0, Dim = 0, IconColor = 0;
  TTF_Font* Font = nullptr;
  TTF_Font* BoldFont = nullptr;
  uint32_t FontGeneration = 0, BoldGeneration = 0;  // a font's glyphs change with its fallbacks
  float Scale = 0;
  int32_t Width = 0, Height = 0;
  SDL_Texture* Texture = nullptr;
};

struct CompletionPopup {
  EditorConfig Config;  // the colours; copied in before each open
  TTF_Font* TextFont = nullptr;
  TTF_Font* BoldFont = nullptr;
  CodeView* Owner = nullptr;
  VX_HOST* OwnerHost = nullptr;
  VX_HOST* PopupHost = nullptr;
  VX_WIDGET* PopupNode = nullptr;
  int64_t Anchor = 0;
  std::u16string Prefix;
  std::vector<CompletionItem> Items;
  std::vector<int32_t> Shown;  // the rows: indices of the items that match the prefix, in order
  int32_t Selected = -1;
  int32_t Top = 0;
  int32_t Hover = -1;
  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
  int32_t OpenCount = 0;
  // A row was chosen (moved to with the keys, clicked or selected) since
  // the list opened: Enter with nothing typed commits only such a row.
  bool Picked = false;
  // The widths of the rows' texts measured so far: a list opened again on
  // the next word mostly shows names it has measured before.
  std::shared_ptr<VX_TEXTWIDTHS> Widths;
  // The kind icons drawn so far: their feathered edges cost more to draw
  // than the rest of a paint, so each is drawn once and copied into the
  // rows.
  std::vector<CompletionIcon> Icons;
  // The rows drawn lately: a row's text drawn glyph by glyph, each glyph
  // tinted as it is blended, costs more than the rest of the list's frame,
  // so a row is drawn once into a texture and copied while what it shows
  // and its colours stay (a list opened again on the same word, the
  // selection moved, the rows scrolled). The oldest go first.
  std::vector<CompletionRowImage> RowImages;
  // The renderer of the icons' and rows' textures, the popup window's; they
  // are dropped with the window.
  SDL_Renderer* IconRenderer = nullptr;
};

// Opens or re-fills the popup; false when nothing matches or the view has no window.
bool CompletionPopup_Open(CompletionPopup* popup, CodeView* view, std::vector<CompletionItem> items, int64_t anchor);
// Follows the owner's caret and text after a change.
void CompletionPopup_Update(CompletionPopup* popup);
void CompletionPopup_Close(CompletionPopup* popup);
void CompletionPopup_Destroy(CompletionPopup* popup);
bool CompletionPopup_IsVisible(const CompletionPopup* popup);
std::u16string CompletionPopup_GetSelectedText(const CompletionPopup* popup);
void CompletionPopup_Select(CompletionPopup* popup, int32_t index);
void CompletionPopup_Commit(CompletionPopup* popup);
int32_t CompletionPopup_GetCount(const CompletionPopup* popup);
CompletionItem CompletionPopup_GetRow(const CompletionPopup* popup, int32_t index);
int32_t CompletionPopup_RowHeight(const CompletionPopup* popup);
// Centre of a row's icon cell in popup pixels.
void CompletionPopup_RowPoint(const CompletionPopup* popup, int32_t index, int32_t* x, int32_t* y);
// A keyword's spelling for the word typed so far: the typed letters stay
// as they are and the rest follows them, in capitals after two or more
// capitals ("DEC" gives "DECLARE"), else in small letters ("Dec" gives
// "Declare"); with fewer than two letters typed the rest keeps the text's
// own spelling. A typed word that does not start the text changes nothing.
std::u16string CompletionPopup_SpellLikeTyped(std::u16string_view typed, std::u16string_view text);
// The icon colour of a kind, opaque.
uint32_t CompletionPopup_KindColor(int32_t kind, const EditorConfig& config);
