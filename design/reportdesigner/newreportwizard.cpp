// The New Report wizard (see newreportwizard.h).

#include "design/reportdesigner/newreportwizard.h"

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/formdesigner/itemsdlgkit.h"
#include "design/reportdesigner/editorkit.h"
#include "design/reportdesigner/samplerows.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

using vx::DialogRecordOf;
using vx::Translate;
using vx::ButtonsWidth;
using vx::PlaceWidget;

namespace {

// Builds and runs the modal form that collects the choices for a new report. Opening creates the
// labelled controls from a name and a control word, and they are found again later by that name.
// OK reads them all back into the choices, fills in missing fields from the query where it can,
// and asks NewReportLayout for the text; a message keeps the form open. Cancel ends the loop
// without reading anything. The record must outlive the form, whose Tag points to it until
// CloseNewReportWizard.
constexpr int32_t kGap = 8, kRow = 28, kLabelWidth = 110, kButton = 96, kPitch = 32;

void OnWizardResize(VX_FORM* form, int32_t, int32_t) {
  LayoutNewReportWizard(static_cast<NewReportWizard*>(form->Tag));
}

// Serves both buttons: OK is told by its pointer, and the other one counts as Cancel.
void OnWizardButton(VX_WIDGET* button, int32_t) {
  NewReportWizard* w = DialogRecordOf<NewReportWizard>(button);
  if (w) EndNewReportWizard(w, button == w->ok_button);
}

// The control word picks the editor: "check", "combo:" followed by its choices, or anything else
// for a text box. The name is both the label's text and the key for WizardControl. The three
// vectors grow together, so one index gives a field's name, label and editor.
void AddWizardField(NewReportWizard* w, VX_WIDGET* parent, std::u16string_view name, std::u16string_view control,
                    std::u16string_view initial) {
  VX_WIDGET* label = vxLabel_Create(parent, 1);
  vxLabel_SetText(label, name);
  VX_WIDGET* editor = nullptr;
  if (control == u"check") {
    editor = vxCheckBox_Create(parent, 1);
    PutEditorValue(editor, kEditorCheck, initial);
  } else if (control.substr(0, 6) != u"combo:") {
    editor = vxTextBox_Create(parent, 1, false);
    // Tabbed into, a field holds its value selected, so what is typed
    // replaces it (a click still places the caret).
    vxTextBox_SetSelectOnFocus(editor, true);
    vxTextBox_SetText(editor, initial);
  } else {
    editor = vxComboBox_Create(parent, 1);
    AddChoiceItems(editor, control.substr(6));
    PutEditorValue(editor, kEditorChoice, initial);
  }
  w->field_names.emplace_back(name);
  w->field_labels.push_back(label);
  w->field_controls.push_back(editor);
}

// Only for fields made as text boxes: WizardControl returns a plain widget and does not tell its
// type. An unknown name gives an empty text.
std::u16string TextOf(const NewReportWizard* w, std::u16string_view name) {
  VX_WIDGET* box = WizardControl(w, name);
  return box ? vxTextBox_GetText(box) : std::u16string();
}

std::u16string ChoiceOf(const NewReportWizard* w, std::u16string_view name) {
  VX_WIDGET* combo = WizardControl(w, name);
  return combo ? vxComboBox_GetText(combo) : std::u16string();
}

}  // namespace

// When the form cannot be created, w->form stays null and no controls are made. The Tag is set
// before the resize handler is attached, since that handler reads the record from it.
void OpenNewReportWizard(NewReportWizard* w, VX_FORM* owner, std::u16string_view title,
                         std::u16string_view reportName) {
  if (!w) return;
  w->form = vxForm_Create(std::u16string(title), 560, 520, owner, 0);
  if (!w->form) return;
  w->form->Tag = w;
  vxForm_OnClose(w->form, CloseDialogForm);
  // The report's name replaces a title preset by the caller and becomes the title field's first
  // value.
  w->choices.title = std::u16string(reportName);
  VX_WIDGET* client = vxForm_Widget(w->form);
  const NewReportChoices& c = w->choices;
  AddWizardField(w, client, u"title", u"text", c.title);
  AddWizardField(w, client, u"source", u"text", c.source);
  AddWizardField(w, client, u"kind", u"combo:host,array,sqlite,grid", c.kind);
  AddWizardField(w, client, u"item_type", u"text", u"");
  AddWizardField(w, client, u"sql", u"text", u"");
  AddWizardField(w, client, u"design_db", u"text", u"");
  AddWizardField(w, client, u"fields", u"text", u"");
  AddWizardField(w, client, u"parameters", u"text", u"");
  AddWizardField(w, client, u"group_by", u"text", u"");
  // The layout code tests only for "columnar"; "tabular", like any other word, gives the table.
  AddWizardField(w, client, u"layout", u"combo:tabular,columnar", c.layout);
  AddWizardField(w, client, u"paper", u"combo:,A4,Letter,Legal,A3,A5,B5,Tabloid,Executive", u"");
  AddWizardField(w, client, u"landscape", u"check", u"false");
  w->message_label = vxLabel_Create(client, 1);
  vxLabel_SetWordWrap(w->message_label, true);
  vxLabel_SetVAlign(w->message_label, 0);
  w->ok_button = vxButton_Create(client, 2);
  vxButton_SetText(w->ok_button, Translate(u"designer.ok", u"OK"));
  vxButton_SetClickCallback(w->ok_button, OnWizardButton);
  w->cancel_button = vxButton_Create(client, 3);
  vxButton_SetText(w->cancel_button, Translate(u"designer.cancel", u"Cancel"));
  vxButton_SetClickCallback(w->cancel_button, OnWizardButton);
  // Enter that the focused field does not use is OK, Escape is Cancel.
  vxButton_SetDefault(w->ok_button, true);
  vxButton_SetCancel(w->cancel_button, true);
  vxForm_OnResize(w->form, OnWizardResize);
  vxForm_Show(w->form);
  // Places the controls explicitly, so the first layout does not depend on showing the form
  // raising a resize.
  LayoutNewReportWizard(w);
}

bool RunNewReportWizard(NewReportWizard* w) {
  return w && RunDialogForm(w->form, &w->in_modal_loop, &w->accepted);
}

// Clears the widget pointers along with the form, so a second call does nothing harmful and
// WizardControl finds no field. The choices and the result stay for the caller to use.
void CloseNewReportWizard(NewReportWizard* w) {
  if (!w) return;
  if (w->form) vxForm_Destroy(w->form);
  w->form = nullptr;
  w->field_labels.clear();
  w->field_controls.clear();
  w->field_names.clear();
  w->message_label = w->ok_button = w->cancel_button = nullptr;
}

// Names are compared exactly and the first match wins. A null wizard ends the loop before its
// first step and gives null.
VX_WIDGET* WizardControl(const NewReportWizard* w, std::u16string_view name) {
  for (size_t i = 0; w && i < w->field_names.size(); ++i)
    if (w->field_names[i] == name) return w->field_controls[i];
  return nullptr;
}

// Names and the database path are trimmed here, while title, query and the two lists are kept as
// typed; the list parser trims its own pieces.
void ReadWizardChoices(NewReportWizard* w) {
  if (!w) return;
  NewReportChoices& c = w->choices;
  c.title = TextOf(w, u"title");
  c.sql = TextOf(w, u"sql");
  c.fields = TextOf(w, u"fields");
  c.parameters = TextOf(w, u"parameters");
  c.source = vx::TrimSpaces(TextOf(w, u"source"));
  c.item_type = vx::TrimSpaces(TextOf(w, u"item_type"));
  c.design_db = vx::TrimSpaces(TextOf(w, u"design_db"));
  c.group_by = vx::TrimSpaces(TextOf(w, u"group_by"));
  c.kind = ChoiceOf(w, u"kind");
  c.layout = ChoiceOf(w, u"layout");
  c.paper = ChoiceOf(w, u"paper");
  VX_WIDGET* landscape = WizardControl(w, u"landscape");
  c.landscape = landscape && vxCheckBox_GetChecked(landscape);
}

// On OK, each problem returns before EndDialogForm, which is what keeps the form open with its
// message. On Cancel the choices and the result are left as they were.
void EndNewReportWizard(NewReportWizard* w, bool ok) {
  if (!w) return;
  if (ok) {
    ReadWizardChoices(w);
    // An SQLite source left without fields takes its query's columns on
    // the design database, when the database is there to ask.
    NewReportChoices& c = w->choices;
    if (c.kind == u"sqlite" && vx::TrimSpaces(c.fields).empty() && !vx::TrimSpaces(c.sql).empty() &&
        !c.design_db.empty()) {
      std::u16string problem;
      // The columns go into the choices and not into the text box. If the layout then refuses
      // another choice, the next OK reads the empty box again and asks the query once more.
      c.fields = DesignQueryFields(c.sql, c.design_db, w->report_folder, w->project_folder, &problem);
      if (c.fields.empty()) {
        vxLabel_SetText(w->message_label, u"the source needs a field: " + problem);
        return;
      }
    }
    std::u16string text;
    const std::u16string message = NewReportLayout(w->choices, &text);
    if (!message.empty()) {
      vxLabel_SetText(w->message_label, message);
      return;
    }
    // Stored before the dialog is ended, so the result is ready when the modal run returns.
    w->result = std::move(text);
  }
  EndDialogForm(w->form, w->in_modal_loop, ok, &w->accepted);
}

// All distances are in design units scaled for the form. Does nothing without a form, so it may be
// called before opening or after closing.
void LayoutNewReportWizard(NewReportWizard* w) {
  VX_WIDGET* client = w && w->form ? vxForm_Widget(w->form) : nullptr;
  if (!client) return;
  auto s = [w](int32_t units) { return vxForm_Scale(w->form, units); };
  const int32_t W = client->width, H = client->height;
  int32_t y = s(kGap);
  for (size_t i = 0; i < w->field_names.size(); ++i) {
    PlaceWidget(w->field_labels[i], s(kGap), y, s(kLabelWidth), s(kRow));
    // 134 is the editor's left edge, 8 + 110 + 8, plus a margin of 8 on the right.
    PlaceWidget(w->field_controls[i], s(kGap + kLabelWidth + kGap), y, W - s(134), s(kRow));
    y += s(kPitch);
  }
  // The message takes what is left between the fields and the buttons. Unscaled, twelve rows end
  // at 8 + 12 * 32 = 392, so a client height of 500 leaves 64 for it, with a gap of 8 above the
  // buttons.
  PlaceWidget(w->message_label, s(kGap), y, W - s(16), H - s(44) - y);
  const int32_t b = ButtonsWidth(s(kButton), {w->ok_button, w->cancel_button});
  PlaceWidget(w->cancel_button, W - b - s(kGap), H - s(36), b, s(kRow));
  // Both buttons share one width and are placed from the right edge. With a client width of 560
  // and buttons of 96, Cancel starts at 456 and OK at 352, 8 apart.
  PlaceWidget(w->ok_button, W - 2 * b - s(2 * kGap), H - s(36), b, s(kRow));
}
