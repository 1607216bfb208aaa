// The toolkit's declarations that the catalogue's typed rows read (the C
// forms of vxCatalogCForms.cpp, the event rows of vxCatalogData.cpp), and
// the records a callback may take by pointer, each named once so that a
// callback's record is told from other pointers. Include it only where
// rows take toolkit functions by address.
#pragma once

#include "vxControls/vxCatalog/vxCatalogCForms.h"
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

// The rows are grouped by control and name types that the control headers above declare, so a
// record of a new control needs that header in the include list as well as a row here.
VX_C_RECORD(VXCHECKBOX_PAINTINFO);
VX_C_RECORD(VXCHECKBOX_MESSAGEINFO);
VX_C_RECORD(VXOPTIONBUTTON_PAINTINFO);
VX_C_RECORD(VXOPTIONBUTTON_MESSAGEINFO);
VX_C_RECORD(VXTOGGLE_PAINTINFO);
VX_C_RECORD(VXTOGGLE_MESSAGEINFO);
// A control need not have both a paint and a message row: the text box has only a message row, the
// panel further down only a paint row.
VX_C_RECORD(VXTEXTBOX_MESSAGEINFO);
VX_C_RECORD(VXNUMERICUPDOWN_PAINTINFO);
VX_C_RECORD(VXNUMERICUPDOWN_MESSAGEINFO);
VX_C_RECORD(VXSLIDER_PAINTINFO);
VX_C_RECORD(VXSLIDER_MESSAGEINFO);
VX_C_RECORD(VXCOMBOBOX_PAINTINFO);
VX_C_RECORD(VXCOMBOBOX_MESSAGEINFO);
VX_C_RECORD(VXDATEPICKER_PAINTINFO);
// The date picker and the calendar each have their own day record. The names are alike but the
// types are distinct, so a row for one does not cover the other.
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
// These two names lack the VX prefix of the other rows, so a search by that prefix misses them.
VX_C_RECORD(SCP_PAINTINFO);
VX_C_RECORD(SCP_MESSAGEINFO);
VX_C_RECORD(VXSPLITTER_PAINTINFO);
VX_C_RECORD(VXSPLITTER_MESSAGEINFO);
VX_C_RECORD(VXLISTTREE_MESSAGEINFO);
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
// The record's name carries a V that the header's name, vxScrollBar, does not.
VX_C_RECORD(VXVSCROLLBAR_PAINTINFO);
VX_C_RECORD(VXCHART_PAINTINFO);
// vxChart.cpp builds this record on the stack for each event it offers to the message callback and
// passes its address, so a callback may use the pointer only until it returns.
VX_C_RECORD(VXCHART_MESSAGEINFO);
// Shorter than the control's name, vxCheckedComboBox; the two rows must keep the spelling of the
// type.
VX_C_RECORD(VXCHECKEDCOMBO_PAINTINFO);
VX_C_RECORD(VXCHECKEDCOMBO_MESSAGEINFO);
// A record of the token box, separate from the chip control's own VXCHIP_MESSAGEINFO below.
VX_C_RECORD(VXTOKENBOX_CHIPINFO);
// The rating has two paint records, one for an item and one without that word, and each is a type
// of its own that needs its own row.
VX_C_RECORD(VXRATING_ITEMPAINTINFO);
VX_C_RECORD(VXRATING_PAINTINFO);
VX_C_RECORD(VXRATING_MESSAGEINFO);
VX_C_RECORD(VXBADGE_PAINTINFO);
VX_C_RECORD(VXBADGE_MESSAGEINFO);
VX_C_RECORD(VXAVATAR_PAINTINFO);
VX_C_RECORD(VXAVATAR_MESSAGEINFO);
// Some record names here shorten the control's name: AVGROUP for vxAvatarGroup, CHIPGRP for
// vxChipGroup and SPARK for vxSparkline. Look for the short form when checking whether a record is
// already listed.
VX_C_RECORD(VXAVGROUP_MESSAGEINFO);
VX_C_RECORD(VXCHIP_MESSAGEINFO);
VX_C_RECORD(VXCHIPGRP_MESSAGEINFO);
VX_C_RECORD(VXBARCODE_PAINTINFO);
VX_C_RECORD(VXBARCODE_MESSAGEINFO);
VX_C_RECORD(VXGAUGE_PAINTINFO);
VX_C_RECORD(VXGAUGE_MESSAGEINFO);
VX_C_RECORD(VXSPARK_PAINTINFO);
VX_C_RECORD(VXSPARK_MESSAGEINFO);
