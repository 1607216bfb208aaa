// The toolkit functions that the catalogue's hooks call beyond its
// properties' (whose rows register theirs, vxCatalogData.cpp): create
// calls, colour functions, binding and list routines, one table per
// catalogued control that the toolkit has, each function under its own
// name.
#include <span>
#include <vector>

#include "vxControls/vxCatalog/vxCatalogApi.h"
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

namespace {

// VX_API takes each row's name from the token as written, so the text that FindApiBinding searches
// for must match the function's spelling letter for letter. Renaming a toolkit function without
// renaming it in the catalogue rows still compiles, but the hook then gets null. The arrays are
// constexpr and so are filled in at compile time, ready before any start-up code that looks a
// function up.
constexpr ApiBinding kLabelApis[] = {
    VX_API(vxLabel_Create),
    VX_API(vxLabel_GetColors),
    VX_API(vxLabel_ThemeColors),
};

// BuildControlCatalog makes the create name by adding _Create to the row's toolkitType, so
// vxButton gives vxButton_Create. A create function may have at most kApiMaxArgs parameters, and a
// thirteenth stops the build. A caller must pass at least arity ApiValues, because the invoker
// reads one for each parameter and is never told how many were given.
constexpr ApiBinding kButtonApis[] = {
    VX_API(vxButton_Create),
    VX_API(vxButton_GetColors),
    VX_API(vxButton_ThemeColors),
};

// A colour function that returns its record by value has it copied to the address in the result's
// p, so the caller sets p to a buffer of resultSize bytes before the call. With a null p the
// function still runs and its record is dropped.
constexpr ApiBinding kCheckBoxApis[] = {
    VX_API(vxCheckBox_Create),
    VX_API(vxCheckBox_GetColors),
    VX_API(vxCheckBox_ThemeColors),
};

constexpr ApiBinding kOptionButtonApis[] = {
    VX_API(vxOptionButton_Create),
    VX_API(vxOptionButton_GetColors),
    VX_API(vxOptionButton_ThemeColors),
};

// ColorBinding accepts a colour function only when its record measures four bytes for each of the
// control's colour slots. With 6 slots the record must be 24 bytes; after a seventh slot row is
// added, 24 no longer equals 28 and the hook stays null until the record grows too.
constexpr ApiBinding kToggleApis[] = {
    VX_API(vxToggle_Create),
    VX_API(vxToggle_GetColors),
    VX_API(vxToggle_ThemeColors),
};

constexpr ApiBinding kTextBoxApis[] = {
    VX_API(vxTextBox_Create),
    VX_API(vxTextBox_GetColors),
    VX_API(vxTextBox_ThemeColors),
};

// A colour getter may instead fill a record through its second parameter, and its size then comes
// from pointee. That size is 0 for a type that is only declared, so the header that defines the
// record has to be included above, or the size check cannot match.
constexpr ApiBinding kNumericUpDownApis[] = {
    VX_API(vxNumericUpDown_Create),
    VX_API(vxNumericUpDown_GetColors),
    VX_API(vxNumericUpDown_ThemeColors),
};

constexpr ApiBinding kSliderApis[] = {
    VX_API(vxSlider_Create),
    VX_API(vxSlider_GetColors),
    VX_API(vxSlider_ThemeColors),
};

// The add routine is called through the same kind of invoker as the others. An ApiValue left at
// its defaults supplies zero, false, empty text or null, so one row serves items with fewer values
// than the routine has parameters.
constexpr ApiBinding kComboBoxApis[] = {
    VX_API(vxComboBox_Create),
    VX_API(vxComboBox_GetColors),
    VX_API(vxComboBox_ThemeColors),
    VX_API(vxComboBox_AddItem),
};

constexpr ApiBinding kDatePickerApis[] = {
    VX_API(vxDatePicker_Create),
    VX_API(vxDatePicker_GetColors),
    VX_API(vxDatePicker_ThemeColors),
};

constexpr ApiBinding kCalendarApis[] = {
    VX_API(vxCalendar_Create),
    VX_API(vxCalendar_GetColors),
    VX_API(vxCalendar_ThemeColors),
};

constexpr ApiBinding kTimePickerApis[] = {
    VX_API(vxTimePicker_Create),
    VX_API(vxTimePicker_GetColors),
    VX_API(vxTimePicker_ThemeColors),
};

constexpr ApiBinding kDateTimePickerApis[] = {
    VX_API(vxDateTimePicker_Create),
    VX_API(vxDateTimePicker_GetColors),
    VX_API(vxDateTimePicker_ThemeColors),
};

constexpr ApiBinding kTimePanelApis[] = {
    VX_API(vxTimePanel_Create),
    VX_API(vxTimePanel_GetColors),
    VX_API(vxTimePanel_ThemeColors),
};

constexpr ApiBinding kProgressBarApis[] = {
    VX_API(vxProgressBar_Create),
    VX_API(vxProgressBar_GetColors),
    VX_API(vxProgressBar_ThemeColors),
};

constexpr ApiBinding kSpinnerApis[] = {
    VX_API(vxSpinner_Create),
    VX_API(vxSpinner_GetColors),
    VX_API(vxSpinner_ThemeColors),
};

constexpr ApiBinding kColorPickerApis[] = {
    VX_API(vxColorPicker_Create),
    VX_API(vxColorPicker_GetColors),
    VX_API(vxColorPicker_ThemeColors),
};

// Only the create call is listed. BuildControlCatalog looks for colour functions only when the
// control's row names a getter, so a control without one needs no colour rows here.
constexpr ApiBinding kPictureApis[] = {
    VX_API(vxPicture_Create),
};

constexpr ApiBinding kPanelApis[] = {
    VX_API(vxPanel_Create),
    VX_API(vxPanel_GetColors),
    VX_API(vxPanel_ThemeColors),
};

constexpr ApiBinding kGroupBoxApis[] = {
    VX_API(vxGroupBox_Create),
    VX_API(vxGroupBox_GetColors),
    VX_API(vxGroupBox_ThemeColors),
};

// The array's name plays no part in a lookup. The create hook finds this row only when the
// control's toolkitType is vxTabControl.
constexpr ApiBinding kTabControlApis[] = {
    VX_API(vxTabControl_Create),
};

constexpr ApiBinding kScrollPanelApis[] = {
    VX_API(vxScrollPanel_Create),
};

constexpr ApiBinding kSplitterApis[] = {
    VX_API(vxSplitter_Create),
    VX_API(vxSplitter_GetColors),
    VX_API(vxSplitter_ThemeColors),
};

constexpr ApiBinding kListTreeApis[] = {
    VX_API(vxListTree_Create),
};

constexpr ApiBinding kDataGridApis[] = {
    VX_API(vxDataGrid_Create),
    VX_API(vxDataGrid_GetColors),
    VX_API(vxDataGrid_ThemeColors),
};

// Where an add routine takes its text as a bare character pointer, it receives one into the
// caller's ApiValue. The pointer holds only while that array lives and its text is unchanged.
constexpr ApiBinding kSelectBarApis[] = {
    VX_API(vxSelectBar_Create),
    VX_API(vxSelectBar_GetColors),
    VX_API(vxSelectBar_ThemeColors),
    VX_API(vxSelectBar_AddItem),
};

constexpr ApiBinding kNavigatorApis[] = {
    VX_API(vxNavigator_Create),
    VX_API(vxNavigator_GetColors),
    VX_API(vxNavigator_ThemeColors),
};

constexpr ApiBinding kTabBarApis[] = {
    VX_API(vxTabBar_Create),
    VX_API(vxTabBar_GetColors),
    VX_API(vxTabBar_ThemeColors),
};

constexpr ApiBinding kColumnHeaderApis[] = {
    VX_API(vxColumnHeader_Create),
    VX_API(vxColumnHeader_GetColors),
    VX_API(vxColumnHeader_ThemeColors),
};

constexpr ApiBinding kMenuBarApis[] = {
    VX_API(vxMenuBar_Create),
    VX_API(vxMenuBar_GetColors),
    VX_API(vxMenuBar_ThemeColors),
};

constexpr ApiBinding kToolbarApis[] = {
    VX_API(vxToolbar_Create),
    VX_API(vxToolbar_GetColors),
    VX_API(vxToolbar_ThemeColors),
};

constexpr ApiBinding kIconPanelApis[] = {
    VX_API(vxIconPanel_Create),
    VX_API(vxIconPanel_GetColors),
    VX_API(vxIconPanel_ThemeColors),
};

// The vertical and horizontal bars have separate create functions, and a create name is built from
// one toolkitType, so each needs a row of its own although both come from the scroll bar's header.
constexpr ApiBinding kVScrollBarApis[] = {
    VX_API(vxVScrollBar_Create),
};

constexpr ApiBinding kHScrollBarApis[] = {
    VX_API(vxHScrollBar_Create),
};

constexpr ApiBinding kChartApis[] = {
    VX_API(vxChart_Create),
    VX_API(vxChart_GetColors),
    VX_API(vxChart_ThemeColors),
};

constexpr ApiBinding kCodeEditApis[] = {
    VX_API(vxCodeEdit_Create),
};

constexpr ApiBinding kTimerApis[] = {
    VX_API(vxTimer_Create),
};

// The catalogue reaches this create call through the toolkitType vxContextMenu, not through the
// popup menu name that the array carries.
constexpr ApiBinding kPopupMenuApis[] = {
    VX_API(vxContextMenu_Create),
};

// The theme routine carries the vxNotify prefix. Lookup goes by the exact name, so a control row
// must give vxNotify_ThemeColors as its themeColorsApi to bind it; the name is not derived from
// the toolkitType as the create name is.
constexpr ApiBinding kInfoBarApis[] = {
    VX_API(vxInfoBar_Create),
    VX_API(vxInfoBar_GetColors),
    VX_API(vxNotify_ThemeColors),
};

constexpr ApiBinding kToasterApis[] = {
    VX_API(vxToast_Create),
};

constexpr ApiBinding kCheckedListApis[] = {
    VX_API(vxCheckedList_Create),
    VX_API(vxCheckedList_AddItem),
};

// These functions are spelled vxCheckedCombo, shorter than their folder and header, and the
// toolkitType has to use the short form for _Create to match.
constexpr ApiBinding kCheckedComboBoxApis[] = {
    VX_API(vxCheckedCombo_Create),
    VX_API(vxCheckedCombo_GetColors),
    VX_API(vxCheckedCombo_ThemeColors),
    VX_API(vxCheckedCombo_AddItem),
};

constexpr ApiBinding kTokenBoxApis[] = {
    VX_API(vxTokenBox_Create),
    VX_API(vxTokenBox_GetColors),
    VX_API(vxTokenBox_ThemeColors),
    VX_API(vxTokenBox_AddItem),
};

constexpr ApiBinding kAutoCompleteApis[] = {
    VX_API(vxAutoComplete_Create),
    VX_API(vxAutoComplete_GetColors),
    VX_API(vxAutoComplete_ThemeColors),
    VX_API(vxAutoComplete_AddItem),
};

constexpr ApiBinding kPrintPreviewApis[] = {
    VX_API(vxPrintPreview_Create),
    VX_API(vxPrintPreview_GetColors),
    VX_API(vxPrintPreview_ThemeColors),
};

constexpr ApiBinding kReportViewerApis[] = {
    VX_API(vxReportViewer_Create),
};

constexpr ApiBinding kRatingApis[] = {
    VX_API(vxRating_Create),
    VX_API(vxRating_GetColors),
    VX_API(vxRating_ThemeColors),
};

constexpr ApiBinding kBadgeApis[] = {
    VX_API(vxBadge_Create),
    VX_API(vxBadge_GetColors),
    VX_API(vxBadge_ThemeColors),
};

constexpr ApiBinding kAvatarApis[] = {
    VX_API(vxAvatar_Create),
    VX_API(vxAvatar_GetColors),
    VX_API(vxAvatar_ThemeColors),
};

constexpr ApiBinding kAvatarGroupApis[] = {
    VX_API(vxAvatarGroup_Create),
    VX_API(vxAvatarGroup_GetColors),
    VX_API(vxAvatarGroup_ThemeColors),
    VX_API(vxAvatarGroup_AddItem),
};

constexpr ApiBinding kChipApis[] = {
    VX_API(vxChip_Create),
    VX_API(vxChip_GetColors),
    VX_API(vxChip_ThemeColors),
};

constexpr ApiBinding kChipGroupApis[] = {
    VX_API(vxChipGroup_Create),
    VX_API(vxChipGroup_GetColors),
    VX_API(vxChipGroup_ThemeColors),
};

// The create hook for the row named Barcode takes its fallback from the row's fixedDefault, looked
// up among its fixedValues. Other controls get 0.
constexpr ApiBinding kBarcodeApis[] = {
    VX_API(vxBarcode_Create),
    VX_API(vxBarcode_GetColors),
    VX_API(vxBarcode_ThemeColors),
};

constexpr ApiBinding kMaskEditApis[] = {
    VX_API(vxMaskEdit_Create),
    VX_API(vxMaskEdit_GetColors),
    VX_API(vxMaskEdit_ThemeColors),
};

constexpr ApiBinding kGaugeApis[] = {
    VX_API(vxGauge_Create),
    VX_API(vxGauge_GetColors),
    VX_API(vxGauge_ThemeColors),
};

constexpr ApiBinding kSparklineApis[] = {
    VX_API(vxSparkline_Create),
    VX_API(vxSparkline_GetColors),
    VX_API(vxSparkline_ThemeColors),
};

constexpr ApiBinding kStatusBarApis[] = {
    VX_API(vxStatusBar_Create),
    VX_API(vxStatusBar_GetColors),
    VX_API(vxStatusBar_ThemeColors),
};

}  // namespace

// The tables are local to this file, so a new one can be reached from outside only after it is
// added to this list. Each call builds a new vector, but its spans point at the constant arrays
// and own nothing, so they stay valid after the vector is gone.
std::vector<std::span<const ApiBinding>> CatalogApiTables() {
  // Each array turns into a span that takes its length from the array's type: kComboBoxApis gives
  // 4 bindings and kPictureApis gives 1. Adding a row to a table therefore needs no count changed
  // here.
  return {
      kLabelApis,
      kButtonApis,
      kCheckBoxApis,
      kOptionButtonApis,
      kToggleApis,
      kTextBoxApis,
      kNumericUpDownApis,
      kSliderApis,
      kComboBoxApis,
      kDatePickerApis,
      kCalendarApis,
      kTimePickerApis,
      kDateTimePickerApis,
      kTimePanelApis,
      kProgressBarApis,
      kSpinnerApis,
      kColorPickerApis,
      kPictureApis,
      kPanelApis,
      kGroupBoxApis,
      kTabControlApis,
      kScrollPanelApis,
      kSplitterApis,
      kListTreeApis,
      kDataGridApis,
      kSelectBarApis,
      kNavigatorApis,
      kTabBarApis,
      kColumnHeaderApis,
      kMenuBarApis,
      kToolbarApis,
      kIconPanelApis,
      kVScrollBarApis,
      kHScrollBarApis,
      kChartApis,
      kCodeEditApis,
      kTimerApis,
      kPopupMenuApis,
      kInfoBarApis,
      kToasterApis,
      kCheckedListApis,
      kCheckedComboBoxApis,
      kTokenBoxApis,
      kAutoCompleteApis,
      kPrintPreviewApis,
      kReportViewerApis,
      kRatingApis,
      kBadgeApis,
      kAvatarApis,
      kAvatarGroupApis,
      kChipApis,
      kChipGroupApis,
      kBarcodeApis,
      kMaskEditApis,
      kGaugeApis,
      kSparklineApis,
      kStatusBarApis,
  };
}
