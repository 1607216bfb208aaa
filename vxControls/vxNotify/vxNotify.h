// What the info bar and the toasts share: severities and layout modes, the
// 25-colour record with its theme defaults, the content of one notification
// (severity, title, message, icon, action buttons, close button, progress),
// its layout at a given width, hit testing, the keyboard focus order of its
// parts and painting at any opacity. Parts are numbered -1 outside, 0 body,
// 1 close button, 2 + i action button i. The module keeps no state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxControls/vxControl/vxControl.h"

enum : int32_t { VXN_INFO = 0, VXN_SUCCESS = 1, VXN_WARNING = 2, VXN_ERROR = 3 };
enum : int32_t { VXN_LAYOUT_AUTO = 0, VXN_LAYOUT_LINE = 1, VXN_LAYOUT_STACKED = 2 };

struct VXNOTIFY_CONTENT {
  int32_t Severity;
  std::u16string Title;
  std::u16string Message;
  std::u16string Glyph;
  bool IconVisible;
  std::vector<std::u16string> Actions;
  std::vector<bool> ActionDisabled;
  bool Closable;
  int32_t Progress;  // -1 none, -2 indeterminate, 0..100
};

struct VXNOTIFY_LAYOUT {
  int32_t Mode;
  int32_t Width, Height;
  VXRECT IconRect, TitleRect, MessageRect, CloseRect, ProgressRect;
  int32_t ActionCount;
  std::vector<VXRECT> ActionRects;
  int32_t CornerRadius;
  int32_t ButtonRadius;
};

// Severity triples start at 3 x severity.
struct VXNOTIFY_COLORS {
  uint32_t InfoBack, InfoBorder, InfoGlyph;
  uint32_t SuccessBack, SuccessBorder, SuccessGlyph;
  uint32_t WarningBack, WarningBorder, WarningGlyph;
  uint32_t ErrorBack, ErrorBorder, ErrorGlyph;
  uint32_t TitleColor, TextColor;
  uint32_t ButtonBack, ButtonBackHot, ButtonBackPressed, ButtonBorder, ButtonText, ButtonTextDisabled;
  uint32_t CloseBackHot, CloseGlyph, FocusRing, ProgressTrack, Shadow;
};
inline constexpr int32_t kNotifyColorSlots = 25;

VXNOTIFY_COLORS vxNotify_ThemeColors(const VXTHEME_COLORS* theme);
int32_t vxNotify_ClampSeverity(int32_t severity);
std::u16string vxNotify_GlyphText(const VXNOTIFY_CONTENT& content);
TTF_Font* vxNotify_TitleFont(VX_HOST* host);
TTF_Font* vxNotify_GlyphFont(VX_HOST* host);
int32_t vxNotify_ActionCount(const VXNOTIFY_CONTENT& content);
int32_t vxNotify_Layout(const VXNOTIFY_CONTENT& content, int32_t mode, int32_t width, float scale,
                        TTF_Font* bodyFont, TTF_Font* titleFont, int32_t maxLines, VXNOTIFY_LAYOUT* out);
int32_t vxNotify_HitTest(const VXNOTIFY_LAYOUT& layout, int32_t x, int32_t y);
int32_t vxNotify_FocusParts(const VXNOTIFY_CONTENT& content, std::vector<int32_t>* parts);
void vxNotify_Paint(VX_PAINT* p, int32_t x, int32_t y, const VXNOTIFY_CONTENT& content,
                    const VXNOTIFY_LAYOUT& layout, const VXNOTIFY_COLORS& colors, TTF_Font* body,
                    TTF_Font* title, TTF_Font* glyph, int32_t hot, int32_t pressed, int32_t focused,
                    float opacity, float phase);
void vxNotify_InitModule();
