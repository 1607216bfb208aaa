// The C forms of the toolkit functions, callbacks and message records that
// the C interface of the toolkit (vxcapi_gen) bridges beyond the registry,
// in catalogue order: the functions generated code calls that the registry
// does not hold, each callback setter's callback, and the records the
// callbacks take. A function's row names its parameters (and their
// defaults), a callback's event row its callback's; the types come from the
// toolkit function's own (vxCatalogCForms.h), so a row cannot disagree with
// the toolkit. The
// records are kept with the toolkit's declarations by hand: the shims the
// generator writes check each record's size and field offsets, so a row that
// no longer matches fails the library's build.
#include "vxControls/vxCatalog/vxCatalogCForms.h"

#include <iterator>

#include "vxControls/vxAutoComplete/vxAutoComplete.h"
#include "vxControls/vxAvatar/vxAvatar.h"
#include "vxControls/vxAvatarGroup/vxAvatarGroup.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxBarcode/vxBarcode.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCalendar/vxCalendar.h"
#include "vxControls/vxChart/vxChart.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxCheckedComboBox/vxCheckedComboBox.h"
#include "vxControls/vxCheckedList/vxCheckedList.h"
#include "vxControls/vxChip/vxChip.h"
#include "vxControls/vxChipGroup/vxChipGroup.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxColorPicker/vxColorPicker.h"
#include "vxControls/vxColumnHeader/vxColumnHeader.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxContextMenu/vxContextMenu.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxDatePicker/vxDatePicker.h"
#include "vxControls/vxDateTimePicker/vxDateTimePicker.h"
#include "vxControls/vxGauge/vxGauge.h"
#include "vxControls/vxGroupBox/vxGroupBox.h"
#include "vxControls/vxIconPanel/vxIconPanel.h"
#include "vxControls/vxInfoBar/vxInfoBar.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxMaskEdit/vxMaskEdit.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxNavigator/vxNavigator.h"
#include "vxControls/vxNotify/vxNotify.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxOptionButton/vxOptionButton.h"
#include "vxControls/vxPanel/vxPanel.h"
#include "vxControls/vxPicture/vxPicture.h"
#include "vxControls/vxPrintPreview/vxPrintPreview.h"
#include "vxControls/vxProgressBar/vxProgressBar.h"
#include "vxControls/vxRating/vxRating.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxSlider/vxSlider.h"
#include "vxControls/vxSparkline/vxSparkline.h"
#include "vxControls/vxSpinner/vxSpinner.h"
#include "vxControls/vxSplitter/vxSplitter.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTimePanel/vxTimePanel.h"
#include "vxControls/vxTimePicker/vxTimePicker.h"
#include "vxControls/vxTimer/vxTimer.h"
#include "vxControls/vxToast/vxToast.h"
#include "vxControls/vxToggle/vxToggle.h"
#include "vxControls/vxTokenBox/vxTokenBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"

// Holds the constant tables that describe the toolkit's C side: function rows, record rows and
// callback rows, each followed by its row count. A record goes through three places that must
// agree: a VX_C_RECORD registration at global scope, a private kFieldsOf_ list of C types and
// field names, and a row in kCRecordRows that joins the record's name to that list. All three
// places hold the same 75 records in the same order. A function or a callback needs one row only,
// because its types are taken from the toolkit function itself.
VX_C_RECORD(VXCHECKBOX_PAINTINFO);
// Registrations stay at global scope, outside the unnamed namespace that holds the field lists,
// and come ahead of the function and callback tables. The argument is the bare toolkit type name,
// so the header that declares the record has to be among the includes above.
VX_C_RECORD(VXCHECKBOX_MESSAGEINFO);
VX_C_RECORD(VXOPTIONBUTTON_PAINTINFO);
VX_C_RECORD(VXOPTIONBUTTON_MESSAGEINFO);
VX_C_RECORD(VXTOGGLE_PAINTINFO);
VX_C_RECORD(VXTOGGLE_MESSAGEINFO);
VX_C_RECORD(VXTEXTBOX_MESSAGEINFO);
VX_C_RECORD(VXNUMERICUPDOWN_PAINTINFO);
VX_C_RECORD(VXNUMERICUPDOWN_MESSAGEINFO);
VX_C_RECORD(VXSLIDER_PAINTINFO);
VX_C_RECORD(VXSLIDER_MESSAGEINFO);
VX_C_RECORD(VXCOMBOBOX_PAINTINFO);
VX_C_RECORD(VXCOMBOBOX_MESSAGEINFO);
VX_C_RECORD(VXDATEPICKER_PAINTINFO);
VX_C_RECORD(VXDATEPICKER_DAYPAINTINFO);
VX_C_RECORD(VXDATEPICKER_MESSAGEINFO);
VX_C_RECORD(VXDATEPICKER_TOOLTIPINFO);
VX_C_RECORD(VXCALENDAR_PAINTINFO);
VX_C_RECORD(VXCALENDAR_DAYPAINTINFO);
VX_C_RECORD(VXCALENDAR_MYPAINTINFO);
VX_C_RECORD(VXCALENDAR_MESSAGEINFO);
VX_C_RECORD(VXCALENDAR_TOOLTIPINFO);
VX_C_RECORD(VXTIMEPICKER_PAINTINFO);
VX_C_RECORD(VXTIMEPICKER_MESSAGEINFO);
VX_C_RECORD(VXTIMEPICKER_TOOLTIPINFO);
VX_C_RECORD(VXDATETIMEPICKER_PAINTINFO);
VX_C_RECORD(VXDATETIMEPICKER_MESSAGEINFO);
VX_C_RECORD(VXDATETIMEPICKER_TOOLTIPINFO);
VX_C_RECORD(VXTIMEPANEL_ITEMPAINTINFO);
VX_C_RECORD(VXTIMEPANEL_MESSAGEINFO);
VX_C_RECORD(VXPROGRESSBAR_PAINTINFO);
VX_C_RECORD(VXPROGRESSBAR_MESSAGEINFO);
VX_C_RECORD(VXCOLORPICKER_PAINTINFO);
VX_C_RECORD(VXCOLORPICKER_MESSAGEINFO);
VX_C_RECORD(VXPANEL_PAINTINFO);
// The type is spelled with SCP_, unlike the vxScrollPanel functions around it. The registration,
// the kFieldsOf_ list and the row in kCRecordRows must all repeat this exact spelling.
VX_C_RECORD(SCP_PAINTINFO);
VX_C_RECORD(SCP_MESSAGEINFO);
VX_C_RECORD(VXSPLITTER_PAINTINFO);
VX_C_RECORD(VXSPLITTER_MESSAGEINFO);
VX_C_RECORD(VXLISTTREE_MESSAGEINFO);
// vxColumnHeader has no paint setter among the callback rows. The header paint setters listed
// there belong to vxListTree and vxDataGrid, so look at those two before changing this record.
VX_C_RECORD(VXCOLUMNHEADER_PAINTINFO);
VX_C_RECORD(VXDATAGRID_MESSAGEINFO);
VX_C_RECORD(VXSELECTBAR_PAINTINFO);
VX_C_RECORD(VXSELECTBAR_MESSAGEINFO);
VX_C_RECORD(VXTABBAR_PAINTINFO);
VX_C_RECORD(VXTABBAR_MESSAGEINFO);
VX_C_RECORD(VXMENUBAR_PAINTINFO);
VX_C_RECORD(VXTOOLBAR_PAINTINFO);
VX_C_RECORD(VXTOOLBAR_MESSAGEINFO);
VX_C_RECORD(VXICONPANEL_PAINTINFO);
VX_C_RECORD(VXICONPANEL_MESSAGEINFO);
VX_C_RECORD(VXSTATUSBAR_PAINTINFO);
VX_C_RECORD(VXSTATUSBAR_MESSAGEINFO);
// This is the one scroll bar record in the table, although paint setters for both vxVScrollBar and
// vxHScrollBar have callback rows. Check both controls when it changes.
VX_C_RECORD(VXVSCROLLBAR_PAINTINFO);
VX_C_RECORD(VXCHART_PAINTINFO);
VX_C_RECORD(VXCHART_MESSAGEINFO);
VX_C_RECORD(VXCHECKEDCOMBO_PAINTINFO);
VX_C_RECORD(VXCHECKEDCOMBO_MESSAGEINFO);
VX_C_RECORD(VXTOKENBOX_CHIPINFO);
VX_C_RECORD(VXRATING_ITEMPAINTINFO);
VX_C_RECORD(VXRATING_PAINTINFO);
VX_C_RECORD(VXRATING_MESSAGEINFO);
VX_C_RECORD(VXBADGE_PAINTINFO);
VX_C_RECORD(VXBADGE_MESSAGEINFO);
VX_C_RECORD(VXAVATAR_PAINTINFO);
VX_C_RECORD(VXAVATAR_MESSAGEINFO);
// Record prefixes cannot be derived from function names: this one is VXAVGROUP while the functions
// say vxAvatarGroup. VXCHIPGRP beside vxChipGroup and VXSPARK beside vxSparkline are further
// cases, so copy the type's name and do not construct it.
VX_C_RECORD(VXAVGROUP_MESSAGEINFO);
VX_C_RECORD(VXCHIP_MESSAGEINFO);
VX_C_RECORD(VXCHIPGRP_MESSAGEINFO);
VX_C_RECORD(VXBARCODE_PAINTINFO);
VX_C_RECORD(VXBARCODE_MESSAGEINFO);
VX_C_RECORD(VXGAUGE_PAINTINFO);
VX_C_RECORD(VXGAUGE_MESSAGEINFO);
VX_C_RECORD(VXSPARK_PAINTINFO);
VX_C_RECORD(VXSPARK_MESSAGEINFO);

namespace {

// The entries follow the record's declaration order, because a C struct built from them gets its
// offsets from that order. With eight-byte pointers and r bytes per VXRECT, Bounds starts at 16,
// BoxRect at 16 + 2r and TextRect at 16 + 3r. Swapping those two would leave the size alone but
// move both offsets. Types and names are only text to the compiler here, so a misspelt one still
// compiles in this file. Designated initialisers must also keep the order in which CFieldRow
// declares them, type before name.
constexpr CFieldRow kFieldsOf_VXCHECKBOX_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCheckBox"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "ContentRect"},
    {.type = "VXRECT", .name = "BoxRect"},
    {.type = "VXRECT", .name = "TextRect"},
    {.type = "VXRECT", .name = "FocusRect"},
    {.type = "uint8_t", .name = "IsChecked"},
    {.type = "uint8_t", .name = "IsHot"},
    {.type = "uint8_t", .name = "IsPressed"},
    {.type = "uint8_t", .name = "IsEnabled"},
    {.type = "uint8_t", .name = "IsFocused"},
    {.type = "VXUSTRING", .name = "Text"},
    {.type = "VXUSTRING", .name = "Glyph"},
    {.type = "int32_t", .name = "BoxAlign"},
    {.type = "int32_t", .name = "TextAlign"},
    {.type = "int32_t", .name = "BoxStyle"},
};
// On a 64-bit target the widget pointer fills bytes 0 to 7, then Kind is at 8, X at 12, Y at 16
// and Code at 20. The record ends at 24, already a multiple of eight, so it has no padding. Many
// of the message records below begin with this same run of pointer, kind and two floats.
constexpr CFieldRow kFieldsOf_VXCHECKBOX_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCheckBox"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
};
// Seven rectangles follow the two pointers, so with r bytes per VXRECT the first flag, IsChecked,
// sits at 16 + 7r on a 64-bit target. The check box record reaches its flags after five, which is
// why the two lists cannot be shared. The five flags are single bytes here, not VXBOOL.
constexpr CFieldRow kFieldsOf_VXOPTIONBUTTON_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hOptionButton"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "ContentRect"},
    {.type = "VXRECT", .name = "BoxRect"},
    {.type = "VXRECT", .name = "RingRect"},
    {.type = "VXRECT", .name = "DotRect"},
    {.type = "VXRECT", .name = "TextRect"},
    {.type = "VXRECT", .name = "FocusRect"},
    {.type = "uint8_t", .name = "IsChecked"},
    {.type = "uint8_t", .name = "IsHot"},
    {.type = "uint8_t", .name = "IsPressed"},
    {.type = "uint8_t", .name = "IsEnabled"},
    {.type = "uint8_t", .name = "IsFocused"},
    {.type = "VXUSTRING", .name = "Text"},
    {.type = "int32_t", .name = "RingThickness"},
    {.type = "int32_t", .name = "BoxAlign"},
    {.type = "int32_t", .name = "TextAlign"},
};
// The types and order equal those of the check box message record, 24 bytes on a 64-bit target,
// but the first field is hOptionButton. The lists stay separate because a field is identified by
// its name as well as its place.
constexpr CFieldRow kFieldsOf_VXOPTIONBUTTON_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hOptionButton"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
};
// Flags use VXBOOL and drop the Is prefix that the check box and option button records carry:
// Checked here, IsChecked there. Both the type and the spelling belong to the toolkit's struct, so
// do not even them out across controls.
constexpr CFieldRow kFieldsOf_VXTOGGLE_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hToggle"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "TrackRect"},
    {.type = "VXRECT", .name = "KnobRect"},
    {.type = "VXRECT", .name = "FocusRect"},
    {.type = "VXBOOL", .name = "Checked"},
    {.type = "VXBOOL", .name = "Hot"},
    {.type = "VXBOOL", .name = "Pressed"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXBOOL", .name = "Focused"},
};
// The last field is called Key, where the check box and option button records say Code at the same
// offset, 20 on a 64-bit target. An offset check looks a field up by name, so the spelling has to
// follow this record and not its neighbours.
constexpr CFieldRow kFieldsOf_VXTOGGLE_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hToggle"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
};
// Text is a plain const char* here, while other records in this file use VXUSTRING for their
// strings. With eight-byte pointers, the six four-byte fields from Kind to Clicks run from 8 to
// 31, so Text falls on 32 without a gap and the record is 40 bytes.
constexpr CFieldRow kFieldsOf_VXTEXTBOX_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hTextBox"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "int32_t", .name = "Clicks"},
    {.type = "const char*", .name = "Text"},
};
// Ten rectangles come between the painter and HotPart, so with r bytes per VXRECT HotPart is at 16
// + 10r on a 64-bit target. The four one-byte flags together take the space of one int32_t. Value
// is a double, so the compiler may pad before it to reach its alignment; no entry is written for
// such a gap.
constexpr CFieldRow kFieldsOf_VXNUMERICUPDOWN_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "Whole"},
    {.type = "VXRECT", .name = "DownButton"},
    {.type = "VXRECT", .name = "DownDivider"},
    {.type = "VXRECT", .name = "ValueArea"},
    {.type = "VXRECT", .name = "UpDivider"},
    {.type = "VXRECT", .name = "UpButton"},
    {.type = "VXRECT", .name = "MinusBar"},
    {.type = "VXRECT", .name = "PlusBarH"},
    {.type = "VXRECT", .name = "PlusBarV"},
    {.type = "int32_t", .name = "HotPart"},
    {.type = "int32_t", .name = "PressedPart"},
    {.type = "uint8_t", .name = "Enabled"},
    {.type = "uint8_t", .name = "Focused"},
    {.type = "uint8_t", .name = "AtMin"},
    {.type = "uint8_t", .name = "AtMax"},
    {.type = "double", .name = "Value"},
};
// The wheel is a single float here, while the slider and time picker records carry WheelX and
// WheelY. On a 64-bit target Wheel is at 28 and the record ends at 32 with no padding. A second
// wheel field would move the end to 36 and round the size up to 40.
constexpr CFieldRow kFieldsOf_VXNUMERICUPDOWN_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "float", .name = "Wheel"},
};
// The rectangles are not all together: UpperThumbRect comes late, after ThumbCount, and UpperValue
// and KeyboardThumb follow it. Keep them there even though they would read better beside ThumbRect
// and Value, since moving one shifts the fields between. KeyboardThumb is four bytes after a
// double, so with eight-byte alignment four bytes of padding close the record.
constexpr CFieldRow kFieldsOf_VXSLIDER_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSlider"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "TrackRect"},
    {.type = "VXRECT", .name = "FillRect"},
    {.type = "VXRECT", .name = "ThumbRect"},
    {.type = "VXRECT", .name = "FocusRect"},
    {.type = "int32_t", .name = "HotThumb"},
    {.type = "int32_t", .name = "PressedThumb"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXBOOL", .name = "ReadOnly"},
    {.type = "int32_t", .name = "Orientation"},
    {.type = "VXBOOL", .name = "Reversed"},
    {.type = "int32_t", .name = "ThumbShape"},
    {.type = "double", .name = "Value"},
    {.type = "int32_t", .name = "ThumbCount"},
    {.type = "VXRECT", .name = "UpperThumbRect"},
    {.type = "double", .name = "UpperValue"},
    {.type = "int32_t", .name = "KeyboardThumb"},
};
// Seven four-byte fields follow the pointer: Kind is at 8 and WheelY at 32 on a 64-bit target. The
// data ends at 36, and the pointer's alignment rounds the size up to 40. That tail is padding and
// gets no entry.
constexpr CFieldRow kFieldsOf_VXSLIDER_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSlider"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "float", .name = "WheelX"},
    {.type = "float", .name = "WheelY"},
};
// The flag names are mixed: IsHot, IsOpen and IsEnabled, but HasFocus. IsPlaceholder and ShowText
// come after Text and not beside the other flags. Both the odd name and the split are part of the
// layout the generated struct has to repeat.
constexpr CFieldRow kFieldsOf_VXCOMBOBOX_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCombo"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "ContentRect"},
    {.type = "VXRECT", .name = "TextRect"},
    {.type = "VXRECT", .name = "ChevronRect"},
    {.type = "VXRECT", .name = "FocusRect"},
    {.type = "VXBOOL", .name = "IsHot"},
    {.type = "VXBOOL", .name = "IsOpen"},
    {.type = "VXBOOL", .name = "IsEnabled"},
    {.type = "VXBOOL", .name = "HasFocus"},
    {.type = "int32_t", .name = "SelectedIndex"},
    {.type = "VXUSTRING", .name = "Text"},
    {.type = "VXBOOL", .name = "IsPlaceholder"},
    {.type = "VXBOOL", .name = "ShowText"},
};
// No click count or wheel field is present, so the list stops at Modifiers, at offset 24 on a
// 64-bit target. The data ends at 28 and the size rounds up to 32. That equals the size of the
// calendar record, which has one field more, so equal sizes do not mean equal records.
constexpr CFieldRow kFieldsOf_VXCOMBOBOX_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCombo"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
};
// Text is a VXRECT in this record, not a string, whereas in VXDATEPICKER_MESSAGEINFO the same name
// is a VXUSTRING. It is the third of five rectangles, at 16 + 2r on a 64-bit target when a VXRECT
// takes r bytes. Giving it the string type would normally shift Divider and everything after it.
constexpr CFieldRow kFieldsOf_VXDATEPICKER_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "Client"},
    {.type = "VXRECT", .name = "Text"},
    {.type = "VXRECT", .name = "Divider"},
    {.type = "VXRECT", .name = "Button"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXBOOL", .name = "Open"},
    {.type = "VXBOOL", .name = "ButtonHot"},
    {.type = "VXBOOL", .name = "ButtonPressed"},
};
// Disabled and Enabled are two separate fields, not one state and its opposite written twice by
// mistake, so both need an entry. Seven VXBOOL flags close the record. The calendar's day record
// looks alike but also has Cell and Focused, so entries cannot be copied across unchanged.
constexpr CFieldRow kFieldsOf_VXDATEPICKER_DAYPAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "CellRect"},
    {.type = "VXDATE", .name = "Date"},
    {.type = "int32_t", .name = "DayOfMonth"},
    {.type = "int32_t", .name = "Panel"},
    {.type = "VXBOOL", .name = "Adjacent"},
    {.type = "VXBOOL", .name = "Weekend"},
    {.type = "VXBOOL", .name = "Today"},
    {.type = "VXBOOL", .name = "Selected"},
    {.type = "VXBOOL", .name = "Hot"},
    {.type = "VXBOOL", .name = "Disabled"},
    {.type = "VXBOOL", .name = "Enabled"},
};
// The string comes last, after six fields that match the combo box's message record in type and
// order. Modifiers ends at 28 on a 64-bit target, and the place of Text after that depends on the
// alignment of VXUSTRING, which the compiler applies without an entry here.
constexpr CFieldRow kFieldsOf_VXDATEPICKER_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "VXUSTRING", .name = "Text"},
};
// Four fields of four different types, with Date placed by value between the pointer and the flag.
// Its size therefore pushes Always and Text along, so a change to VXDATE in the toolkit moves both
// even if this list stays as it is.
constexpr CFieldRow kFieldsOf_VXDATEPICKER_TOOLTIPINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VXDATE", .name = "Date"},
    {.type = "VXBOOL", .name = "Always"},
    {.type = "VXUSTRING", .name = "Text"},
};
// There is no Bounds field: the rectangles start with Client, at 16 on a 64-bit target, and seven
// of them run through to Body. Title is one of these rectangles, not the caption string. The
// integers come in two groups with the four flags between them, View to PanelCount before and
// HotPart to HotIndex after.
constexpr CFieldRow kFieldsOf_VXCALENDAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Client"},
    {.type = "VXRECT", .name = "Inner"},
    {.type = "VXRECT", .name = "Header"},
    {.type = "VXRECT", .name = "PrevButton"},
    {.type = "VXRECT", .name = "Title"},
    {.type = "VXRECT", .name = "NextButton"},
    {.type = "VXRECT", .name = "Body"},
    {.type = "int32_t", .name = "View"},
    {.type = "int32_t", .name = "Cols"},
    {.type = "int32_t", .name = "Rows"},
    {.type = "int32_t", .name = "PanelCount"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXBOOL", .name = "PrevDisabled"},
    {.type = "VXBOOL", .name = "NextDisabled"},
    {.type = "int32_t", .name = "HotPart"},
    {.type = "int32_t", .name = "HotPanel"},
    {.type = "int32_t", .name = "HotIndex"},
};
// Differs from the date picker's day record by Cell, between Panel and Adjacent, and by Focused,
// between Hot and Disabled. With four bytes for Cell, each flag from Adjacent on is later than it
// would be in the other record, so one C struct cannot serve for both.
constexpr CFieldRow kFieldsOf_VXCALENDAR_DAYPAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "CellRect"},
    {.type = "VXDATE", .name = "Date"},
    {.type = "int32_t", .name = "DayOfMonth"},
    {.type = "int32_t", .name = "Panel"},
    {.type = "int32_t", .name = "Cell"},
    {.type = "VXBOOL", .name = "Adjacent"},
    {.type = "VXBOOL", .name = "Weekend"},
    {.type = "VXBOOL", .name = "Today"},
    {.type = "VXBOOL", .name = "Selected"},
    {.type = "VXBOOL", .name = "Hot"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXBOOL", .name = "Disabled"},
    {.type = "VXBOOL", .name = "Enabled"},
};
// The three integers are View, Index and Value in that order. As all are int32_t, only the names
// tell them apart, and a swap would leave the record's size unchanged. The last state flag before
// Enabled is called Outside here, where the day record has Adjacent and Disabled.
constexpr CFieldRow kFieldsOf_VXCALENDAR_MYPAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "CellRect"},
    {.type = "int32_t", .name = "View"},
    {.type = "int32_t", .name = "Index"},
    {.type = "int32_t", .name = "Value"},
    {.type = "VXUSTRING", .name = "Text"},
    {.type = "VXBOOL", .name = "Selected"},
    {.type = "VXBOOL", .name = "Hot"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXBOOL", .name = "Outside"},
    {.type = "VXBOOL", .name = "Enabled"},
};
// Clicks takes the four bytes after Modifiers, so on a 64-bit target it is at 28 and the record
// ends exactly at 32. The date picker's record has a string in this place, which is the only
// difference after the shared first six fields.
constexpr CFieldRow kFieldsOf_VXCALENDAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "int32_t", .name = "Clicks"},
};
// The four entries equal those of VXDATEPICKER_TOOLTIPINFO in type, name and order. They are still
// listed under their own record, because each row in kCRecordRows names one toolkit type and a
// later change may touch one control without the other.
constexpr CFieldRow kFieldsOf_VXCALENDAR_TOOLTIPINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VXDATE", .name = "Date"},
    {.type = "VXBOOL", .name = "Always"},
    {.type = "VXUSTRING", .name = "Text"},
};
// Seven rectangles from Bounds to SpinDownRect precede the flags, so with r bytes per VXRECT the
// flags follow offset 16 + 7r on a 64-bit target. The flag for an existing value is HasTime here,
// but HasValue in the date-time picker's otherwise equal list; take care with it when editing the
// two side by side.
constexpr CFieldRow kFieldsOf_VXTIMEPICKER_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "FrameRect"},
    {.type = "VXRECT", .name = "TextRect"},
    {.type = "VXRECT", .name = "DividerRect"},
    {.type = "VXRECT", .name = "ButtonRect"},
    {.type = "VXRECT", .name = "SpinUpRect"},
    {.type = "VXRECT", .name = "SpinDownRect"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXBOOL", .name = "DroppedDown"},
    {.type = "VXBOOL", .name = "HasTime"},
    {.type = "int32_t", .name = "HotPart"},
    {.type = "int32_t", .name = "PressedPart"},
    {.type = "int32_t", .name = "FocusedSegment"},
};
// Same types and offsets as the slider's message record, except that the field at 20 is named Key
// and not Code. On a 64-bit target the data ends at 36 and the size is 40.
constexpr CFieldRow kFieldsOf_VXTIMEPICKER_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "float", .name = "WheelX"},
    {.type = "float", .name = "WheelY"},
};
// Identifies the subject by an int32_t, Item, where the date picker and calendar tooltips hold a
// VXDATE, and it has no Always flag. Item is at 8 on a 64-bit target; any gap between it and Text
// comes from the alignment of VXUSTRING.
constexpr CFieldRow kFieldsOf_VXTIMEPICKER_TOOLTIPINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Item"},
    {.type = "VXUSTRING", .name = "Text"},
};
// Matches the time picker's paint list entry for entry apart from HasValue, which stands where
// that list has HasTime. If the toolkit adds a field to one of the two pickers, do not assume that
// the other gained it.
constexpr CFieldRow kFieldsOf_VXDATETIMEPICKER_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "FrameRect"},
    {.type = "VXRECT", .name = "TextRect"},
    {.type = "VXRECT", .name = "DividerRect"},
    {.type = "VXRECT", .name = "ButtonRect"},
    {.type = "VXRECT", .name = "SpinUpRect"},
    {.type = "VXRECT", .name = "SpinDownRect"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXBOOL", .name = "DroppedDown"},
    {.type = "VXBOOL", .name = "HasValue"},
    {.type = "int32_t", .name = "HotPart"},
    {.type = "int32_t", .name = "PressedPart"},
    {.type = "int32_t", .name = "FocusedSegment"},
};
// Equal to the time picker's message list in every entry. WheelX is at 28 and WheelY at 32 on a
// 64-bit target, and four bytes of tail padding bring the record to 40.
constexpr CFieldRow kFieldsOf_VXDATETIMEPICKER_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "float", .name = "WheelX"},
    {.type = "float", .name = "WheelY"},
};
// Has Item and not a date, although the control handles both date and time, so it follows the time
// picker's tooltip record and not the date picker's. The entries are the same three in the same
// order.
constexpr CFieldRow kFieldsOf_VXDATETIMEPICKER_TOOLTIPINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Item"},
    {.type = "VXUSTRING", .name = "Text"},
};
// Kind appears here in a paint record, between Column and Value, and is signed. The Kind of
// VXTIMEPANEL_MESSAGEINFO is unsigned, so the two same-named fields of this control have different
// C types. Column, Kind and Value are adjacent and equally wide, which makes their order easy to
// upset.
constexpr CFieldRow kFieldsOf_VXTIMEPANEL_ITEMPAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hPanel"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "ItemRect"},
    {.type = "int32_t", .name = "Column"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "int32_t", .name = "Value"},
    {.type = "VXUSTRING", .name = "Text"},
    {.type = "VXBOOL", .name = "Selected"},
    {.type = "VXBOOL", .name = "Hot"},
    {.type = "VXBOOL", .name = "Disabled"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXBOOL", .name = "Enabled"},
};
// Kind is uint32_t, while the time picker's record has int32_t in the same place. Signedness
// changes neither the size nor an offset, 8 for Kind and 40 for the whole on a 64-bit target, so
// take this type from the toolkit's declaration with care and do not rely on the numbers agreeing.
constexpr CFieldRow kFieldsOf_VXTIMEPANEL_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hPanel"},
    {.type = "uint32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "float", .name = "WheelX"},
    {.type = "float", .name = "WheelY"},
};
// Exactly four one-byte flags stand between Percent and Orientation. They fill four bytes, so
// Orientation follows them with no gap: if Percent is at p, the flags are at p + 4 to p + 7 and
// Orientation is at p + 8. A fifth flag would add four bytes, one for itself and three of padding.
constexpr CFieldRow kFieldsOf_VXPROGRESSBAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hProgressBar"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "TrackRect"},
    {.type = "VXRECT", .name = "InnerRect"},
    {.type = "VXRECT", .name = "BarRect"},
    {.type = "int32_t", .name = "Position"},
    {.type = "int32_t", .name = "Min"},
    {.type = "int32_t", .name = "Max"},
    {.type = "int32_t", .name = "Percent"},
    {.type = "uint8_t", .name = "IsIndeterminate"},
    {.type = "uint8_t", .name = "IsEnabled"},
    {.type = "uint8_t", .name = "IsReverse"},
    {.type = "uint8_t", .name = "IsSegmented"},
    {.type = "int32_t", .name = "Orientation"},
    {.type = "int32_t", .name = "State"},
    {.type = "int32_t", .name = "FillStyle"},
    {.type = "int32_t", .name = "Radius"},
    {.type = "int32_t", .name = "BlockLen"},
    {.type = "int32_t", .name = "BlockGap"},
    {.type = "VXUSTRING", .name = "Text"},
};
// Flag is a single byte at the end, at offset 28 on a 64-bit target. The data stops at 29 and the
// pointer's alignment rounds the record up to 32. TimerId comes before it at 24, a field that no
// other message record in this file has.
constexpr CFieldRow kFieldsOf_VXPROGRESSBAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hProgressBar"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "TimerId"},
    {.type = "uint8_t", .name = "Flag"},
};
// Fourteen rectangles come first, so with r bytes per VXRECT Color is at 16 + 14r on a 64-bit
// target. Alpha is one byte between two uint32_t colours: with Color at c, Alpha is at c + 4 and
// InitialColor at c + 8, three padding bytes in between. InitialAlpha leaves the same gap before
// ActiveTab. The compiler makes these gaps in the C struct as well, so they are not listed.
constexpr CFieldRow kFieldsOf_VXCOLORPICKER_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hColorPicker"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "SurfaceRect"},
    {.type = "VXRECT", .name = "ContentRect"},
    {.type = "VXRECT", .name = "TabStripRect"},
    {.type = "VXRECT", .name = "BodyRect"},
    {.type = "VXRECT", .name = "MatrixRect"},
    {.type = "VXRECT", .name = "ListRect"},
    {.type = "VXRECT", .name = "OKRect"},
    {.type = "VXRECT", .name = "PreviewRect"},
    {.type = "VXRECT", .name = "InitialSwatchRect"},
    {.type = "VXRECT", .name = "CurrentSwatchRect"},
    {.type = "VXRECT", .name = "InitialLabelRect"},
    {.type = "VXRECT", .name = "CurrentLabelRect"},
    {.type = "VXRECT", .name = "FieldsRect"},
    {.type = "VXRECT", .name = "AlphaFieldRect"},
    {.type = "uint32_t", .name = "Color"},
    {.type = "uint8_t", .name = "Alpha"},
    {.type = "uint32_t", .name = "InitialColor"},
    {.type = "uint8_t", .name = "InitialAlpha"},
    {.type = "int32_t", .name = "ActiveTab"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXBOOL", .name = "Dragging"},
    {.type = "VXBOOL", .name = "OKHot"},
    {.type = "VXBOOL", .name = "OKPressed"},
    {.type = "int32_t", .name = "EditField"},
};
// Same six four-byte fields after the pointer as the calendar's record, ending with Clicks at 28
// for a size of 32 on a 64-bit target. Only the name of the first field differs, hColorPicker in
// place of hCtrl.
constexpr CFieldRow kFieldsOf_VXCOLORPICKER_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hColorPicker"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "int32_t", .name = "Clicks"},
};
// Here painter and rect are in lower case while hPanel keeps its capital. The panel, scroll panel
// and splitter records share this style, and the earlier lists use Painter and Bounds. C is
// case-sensitive, so an offset check on Rect would not find rect.
constexpr CFieldRow kFieldsOf_VXPANEL_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hPanel"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
};
// Two widget pointers precede the painter, so on a 64-bit target painter is at 16 and rect at 24,
// eight bytes later than in the panel's record. Both pointers have the same C type, and only their
// order separates hScrollPanel from content.
constexpr CFieldRow kFieldsOf_SCP_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hScrollPanel"},
    {.type = "VX_WIDGET*", .name = "content"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
    {.type = "int32_t", .name = "scrollPos"},
};
// Three widget pointers lead the record, at 0, 8 and 16 on a 64-bit target, which puts kind at 24,
// not at the 8 seen in the other message records. The floats x, y and wheel follow at 28, 32 and
// 36, and the record ends at 40 without padding.
constexpr CFieldRow kFieldsOf_SCP_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hScrollPanel"},
    {.type = "VX_WIDGET*", .name = "content"},
    {.type = "VX_WIDGET*", .name = "target"},
    {.type = "int32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "float", .name = "wheel"},
};
// An int32_t, orientation, separates the rectangle from the two flags. The slider's record also
// has an orientation, but spells it with a capital and places it among its flags, so neither name
// nor position carries over.
constexpr CFieldRow kFieldsOf_VXSPLITTER_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSplitter"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
    {.type = "int32_t", .name = "orientation"},
    {.type = "VXBOOL", .name = "hot"},
    {.type = "VXBOOL", .name = "dragging"},
};
// A lower-case counterpart of the check box's message layout: kind at 8, x at 12, y at 16 and
// clicks at 20 on a 64-bit target, 24 bytes in all. The last integer counts as clicks here and not
// as Code.
constexpr CFieldRow kFieldsOf_VXSPLITTER_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSplitter"},
    {.type = "int32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "int32_t", .name = "clicks"},
};
// The kind field is called Msg in this record alone. Row is an int64_t and needs eight-byte
// alignment: on a 64-bit target Wheel ends at 28, so four bytes of padding put Row at 32. Ctrl,
// Shift and OnCheckBox are single bytes at 40, 41 and 42, and the size rounds up from 43 to 48.
// Narrowing Row to int32_t would move all three flags.
constexpr CFieldRow kFieldsOf_VXLISTTREE_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hList"},
    {.type = "int32_t", .name = "Msg"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Clicks"},
    {.type = "float", .name = "Wheel"},
    {.type = "int64_t", .name = "Row"},
    {.type = "uint8_t", .name = "Ctrl"},
    {.type = "uint8_t", .name = "Shift"},
    {.type = "uint8_t", .name = "OnCheckBox"},
};
// Index is a 64-bit integer and comes before the painter. On a 64-bit target that gives Index at
// 8, Painter at 16 and Rect at 24 with no gaps. The tab, menu and status bar records also put
// their index there, but as int32_t followed by padding. Five one-byte flags precede Text, and
// SortMark is last.
constexpr CFieldRow kFieldsOf_VXCOLUMNHEADER_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hHeader"},
    {.type = "int64_t", .name = "Index"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Rect"},
    {.type = "uint8_t", .name = "Hot"},
    {.type = "uint8_t", .name = "Pressed"},
    {.type = "uint8_t", .name = "DividerHot"},
    {.type = "uint8_t", .name = "Resizing"},
    {.type = "uint8_t", .name = "IsFill"},
    {.type = "VXUSTRING", .name = "Text"},
    {.type = "int32_t", .name = "SortMark"},
};
// The row and column are int64_t at the end, where they need no gap: eight four-byte fields run
// from kind at 8 to part at 36 on a 64-bit target, so row is at 40, col at 48 and the size is 56.
// Adding one more four-byte field before row would put four bytes of padding in front of it. The
// kind is unsigned here.
constexpr CFieldRow kFieldsOf_VXDATAGRID_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hGrid"},
    {.type = "uint32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "int32_t", .name = "clicks"},
    {.type = "float", .name = "wheelX"},
    {.type = "float", .name = "wheelY"},
    {.type = "int32_t", .name = "mods"},
    {.type = "int32_t", .name = "part"},
    {.type = "int64_t", .name = "row"},
    {.type = "int64_t", .name = "col"},
};
// Index stands between the two pointers. On a 64-bit target it takes bytes 8 to 11, four bytes of
// padding follow, and Painter starts at 16, which puts SegmentRect at 24. Moving Index behind
// Painter would look tidier and give Painter a different offset.
constexpr CFieldRow kFieldsOf_VXSELECTBAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSelectBar"},
    {.type = "int32_t", .name = "Index"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "SegmentRect"},
    {.type = "VXRECT", .name = "TextRect"},
    {.type = "VXRECT", .name = "IndicatorRect"},
    {.type = "VXBOOL", .name = "Hot"},
    {.type = "VXBOOL", .name = "Selected"},
    {.type = "VXBOOL", .name = "Pressed"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXUSTRING", .name = "Text"},
};
// Clicks is at 20 and Index at 24 on a 64-bit target, then four bytes of tail padding make 32. The
// two are adjacent int32_t fields, so the order given here is all that keeps a click count from
// being read as a segment index.
constexpr CFieldRow kFieldsOf_VXSELECTBAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSelectBar"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Clicks"},
    {.type = "int32_t", .name = "Index"},
};
// The fields text, icon and close are rectangles; the string of the tab is caption, at the very
// end. In the menu bar and status bar lists text is the string itself, so a copied entry would
// bring the wrong type. As in the select bar's record, index comes before painter and is followed
// by padding on a 64-bit target.
constexpr CFieldRow kFieldsOf_VXTABBAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hTabBar"},
    {.type = "int32_t", .name = "index"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "inner"},
    {.type = "VXRECT", .name = "text"},
    {.type = "VXRECT", .name = "icon"},
    {.type = "VXRECT", .name = "close"},
    {.type = "VXBOOL", .name = "selected"},
    {.type = "VXBOOL", .name = "hot"},
    {.type = "VXBOOL", .name = "closeHot"},
    {.type = "VXBOOL", .name = "pressed"},
    {.type = "VXBOOL", .name = "dragging"},
    {.type = "VXBOOL", .name = "focused"},
    {.type = "VXUSTRING", .name = "caption"},
};
// A wheel value sits between clicks and index, so index is at 28 on a 64-bit target, not at 24 as
// in the select bar's record. That fills the record to 32 exactly. Code that reads both bars must
// not assume one shared position for the index.
constexpr CFieldRow kFieldsOf_VXTABBAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hTabBar"},
    {.type = "int32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "int32_t", .name = "clicks"},
    {.type = "float", .name = "wheel"},
    {.type = "int32_t", .name = "index"},
};
// The menu bar has no message record beside this one, and the callback rows accordingly list only
// command and item paint setters for it. The index comes before the painter, which lands at 16 on
// a 64-bit target with rect at 24.
constexpr CFieldRow kFieldsOf_VXMENUBAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hMenuBar"},
    {.type = "int32_t", .name = "index"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
    {.type = "VXBOOL", .name = "hot"},
    {.type = "VXBOOL", .name = "open"},
    {.type = "VXUSTRING", .name = "text"},
};
// The integer kind follows the painter, at 24 on a 64-bit target, ahead of the four rectangles.
// There is both an integer state and a run of six VXBOOL flags, and neither replaces the other.
// The last entry, image, is an untyped void*, so the C form says nothing about what it points to
// or who owns it.
constexpr CFieldRow kFieldsOf_VXTOOLBAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hToolbar"},
    {.type = "int32_t", .name = "index"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "int32_t", .name = "kind"},
    {.type = "VXRECT", .name = "itemRect"},
    {.type = "VXRECT", .name = "iconRect"},
    {.type = "VXRECT", .name = "textRect"},
    {.type = "VXRECT", .name = "arrowRect"},
    {.type = "int32_t", .name = "state"},
    {.type = "VXBOOL", .name = "hot"},
    {.type = "VXBOOL", .name = "selected"},
    {.type = "VXBOOL", .name = "pressed"},
    {.type = "VXBOOL", .name = "enabled"},
    {.type = "VXBOOL", .name = "arrowPart"},
    {.type = "VXBOOL", .name = "menuOpen"},
    {.type = "VXUSTRING", .name = "glyph"},
    {.type = "VXUSTRING", .name = "text"},
    {.type = "void*", .name = "image"},
};
// The last two integers are index and part, at 20 and 24 on a 64-bit target, and the size rounds
// up from 28 to 32. There is no click count, so index is four bytes earlier than in the select
// bar's and status bar's records.
constexpr CFieldRow kFieldsOf_VXTOOLBAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hToolbar"},
    {.type = "int32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "int32_t", .name = "index"},
    {.type = "int32_t", .name = "part"},
};
// Close to the toolbar's item record, but with capitalised names, two rectangles in place of four,
// and no text string. Image is a void* followed by one more flag, Vertical, so the pointer is not
// the last field and Vertical must not be grouped with the flags above.
constexpr CFieldRow kFieldsOf_VXICONPANEL_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hIconPanel"},
    {.type = "int32_t", .name = "Index"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "VXRECT", .name = "ItemRect"},
    {.type = "VXRECT", .name = "IconRect"},
    {.type = "VXBOOL", .name = "Hot"},
    {.type = "VXBOOL", .name = "Selected"},
    {.type = "VXBOOL", .name = "Pressed"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXUSTRING", .name = "Glyph"},
    {.type = "void*", .name = "Image"},
    {.type = "VXBOOL", .name = "Vertical"},
};
// Index takes the place at offset 20 on a 64-bit target where several other records keep Code or
// Key. The record ends at 24 without padding. The toolbar's record goes on with part, which this
// one does not have.
constexpr CFieldRow kFieldsOf_VXICONPANEL_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hIconPanel"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Index"},
};
// Index first, then painter, as in the menu bar's record, but with the single flag hot and no
// open. On a 64-bit target four bytes of padding follow index, so painter is at 16.
constexpr CFieldRow kFieldsOf_VXSTATUSBAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hStatusBar"},
    {.type = "int32_t", .name = "index"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
    {.type = "VXBOOL", .name = "hot"},
    {.type = "VXUSTRING", .name = "text"},
};
// Types and order equal those of the select bar's message record, with clicks at 20 and index at
// 24 on a 64-bit target and a size of 32, but the names are in lower case. The two must not be
// merged into one list for that reason.
constexpr CFieldRow kFieldsOf_VXSTATUSBAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hStatusBar"},
    {.type = "int32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "int32_t", .name = "clicks"},
    {.type = "int32_t", .name = "index"},
};
// The widget pointer is the last field, while every other record here begins with it. The painter
// is therefore at 0 and rect at 8 on a 64-bit target. Code that reads the first pointer of any
// record as its widget would get the painter here, so keep hScrollBar at the end.
constexpr CFieldRow kFieldsOf_VXVSCROLLBAR_PAINTINFO[] = {
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
    {.type = "VXRECT", .name = "thumb"},
    {.type = "VXBOOL", .name = "hot"},
    {.type = "VXBOOL", .name = "dragging"},
    {.type = "VX_WIDGET*", .name = "hScrollBar"},
};
// The axis fields come in two parts: AxisMin to BaselineY in the middle, and the Y2 and X fields
// at the very end, after the strings. Two int32_t fields border on doubles. With eight-byte
// alignment and Y2Step at s, Y2BaselineY is at s + 8 and XMin at s + 16, four padding bytes
// between. BaselineX likewise leaves four bytes at the end. Sorting the list by meaning would move
// nearly every offset.
constexpr CFieldRow kFieldsOf_VXCHART_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hChart"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "PlotRect"},
    {.type = "VXRECT", .name = "TitleRect"},
    {.type = "VXRECT", .name = "SubtitleRect"},
    {.type = "VXRECT", .name = "LegendRect"},
    {.type = "VXRECT", .name = "XLabelRect"},
    {.type = "VXRECT", .name = "YLabelRect"},
    {.type = "VXRECT", .name = "PieRect"},
    {.type = "int32_t", .name = "ChartType"},
    {.type = "double", .name = "AxisMin"},
    {.type = "double", .name = "AxisMax"},
    {.type = "double", .name = "AxisStep"},
    {.type = "int32_t", .name = "AxisDecimals"},
    {.type = "int32_t", .name = "BaselineY"},
    {.type = "int32_t", .name = "PointCount"},
    {.type = "int32_t", .name = "LabelSkip"},
    {.type = "int32_t", .name = "HotSeries"},
    {.type = "int32_t", .name = "HotPoint"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXUSTRING", .name = "Title"},
    {.type = "VXUSTRING", .name = "Subtitle"},
    {.type = "VXRECT", .name = "Y2LabelRect"},
    {.type = "double", .name = "Y2Min"},
    {.type = "double", .name = "Y2Max"},
    {.type = "double", .name = "Y2Step"},
    {.type = "int32_t", .name = "Y2BaselineY"},
    {.type = "double", .name = "XMin"},
    {.type = "double", .name = "XMax"},
    {.type = "double", .name = "XStep"},
    {.type = "int32_t", .name = "BaselineX"},
};
// Eight four-byte fields follow the pointer, from Kind at 8 to HotPoint at 36 on a 64-bit target,
// and the record is 40 bytes with no padding. HotSeries and HotPoint keep the order they have in
// the paint record. Kind is unsigned here, as in the data grid's record.
constexpr CFieldRow kFieldsOf_VXCHART_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hChart"},
    {.type = "uint32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "int32_t", .name = "Clicks"},
    {.type = "int32_t", .name = "HotSeries"},
    {.type = "int32_t", .name = "HotPoint"},
};
// Flags are Hot, Open, Enabled and Focused, where the plain combo box says IsHot, IsOpen,
// IsEnabled and HasFocus, and the second rectangle is BoxRect and not ContentRect. Three counts
// close the record in the order checked, shown, more; all are int32_t, so a swap would keep the
// size.
constexpr CFieldRow kFieldsOf_VXCHECKEDCOMBO_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCombo"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "BoxRect"},
    {.type = "VXRECT", .name = "TextRect"},
    {.type = "VXRECT", .name = "ChevronRect"},
    {.type = "VXRECT", .name = "FocusRect"},
    {.type = "VXBOOL", .name = "Hot"},
    {.type = "VXBOOL", .name = "Open"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "VXBOOL", .name = "Focused"},
    {.type = "VXUSTRING", .name = "Text"},
    {.type = "VXBOOL", .name = "IsPlaceholder"},
    {.type = "int32_t", .name = "CheckedCount"},
    {.type = "int32_t", .name = "ShownCount"},
    {.type = "int32_t", .name = "MoreCount"},
};
// Both Kind and Modifiers are uint32_t, whereas the plain combo box has int32_t for both, and Key
// between them stays signed. Offsets and size are the same in either case, 32 bytes on a 64-bit
// target, so the signs have to be copied field by field.
constexpr CFieldRow kFieldsOf_VXCHECKEDCOMBO_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCombo"},
    {.type = "uint32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "uint32_t", .name = "Modifiers"},
};
// Index comes after the painter, at 16 on a 64-bit target, in contrast to the bars, which place it
// between the pointers. Seven one-byte flags end the record in consecutive bytes, from Hot to
// Enabled, and only one of them, IsFree, has the Is prefix.
constexpr CFieldRow kFieldsOf_VXTOKENBOX_CHIPINFO[] = {
    {.type = "VX_WIDGET*", .name = "hBox"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "int32_t", .name = "Index"},
    {.type = "VXRECT", .name = "ChipRect"},
    {.type = "VXRECT", .name = "TextRect"},
    {.type = "VXRECT", .name = "CloseRect"},
    {.type = "VXUSTRING", .name = "Text"},
    {.type = "uint8_t", .name = "Hot"},
    {.type = "uint8_t", .name = "CloseHot"},
    {.type = "uint8_t", .name = "ClosePressed"},
    {.type = "uint8_t", .name = "Selected"},
    {.type = "uint8_t", .name = "IsFree"},
    {.type = "uint8_t", .name = "Invalid"},
    {.type = "uint8_t", .name = "Enabled"},
};
// Fraction is a double between the rectangle and State. With State at s, IsFocused is the single
// byte at s + 4 and the data ends at s + 5; eight-byte alignment adds three bytes to reach s + 8.
// There is no enabled flag in this record, though VXRATING_PAINTINFO has one.
constexpr CFieldRow kFieldsOf_VXRATING_ITEMPAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hRating"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "int32_t", .name = "Index"},
    {.type = "VXRECT", .name = "ItemRect"},
    {.type = "double", .name = "Fraction"},
    {.type = "int32_t", .name = "State"},
    {.type = "uint8_t", .name = "IsFocused"},
};
// Three doubles stand together, Value, PlaceholderValue and DisplayValue, and only their order and
// names tell them apart. After them come State and five one-byte flags: nine bytes, which
// eight-byte alignment rounds up to sixteen. Caption is the string and CaptionRect the rectangle
// just before it.
constexpr CFieldRow kFieldsOf_VXRATING_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hRating"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "ItemsRect"},
    {.type = "VXRECT", .name = "FocusRect"},
    {.type = "VXRECT", .name = "CaptionRect"},
    {.type = "VXUSTRING", .name = "Caption"},
    {.type = "int32_t", .name = "ItemCount"},
    {.type = "double", .name = "Value"},
    {.type = "double", .name = "PlaceholderValue"},
    {.type = "double", .name = "DisplayValue"},
    {.type = "int32_t", .name = "State"},
    {.type = "uint8_t", .name = "IsHovering"},
    {.type = "uint8_t", .name = "IsDragging"},
    {.type = "uint8_t", .name = "IsEnabled"},
    {.type = "uint8_t", .name = "IsFocused"},
    {.type = "uint8_t", .name = "IsReadOnly"},
};
// Reserved needs its entry like any other field, because it decides the size. On a 64-bit target
// Modifiers ends at 28, four bytes of padding follow, and the int64_t is at 32 for a total of 40.
// Without it the record would be 32 bytes.
constexpr CFieldRow kFieldsOf_VXRATING_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hRating"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "int64_t", .name = "Reserved"},
};
// Three rectangles and then two one-byte flags, so with r bytes per VXRECT IsEnabled is at 16 + 3r
// and IsAttached one byte later on a 64-bit target. Writing VXBOOL in their place is right only if
// that type is also one byte wide.
constexpr CFieldRow kFieldsOf_VXBADGE_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hBadge"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "BadgeRect"},
    {.type = "VXRECT", .name = "LabelRect"},
    {.type = "uint8_t", .name = "IsEnabled"},
    {.type = "uint8_t", .name = "IsAttached"},
};
// Same layout as the check box's message record: Code at 20 and a size of 24 on a 64-bit target,
// with hBadge as the widget's name. No modifiers field follows, unlike in the rating's record.
constexpr CFieldRow kFieldsOf_VXBADGE_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hBadge"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
};
// Like the badge's paint record in its two pointers and three rectangles, but it ends in one flag
// byte. The rest of the last aligned unit is padding, so the byte after IsEnabled holds no defined
// value in this record, whereas in the badge's it is IsAttached.
constexpr CFieldRow kFieldsOf_VXAVATAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hAvatar"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "AvatarRect"},
    {.type = "VXRECT", .name = "PresenceRect"},
    {.type = "uint8_t", .name = "IsEnabled"},
};
// Field for field the badge's message layout under the name hAvatar. The group record below adds
// Item after Code, so a C caller has to use the record of the control that raised the callback and
// not the longer one for both.
constexpr CFieldRow kFieldsOf_VXAVATAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hAvatar"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
};
// Item comes after Code, at 24 on a 64-bit target, and the size rounds up from 28 to 32. The
// widget field is hGroup, a name the chip group's record uses too, so the field name alone does
// not tell which control a record belongs to.
constexpr CFieldRow kFieldsOf_VXAVGROUP_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hGroup"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "Item"},
};
// HitPart is at 24 on a 64-bit target, directly after Code. In the chip group's record Index takes
// that place and HitPart moves to 28, although both records are 32 bytes. Casting one to the other
// would therefore read an index as a part.
constexpr CFieldRow kFieldsOf_VXCHIP_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hChip"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "HitPart"},
};
// Index stands before HitPart, so the two are at 24 and 28 on a 64-bit target and fill the record
// to 32 bytes exactly. The single chip's record reaches the same size with one field less plus
// four bytes of padding.
constexpr CFieldRow kFieldsOf_VXCHIPGRP_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hGroup"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "Index"},
    {.type = "int32_t", .name = "HitPart"},
};
// Status is an int32_t between the rectangle and the flag, so Enabled is the single byte that
// directly follows its four bytes. The flag is a uint8_t, in contrast to the VXBOOL Enabled of the
// gauge and sparkline records below.
constexpr CFieldRow kFieldsOf_VXBARCODE_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hBarcode"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "int32_t", .name = "Status"},
    {.type = "uint8_t", .name = "Enabled"},
};
// Reserved sits at 20 on a 64-bit target, where the badge's and avatar's records have Code, and
// closes the record at 24. Here it is an int32_t; the field of the same name in the rating's
// record is an int64_t, so the type must not be copied between them.
constexpr CFieldRow kFieldsOf_VXBARCODE_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hBarcode"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Reserved"},
};
// The shortest paint record that carries a flag: two pointers, one rectangle and a VXBOOL. It
// holds no value or range, so a callback that needs them has to ask the control through its
// functions, such as vxGauge_GetRange in the function rows.
constexpr CFieldRow kFieldsOf_VXGAUGE_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hGauge"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXBOOL", .name = "Enabled"},
};
// Only kind and position follow the widget. On a 64-bit target the data ends at 20 and four bytes
// of padding bring the size to 24, the same size as the barcode's record, where a fifth field
// fills those bytes.
constexpr CFieldRow kFieldsOf_VXGAUGE_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hGauge"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
};
// The second rectangle is named Plot, while the chart's record says PlotRect. HotIndex is last,
// after the flag, and is a signed int32_t like the field of the same name in the message record
// that follows.
constexpr CFieldRow kFieldsOf_VXSPARK_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSpark"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "Plot"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "int32_t", .name = "HotIndex"},
};
// HotIndex is at 20 on a 64-bit target, and with it the record is 24 bytes without padding. The
// gauge's record has the same size but only padding in that place, so reading a HotIndex from it
// would give a meaningless number.
constexpr CFieldRow kFieldsOf_VXSPARK_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSpark"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "HotIndex"},
};

}  // namespace

// Parameter names are listed in the function's own order. A C++ function type carries no parameter
// names, so the compiler cannot tell a swapped "min" and "max" from a correct pair. Do not copy
// names between controls either: vxCheckBox_GetPadding lists left, top, right, bottom, but
// vxToolbar_GetPadding lists before, after, top, bottom. A row with only the function, such as
// vxComboBox_GetCount, names no parameters. A braced pair adds a default written as text, as in
// {"valueType", "-1"} for vxDataGrid_AddColumnEx, the one row that has any.
const CFunctionRow kCFunctionRows[] = {
    VX_CFUNCTION(vxCheckBox_GetFont),
    VX_CFUNCTION(vxCheckBox_GetGlyphFont),
    VX_CFUNCTION(vxCheckBox_GetPadding, "left", "top", "right", "bottom"),
    VX_CFUNCTION(vxCheckBox_GetBoxSize, "width", "height"),
    VX_CFUNCTION(vxCheckBox_GetFocusRing, "gap", "thickness"),
    VX_CFUNCTION(vxOptionButton_GetFont),
    VX_CFUNCTION(vxOptionButton_GetPadding, "left", "top", "right", "bottom"),
    VX_CFUNCTION(vxOptionButton_GetBoxSize, "width", "height"),
    VX_CFUNCTION(vxOptionButton_GetFocusRing, "gap", "thickness"),
    VX_CFUNCTION(vxToggle_GetTrackSize, "width", "height"),
    VX_CFUNCTION(vxToggle_GetFocusRing, "gap", "thickness"),
    VX_CFUNCTION(vxTextBox_GetFont),
    VX_CFUNCTION(vxTextBox_GetCueBannerFont),
    VX_CFUNCTION(vxTextBox_GetSel, "start", "end"),
    VX_CFUNCTION(vxTextBox_SetError, "on"),
    VX_CFUNCTION(vxNumericUpDown_GetRange, "min", "max"),
    VX_CFUNCTION(vxNumericUpDown_GetFont),
    VX_CFUNCTION(vxSlider_GetRange, "min", "max"),
    VX_CFUNCTION(vxSlider_GetFont),
    VX_CFUNCTION(vxSlider_GetThumbSize, "along", "across"),
    VX_CFUNCTION(vxSlider_GetTickSize, "length", "gap", "labelGap"),
    VX_CFUNCTION(vxSlider_GetFocusRing, "gap", "thickness"),
    VX_CFUNCTION(vxComboBox_GetFont),
    VX_CFUNCTION(vxComboBox_GetPadding, "left", "top", "right", "bottom"),
    VX_CFUNCTION(vxComboBox_GetChevronSize, "width", "height"),
    VX_CFUNCTION(vxComboBox_GetFocusRing, "gap", "thickness"),
    VX_CFUNCTION(vxComboBox_AddItem, "text", "data", "ptr"),
    VX_CFUNCTION(vxComboBox_GetCount),
    VX_CFUNCTION(vxComboBox_GetItemText, "index"),
    VX_CFUNCTION(vxComboBox_Clear),
    VX_CFUNCTION(vxComboBox_SetItemText, "index", "text"),
    VX_CFUNCTION(vxDatePicker_GetFont),
    VX_CFUNCTION(vxDatePicker_GetIconFont),
    VX_CFUNCTION(vxDatePicker_GetDateValue),
    VX_CFUNCTION(vxDatePicker_SetDateValue, "date"),
    VX_CFUNCTION(vxCalendar_GetFont),
    VX_CFUNCTION(vxCalendar_GetTitleFont),
    VX_CFUNCTION(vxCalendar_GetWeekdayFont),
    VX_CFUNCTION(vxCalendar_GetPanelGrid, "cols", "rows"),
    VX_CFUNCTION(vxCalendar_GetGutters, "gutterX", "gutterY"),
    VX_CFUNCTION(vxCalendar_GetCellMinSize, "w", "h"),
    VX_CFUNCTION(vxCalendar_GetAnchor),
    VX_CFUNCTION(vxCalendar_GetSelDateValue),
    VX_CFUNCTION(vxTimePicker_GetFont),
    VX_CFUNCTION(vxTimePicker_GetIconFont),
    VX_CFUNCTION(vxTimePicker_GetTimeValue),
    VX_CFUNCTION(vxTimePicker_SetTimeValue, "time"),
    VX_CFUNCTION(vxDateTimePicker_GetFont),
    VX_CFUNCTION(vxDateTimePicker_GetIconFont),
    VX_CFUNCTION(vxDateTimePicker_GetDateTimeValue),
    VX_CFUNCTION(vxDateTimePicker_SetDateTimeValue, "value"),
    VX_CFUNCTION(vxTimePanel_GetFont),
    VX_CFUNCTION(vxProgressBar_GetRange, "min", "max"),
    VX_CFUNCTION(vxProgressBar_GetFont),
    VX_CFUNCTION(vxColorPicker_GetFont),
    VX_CFUNCTION(vxColorPicker_GetMatrixSize, "cols", "rows"),
    VX_CFUNCTION(vxColorPicker_GetCellSize, "cx", "cy"),
    VX_CFUNCTION(vxColorPicker_GetColor),
    VX_CFUNCTION(vxColorPicker_GetAlpha),
    VX_CFUNCTION(vxGroupBox_GetFont),
    VX_CFUNCTION(vxGroupBox_GetClientRect, "out"),
    VX_CFUNCTION(vxTabControl_GetFont),
    VX_CFUNCTION(vxTabControl_GetGlyphFont),
    VX_CFUNCTION(vxTabControl_AddPage, "title"),
    VX_CFUNCTION(vxTabControl_GetPage, "page"),
    VX_CFUNCTION(vxTabControl_SetPageIcon, "page", "icon"),
    VX_CFUNCTION(vxTabControl_GetPageIcon, "page"),
    VX_CFUNCTION(vxScrollPanel_GetContent),
    VX_CFUNCTION(vxScrollPanel_GetScrollPos),
    VX_CFUNCTION(vxSplitter_GetRange, "min", "max"),
    VX_CFUNCTION(vxListTree_GetFont),
    VX_CFUNCTION(vxListTree_AddColumn, "text", "width", "minWidth", "data"),
    VX_CFUNCTION(vxListTree_GetCurSel),
    VX_CFUNCTION(vxListTree_GetItemData, "row"),
    VX_CFUNCTION(vxListTree_SetItemCheckState, "row", "state", "cascade"),
    VX_CFUNCTION(vxListTree_GetItemCheckState, "row"),
    VX_CFUNCTION(vxListTree_IsCollapsed, "row"),
    VX_CFUNCTION(vxListTree_DeleteItem, "row"),
    VX_CFUNCTION(vxListTree_BeginUpdate),
    VX_CFUNCTION(vxListTree_EndUpdate),
    VX_CFUNCTION(vxListTree_Clear),
    VX_CFUNCTION(vxListTree_AddString, "text", "data", "data2"),
    VX_CFUNCTION(vxListTree_GetCount),
    VX_CFUNCTION(vxListTree_GetCellText, "row", "column"),
    VX_CFUNCTION(vxListTree_SetCellText, "row", "column", "text"),
    VX_CFUNCTION(vxListTree_SetItemData, "row", "data"),
    VX_CFUNCTION(vxListTree_SetCurSel, "row"),
    VX_CFUNCTION(vxDataGrid_GetFont),
    VX_CFUNCTION(vxDataGrid_AddColumnEx, "caption", "kind", "width", {"valueType", "-1"}),
    VX_CFUNCTION(vxDataGrid_GetRowCount),
    VX_CFUNCTION(vxDataGrid_GetViewRowCount),
    VX_CFUNCTION(vxDataGrid_GetViewRow, "view"),
    VX_CFUNCTION(vxDataGrid_SetRowCount, "rows"),
    VX_CFUNCTION(vxDataGrid_BeginUpdate),
    VX_CFUNCTION(vxDataGrid_EndUpdate),
    VX_CFUNCTION(vxDataGrid_GetCellText, "row", "col"),
    VX_CFUNCTION(vxDataGrid_GetCellFloat, "row", "col"),
    VX_CFUNCTION(vxDataGrid_GetCellBool, "row", "col"),
    VX_CFUNCTION(vxDataGrid_GetCellDate, "row", "col"),
    VX_CFUNCTION(vxDataGrid_SetCellText, "row", "col", "text"),
    VX_CFUNCTION(vxDataGrid_SetCellFloat, "row", "col", "value"),
    VX_CFUNCTION(vxDataGrid_SetCellBool, "row", "col", "value"),
    VX_CFUNCTION(vxDataGrid_SetCellDate, "row", "col", "date"),
    VX_CFUNCTION(vxSelectBar_GetFont),
    VX_CFUNCTION(vxSelectBar_GetPadding, "padLeft", "padRight"),
    VX_CFUNCTION(vxSelectBar_GetIndicator, "thickness", "gap"),
    VX_CFUNCTION(vxSelectBar_AddItem, "text", "value", "userData"),
    VX_CFUNCTION(vxNavigator_GetFont),
    VX_CFUNCTION(vxNavigator_GetPosition),
    VX_CFUNCTION(vxNavigator_SetPosition, "position"),
    VX_CFUNCTION(vxNavigator_GetCount),
    VX_CFUNCTION(vxNavigator_SetCount, "count"),
    VX_CFUNCTION(vxNavigator_GetLabelText),
    VX_CFUNCTION(vxTabBar_GetFont),
    VX_CFUNCTION(vxTabBar_AddTab, "caption", "userData"),
    VX_CFUNCTION(vxTabBar_SetTabIcon, "index", "icon"),
    VX_CFUNCTION(vxTabBar_GetTabIcon, "index"),
    VX_CFUNCTION(vxColumnHeader_GetFont),
    VX_CFUNCTION(vxToolbar_GetTextFont),
    VX_CFUNCTION(vxToolbar_GetGlyphFont),
    VX_CFUNCTION(vxToolbar_GetIconSize, "width", "height"),
    VX_CFUNCTION(vxToolbar_GetPadding, "before", "after", "top", "bottom"),
    VX_CFUNCTION(vxToolbar_AddItem, "kind", "glyph", "text", "id", "data"),
    VX_CFUNCTION(vxIconPanel_GetFont),
    VX_CFUNCTION(vxIconPanel_GetIconSize, "width", "height"),
    VX_CFUNCTION(vxIconPanel_GetPadding, "padBefore", "padAfter"),
    VX_CFUNCTION(vxIconPanel_AddItem, "kind", "glyph", "id", "userData"),
    VX_CFUNCTION(vxStatusBar_GetFont),
    VX_CFUNCTION(vxStatusBar_AddPanel, "text", "userData"),
    VX_CFUNCTION(vxStatusBar_GetCount),
    VX_CFUNCTION(vxStatusBar_GetPanelText, "index"),
    VX_CFUNCTION(vxStatusBar_SetPanelText, "index", "text"),
    VX_CFUNCTION(vxStatusBar_SetPanelWidth, "index", "pixels"),
    VX_CFUNCTION(vxStatusBar_GetPanelExpand, "index"),
    VX_CFUNCTION(vxStatusBar_SetPanelExpand, "index", "expand"),
    VX_CFUNCTION(vxVScrollBar_GetRange, "total", "page", "position"),
    VX_CFUNCTION(vxHScrollBar_GetRange, "total", "page", "position"),
    VX_CFUNCTION(vxChart_GetFont),
    VX_CFUNCTION(vxChart_GetValueRange, "lo", "hi"),
    VX_CFUNCTION(vxChart_GetXRange, "lo", "hi"),
    VX_CFUNCTION(vxChart_GetSecondaryValueRange, "lo", "hi"),
    VX_CFUNCTION(vxChart_AddSeries, "name"),
    VX_CFUNCTION(vxChart_AddPoint, "series", "label", "value"),
    VX_CFUNCTION(vxChart_GetSeriesCount),
    VX_CFUNCTION(vxChart_GetSeriesName, "series"),
    VX_CFUNCTION(vxChart_GetPointCount, "series"),
    VX_CFUNCTION(vxChart_GetPointLabel, "series", "point"),
    VX_CFUNCTION(vxChart_GetPointValue, "series", "point"),
    VX_CFUNCTION(vxContextMenu_Attach, "target"),
    VX_CFUNCTION(vxInfoBar_GetFont),
    VX_CFUNCTION(vxInfoBar_GetTitleFont),
    VX_CFUNCTION(vxInfoBar_SetMessage, "text"),
    VX_CFUNCTION(vxCheckedList_GetFont),
    VX_CFUNCTION(vxCheckedList_GetCheckedText),
    VX_CFUNCTION(vxCheckedList_SetCheckedText, "text"),
    VX_CFUNCTION(vxCheckedList_AddItem, "text", "value", "itemData", "data"),
    VX_CFUNCTION(vxCheckedList_Clear),
    VX_CFUNCTION(vxCheckedList_GetList),
    VX_CFUNCTION(vxCheckedCombo_GetFont),
    VX_CFUNCTION(vxCheckedCombo_GetCheckedText),
    VX_CFUNCTION(vxCheckedCombo_SetCheckedText, "text"),
    VX_CFUNCTION(vxCheckedCombo_AddItem, "text", "value", "itemData", "data"),
    VX_CFUNCTION(vxCheckedCombo_Clear),
    VX_CFUNCTION(vxTokenBox_GetAutoHeight, "on", "maxLines"),
    VX_CFUNCTION(vxTokenBox_GetTokensText),
    VX_CFUNCTION(vxTokenBox_SetTokensText, "text"),
    VX_CFUNCTION(vxTokenBox_AddItem, "text", "key", "tag", "data"),
    VX_CFUNCTION(vxTokenBox_ClearItems),
    VX_CFUNCTION(vxAutoComplete_GetFont),
    VX_CFUNCTION(vxAutoComplete_GetText),
    VX_CFUNCTION(vxAutoComplete_SetText, "text"),
    VX_CFUNCTION(vxAutoComplete_GetSelectedId),
    VX_CFUNCTION(vxAutoComplete_SetSelectedId, "id"),
    VX_CFUNCTION(vxAutoComplete_AddItem, "text", "id", "data"),
    VX_CFUNCTION(vxAutoComplete_Clear),
    VX_CFUNCTION(vxReportViewer_AddField, "caption", "width"),
    VX_CFUNCTION(vxRating_GetFont),
    VX_CFUNCTION(vxRating_GetFocusRing, "gap", "thickness"),
    VX_CFUNCTION(vxBadge_GetFont),
    VX_CFUNCTION(vxBadge_Attach, "anchor", "corner", "offsetX", "offsetY", "overlap"),
    VX_CFUNCTION(vxAvatarGroup_ItemCount),
    VX_CFUNCTION(vxChipGroup_GetGaps, "itemGap", "rowGap"),
    VX_CFUNCTION(vxBarcode_GetFont),
    VX_CFUNCTION(vxMaskEdit_GetFont),
    VX_CFUNCTION(vxMaskEdit_GetBindText),
    VX_CFUNCTION(vxMaskEdit_SetBindText, "text"),
    VX_CFUNCTION(vxGauge_GetRange, "min", "max"),
    VX_CFUNCTION(vxGauge_GetFont),
    VX_CFUNCTION(vxGauge_GetValueFont),
    VX_CFUNCTION(vxSparkline_GetRange, "min", "max"),
    VX_CFUNCTION(vxSparkline_GetFont),
};
// Taken from the array itself, so adding or removing a row needs no second edit; it is 191 with
// the present rows. It must stay below the table, whose bound comes from its initialiser. Code
// that sees the table only through a declaration without a bound cannot work out the length and
// needs this number. std::size returns size_t, hence the cast to the fixed 32-bit type. The value
// is a constant expression, so it is set before any dynamic initialiser runs.
const int32_t kCFunctionRowCount = static_cast<int32_t>(std::size(kCFunctionRows));

// Each row gives a record's name as text and the array of its fields. No count or end marker is
// written beside the array, so pass the kFieldsOf_ array itself and not a pointer to its first
// entry, which would lose the length. The arrays and the strings have static storage, so the rows
// can refer to them for the whole run of the program. Name and list are matched by hand: pairing a
// name with a neighbour's list would still compile here, as all the lists have the same element
// type.
const CRecordRow kCRecordRows[] = {
    {.name = "VXCHECKBOX_PAINTINFO", .fields = kFieldsOf_VXCHECKBOX_PAINTINFO},
    {.name = "VXCHECKBOX_MESSAGEINFO", .fields = kFieldsOf_VXCHECKBOX_MESSAGEINFO},
    {.name = "VXOPTIONBUTTON_PAINTINFO", .fields = kFieldsOf_VXOPTIONBUTTON_PAINTINFO},
    {.name = "VXOPTIONBUTTON_MESSAGEINFO", .fields = kFieldsOf_VXOPTIONBUTTON_MESSAGEINFO},
    {.name = "VXTOGGLE_PAINTINFO", .fields = kFieldsOf_VXTOGGLE_PAINTINFO},
    {.name = "VXTOGGLE_MESSAGEINFO", .fields = kFieldsOf_VXTOGGLE_MESSAGEINFO},
    {.name = "VXTEXTBOX_MESSAGEINFO", .fields = kFieldsOf_VXTEXTBOX_MESSAGEINFO},
    {.name = "VXNUMERICUPDOWN_PAINTINFO", .fields = kFieldsOf_VXNUMERICUPDOWN_PAINTINFO},
    {.name = "VXNUMERICUPDOWN_MESSAGEINFO", .fields = kFieldsOf_VXNUMERICUPDOWN_MESSAGEINFO},
    {.name = "VXSLIDER_PAINTINFO", .fields = kFieldsOf_VXSLIDER_PAINTINFO},
    {.name = "VXSLIDER_MESSAGEINFO", .fields = kFieldsOf_VXSLIDER_MESSAGEINFO},
    {.name = "VXCOMBOBOX_PAINTINFO", .fields = kFieldsOf_VXCOMBOBOX_PAINTINFO},
    {.name = "VXCOMBOBOX_MESSAGEINFO", .fields = kFieldsOf_VXCOMBOBOX_MESSAGEINFO},
    {.name = "VXDATEPICKER_PAINTINFO", .fields = kFieldsOf_VXDATEPICKER_PAINTINFO},
    {.name = "VXDATEPICKER_DAYPAINTINFO", .fields = kFieldsOf_VXDATEPICKER_DAYPAINTINFO},
    {.name = "VXDATEPICKER_MESSAGEINFO", .fields = kFieldsOf_VXDATEPICKER_MESSAGEINFO},
    {.name = "VXDATEPICKER_TOOLTIPINFO", .fields = kFieldsOf_VXDATEPICKER_TOOLTIPINFO},
    {.name = "VXCALENDAR_PAINTINFO", .fields = kFieldsOf_VXCALENDAR_PAINTINFO},
    {.name = "VXCALENDAR_DAYPAINTINFO", .fields = kFieldsOf_VXCALENDAR_DAYPAINTINFO},
    {.name = "VXCALENDAR_MYPAINTINFO", .fields = kFieldsOf_VXCALENDAR_MYPAINTINFO},
    {.name = "VXCALENDAR_MESSAGEINFO", .fields = kFieldsOf_VXCALENDAR_MESSAGEINFO},
    {.name = "VXCALENDAR_TOOLTIPINFO", .fields = kFieldsOf_VXCALENDAR_TOOLTIPINFO},
    {.name = "VXTIMEPICKER_PAINTINFO", .fields = kFieldsOf_VXTIMEPICKER_PAINTINFO},
    {.name = "VXTIMEPICKER_MESSAGEINFO", .fields = kFieldsOf_VXTIMEPICKER_MESSAGEINFO},
    {.name = "VXTIMEPICKER_TOOLTIPINFO", .fields = kFieldsOf_VXTIMEPICKER_TOOLTIPINFO},
    {.name = "VXDATETIMEPICKER_PAINTINFO", .fields = kFieldsOf_VXDATETIMEPICKER_PAINTINFO},
    {.name = "VXDATETIMEPICKER_MESSAGEINFO", .fields = kFieldsOf_VXDATETIMEPICKER_MESSAGEINFO},
    {.name = "VXDATETIMEPICKER_TOOLTIPINFO", .fields = kFieldsOf_VXDATETIMEPICKER_TOOLTIPINFO},
    {.name = "VXTIMEPANEL_ITEMPAINTINFO", .fields = kFieldsOf_VXTIMEPANEL_ITEMPAINTINFO},
    {.name = "VXTIMEPANEL_MESSAGEINFO", .fields = kFieldsOf_VXTIMEPANEL_MESSAGEINFO},
    {.name = "VXPROGRESSBAR_PAINTINFO", .fields = kFieldsOf_VXPROGRESSBAR_PAINTINFO},
    {.name = "VXPROGRESSBAR_MESSAGEINFO", .fields = kFieldsOf_VXPROGRESSBAR_MESSAGEINFO},
    {.name = "VXCOLORPICKER_PAINTINFO", .fields = kFieldsOf_VXCOLORPICKER_PAINTINFO},
    {.name = "VXCOLORPICKER_MESSAGEINFO", .fields = kFieldsOf_VXCOLORPICKER_MESSAGEINFO},
    {.name = "VXPANEL_PAINTINFO", .fields = kFieldsOf_VXPANEL_PAINTINFO},
    {.name = "SCP_PAINTINFO", .fields = kFieldsOf_SCP_PAINTINFO},
    {.name = "SCP_MESSAGEINFO", .fields = kFieldsOf_SCP_MESSAGEINFO},
    {.name = "VXSPLITTER_PAINTINFO", .fields = kFieldsOf_VXSPLITTER_PAINTINFO},
    {.name = "VXSPLITTER_MESSAGEINFO", .fields = kFieldsOf_VXSPLITTER_MESSAGEINFO},
    {.name = "VXLISTTREE_MESSAGEINFO", .fields = kFieldsOf_VXLISTTREE_MESSAGEINFO},
    {.name = "VXCOLUMNHEADER_PAINTINFO", .fields = kFieldsOf_VXCOLUMNHEADER_PAINTINFO},
    {.name = "VXDATAGRID_MESSAGEINFO", .fields = kFieldsOf_VXDATAGRID_MESSAGEINFO},
    {.name = "VXSELECTBAR_PAINTINFO", .fields = kFieldsOf_VXSELECTBAR_PAINTINFO},
    {.name = "VXSELECTBAR_MESSAGEINFO", .fields = kFieldsOf_VXSELECTBAR_MESSAGEINFO},
    {.name = "VXTABBAR_PAINTINFO", .fields = kFieldsOf_VXTABBAR_PAINTINFO},
    {.name = "VXTABBAR_MESSAGEINFO", .fields = kFieldsOf_VXTABBAR_MESSAGEINFO},
    {.name = "VXMENUBAR_PAINTINFO", .fields = kFieldsOf_VXMENUBAR_PAINTINFO},
    {.name = "VXTOOLBAR_PAINTINFO", .fields = kFieldsOf_VXTOOLBAR_PAINTINFO},
    {.name = "VXTOOLBAR_MESSAGEINFO", .fields = kFieldsOf_VXTOOLBAR_MESSAGEINFO},
    {.name = "VXICONPANEL_PAINTINFO", .fields = kFieldsOf_VXICONPANEL_PAINTINFO},
    {.name = "VXICONPANEL_MESSAGEINFO", .fields = kFieldsOf_VXICONPANEL_MESSAGEINFO},
    {.name = "VXSTATUSBAR_PAINTINFO", .fields = kFieldsOf_VXSTATUSBAR_PAINTINFO},
    {.name = "VXSTATUSBAR_MESSAGEINFO", .fields = kFieldsOf_VXSTATUSBAR_MESSAGEINFO},
    {.name = "VXVSCROLLBAR_PAINTINFO", .fields = kFieldsOf_VXVSCROLLBAR_PAINTINFO},
    {.name = "VXCHART_PAINTINFO", .fields = kFieldsOf_VXCHART_PAINTINFO},
    {.name = "VXCHART_MESSAGEINFO", .fields = kFieldsOf_VXCHART_MESSAGEINFO},
    {.name = "VXCHECKEDCOMBO_PAINTINFO", .fields = kFieldsOf_VXCHECKEDCOMBO_PAINTINFO},
    {.name = "VXCHECKEDCOMBO_MESSAGEINFO", .fields = kFieldsOf_VXCHECKEDCOMBO_MESSAGEINFO},
    {.name = "VXTOKENBOX_CHIPINFO", .fields = kFieldsOf_VXTOKENBOX_CHIPINFO},
    {.name = "VXRATING_ITEMPAINTINFO", .fields = kFieldsOf_VXRATING_ITEMPAINTINFO},
    {.name = "VXRATING_PAINTINFO", .fields = kFieldsOf_VXRATING_PAINTINFO},
    {.name = "VXRATING_MESSAGEINFO", .fields = kFieldsOf_VXRATING_MESSAGEINFO},
    {.name = "VXBADGE_PAINTINFO", .fields = kFieldsOf_VXBADGE_PAINTINFO},
    {.name = "VXBADGE_MESSAGEINFO", .fields = kFieldsOf_VXBADGE_MESSAGEINFO},
    {.name = "VXAVATAR_PAINTINFO", .fields = kFieldsOf_VXAVATAR_PAINTINFO},
    {.name = "VXAVATAR_MESSAGEINFO", .fields = kFieldsOf_VXAVATAR_MESSAGEINFO},
    {.name = "VXAVGROUP_MESSAGEINFO", .fields = kFieldsOf_VXAVGROUP_MESSAGEINFO},
    {.name = "VXCHIP_MESSAGEINFO", .fields = kFieldsOf_VXCHIP_MESSAGEINFO},
    {.name = "VXCHIPGRP_MESSAGEINFO", .fields = kFieldsOf_VXCHIPGRP_MESSAGEINFO},
    {.name = "VXBARCODE_PAINTINFO", .fields = kFieldsOf_VXBARCODE_PAINTINFO},
    {.name = "VXBARCODE_MESSAGEINFO", .fields = kFieldsOf_VXBARCODE_MESSAGEINFO},
    {.name = "VXGAUGE_PAINTINFO", .fields = kFieldsOf_VXGAUGE_PAINTINFO},
    {.name = "VXGAUGE_MESSAGEINFO", .fields = kFieldsOf_VXGAUGE_MESSAGEINFO},
    {.name = "VXSPARK_PAINTINFO", .fields = kFieldsOf_VXSPARK_PAINTINFO},
    {.name = "VXSPARK_MESSAGEINFO", .fields = kFieldsOf_VXSPARK_MESSAGEINFO},
};
// Counts the rows and not the registrations, so it shows how many records are really exported: 75,
// one for each VX_C_RECORD line above. When a record is added, a registration or field list
// without its row here leaves this number unchanged, and a reader of the table never meets the new
// record.
const int32_t kCRecordRowCount = static_cast<int32_t>(std::size(kCRecordRows));

// A row names only the setter, since the callback's types are found through the setter's own
// signature and its parameter names are kept in its event row elsewhere. That is why the rows here
// carry no strings, unlike the function rows. If a callback takes a record, that record should
// also have its registration, field list and row above. The rows keep the controls in the same
// general order as the functions, but some controls occur in one table only: vxTimer and vxToast,
// for example, have callbacks here and no function rows.
const CCallbackRow kCCallbackRows[] = {
    VX_CCALLBACK(vxCheckBox_SetCheckChangedCallback),
    VX_CCALLBACK(vxCheckBox_SetPaintCallback),
    VX_CCALLBACK(vxCheckBox_SetTooltipCallback),
    VX_CCALLBACK(vxCheckBox_SetMessageCallback),
    VX_CCALLBACK(vxOptionButton_SetCheckChangedCallback),
    VX_CCALLBACK(vxOptionButton_SetPaintCallback),
    VX_CCALLBACK(vxOptionButton_SetTooltipCallback),
    VX_CCALLBACK(vxOptionButton_SetMessageCallback),
    VX_CCALLBACK(vxToggle_SetCheckChangedCallback),
    VX_CCALLBACK(vxToggle_SetPaintCallback),
    VX_CCALLBACK(vxToggle_SetMessageCallback),
    VX_CCALLBACK(vxTextBox_SetChangeCallback),
    VX_CCALLBACK(vxTextBox_SetEnterPressedCallback),
    VX_CCALLBACK(vxTextBox_SetFocusCallback),
    VX_CCALLBACK(vxTextBox_SetScrollChangedCallback),
    VX_CCALLBACK(vxTextBox_SetMessageCallback),
    VX_CCALLBACK(vxNumericUpDown_SetValueChangedCallback),
    VX_CCALLBACK(vxNumericUpDown_SetPaintCallback),
    VX_CCALLBACK(vxNumericUpDown_SetMessageCallback),
    VX_CCALLBACK(vxSlider_SetValueChangedCallback),
    VX_CCALLBACK(vxSlider_SetValueCommittedCallback),
    VX_CCALLBACK(vxSlider_SetFormatValueCallback),
    VX_CCALLBACK(vxSlider_SetPaintCallback),
    VX_CCALLBACK(vxSlider_SetMessageCallback),
    VX_CCALLBACK(vxComboBox_SetDropDownCallback),
    VX_CCALLBACK(vxComboBox_SetEditChangeCallback),
    VX_CCALLBACK(vxComboBox_SetEditEnterCallback),
    VX_CCALLBACK(vxComboBox_SetPaintCallback),
    VX_CCALLBACK(vxComboBox_SetMessageCallback),
    VX_CCALLBACK(vxComboBox_SetSelChangeCallback),
    VX_CCALLBACK(vxDatePicker_SetDateChangedCallback),
    VX_CCALLBACK(vxDatePicker_SetDropDownCallback),
    VX_CCALLBACK(vxDatePicker_SetParseCallback),
    VX_CCALLBACK(vxDatePicker_SetFormatCallback),
    VX_CCALLBACK(vxDatePicker_SetPaintCallback),
    VX_CCALLBACK(vxDatePicker_SetDayPaintCallback),
    VX_CCALLBACK(vxDatePicker_SetMessageCallback),
    VX_CCALLBACK(vxDatePicker_SetTooltipCallback),
    VX_CCALLBACK(vxCalendar_SetDateActivatedCallback),
    VX_CCALLBACK(vxCalendar_SetSelChangeCallback),
    VX_CCALLBACK(vxCalendar_SetViewChangeCallback),
    VX_CCALLBACK(vxCalendar_SetPaintCallback),
    VX_CCALLBACK(vxCalendar_SetDayPaintCallback),
    VX_CCALLBACK(vxCalendar_SetMonthYearPaintCallback),
    VX_CCALLBACK(vxCalendar_SetMessageCallback),
    VX_CCALLBACK(vxCalendar_SetTooltipCallback),
    VX_CCALLBACK(vxTimePicker_SetTimeChangedCallback),
    VX_CCALLBACK(vxTimePicker_SetDropDownCallback),
    VX_CCALLBACK(vxTimePicker_SetItemDisabledCallback),
    VX_CCALLBACK(vxTimePicker_SetPaintCallback),
    VX_CCALLBACK(vxTimePicker_SetMessageCallback),
    VX_CCALLBACK(vxTimePicker_SetFormatCallback),
    VX_CCALLBACK(vxTimePicker_SetTooltipCallback),
    VX_CCALLBACK(vxDateTimePicker_SetDateTimeChangedCallback),
    VX_CCALLBACK(vxDateTimePicker_SetDropDownCallback),
    VX_CCALLBACK(vxDateTimePicker_SetItemDisabledCallback),
    VX_CCALLBACK(vxDateTimePicker_SetPaintCallback),
    VX_CCALLBACK(vxDateTimePicker_SetMessageCallback),
    VX_CCALLBACK(vxDateTimePicker_SetFormatCallback),
    VX_CCALLBACK(vxDateTimePicker_SetTooltipCallback),
    VX_CCALLBACK(vxTimePanel_SetSelChangeCallback),
    VX_CCALLBACK(vxTimePanel_SetAcceptCallback),
    VX_CCALLBACK(vxTimePanel_SetDismissCallback),
    VX_CCALLBACK(vxTimePanel_SetItemDisabledCallback),
    VX_CCALLBACK(vxTimePanel_SetItemPaintCallback),
    VX_CCALLBACK(vxTimePanel_SetMessageCallback),
    VX_CCALLBACK(vxProgressBar_SetPaintCallback),
    VX_CCALLBACK(vxProgressBar_SetMessageCallback),
    VX_CCALLBACK(vxProgressBar_SetTooltipCallback),
    VX_CCALLBACK(vxProgressBar_SetTextCallback),
    VX_CCALLBACK(vxColorPicker_SetColorChangedCallback),
    VX_CCALLBACK(vxColorPicker_SetOpenCallback),
    VX_CCALLBACK(vxColorPicker_SetTabChangedCallback),
    VX_CCALLBACK(vxColorPicker_SetPaintCallback),
    VX_CCALLBACK(vxColorPicker_SetMessageCallback),
    VX_CCALLBACK(vxPicture_SetClickCallback),
    VX_CCALLBACK(vxPanel_SetPaintCallback),
    VX_CCALLBACK(vxTabControl_SetSelChangeCallback),
    VX_CCALLBACK(vxTabControl_SetCloseCallback),
    VX_CCALLBACK(vxScrollPanel_SetScrollCallback),
    VX_CCALLBACK(vxScrollPanel_SetPaintCallback),
    VX_CCALLBACK(vxScrollPanel_SetMessageCallback),
    VX_CCALLBACK(vxScrollPanel_SetLayoutCallback),
    VX_CCALLBACK(vxSplitter_SetPosChangedCallback),
    VX_CCALLBACK(vxSplitter_SetPaintCallback),
    VX_CCALLBACK(vxSplitter_SetMessageCallback),
    VX_CCALLBACK(vxListTree_SetActivateCallback),
    VX_CCALLBACK(vxListTree_SetColumnClickCallback),
    VX_CCALLBACK(vxListTree_SetColumnResizeCallback),
    VX_CCALLBACK(vxListTree_SetDragDropCallback),
    VX_CCALLBACK(vxListTree_SetExpandCollapseCallback),
    VX_CCALLBACK(vxListTree_SetItemCheckCallback),
    VX_CCALLBACK(vxListTree_SetItemCheckedCallback),
    VX_CCALLBACK(vxListTree_SetSelChangeCallback),
    VX_CCALLBACK(vxListTree_SetMessageCallback),
    VX_CCALLBACK(vxListTree_SetTooltipCallback),
    VX_CCALLBACK(vxListTree_SetBeginLabelEditCallback),
    VX_CCALLBACK(vxListTree_SetEndLabelEditCallback),
    VX_CCALLBACK(vxListTree_SetHeaderPaintCallback),
    VX_CCALLBACK(vxListTree_SetHeaderTooltipCallback),
    VX_CCALLBACK(vxListTree_SetColumnAutoSizeCallback),
    VX_CCALLBACK(vxDataGrid_SetCurrentCellChangedCallback),
    VX_CCALLBACK(vxDataGrid_SetSelChangeCallback),
    VX_CCALLBACK(vxDataGrid_SetCellClickCallback),
    VX_CCALLBACK(vxDataGrid_SetCellActivateCallback),
    VX_CCALLBACK(vxDataGrid_SetCellValueChangedCallback),
    VX_CCALLBACK(vxDataGrid_SetButtonClickCallback),
    VX_CCALLBACK(vxDataGrid_SetColumnClickCallback),
    VX_CCALLBACK(vxDataGrid_SetColumnResizeCallback),
    VX_CCALLBACK(vxDataGrid_SetColumnReorderedCallback),
    VX_CCALLBACK(vxDataGrid_SetSortChangedCallback),
    VX_CCALLBACK(vxDataGrid_SetFilterChangedCallback),
    VX_CCALLBACK(vxDataGrid_SetColumnVisibilityChangedCallback),
    VX_CCALLBACK(vxDataGrid_SetContextMenuCallback),
    VX_CCALLBACK(vxDataGrid_SetCellBeginEditCallback),
    VX_CCALLBACK(vxDataGrid_SetCellEndEditCallback),
    VX_CCALLBACK(vxDataGrid_SetRowValidatingCallback),
    VX_CCALLBACK(vxDataGrid_SetRowCommittedCallback),
    VX_CCALLBACK(vxDataGrid_SetCancelRowEditCallback),
    VX_CCALLBACK(vxDataGrid_SetRowAddedCallback),
    VX_CCALLBACK(vxDataGrid_SetRowsDeletingCallback),
    VX_CCALLBACK(vxDataGrid_SetCellValueNeededCallback),
    VX_CCALLBACK(vxDataGrid_SetCellValuePushedCallback),
    VX_CCALLBACK(vxDataGrid_SetTooltipCallback),
    VX_CCALLBACK(vxDataGrid_SetHeaderPaintCallback),
    VX_CCALLBACK(vxDataGrid_SetMessageCallback),
    VX_CCALLBACK(vxSelectBar_SetSelChangeCallback),
    VX_CCALLBACK(vxSelectBar_SetPaintPanelCallback),
    VX_CCALLBACK(vxSelectBar_SetMessageCallback),
    VX_CCALLBACK(vxSelectBar_SetTooltipCallback),
    VX_CCALLBACK(vxNavigator_SetNavigateCallback),
    VX_CCALLBACK(vxTabBar_SetPaintCallback),
    VX_CCALLBACK(vxTabBar_SetMessageCallback),
    VX_CCALLBACK(vxTabBar_SetTooltipCallback),
    VX_CCALLBACK(vxTabBar_SetCloseCallback),
    VX_CCALLBACK(vxTabBar_SetReorderCallback),
    VX_CCALLBACK(vxTabBar_SetSelChangeCallback),
    VX_CCALLBACK(vxColumnHeader_SetClickCallback),
    VX_CCALLBACK(vxColumnHeader_SetWidthChangedCallback),
    VX_CCALLBACK(vxMenuBar_SetCommandCallback),
    VX_CCALLBACK(vxMenuBar_SetPaintItemCallback),
    VX_CCALLBACK(vxToolbar_SetClickCallback),
    VX_CCALLBACK(vxToolbar_SetPaintItemCallback),
    VX_CCALLBACK(vxToolbar_SetMessageCallback),
    VX_CCALLBACK(vxToolbar_SetTooltipCallback),
    VX_CCALLBACK(vxToolbar_SetSelChangeCallback),
    VX_CCALLBACK(vxIconPanel_SetClickCallback),
    VX_CCALLBACK(vxIconPanel_SetPaintItemCallback),
    VX_CCALLBACK(vxIconPanel_SetMessageCallback),
    VX_CCALLBACK(vxIconPanel_SetTooltipCallback),
    VX_CCALLBACK(vxIconPanel_SetSelChangeCallback),
    VX_CCALLBACK(vxStatusBar_SetClickCallback),
    VX_CCALLBACK(vxStatusBar_SetPaintCallback),
    VX_CCALLBACK(vxStatusBar_SetMessageCallback),
    VX_CCALLBACK(vxStatusBar_SetTooltipCallback),
    VX_CCALLBACK(vxVScrollBar_SetScrollCallback),
    VX_CCALLBACK(vxVScrollBar_SetPaintCallback),
    VX_CCALLBACK(vxHScrollBar_SetScrollCallback),
    VX_CCALLBACK(vxHScrollBar_SetPaintCallback),
    VX_CCALLBACK(vxChart_SetHotChangeCallback),
    VX_CCALLBACK(vxChart_SetPaintCallback),
    VX_CCALLBACK(vxChart_SetMessageCallback),
    VX_CCALLBACK(vxChart_SetTooltipCallback),
    VX_CCALLBACK(vxChart_SetValueLabelCallback),
    VX_CCALLBACK(vxCodeEdit_SetChangeCallback),
    VX_CCALLBACK(vxCodeEdit_SetCharAddedCallback),
    VX_CCALLBACK(vxCodeEdit_SetUpdateUICallback),
    VX_CCALLBACK(vxCodeEdit_SetDirtyCallback),
    VX_CCALLBACK(vxCodeEdit_SetMarginClickCallback),
    VX_CCALLBACK(vxCodeEdit_SetDoubleClickCallback),
    VX_CCALLBACK(vxCodeEdit_SetContextMenuCallback),
    VX_CCALLBACK(vxCodeEdit_SetScaleCallback),
    VX_CCALLBACK(vxTimer_SetTickCallback),
    VX_CCALLBACK(vxContextMenu_SetCommandCallback),
    VX_CCALLBACK(vxContextMenu_SetPopupCallback),
    VX_CCALLBACK(vxInfoBar_SetActionCallback),
    VX_CCALLBACK(vxInfoBar_SetClosingCallback),
    VX_CCALLBACK(vxInfoBar_SetClosedCallback),
    VX_CCALLBACK(vxInfoBar_SetHeightChangedCallback),
    VX_CCALLBACK(vxToast_SetActionCallback),
    VX_CCALLBACK(vxToast_SetDismissedCallback),
    VX_CCALLBACK(vxToast_SetClickCallback),
    VX_CCALLBACK(vxCheckedList_SetCheckedChangedCallback),
    VX_CCALLBACK(vxCheckedList_SetItemCheckCallback),
    VX_CCALLBACK(vxCheckedList_SetSelChangeCallback),
    VX_CCALLBACK(vxCheckedList_SetActivateCallback),
    VX_CCALLBACK(vxCheckedCombo_SetCheckedChangedCallback),
    VX_CCALLBACK(vxCheckedCombo_SetItemCheckCallback),
    VX_CCALLBACK(vxCheckedCombo_SetDropDownCallback),
    VX_CCALLBACK(vxCheckedCombo_SetPaintCallback),
    VX_CCALLBACK(vxCheckedCombo_SetMessageCallback),
    VX_CCALLBACK(vxTokenBox_SetTokensChangedCallback),
    VX_CCALLBACK(vxTokenBox_SetTokenAddingCallback),
    VX_CCALLBACK(vxTokenBox_SetTokenRemovingCallback),
    VX_CCALLBACK(vxTokenBox_SetInputChangedCallback),
    VX_CCALLBACK(vxTokenBox_SetChipClickCallback),
    VX_CCALLBACK(vxTokenBox_SetSuggestCallback),
    VX_CCALLBACK(vxTokenBox_SetPaintCallback),
    VX_CCALLBACK(vxAutoComplete_SetItemSelectedCallback),
    VX_CCALLBACK(vxAutoComplete_SetTextChangedCallback),
    VX_CCALLBACK(vxAutoComplete_SetSubmitCallback),
    VX_CCALLBACK(vxAutoComplete_SetSearchCallback),
    VX_CCALLBACK(vxAutoComplete_SetHighlightCallback),
    VX_CCALLBACK(vxAutoComplete_SetDropDownCallback),
    VX_CCALLBACK(vxAutoComplete_SetNotInListCallback),
    VX_CCALLBACK(vxAutoComplete_SetItemsNeededCallback),
    VX_CCALLBACK(vxAutoComplete_SetPopulateCallback),
    VX_CCALLBACK(vxPrintPreview_SetPageChangedCallback),
    VX_CCALLBACK(vxPrintPreview_SetZoomChangedCallback),
    VX_CCALLBACK(vxPrintPreview_SetLinkClickCallback),
    VX_CCALLBACK(vxReportViewer_SetAfterPrintCallback),
    VX_CCALLBACK(vxReportViewer_SetExportedCallback),
    VX_CCALLBACK(vxRating_SetValueChangedCallback),
    VX_CCALLBACK(vxRating_SetHoverChangedCallback),
    VX_CCALLBACK(vxRating_SetFormatCaptionCallback),
    VX_CCALLBACK(vxRating_SetPaintItemCallback),
    VX_CCALLBACK(vxRating_SetPaintCallback),
    VX_CCALLBACK(vxRating_SetMessageCallback),
    VX_CCALLBACK(vxBadge_SetPaintCallback),
    VX_CCALLBACK(vxBadge_SetMessageCallback),
    VX_CCALLBACK(vxAvatar_SetClickCallback),
    VX_CCALLBACK(vxAvatar_SetPaintCallback),
    VX_CCALLBACK(vxAvatar_SetMessageCallback),
    VX_CCALLBACK(vxAvatarGroup_SetItemClickCallback),
    VX_CCALLBACK(vxAvatarGroup_SetOverflowClickCallback),
    VX_CCALLBACK(vxAvatarGroup_SetMessageCallback),
    VX_CCALLBACK(vxChip_SetClickCallback),
    VX_CCALLBACK(vxChip_SetSelectedChangedCallback),
    VX_CCALLBACK(vxChip_SetRemoveRequestedCallback),
    VX_CCALLBACK(vxChip_SetMessageCallback),
    VX_CCALLBACK(vxChipGroup_SetItemClickCallback),
    VX_CCALLBACK(vxChipGroup_SetSelChangeCallback),
    VX_CCALLBACK(vxChipGroup_SetItemRemovingCallback),
    VX_CCALLBACK(vxChipGroup_SetItemRemovedCallback),
    VX_CCALLBACK(vxChipGroup_SetOverflowClickCallback),
    VX_CCALLBACK(vxChipGroup_SetItemMovedCallback),
    VX_CCALLBACK(vxChipGroup_SetMessageCallback),
    VX_CCALLBACK(vxBarcode_SetClickCallback),
    VX_CCALLBACK(vxBarcode_SetPaintCallback),
    VX_CCALLBACK(vxBarcode_SetMessageCallback),
    VX_CCALLBACK(vxMaskEdit_SetChangeCallback),
    VX_CCALLBACK(vxMaskEdit_SetRejectedCallback),
    VX_CCALLBACK(vxMaskEdit_SetCommitCallback),
    VX_CCALLBACK(vxMaskEdit_SetFocusCallback),
    VX_CCALLBACK(vxGauge_SetClickCallback),
    VX_CCALLBACK(vxGauge_SetTooltipCallback),
    VX_CCALLBACK(vxGauge_SetValueFormatCallback),
    VX_CCALLBACK(vxGauge_SetPaintCallback),
    VX_CCALLBACK(vxGauge_SetMessageCallback),
    VX_CCALLBACK(vxSparkline_SetClickCallback),
    VX_CCALLBACK(vxSparkline_SetTooltipCallback),
    VX_CCALLBACK(vxSparkline_SetFormatCallback),
    VX_CCALLBACK(vxSparkline_SetPaintCallback),
    VX_CCALLBACK(vxSparkline_SetMessageCallback),
};
// Evaluates to 254 for the rows above and follows them automatically. A namespace-scope const has
// internal linkage in C++ unless an earlier declaration makes it extern. The tables and counts
// outside the unnamed namespace can therefore be used from other files only if the included header
// declares them that way, so keep that include and keep the types here the same as in the
// declarations.
const int32_t kCCallbackRowCount = static_cast<int32_t>(std::size(kCCallbackRows));
