/*
 * Shows a project's resource list in a form and turns control events into edits of the document
 * held in the caller's ResourceCenter. BuildResourceCenter reads the document, makes the controls
 * and stores the record's address in the form's Tag, where the callbacks find it again. An edit
 * changes the document first; FillResourceList then rebuilds the rows and ShowResourceDetails
 * brings the name box, switches and preview into line with the selected row. The busy flag is up
 * while code changes the controls, so that callbacks do not take this for user input. The calls go
 * build, run, read the results, destroy.
 */
#include "dialogs/resource_center.h"

#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "dialogs/dialog_pages.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPanel/vxPanel.h"
#include "vxControls/vxPicture/vxPicture.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

using vx::Translate;

// Unscaled layout units, turned into pixels by S() in LayoutResourceCenter: kM is the gap, kR a
// row's height, kP the preview's width, kL and kT the widths of the name label and box, kA that of
// a glyph button.
constexpr int32_t kM = 8, kR = 28, kP = 220, kB = 90, kL = 50, kT = 180, kA = 40;
constexpr char16_t kAddGlyph[] = u"\uF109";
constexpr char16_t kRemoveGlyph[] = u"\uF34C";
// Item data of the "(none)" row. Other rows carry an index into doc.entries, which cannot reach
// this all-ones value.
constexpr uint64_t kNoneRow = ~uint64_t{0};

// The Tag is a bare pointer set in BuildResourceCenter, so the ResourceCenter must stay at the
// same address for as long as the form lives. Null means that the widget has no form or the form
// no Tag yet.
ResourceCenter* CenterOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<ResourceCenter*>(form->Tag) : nullptr;
}

int32_t S(const ResourceCenter& rc, int32_t units) { return vxForm_Scale(rc.form, units); }

// Both arguments are handed to the formatter even for a pattern with one placeholder; b is then
// just empty.
std::u16string Filled(std::u16string_view pattern, std::u16string_view a, std::u16string_view b = {}) {
  return vx::FormatText(pattern, {a, b});
}

bool SameName(std::u16string_view a, std::u16string_view b) { return vx::LowerText(a) == vx::LowerText(b); }

// Joins names without checking them. ShowResourceDetails therefore tests the entry's file name
// before it opens what this returns; the tooltip uses the path as text.
std::string FilePath(const ResourceCenter& rc, std::u16string_view file) {
  return vx::JoinPath(vx::JoinPath(rc.folder, "files"), vx::U8(file));
}

// Rows and entries are numbered differently once a kind filters the list. With entries image,
// font, image and the filter "image", row 0 is "(none)", row 1 is entry 0 and row 2 is entry 2.
// Returns -1 for "(none)" and for a row outside the list.
int32_t EntryOfRow(const ResourceCenter& rc, int64_t row) {
  if (row < 0 || row >= vxListTree_GetCount(rc.list)) return -1;
  const uint64_t data = vxListTree_GetItemData(rc.list, row);
  return data == kNoneRow ? -1 : static_cast<int32_t>(data);
}

// One label serves references, name problems and failures. ShowResourceDetails overwrites it, so a
// message that must stay has to be set after that call.
void SetMessage(ResourceCenter& rc, const std::u16string& text) { vxLabel_SetText(rc.message, text); }

// While the list is being refilled the selection moves by code; those changes are skipped, and
// whoever refills calls ShowResourceDetails itself.
void OnListSelChange(VX_WIDGET* list, int64_t) {
  ResourceCenter* rc = CenterOf(list);
  if (rc && !rc->busy) ShowResourceDetails(*rc);
}

void OnListActivate(VX_WIDGET* list, int64_t) {
  ResourceCenter* rc = CenterOf(list);
  if (rc && !rc->busy && !rc->kindFilter.empty()) CloseResourceCenter(*rc, true);
}

std::u16string OnListTooltip(VX_WIDGET* list, int64_t row, int64_t) {
  ResourceCenter* rc = CenterOf(list);
  if (!rc) return {};
  const int32_t entry = EntryOfRow(*rc, row);
  if (entry < 0) return {};
  return vx::U16(FilePath(*rc, rc->doc.entries[static_cast<size_t>(entry)].file));
}

std::u16string OnHeaderTooltip(VX_WIDGET*, int64_t) { return {}; }

// Tries the name on each keystroke without storing it: the label shows the reference it would
// give, or the problem. The document takes the name only in CommitResourceNameBox, on Enter or
// when the dialog closes.
void OnNameChange(VX_WIDGET* box) {
  ResourceCenter* rc = CenterOf(box);
  if (!rc || rc->busy || rc->current < 0) return;
  const std::u16string name = vx::TrimSpaces(vxTextBox_GetText(box));
  const std::u16string problem = vx::ResourceNameProblem(rc->doc, rc->current, name);
  SetMessage(*rc, problem.empty() ? vx::ResourceRef(name) : problem);
}

void OnNameEnter(VX_WIDGET* box) {
  if (ResourceCenter* rc = CenterOf(box)) CommitResourceNameBox(*rc);
}

// The switch writes to the document at once. The list is refilled because its third column shows
// this value, and the same entry is passed so that it stays selected.
void OnEmbedChanged(VX_WIDGET* box, bool checked) {
  ResourceCenter* rc = CenterOf(box);
  if (!rc || rc->busy || rc->current < 0) return;
  rc->doc.entries[static_cast<size_t>(rc->current)].embed = checked;
  FillResourceList(*rc, rc->current);
  ShowResourceDetails(*rc);
}

// The document holds a single icon name, so ticking one image replaces the earlier choice.
// Clearing the tick empties the name only if it is this entry's, which leaves another image's mark
// alone. No list column shows the icon, hence no refill.
void OnIconChanged(VX_WIDGET* box, bool checked) {
  ResourceCenter* rc = CenterOf(box);
  if (!rc || rc->busy || rc->current < 0) return;
  const vx::ResourceEntry& e = rc->doc.entries[static_cast<size_t>(rc->current)];
  if (e.kind != u"image") return;
  if (checked) rc->doc.appIcon = e.name;
  else if (SameName(rc->doc.appIcon, e.name)) rc->doc.appIcon.clear();
}

// The four buttons share this handler and are told apart by their widget pointers, not by an id.
void OnButton(VX_WIDGET* button, int32_t) {
  ResourceCenter* rc = CenterOf(button);
  if (!rc) return;
  if (button == rc->addButton) AddResourcesFromPicker(*rc);
  else if (button == rc->removeButton) RemoveCurrentResource(*rc);
  else if (button == rc->selectButton) CloseResourceCenter(*rc, true);
  else if (button == rc->closeButton) CloseResourceCenter(*rc, false);
}

// The close box ends the dialog as Close does, without committing a name
// being typed.
bool OnFormClose(VX_FORM* form) {
  if (auto* rc = static_cast<ResourceCenter*>(form->Tag)) rc->chosen = false;
  return AllowDialogClose(form);
}

void OnResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* rc = static_cast<ResourceCenter*>(form->Tag)) LayoutResourceCenter(*rc);
}

VX_WIDGET* Check(VX_WIDGET* parent, const char16_t* key, const char16_t* english, CHK_CheckChangedCallbackSub cb) {
  VX_WIDGET* c = vxCheckBox_Create(parent, 1);
  vxCheckBox_SetText(c, Translate(key, english));
  vxCheckBox_SetCheckChangedCallback(c, cb);
  return c;
}

}  // namespace

std::u16string ResourceSizeText(uint64_t bytes) {
  if (bytes < 1024) return Filled(Translate(u"designer.res_bytes", u"{} bytes"), vx::U16(std::to_string(bytes)));
  // Adding 512 before the division rounds to the nearest K: 1535 bytes give "1 K", 1536 give "2
  // K".
  return Filled(Translate(u"designer.res_kbytes", u"{} K"), vx::U16(std::to_string((bytes + 512) / 1024)));
}

// The document is loaded before the form is made, so rc.doc, rc.readable and rc.savedText are set
// even when no form results. In that case the control pointers stay unset and RunResourceCenter
// returns false.
void BuildResourceCenter(ResourceCenter& rc, VX_FORM* owner, const std::string& folder,
                         const std::u16string& kindFilter, const std::u16string& currentRef) {
  rc.folder = folder;
  rc.kindFilter = kindFilter;
  vx::ResourceFile file;
  const std::string path = vx::JoinPath(folder, "appResources.vxres");
  if (rc.openText) vx::OpenResourceText(path, *rc.openText, file);
  else vx::OpenResourceFile(path, file);
  // Only the document is moved out; file.failure is still needed for the message at the end.
  rc.doc = std::move(file.doc);
  rc.readable = file.readable;
  // The snapshot is the document written back, not the file's own text. Differences in spacing or
  // comments between the two therefore do not count as a change in ResourceCenterChanged.
  rc.savedText = vx::WriteResToml(rc.doc);
  rc.form = CreateDialogWindow(Translate(u"designer.res_center", u"Resource Center"), owner, 720, 460);
  if (!rc.form) return;
  // From here until the controls are complete, callbacks that test busy do nothing.
  rc.busy = true;
  rc.form->Tag = &rc;
  vxForm_OnClose(rc.form, OnFormClose);
  VX_WIDGET* c = vxForm_Widget(rc.form);
  rc.list = vxListTree_Create(c, 1);
  // Without a paint callback the list draws no rows at all.
  vxListTree_SetPaintCallback(rc.list, vxListTree_PaintRowDefault);
  vxListTree_ShowHeader(rc.list, true);
  vxListTree_ShowTwisty(rc.list, false);
  vxListTree_SetBorderWidth(rc.list, 1);
  AddFittedColumns(rc.list, rc.form,
                   {{Translate(u"designer.res_col_name", u"Name"), 150},
                    {Translate(u"designer.res_col_kind", u"Kind"), 60},
                    {Translate(u"designer.res_col_embed", u"Built in"), 70},
                    {Translate(u"designer.res_col_file", u"File"), 160}});
  vxListTree_SetFillColumn(rc.list, 3);
  vxListTree_SetHeaderTooltipCallback(rc.list, OnHeaderTooltip);
  vxListTree_SetTooltipCallback(rc.list, OnListTooltip);
  vxListTree_SetSelChangeCallback(rc.list, OnListSelChange);
  // Only a picker acts on a row's activation; otherwise the list leaves
  // Enter to the default button.
  if (!rc.kindFilter.empty()) vxListTree_SetActivateCallback(rc.list, OnListActivate);
  rc.nameLabel = CreateDialogLabel(c, Translate(u"designer.res_name", u"Name"));
  rc.nameBox = CreateDialogTextBox(c, 1);
  vxTextBox_SetChangeCallback(rc.nameBox, OnNameChange);
  vxTextBox_SetEnterPressedCallback(rc.nameBox, OnNameEnter);
  // Enter there commits the name only; the dialog stays for the next change.
  vxTextBox_SetKeepsEnter(rc.nameBox, true);
  rc.embedCheck = Check(c, u"designer.res_embed", u"Build into the program", OnEmbedChanged);
  rc.iconCheck = Check(c, u"designer.res_app_icon", u"Application icon (Windows)", OnIconChanged);
  rc.message = CreateDialogLabel(c, u"");
  // The picture, sample and info label are children of this panel, so LayoutResourceCenter gives
  // their bounds relative to it.
  rc.preview = vxPanel_Create(c, 1);
  rc.picture = vxPicture_Create(rc.preview, 1);
  vxPicture_SetFit(rc.picture, VX_IMGFIT_ASPECT);
  rc.sample = CreateDialogLabel(rc.preview, u"AaBbCc 123");
  rc.info = CreateDialogLabel(rc.preview, u"");
  vxLabel_SetAlign(rc.info, 1);
  rc.addButton = CreateDialogGlyphButton(c, rc.form, kAddGlyph, u"designer.res_add", u"Add...", OnButton);
  rc.removeButton = CreateDialogGlyphButton(c, rc.form, kRemoveGlyph, u"designer.res_remove", u"Remove", OnButton);
  rc.selectButton = CreateDialogButton(c, 1, u"designer.res_select", u"Select", OnButton);
  rc.closeButton = CreateDialogButton(c, 1, u"designer.res_close", u"Close", OnButton);
  vxWidget_SetVisible(rc.selectButton, !rc.kindFilter.empty());
  // Enter picks when the dialog picks, else it closes; Escape leaves as the
  // close box does.
  vxButton_SetDefault(rc.kindFilter.empty() ? rc.closeButton : rc.selectButton, true);
  // Registered after the last control exists, because LayoutResourceCenter places all of them and
  // does not look at busy.
  vxForm_OnResize(rc.form, OnResize);
  rc.busy = false;
  // The list is filled with busy lowered, since FillResourceList raises and lowers the flag
  // itself. The selection it makes reports nothing, which is why ShowResourceDetails is called
  // below.
  FillResourceList(rc, vx::FindResource(rc.doc, vx::ResourceNameOfRef(currentRef)));
  vxForm_Show(rc.form);
  LayoutResourceCenter(rc);
  ShowResourceDetails(rc);
  // Must follow ShowResourceDetails, which clears the message label.
  if (!rc.readable)
    SetMessage(rc, Filled(Translate(u"designer.res_unreadable", u"appResources.vxres: {}; nothing is saved over it"),
                          file.failure));
}

// The modal flag is up only while the loop runs; CloseResourceCenter passes it to EndDialogLoop,
// so closing can also be called without a loop. The answer is read from rc.chosen, not from the
// loop's return value.
bool RunResourceCenter(ResourceCenter& rc) {
  if (!rc.form) return false;
  rc.modal = true;
  vxForm_ShowModal(rc.form);
  rc.modal = false;
  return rc.chosen;
}

// Compares whole documents in written form rather than noting edits: a switch turned on and off
// again counts as no change.
bool ResourceCenterChanged(const ResourceCenter& rc) { return vx::WriteResToml(rc.doc) != rc.savedText; }

// The document, edits and result stay in rc for the caller to read. The control pointers are not
// reset, so a null form is the sign that they no longer point to widgets. A second call does
// nothing.
void DestroyResourceCenter(ResourceCenter& rc) {
  if (rc.form) vxForm_Destroy(rc.form);
  rc.form = nullptr;
  rc.sampleFont = nullptr;  // the host's, closed with it
}

// Takes an index into doc.entries, not a row. It leaves rc.current as it was, and the selection
// change is muted by busy, so callers follow it with ShowResourceDetails. It ends with busy
// lowered whatever the flag was before, so it must not be called inside another busy stretch.
void FillResourceList(ResourceCenter& rc, int32_t entry) {
  rc.busy = true;
  vxListTree_BeginUpdate(rc.list);
  vxListTree_Clear(rc.list);
  // Row 0 is the fallback when the entry is -1 or filtered out: "(none)" in a picker, otherwise
  // the first resource.
  int64_t select = 0;
  if (!rc.kindFilter.empty()) vxListTree_AddString(rc.list, Translate(u"designer.res_none", u"(none)"), kNoneRow, 0);
  for (size_t i = 0; i < rc.doc.entries.size(); ++i) {
    const vx::ResourceEntry& e = rc.doc.entries[i];
    if (!rc.kindFilter.empty() && e.kind != rc.kindFilter) continue;
    // The entry's index travels as item data; EntryOfRow reads it back.
    const int64_t row = vxListTree_AddString(rc.list, e.name, i, 0);
    vxListTree_SetCellText(rc.list, row, 1,
                           e.kind == u"font" ? Translate(u"designer.res_kind_font", u"Font")
                                             : Translate(u"designer.res_kind_image", u"Image"));
    vxListTree_SetCellText(rc.list, row, 2,
                           e.embed ? Translate(u"designer.res_yes", u"Yes") : Translate(u"designer.res_no", u"No"));
    vxListTree_SetCellText(rc.list, row, 3, e.file);
    if (static_cast<int32_t>(i) == entry) select = row;
  }
  vxListTree_EndUpdate(rc.list);
  // An empty list has no row to select; EntryOfRow then yields -1 and the details are shown
  // disabled.
  if (vxListTree_GetCount(rc.list) > 0) vxListTree_SetCurSel(rc.list, select);
  rc.busy = false;
}

// Sets rc.current from the selected row and refreshes the controls that depend on it. The busy
// flag keeps the setters below from reaching OnNameChange, OnEmbedChanged and OnIconChanged as if
// the user had typed or clicked. Both ways out must lower it again.
void ShowResourceDetails(ResourceCenter& rc) {
  rc.current = EntryOfRow(rc, vxListTree_GetCurSel(rc.list));
  rc.busy = true;
  const bool has = rc.current >= 0;
  vxWidget_SetEnabled(rc.nameBox, has);
  vxWidget_SetEnabled(rc.embedCheck, has);
  vxWidget_SetEnabled(rc.removeButton, has);
  SetMessage(rc, u"");
  vxLabel_SetText(rc.info, u"");
  vxWidget_SetVisible(rc.picture, false);
  vxWidget_SetVisible(rc.sample, false);
  const vx::ResourceEntry* e = has ? &rc.doc.entries[static_cast<size_t>(rc.current)] : nullptr;
  // The icon is a matter of managing the project, so a picker never offers the switch, and fonts
  // do not either.
  vxWidget_SetVisible(rc.iconCheck, rc.kindFilter.empty() && e && e->kind == u"image");
  vxCheckBox_SetChecked(rc.iconCheck, false);
  if (!e) {
    vxTextBox_SetText(rc.nameBox, u"");
    vxCheckBox_SetChecked(rc.embedCheck, false);
    rc.busy = false;
    return;
  }
  vxTextBox_SetText(rc.nameBox, e->name);
  vxCheckBox_SetChecked(rc.embedCheck, e->embed);
  vxCheckBox_SetChecked(rc.iconCheck, SameName(rc.doc.appIcon, e->name));
  SetMessage(rc, vx::ResourceRef(e->name));
  // A hand-edited list may name a file with a folder in it ("../x.png"),
  // which could lead anywhere: nothing is read for it, and it shows as a
  // file that is not there.
  const std::string path = vx::IsResourceFileName(e->file) ? FilePath(rc, e->file) : std::string();
  const vx::FileFacts facts = path.empty() ? vx::FileFacts{} : vx::QueryFile(path);
  if (facts.exists && facts.isRegular) vxLabel_SetText(rc.info, ResourceSizeText(facts.size));
  if (e->kind == u"image") {
    // An empty path is passed on too, rather than leaving the file of the entry shown before in
    // place.
    vxPicture_SetFile(rc.picture, vx::U16(path));
    vxWidget_SetVisible(rc.picture, true);
  } else {
    // A font that does not open shows the sample in the form's own font:
    // left in the font shown before, it would pass for that font.
    TTF_Font* font = path.empty() ? nullptr : vxHost_OpenFont(rc.form->Host, vx::U16(path), 18);
    rc.sampleFont = font;
    vxLabel_SetFont(rc.sample, font);
    vxWidget_SetVisible(rc.sample, true);
  }
  rc.busy = false;
}

// The picker's answer is split at line feeds and blank pieces are skipped. For "a.png\nb.png\n",
// 12 characters long, start goes 0, 6, 12, and the last round finds an empty piece and ends the
// loop. A file that fails does not stop the others; of several failures the last is shown.
void AddResourcesFromPicker(ResourceCenter& rc) {
  if (!rc.pickFiles) return;
  const std::u16string picked = rc.pickFiles(rc.userData);
  if (picked.empty()) return;
  int32_t last = -1;
  std::u16string failure;
  size_t start = 0;
  while (start <= picked.size()) {
    size_t lf = picked.find(u'\n', start);
    if (lf == std::u16string::npos) lf = picked.size();
    const std::u16string path = picked.substr(start, lf - start);
    start = lf + 1;
    if (path.empty()) continue;
    std::u16string message;
    const int32_t at = vx::AddResourceFile(rc.doc, rc.edits, rc.folder, vx::U8(path), message);
    if (at >= 0) last = at;
    else failure = message;
  }
  // The last file added becomes the selected row; if none was added, -1 selects the first row.
  FillResourceList(rc, last);
  ShowResourceDetails(rc);
  if (!failure.empty()) SetMessage(rc, failure);
}

// The question is put only when both hooks are set and usedBy names a user. usedBy gets the name
// that NameInDesignFiles derives from the edits, while the question shows the name the document
// has now.
void RemoveCurrentResource(ResourceCenter& rc) {
  if (rc.current < 0) return;
  const int32_t index = rc.current;
  const std::u16string name = rc.doc.entries[static_cast<size_t>(index)].name;
  if (rc.usedBy && rc.confirm) {
    const std::u16string users = rc.usedBy(rc.userData, vx::NameInDesignFiles(rc.edits, name));
    if (!users.empty() &&
        !rc.confirm(rc.userData, Filled(Translate(u"designer.res_remove_used", u"{0} is used by {1}. Remove it anyway?"),
                                        vx::ResourceRef(name), users)))
      return;
  }
  vx::RemoveResource(rc.doc, rc.edits, rc.folder, index);
  const int32_t count = static_cast<int32_t>(rc.doc.entries.size());
  // The entry that moved up into the gap is selected, or the new last one. Of three entries,
  // removing index 2 gives min(2, 1) = 1; removing the only one gives -1.
  FillResourceList(rc, std::min(index, count - 1));
  ShowResourceDetails(rc);
}

// On a problem the typed text stays in the box for the user to mend. On success the list is
// rebuilt, since its first column shows the name. With no current entry it returns "" and changes
// nothing.
std::u16string CommitResourceNameBox(ResourceCenter& rc) {
  if (rc.current < 0) return u"";
  const std::u16string problem = vx::CommitResourceName(rc.doc, rc.edits, rc.current, vxTextBox_GetText(rc.nameBox));
  if (!problem.empty()) {
    SetMessage(rc, problem);
    return problem;
  }
  FillResourceList(rc, rc.current);
  ShowResourceDetails(rc);
  return u"";
}

// A name still being typed is committed first, for Close as well as Select, and a refused name
// keeps the dialog open. This is done only while the selected row and rc.current agree; otherwise
// the box holds the name of a different entry.
bool CloseResourceCenter(ResourceCenter& rc, bool select) {
  if (rc.current >= 0 && EntryOfRow(rc, vxListTree_GetCurSel(rc.list)) == rc.current &&
      vxTextBox_GetText(rc.nameBox) != rc.doc.entries[static_cast<size_t>(rc.current)].name &&
      !CommitResourceNameBox(rc).empty())
    return false;
  // Read after the commit, so that the reference carries a name just changed. The row is looked up
  // again because the commit rebuilt the list. "(none)" gives an empty result.
  if (select && !rc.kindFilter.empty()) {
    const int32_t entry = EntryOfRow(rc, vxListTree_GetCurSel(rc.list));
    rc.result = entry < 0 ? std::u16string() : vx::ResourceRef(rc.doc.entries[static_cast<size_t>(entry)].name);
  }
  rc.chosen = select;
  EndDialogLoop(rc.form, rc.modal, select);
  return true;
}

// Works from the window's bottom edge up: buttons, message, icon switch and name row have fixed
// heights, and the list and preview take what is left. Sizes are held at 0 or more where a small
// window would make them negative.
void LayoutResourceCenter(ResourceCenter& rc) {
  VX_WIDGET* client = rc.form ? vxForm_Widget(rc.form) : nullptr;
  if (!client) return;
  const int32_t M = S(rc, kM), R = S(rc, kR), P = S(rc, kP), B = S(rc, kB), L = S(rc, kL), T = S(rc, kT),
                A = S(rc, kA);
  const int32_t W = client->width, H = client->height;
  // N is the top of the name row, V the list's width. For a client area of 720 by 460 at scale 1,
  // N = 460 - 32 - 112 = 316 and V = 720 - 220 - 24 = 476; the icon switch starts at 352, the
  // message at 388 and the buttons at 424.
  const int32_t N = H - 4 * M - 4 * R, V = W - P - 3 * M;
  vxWidget_SetBounds(rc.list, M, M, V, std::max(0, N - 2 * M));
  vxWidget_SetBounds(rc.nameLabel, M, N, L, R);
  vxWidget_SetBounds(rc.nameBox, L + 2 * M, N, T, R);
  // The preview ends above the name row, so the switches there may run to
  // the window's edge: "Icône de l'application (Windows)" needs the room.
  const int32_t checkX = L + T + 3 * M, checkW = std::max(0, W - M - checkX);
  vxWidget_SetBounds(rc.embedCheck, checkX, N, checkW, R);
  vxWidget_SetBounds(rc.iconCheck, checkX, H - 3 * M - 3 * R, checkW, R);
  vxWidget_SetBounds(rc.message, M, H - 2 * M - 2 * R, V, R);
  vxWidget_SetBounds(rc.preview, W - P - M, M, P, std::max(0, N - 2 * M));
  const int32_t inner = std::max(0, N - R - 5 * M);
  vxWidget_SetBounds(rc.picture, M, M, std::max(0, P - 2 * M), inner);
  // The sample shares the picture's place; ShowResourceDetails makes at most one of them visible.
  vxWidget_SetBounds(rc.sample, M, M, std::max(0, P - 2 * M), inner);
  vxWidget_SetBounds(rc.info, M, N - R - 3 * M, std::max(0, P - 2 * M), R);
  vxWidget_SetBounds(rc.addButton, M, H - M - R, A, R);
  vxWidget_SetBounds(rc.removeButton, 2 * M + A, H - M - R, A, R);
  // One width serves both buttons. With 90 in a window 720 wide, Close starts at 622 and Select at
  // 524, ending 8 before it.
  const int32_t bw = DialogButtonWidth(B, {rc.selectButton, rc.closeButton});
  vxWidget_SetBounds(rc.selectButton, W - 2 * M - 2 * bw, H - M - R, bw, R);
  vxWidget_SetBounds(rc.closeButton, W - M - bw, H - M - R, bw, R);
}
