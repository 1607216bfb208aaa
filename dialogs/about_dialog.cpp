/*
 * Shows the About window in steps that the owner calls in order: ShowAboutDialog builds and shows
 * it, RunAboutDialog runs it modally, and DestroyAboutDialog releases the form. The form's Tag
 * points back to the AboutDialog record, which is how the OK and resize callbacks reach it, so the
 * record must outlive the form. LayoutAboutDialog stacks the rows by their measured height and can
 * enlarge the window.
 */
#include "dialogs/about_dialog.h"

#include "core/i18n/i18n.h"
#include "dialogs/dialog_pages.h"
#include "platform/version.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxPicture/vxPicture.h"

namespace {

using vx::Translate;

// The copyright stands on its own line; a no-break space keeps the command
// whole, wherever the sentence about it wraps.
constexpr char16_t kNotice[] =
    u"Copyright (c) the vxEdit authors.\nvxedit\u00A0--licences lists the licences of the parts it is built from.";
constexpr char16_t kWebsite[] = u"vexa-lang.org";
constexpr char16_t kWebsiteUrl[] = u"https://vexa-lang.org";
constexpr char16_t kSource[] = u"github.com/vexa-lang/vxedit";
constexpr char16_t kSourceUrl[] = u"https://github.com/vexa-lang/vxedit";

// Each row wraps, so LayoutAboutDialog can set a width first and then ask how much height the text
// needs.
VX_WIDGET* RowLabel(VX_WIDGET* parent, const std::u16string& text) {
  VX_WIDGET* label = vxLabel_Create(parent, 1);
  vxLabel_SetWordWrap(label, true);
  vxLabel_SetVAlign(label, 0);
  vxLabel_SetText(label, text);
  return label;
}

void OnAboutOk(VX_WIDGET* button, int32_t) {
  VX_FORM* form = vxForm_FromWidget(button);
  auto* d = form ? static_cast<AboutDialog*>(form->Tag) : nullptr;
  // The window is already visible between ShowAboutDialog and RunAboutDialog. A click in that time
  // is ignored, because there is no modal run to end yet.
  if (!d || !d->Running) return;
  RaiseOwnerWindow(d->Form);
  vxForm_EndModal(d->Form, 1);
}

void OnAboutResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* d = static_cast<AboutDialog*>(form->Tag)) LayoutAboutDialog(*d);
}

}  // namespace

VX_WIDGET* AddLinkRow(VX_WIDGET* parent, const std::u16string& format, const std::u16string& display,
                      const std::u16string& target) {
  VX_WIDGET* label = RowLabel(parent, vx::FormatText(format, {display}));
  // The link is attached by its text, so display must be the same string that was put into the
  // format.
  vxLabel_AddLink(label, display, target);
  return label;
}

void ShowAboutDialog(AboutDialog& d, VX_FORM* owner) {
  d.Form = CreateDialogWindow(Translate(u"about.title", u"About vxEdit"), owner, 500, 270);
  if (!d.Form) return;
  // Set before the resize callback is connected, which finds the record through it and does
  // nothing while it is null.
  d.Form->Tag = &d;
  vxForm_OnClose(d.Form, AllowDialogClose);
  VX_WIDGET* client = vxForm_Widget(d.Form);
  d.Picture = vxPicture_Create(client, 1);
  vxPicture_SetTransparent(d.Picture, true);
  vxPicture_SetFit(d.Picture, 0);
  vxPicture_SetFile(d.Picture, u"mem:vexa-mascot.png");
  d.NameLabel = RowLabel(client, u"vxEdit");
  vxLabel_SetFont(d.NameLabel, vxForm_Font(d.Form, VXFONT_UI_LARGE));
  d.VersionLabel = RowLabel(client, vx::FormatText(Translate(u"about.version", u"Version {}"), {vx::AppVersionText()}));
  d.TaglineLabel =
      RowLabel(client, Translate(u"about.tagline", u"A keyboard-driven editor for the vexa programming language."));
  d.NoticeLabel = RowLabel(client, kNotice);
  d.WebsiteLabel = AddLinkRow(client, Translate(u"about.website", u"Website: {}"), kWebsite, kWebsiteUrl);
  d.SourceLabel = AddLinkRow(client, Translate(u"about.source", u"Source code: {}"), kSource, kSourceUrl);
  d.OkButton = vxButton_Create(client, 1);
  vxButton_SetText(d.OkButton, Translate(u"button.ok", u"OK"));
  vxButton_SetDefault(d.OkButton, true);
  vxButton_SetClickCallback(d.OkButton, OnAboutOk);
  vxForm_OnResize(d.Form, OnAboutResize);
  // Laid out (and grown for rows that wrap) before it is shown, so that it
  // is placed over the main window at its final size: a window grown just
  // after it was mapped is placed where the window manager likes.
  LayoutAboutDialog(d);
  vxForm_Show(d.Form);
  vxHost_SetFocus(d.Form->Host, d.OkButton);
}

void RunAboutDialog(AboutDialog& d) {
  // Form is null when ShowAboutDialog got no window; the run is then skipped.
  if (!d.Form) return;
  d.Running = true;
  vxForm_ShowModal(d.Form);
  d.Running = false;
}

void DestroyAboutDialog(AboutDialog& d) {
  vxForm_Destroy(d.Form);
  // Cleared so that a later RunAboutDialog returns at once instead of using the destroyed form.
  d.Form = nullptr;
}

void LayoutAboutDialog(AboutDialog& d) {
  VX_WIDGET* client = vxForm_Widget(d.Form);
  if (!client) return;
  VX_FORM* f = d.Form;
  const int32_t W = client->width, H = client->height;
  const int32_t m = vxForm_Scale(f, 20), gap = vxForm_Scale(f, 6), pic = vxForm_Scale(f, 128);
  vxWidget_SetBounds(d.Picture, m, m, pic, pic);
  // The text column starts at 168 units: 20 of margin, 128 of picture and 20 between them.
  const int32_t x = vxForm_Scale(f, 168), w = W - x - m;
  VX_WIDGET* rows[] = {d.NameLabel, d.VersionLabel, d.TaglineLabel, d.NoticeLabel, d.WebsiteLabel, d.SourceLabel};
  int32_t y = m;
  for (VX_WIDGET* row : rows) {
    // The width has to be set before measuring, because the wrapped height depends on it. A row
    // that has no height yet gets 1 until the measured one is applied.
    vxWidget_SetBounds(row, x, y, w, row->height > 0 ? row->height : 1);
    int32_t nw = 0, nh = 0;
    vxLabel_MeasureText(row, &nw, &nh);
    vxWidget_SetBounds(row, x, y, w, nh);
    // The version and the notice each end a group, so three gaps follow them instead of one.
    y += nh + (row == d.VersionLabel || row == d.NoticeLabel ? 3 * gap : gap);
  }
  const int32_t bw = DialogButtonWidth(vxForm_Scale(f, 88), {d.OkButton}), bh = vxForm_Scale(f, 28);
  // Rows that wrap (a long translation, a large font) must not run under
  // the button: the window grows to keep OK a gap below the last row.
  const int32_t lastBottom = d.SourceLabel->y + d.SourceLabel->height;
  const int32_t needed = lastBottom + 2 * gap + bh + m;
  int32_t buttonTop = H - m - bh;
  // With a client height of 270 at scale 1, a last row ending at 220 needs 220 + 12 + 28 + 20 =
  // 280: the window grows by 10 and the button starts at 232. When the rows fit, the button stays
  // at the bottom margin and the window keeps its size.
  if (needed > H) {
    buttonTop = lastBottom + 2 * gap;
    vxHost_SetClientSize(d.Form->Host, W, needed);
  }
  vxWidget_SetBounds(d.OkButton, W - m - bw, buttonTop, bw, bh);
}
