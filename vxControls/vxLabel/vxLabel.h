// Label: text in a rectangle, one line or word-wrapped, aligned both ways,
// optionally cut with an ellipsis or sized to its text. Phrases of the text
// can be links: painted in the link colour, underlined, hot under the
// pointer, and opened (http, https and mailto only) or handed to the program
// when clicked. Type name for styles: "Label".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxControl/vxControl.h"

struct TTF_Font;

enum : int32_t { LBL_ALIGN_LEFT = 0, LBL_ALIGN_CENTER = 1, LBL_ALIGN_RIGHT = 2 };
enum : int32_t { LBL_VALIGN_TOP = 0, LBL_VALIGN_CENTER = 1, LBL_VALIGN_BOTTOM = 2 };

// Colour slots, in slot order.
struct VXLABEL_COLORS {
  uint32_t TextColor;          // Text
  uint32_t TextColorDisabled;  // TextDisabled
  uint32_t BackColor;          // Window
  uint32_t LinkColor;          // Accent
  uint32_t LinkColorHot;       // AccentHot
};
inline constexpr int32_t kLabelColorSlots = 5;

using LBL_ClickCallbackSub = void (*)(VX_WIDGET* node, int32_t id);
// May change the URL; true means the program handled the link (nothing opens).
using LBL_LinkClickFunc = bool (*)(VX_WIDGET* node, int32_t id, int32_t index, std::u16string& url);

// Byte range [start, end) of the text's UTF-8 form.
struct VXLABEL_LINK {
  int32_t start;
  int32_t end;
  std::u16string url;
};

// A piece of one laid-out line wholly inside one link or outside all links.
struct VXLABEL_RUN {
  int32_t start, end;  // UTF-8 byte offsets
  int32_t link;        // -1 for plain text
  VXRECT rect;         // node pixels
};

// The text as last laid out, kept until the text, the font (or its
// generation) or, for wrapped text, the width changes, so that a repaint
// shapes nothing it shaped before. Lines are byte ranges of `utf8`;
// `pieces` are the widths of the one-line text cut into pieces of at most
// kLabelPieceBytes (one piece for the short texts nearly every label has),
// from which a long line is measured and drawn a visible piece at a time.
struct VXLABEL_SHAPED {
  bool valid = false;
  int32_t layouts = 0;  // how many times the text has been laid out
  TTF_Font* font = nullptr;
  uint32_t generation = 0;
  int32_t width = 0;   // the wrap width the lines were made for
  uint8_t wrapped = 0;
  std::string utf8;
  std::vector<int32_t> starts, ends;
  std::vector<int32_t> pieceEnds;  // byte ends of the pieces of the one-line text
  std::vector<int64_t> pieceRight; // the width of the text up to each piece's end
};
inline constexpr int32_t kLabelPieceBytes = 1024;

struct VXLABEL_STATE {
  VX_WIDGET* node;
  int32_t id;
  std::u16string text;
  TTF_Font* font;
  VXLABEL_COLORS colors;
  uint8_t ownColors;
  uint8_t transparent;
  uint8_t wordWrap;
  uint8_t ellipsis;
  uint8_t autoSize;
  uint8_t pressed;
  int32_t align;
  int32_t valign;
  LBL_ClickCallbackSub onClick;
  std::vector<VXLABEL_LINK> links;
  int32_t hotLink;
  int32_t pressedLink;
  LBL_LinkClickFunc onLinkClick;
  VXLABEL_SHAPED shaped;
};

VX_WIDGET* vxLabel_Create(VX_WIDGET* parent, int32_t id);
std::u16string vxLabel_GetText(VX_WIDGET* node);
// Removes every link; re-measures with AutoSize.
void vxLabel_SetText(VX_WIDGET* node, std::u16string_view text);
TTF_Font* vxLabel_GetFont(VX_WIDGET* node);
void vxLabel_SetFont(VX_WIDGET* node, TTF_Font* font);
int32_t vxLabel_GetAlign(VX_WIDGET* node);
void vxLabel_SetAlign(VX_WIDGET* node, int32_t align);
int32_t vxLabel_GetVAlign(VX_WIDGET* node);  // 1 without a label
void vxLabel_SetVAlign(VX_WIDGET* node, int32_t align);
bool vxLabel_GetWordWrap(VX_WIDGET* node);
void vxLabel_SetWordWrap(VX_WIDGET* node, bool on);
bool vxLabel_GetEllipsis(VX_WIDGET* node);
void vxLabel_SetEllipsis(VX_WIDGET* node, bool on);
bool vxLabel_GetAutoSize(VX_WIDGET* node);
// Switching on re-measures at once; switching off keeps the size.
void vxLabel_SetAutoSize(VX_WIDGET* node, bool on);
bool vxLabel_GetTransparent(VX_WIDGET* node);  // true without a label
void vxLabel_SetTransparent(VX_WIDGET* node, bool on);
uint32_t vxLabel_GetTextColor(VX_WIDGET* node);
void vxLabel_SetTextColor(VX_WIDGET* node, uint32_t color);
uint32_t vxLabel_GetBackColor(VX_WIDGET* node);
void vxLabel_SetBackColor(VX_WIDGET* node, uint32_t color);
uint32_t vxLabel_GetLinkColor(VX_WIDGET* node);
// A hot colour of 0 makes both link colours the same.
void vxLabel_SetLinkColor(VX_WIDGET* node, uint32_t color, uint32_t hotColor);
uint32_t vxLabel_GetLinkColorHot(VX_WIDGET* node);
void vxLabel_SetLinkColorHot(VX_WIDGET* node, uint32_t color);
void vxLabel_GetColors(VX_WIDGET* node, VXLABEL_COLORS* out);
VXLABEL_COLORS vxLabel_ThemeColors(const VXTHEME_COLORS* theme);
// The natural size: one line of the whole text, or wrapped at the node width.
void vxLabel_MeasureText(VX_WIDGET* node, int32_t* width, int32_t* height);

// Links the first occurrence of the phrase that overlaps no link yet; its index or -1.
int32_t vxLabel_AddLink(VX_WIDGET* node, std::u16string_view phrase, std::u16string_view url);
int32_t vxLabel_GetLinkCount(VX_WIDGET* node);
std::u16string vxLabel_GetLinkText(VX_WIDGET* node, int32_t index);
std::u16string vxLabel_GetLinkUrl(VX_WIDGET* node, int32_t index);
// The rectangle of the link's first run.
bool vxLabel_GetLinkRect(VX_WIDGET* node, int32_t index, VXRECT* out);
// "phrase=url;phrase2=url2" with \ escaping \ ; = in phrases and \ ; in URLs.
void vxLabel_SetLinksText(VX_WIDGET* node, std::u16string_view links);
std::u16string vxLabel_GetLinksText(VX_WIDGET* node);
// The links of a Links text as parallel lists: words and URLs trimmed of
// blanks, links without words dropped.
void ParseLinksText(std::u16string_view links, std::vector<std::u16string>& words, std::vector<std::u16string>& urls);
// The Links text of parallel lists of words and URLs (a link without a URL
// has no "="), escaped as vxLabel_SetLinksText reads it.
std::u16string FormatLinksText(const std::vector<std::u16string>& words, const std::vector<std::u16string>& urls);
void vxLabel_SetClickCallback(VX_WIDGET* node, LBL_ClickCallbackSub callback);
void vxLabel_SetLinkClickCallback(VX_WIDGET* node, LBL_LinkClickFunc callback);

// The runs of the current layout, in layout order.
std::vector<VXLABEL_RUN> vxLabel_LayoutRuns(VX_WIDGET* node);
// The link under a point (node pixels), or -1.
int32_t vxLabel_HitTestLink(VX_WIDGET* node, float x, float y);
// Whether a link address may be handed to the system: http, https and mailto
// only, since links come from form files.
bool vxLabel_IsOpenableUrl(std::u16string_view url);
// The procedure that opens an address (SDL_OpenURL by default); tests
// replace it to see what would open. Null restores the default.
using VXLABEL_URL_OPENER = bool (*)(const char* utf8Url);
void vxLabel_SetUrlOpener(VXLABEL_URL_OPENER opener);

bool vxLabel_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxLabel_ApplyTheme(VX_WIDGET* node, const VXTHEME_COLORS* theme);
void vxLabel_InitModule();
