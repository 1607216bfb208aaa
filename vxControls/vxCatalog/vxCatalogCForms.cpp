// The C forms of the toolkit functions, callbacks and message records that
// the C interface of the toolkit (vxcapi_gen) bridges beyond the registry,
// in catalogue order: the functions generated code calls that the registry
// does not hold, each callback setter's callback, and the records the
// callbacks take. They are kept with the toolkit's declarations by hand: the
// shims the generator writes call the toolkit's functions with these forms,
// and check each callback type against the toolkit's and each record's size
// and field offsets, so a row that no longer matches mostly fails the
// library's build (a number of another width converts as any call does).
#include "vxControls/vxCatalog/vxCatalogCForms.h"

#include <iterator>

namespace {

constexpr CParamRow kParamsOf_vxCheckBox_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCheckBox_GetGlyphFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCheckBox_GetPadding[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "left"},
    {.type = "int32_t*", .kind = "out", .name = "top"},
    {.type = "int32_t*", .kind = "out", .name = "right"},
    {.type = "int32_t*", .kind = "out", .name = "bottom"},
};
constexpr CParamRow kParamsOf_vxCheckBox_GetBoxSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "width"},
    {.type = "int32_t*", .kind = "out", .name = "height"},
};
constexpr CParamRow kParamsOf_vxCheckBox_GetFocusRing[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "gap"},
    {.type = "int32_t*", .kind = "out", .name = "thickness"},
};
constexpr CParamRow kParamsOf_vxOptionButton_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxOptionButton_GetPadding[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "left"},
    {.type = "int32_t*", .kind = "out", .name = "top"},
    {.type = "int32_t*", .kind = "out", .name = "right"},
    {.type = "int32_t*", .kind = "out", .name = "bottom"},
};
constexpr CParamRow kParamsOf_vxOptionButton_GetBoxSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "width"},
    {.type = "int32_t*", .kind = "out", .name = "height"},
};
constexpr CParamRow kParamsOf_vxOptionButton_GetFocusRing[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "gap"},
    {.type = "int32_t*", .kind = "out", .name = "thickness"},
};
constexpr CParamRow kParamsOf_vxToggle_GetTrackSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "width"},
    {.type = "int32_t*", .kind = "out", .name = "height"},
};
constexpr CParamRow kParamsOf_vxToggle_GetFocusRing[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "gap"},
    {.type = "int32_t*", .kind = "out", .name = "thickness"},
};
constexpr CParamRow kParamsOf_vxTextBox_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTextBox_GetCueBannerFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTextBox_GetSel[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "start"},
    {.type = "int32_t*", .kind = "out", .name = "end"},
};
constexpr CParamRow kParamsOf_vxTextBox_SetError[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "VXBOOL", .kind = "bool", .name = "on"},
};
constexpr CParamRow kParamsOf_vxNumericUpDown_GetRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "double*", .kind = "out", .name = "min"},
    {.type = "double*", .kind = "out", .name = "max"},
};
constexpr CParamRow kParamsOf_vxNumericUpDown_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxSlider_GetRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "double*", .kind = "out", .name = "min"},
    {.type = "double*", .kind = "out", .name = "max"},
};
constexpr CParamRow kParamsOf_vxSlider_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxSlider_GetThumbSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "along"},
    {.type = "int32_t*", .kind = "out", .name = "across"},
};
constexpr CParamRow kParamsOf_vxSlider_GetTickSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "length"},
    {.type = "int32_t*", .kind = "out", .name = "gap"},
    {.type = "int32_t*", .kind = "out", .name = "labelGap"},
};
constexpr CParamRow kParamsOf_vxSlider_GetFocusRing[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "gap"},
    {.type = "int32_t*", .kind = "out", .name = "thickness"},
};
constexpr CParamRow kParamsOf_vxComboBox_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxComboBox_GetPadding[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "left"},
    {.type = "int32_t*", .kind = "out", .name = "top"},
    {.type = "int32_t*", .kind = "out", .name = "right"},
    {.type = "int32_t*", .kind = "out", .name = "bottom"},
};
constexpr CParamRow kParamsOf_vxComboBox_GetChevronSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "width"},
    {.type = "int32_t*", .kind = "out", .name = "height"},
};
constexpr CParamRow kParamsOf_vxComboBox_GetFocusRing[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "gap"},
    {.type = "int32_t*", .kind = "out", .name = "thickness"},
};
constexpr CParamRow kParamsOf_vxComboBox_AddItem[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
    {.type = "int32_t", .kind = "int", .name = "data"},
    {.type = "void*", .kind = "ptr", .name = "ptr"},
};
constexpr CParamRow kParamsOf_vxComboBox_GetCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxComboBox_GetItemText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "index"},
};
constexpr CParamRow kParamsOf_vxComboBox_Clear[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxComboBox_SetItemText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "index"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
};
constexpr CParamRow kParamsOf_vxDatePicker_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDatePicker_GetIconFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDatePicker_GetDateValue[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDatePicker_SetDateValue[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "VXDATE", .kind = "date", .name = "date"},
};
constexpr CParamRow kParamsOf_vxCalendar_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCalendar_GetTitleFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCalendar_GetWeekdayFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCalendar_GetPanelGrid[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "cols"},
    {.type = "int32_t*", .kind = "out", .name = "rows"},
};
constexpr CParamRow kParamsOf_vxCalendar_GetGutters[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "gutterX"},
    {.type = "int32_t*", .kind = "out", .name = "gutterY"},
};
constexpr CParamRow kParamsOf_vxCalendar_GetCellMinSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "w"},
    {.type = "int32_t*", .kind = "out", .name = "h"},
};
constexpr CParamRow kParamsOf_vxCalendar_GetAnchor[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCalendar_GetSelDateValue[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTimePicker_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTimePicker_GetIconFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTimePicker_GetTimeValue[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTimePicker_SetTimeValue[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "VXTIME", .kind = "date", .name = "time"},
};
constexpr CParamRow kParamsOf_vxDateTimePicker_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDateTimePicker_GetIconFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDateTimePicker_GetDateTimeValue[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDateTimePicker_SetDateTimeValue[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "VXDATETIME", .kind = "date", .name = "value"},
};
constexpr CParamRow kParamsOf_vxTimePanel_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxProgressBar_GetRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "min"},
    {.type = "int32_t*", .kind = "out", .name = "max"},
};
constexpr CParamRow kParamsOf_vxProgressBar_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxColorPicker_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxColorPicker_GetMatrixSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "cols"},
    {.type = "int32_t*", .kind = "out", .name = "rows"},
};
constexpr CParamRow kParamsOf_vxColorPicker_GetCellSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "cx"},
    {.type = "int32_t*", .kind = "out", .name = "cy"},
};
constexpr CParamRow kParamsOf_vxColorPicker_GetColor[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxColorPicker_GetAlpha[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxGroupBox_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxGroupBox_GetClientRect[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "VXRECT*", .kind = "rect", .name = "out"},
};
constexpr CParamRow kParamsOf_vxTabControl_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTabControl_GetGlyphFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTabControl_AddPage[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "title"},
};
constexpr CParamRow kParamsOf_vxTabControl_GetPage[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "page"},
};
constexpr CParamRow kParamsOf_vxTabControl_SetPageIcon[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "page"},
    {.type = "const VXSTRING*", .kind = "text", .name = "icon"},
};
constexpr CParamRow kParamsOf_vxTabControl_GetPageIcon[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "page"},
};
constexpr CParamRow kParamsOf_vxScrollPanel_GetContent[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxScrollPanel_GetScrollPos[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxSplitter_GetRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "min"},
    {.type = "int32_t*", .kind = "out", .name = "max"},
};
constexpr CParamRow kParamsOf_vxListTree_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxListTree_AddColumn[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
    {.type = "int64_t", .kind = "int", .name = "width"},
    {.type = "int64_t", .kind = "int", .name = "minWidth"},
    {.type = "uint64_t", .kind = "int", .name = "data"},
};
constexpr CParamRow kParamsOf_vxListTree_GetCurSel[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxListTree_GetItemData[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
};
constexpr CParamRow kParamsOf_vxListTree_SetItemCheckState[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int32_t", .kind = "int", .name = "state"},
    {.type = "VXBOOL", .kind = "bool", .name = "cascade"},
};
constexpr CParamRow kParamsOf_vxListTree_GetItemCheckState[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
};
constexpr CParamRow kParamsOf_vxListTree_IsCollapsed[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
};
constexpr CParamRow kParamsOf_vxListTree_BeginUpdate[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxListTree_EndUpdate[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxListTree_Clear[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxListTree_AddString[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
    {.type = "uint64_t", .kind = "int", .name = "data"},
    {.type = "uint64_t", .kind = "int", .name = "data2"},
};
constexpr CParamRow kParamsOf_vxListTree_GetCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxListTree_GetCellText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int64_t", .kind = "int", .name = "column"},
};
constexpr CParamRow kParamsOf_vxListTree_SetCellText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int64_t", .kind = "int", .name = "column"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
};
constexpr CParamRow kParamsOf_vxListTree_SetItemData[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "uint64_t", .kind = "int", .name = "data"},
};
constexpr CParamRow kParamsOf_vxListTree_SetCurSel[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
};
constexpr CParamRow kParamsOf_vxDataGrid_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDataGrid_AddColumnEx[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "caption"},
    {.type = "int32_t", .kind = "int", .name = "kind"},
    {.type = "int64_t", .kind = "int", .name = "width"},
    {.type = "int32_t", .kind = "int", .name = "valueType", .defaultValue = "-1"},
};
constexpr CParamRow kParamsOf_vxDataGrid_GetRowCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDataGrid_GetViewRowCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDataGrid_GetViewRow[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "view"},
};
constexpr CParamRow kParamsOf_vxDataGrid_SetRowCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "rows"},
};
constexpr CParamRow kParamsOf_vxDataGrid_BeginUpdate[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDataGrid_EndUpdate[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxDataGrid_GetCellText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int64_t", .kind = "int", .name = "col"},
};
constexpr CParamRow kParamsOf_vxDataGrid_GetCellFloat[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int64_t", .kind = "int", .name = "col"},
};
constexpr CParamRow kParamsOf_vxDataGrid_GetCellBool[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int64_t", .kind = "int", .name = "col"},
};
constexpr CParamRow kParamsOf_vxDataGrid_GetCellDate[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int64_t", .kind = "int", .name = "col"},
};
constexpr CParamRow kParamsOf_vxDataGrid_SetCellText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int64_t", .kind = "int", .name = "col"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
};
constexpr CParamRow kParamsOf_vxDataGrid_SetCellFloat[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int64_t", .kind = "int", .name = "col"},
    {.type = "double", .kind = "double", .name = "value"},
};
constexpr CParamRow kParamsOf_vxDataGrid_SetCellBool[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int64_t", .kind = "int", .name = "col"},
    {.type = "VXBOOL", .kind = "bool", .name = "value"},
};
constexpr CParamRow kParamsOf_vxDataGrid_SetCellDate[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "row"},
    {.type = "int64_t", .kind = "int", .name = "col"},
    {.type = "VXDATE", .kind = "date", .name = "date"},
};
constexpr CParamRow kParamsOf_vxSelectBar_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxSelectBar_GetPadding[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "padLeft"},
    {.type = "int32_t*", .kind = "out", .name = "padRight"},
};
constexpr CParamRow kParamsOf_vxSelectBar_GetIndicator[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "thickness"},
    {.type = "int32_t*", .kind = "out", .name = "gap"},
};
constexpr CParamRow kParamsOf_vxSelectBar_AddItem[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
    {.type = "int32_t", .kind = "int", .name = "value"},
    {.type = "uint64_t", .kind = "int", .name = "userData"},
};
constexpr CParamRow kParamsOf_vxNavigator_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxNavigator_GetPosition[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxNavigator_SetPosition[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "position"},
};
constexpr CParamRow kParamsOf_vxNavigator_GetCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxNavigator_SetCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "count"},
};
constexpr CParamRow kParamsOf_vxNavigator_GetLabelText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTabBar_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTabBar_AddTab[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "caption"},
    {.type = "uint64_t", .kind = "int", .name = "userData"},
};
constexpr CParamRow kParamsOf_vxTabBar_SetTabIcon[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "index"},
    {.type = "const VXSTRING*", .kind = "text", .name = "icon"},
};
constexpr CParamRow kParamsOf_vxTabBar_GetTabIcon[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "index"},
};
constexpr CParamRow kParamsOf_vxColumnHeader_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxToolbar_GetTextFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxToolbar_GetGlyphFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxToolbar_GetIconSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "width"},
    {.type = "int32_t*", .kind = "out", .name = "height"},
};
constexpr CParamRow kParamsOf_vxToolbar_GetPadding[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "before"},
    {.type = "int32_t*", .kind = "out", .name = "after"},
    {.type = "int32_t*", .kind = "out", .name = "top"},
    {.type = "int32_t*", .kind = "out", .name = "bottom"},
};
constexpr CParamRow kParamsOf_vxToolbar_AddItem[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "kind"},
    {.type = "const VXSTRING*", .kind = "text", .name = "glyph"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
    {.type = "int32_t", .kind = "int", .name = "id"},
    {.type = "int64_t", .kind = "int", .name = "data"},
};
constexpr CParamRow kParamsOf_vxIconPanel_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxIconPanel_GetIconSize[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "width"},
    {.type = "int32_t*", .kind = "out", .name = "height"},
};
constexpr CParamRow kParamsOf_vxIconPanel_GetPadding[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "padBefore"},
    {.type = "int32_t*", .kind = "out", .name = "padAfter"},
};
constexpr CParamRow kParamsOf_vxIconPanel_AddItem[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "kind"},
    {.type = "const VXSTRING*", .kind = "text", .name = "glyph"},
    {.type = "int32_t", .kind = "int", .name = "id"},
    {.type = "uint64_t", .kind = "int", .name = "userData"},
};
constexpr CParamRow kParamsOf_vxStatusBar_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxStatusBar_AddPanel[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
    {.type = "uint64_t", .kind = "int", .name = "userData"},
};
constexpr CParamRow kParamsOf_vxStatusBar_GetCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxStatusBar_GetPanelText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "index"},
};
constexpr CParamRow kParamsOf_vxStatusBar_SetPanelText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "index"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
};
constexpr CParamRow kParamsOf_vxStatusBar_SetPanelWidth[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "index"},
    {.type = "int32_t", .kind = "int", .name = "pixels"},
};
constexpr CParamRow kParamsOf_vxStatusBar_GetPanelExpand[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "index"},
};
constexpr CParamRow kParamsOf_vxStatusBar_SetPanelExpand[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "index"},
    {.type = "VXBOOL", .kind = "bool", .name = "expand"},
};
constexpr CParamRow kParamsOf_vxVScrollBar_GetRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t*", .kind = "out", .name = "total"},
    {.type = "int64_t*", .kind = "out", .name = "page"},
    {.type = "int64_t*", .kind = "out", .name = "position"},
};
constexpr CParamRow kParamsOf_vxHScrollBar_GetRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t*", .kind = "out", .name = "total"},
    {.type = "int64_t*", .kind = "out", .name = "page"},
    {.type = "int64_t*", .kind = "out", .name = "position"},
};
constexpr CParamRow kParamsOf_vxChart_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxChart_GetValueRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "double*", .kind = "out", .name = "lo"},
    {.type = "double*", .kind = "out", .name = "hi"},
};
constexpr CParamRow kParamsOf_vxChart_GetXRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "double*", .kind = "out", .name = "lo"},
    {.type = "double*", .kind = "out", .name = "hi"},
};
constexpr CParamRow kParamsOf_vxChart_GetSecondaryValueRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "double*", .kind = "out", .name = "lo"},
    {.type = "double*", .kind = "out", .name = "hi"},
};
constexpr CParamRow kParamsOf_vxChart_AddSeries[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "name"},
};
constexpr CParamRow kParamsOf_vxChart_AddPoint[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "series"},
    {.type = "const VXSTRING*", .kind = "text", .name = "label"},
    {.type = "double", .kind = "double", .name = "value"},
};
constexpr CParamRow kParamsOf_vxChart_GetSeriesCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxChart_GetSeriesName[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "series"},
};
constexpr CParamRow kParamsOf_vxChart_GetPointCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "series"},
};
constexpr CParamRow kParamsOf_vxChart_GetPointLabel[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "series"},
    {.type = "int32_t", .kind = "int", .name = "point"},
};
constexpr CParamRow kParamsOf_vxChart_GetPointValue[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t", .kind = "int", .name = "series"},
    {.type = "int32_t", .kind = "int", .name = "point"},
};
constexpr CParamRow kParamsOf_vxContextMenu_Attach[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "VX_WIDGET*", .kind = "widget", .name = "target"},
};
constexpr CParamRow kParamsOf_vxInfoBar_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxInfoBar_GetTitleFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxInfoBar_SetMessage[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
};
constexpr CParamRow kParamsOf_vxCheckedList_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCheckedList_GetCheckedText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCheckedList_SetCheckedText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
};
constexpr CParamRow kParamsOf_vxCheckedList_AddItem[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
    {.type = "const VXSTRING*", .kind = "text", .name = "value"},
    {.type = "int32_t", .kind = "int", .name = "itemData"},
    {.type = "void*", .kind = "ptr", .name = "data"},
};
constexpr CParamRow kParamsOf_vxCheckedList_Clear[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCheckedList_GetList[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCheckedCombo_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCheckedCombo_GetCheckedText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxCheckedCombo_SetCheckedText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
};
constexpr CParamRow kParamsOf_vxCheckedCombo_AddItem[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
    {.type = "const VXSTRING*", .kind = "text", .name = "value"},
    {.type = "int32_t", .kind = "int", .name = "itemData"},
    {.type = "void*", .kind = "ptr", .name = "data"},
};
constexpr CParamRow kParamsOf_vxCheckedCombo_Clear[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTokenBox_GetAutoHeight[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "VXBOOL*", .kind = "outbool", .name = "on"},
    {.type = "int32_t*", .kind = "out", .name = "maxLines"},
};
constexpr CParamRow kParamsOf_vxTokenBox_GetTokensText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxTokenBox_SetTokensText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
};
constexpr CParamRow kParamsOf_vxTokenBox_AddItem[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
    {.type = "const VXSTRING*", .kind = "text", .name = "key"},
    {.type = "int32_t", .kind = "int", .name = "tag"},
    {.type = "uint64_t", .kind = "int", .name = "data"},
};
constexpr CParamRow kParamsOf_vxTokenBox_ClearItems[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxAutoComplete_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxAutoComplete_GetText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxAutoComplete_SetText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
};
constexpr CParamRow kParamsOf_vxAutoComplete_GetSelectedId[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxAutoComplete_SetSelectedId[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int64_t", .kind = "int", .name = "id"},
};
constexpr CParamRow kParamsOf_vxAutoComplete_AddItem[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
    {.type = "int64_t", .kind = "int", .name = "id"},
    {.type = "void*", .kind = "ptr", .name = "data"},
};
constexpr CParamRow kParamsOf_vxAutoComplete_Clear[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxReportViewer_AddField[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "caption"},
    {.type = "int32_t", .kind = "int", .name = "width"},
};
constexpr CParamRow kParamsOf_vxRating_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxRating_GetFocusRing[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "gap"},
    {.type = "int32_t*", .kind = "out", .name = "thickness"},
};
constexpr CParamRow kParamsOf_vxBadge_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxBadge_Attach[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "VX_WIDGET*", .kind = "widget", .name = "anchor"},
    {.type = "int32_t", .kind = "int", .name = "corner"},
    {.type = "int32_t", .kind = "int", .name = "offsetX"},
    {.type = "int32_t", .kind = "int", .name = "offsetY"},
    {.type = "int32_t", .kind = "int", .name = "overlap"},
};
constexpr CParamRow kParamsOf_vxAvatarGroup_ItemCount[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxChipGroup_GetGaps[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "int32_t*", .kind = "out", .name = "itemGap"},
    {.type = "int32_t*", .kind = "out", .name = "rowGap"},
};
constexpr CParamRow kParamsOf_vxBarcode_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxMaskEdit_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxMaskEdit_GetBindText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxMaskEdit_SetBindText[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "const VXSTRING*", .kind = "text", .name = "text"},
};
constexpr CParamRow kParamsOf_vxGauge_GetRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "double*", .kind = "out", .name = "min"},
    {.type = "double*", .kind = "out", .name = "max"},
};
constexpr CParamRow kParamsOf_vxGauge_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxGauge_GetValueFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
constexpr CParamRow kParamsOf_vxSparkline_GetRange[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
    {.type = "double*", .kind = "out", .name = "min"},
    {.type = "double*", .kind = "out", .name = "max"},
};
constexpr CParamRow kParamsOf_vxSparkline_GetFont[] = {
    {.type = "VX_WIDGET*", .kind = "widget", .name = "widget"},
};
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
constexpr CFieldRow kFieldsOf_VXCHECKBOX_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCheckBox"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
};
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
constexpr CFieldRow kFieldsOf_VXOPTIONBUTTON_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hOptionButton"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
};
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
constexpr CFieldRow kFieldsOf_VXTOGGLE_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hToggle"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
};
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
constexpr CFieldRow kFieldsOf_VXNUMERICUPDOWN_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "float", .name = "Wheel"},
};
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
constexpr CFieldRow kFieldsOf_VXCOMBOBOX_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCombo"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
};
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
constexpr CFieldRow kFieldsOf_VXDATEPICKER_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "VXUSTRING", .name = "Text"},
};
constexpr CFieldRow kFieldsOf_VXDATEPICKER_TOOLTIPINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VXDATE", .name = "Date"},
    {.type = "VXBOOL", .name = "Always"},
    {.type = "VXUSTRING", .name = "Text"},
};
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
constexpr CFieldRow kFieldsOf_VXCALENDAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "int32_t", .name = "Clicks"},
};
constexpr CFieldRow kFieldsOf_VXCALENDAR_TOOLTIPINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "VXDATE", .name = "Date"},
    {.type = "VXBOOL", .name = "Always"},
    {.type = "VXUSTRING", .name = "Text"},
};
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
constexpr CFieldRow kFieldsOf_VXTIMEPICKER_TOOLTIPINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Item"},
    {.type = "VXUSTRING", .name = "Text"},
};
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
constexpr CFieldRow kFieldsOf_VXDATETIMEPICKER_TOOLTIPINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCtrl"},
    {.type = "int32_t", .name = "Item"},
    {.type = "VXUSTRING", .name = "Text"},
};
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
constexpr CFieldRow kFieldsOf_VXPROGRESSBAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hProgressBar"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "TimerId"},
    {.type = "uint8_t", .name = "Flag"},
};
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
constexpr CFieldRow kFieldsOf_VXCOLORPICKER_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hColorPicker"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "int32_t", .name = "Clicks"},
};
constexpr CFieldRow kFieldsOf_VXPANEL_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hPanel"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
};
constexpr CFieldRow kFieldsOf_SCP_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hScrollPanel"},
    {.type = "VX_WIDGET*", .name = "content"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
    {.type = "int32_t", .name = "scrollPos"},
};
constexpr CFieldRow kFieldsOf_SCP_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hScrollPanel"},
    {.type = "VX_WIDGET*", .name = "content"},
    {.type = "VX_WIDGET*", .name = "target"},
    {.type = "int32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "float", .name = "wheel"},
};
constexpr CFieldRow kFieldsOf_VXSPLITTER_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSplitter"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
    {.type = "int32_t", .name = "orientation"},
    {.type = "VXBOOL", .name = "hot"},
    {.type = "VXBOOL", .name = "dragging"},
};
constexpr CFieldRow kFieldsOf_VXSPLITTER_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSplitter"},
    {.type = "int32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "int32_t", .name = "clicks"},
};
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
constexpr CFieldRow kFieldsOf_VXSELECTBAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSelectBar"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Clicks"},
    {.type = "int32_t", .name = "Index"},
};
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
constexpr CFieldRow kFieldsOf_VXTABBAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hTabBar"},
    {.type = "int32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "int32_t", .name = "clicks"},
    {.type = "float", .name = "wheel"},
    {.type = "int32_t", .name = "index"},
};
constexpr CFieldRow kFieldsOf_VXMENUBAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hMenuBar"},
    {.type = "int32_t", .name = "index"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
    {.type = "VXBOOL", .name = "hot"},
    {.type = "VXBOOL", .name = "open"},
    {.type = "VXUSTRING", .name = "text"},
};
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
constexpr CFieldRow kFieldsOf_VXTOOLBAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hToolbar"},
    {.type = "int32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "int32_t", .name = "index"},
    {.type = "int32_t", .name = "part"},
};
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
constexpr CFieldRow kFieldsOf_VXICONPANEL_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hIconPanel"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Index"},
};
constexpr CFieldRow kFieldsOf_VXSTATUSBAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hStatusBar"},
    {.type = "int32_t", .name = "index"},
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
    {.type = "VXBOOL", .name = "hot"},
    {.type = "VXUSTRING", .name = "text"},
};
constexpr CFieldRow kFieldsOf_VXSTATUSBAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hStatusBar"},
    {.type = "int32_t", .name = "kind"},
    {.type = "float", .name = "x"},
    {.type = "float", .name = "y"},
    {.type = "int32_t", .name = "clicks"},
    {.type = "int32_t", .name = "index"},
};
constexpr CFieldRow kFieldsOf_VXVSCROLLBAR_PAINTINFO[] = {
    {.type = "VX_PAINT*", .name = "painter"},
    {.type = "VXRECT", .name = "rect"},
    {.type = "VXRECT", .name = "thumb"},
    {.type = "VXBOOL", .name = "hot"},
    {.type = "VXBOOL", .name = "dragging"},
    {.type = "VX_WIDGET*", .name = "hScrollBar"},
};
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
constexpr CFieldRow kFieldsOf_VXCHECKEDCOMBO_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hCombo"},
    {.type = "uint32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Key"},
    {.type = "uint32_t", .name = "Modifiers"},
};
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
constexpr CFieldRow kFieldsOf_VXRATING_ITEMPAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hRating"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "int32_t", .name = "Index"},
    {.type = "VXRECT", .name = "ItemRect"},
    {.type = "double", .name = "Fraction"},
    {.type = "int32_t", .name = "State"},
    {.type = "uint8_t", .name = "IsFocused"},
};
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
constexpr CFieldRow kFieldsOf_VXRATING_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hRating"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "Modifiers"},
    {.type = "int64_t", .name = "Reserved"},
};
constexpr CFieldRow kFieldsOf_VXBADGE_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hBadge"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "BadgeRect"},
    {.type = "VXRECT", .name = "LabelRect"},
    {.type = "uint8_t", .name = "IsEnabled"},
    {.type = "uint8_t", .name = "IsAttached"},
};
constexpr CFieldRow kFieldsOf_VXBADGE_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hBadge"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
};
constexpr CFieldRow kFieldsOf_VXAVATAR_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hAvatar"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "AvatarRect"},
    {.type = "VXRECT", .name = "PresenceRect"},
    {.type = "uint8_t", .name = "IsEnabled"},
};
constexpr CFieldRow kFieldsOf_VXAVATAR_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hAvatar"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
};
constexpr CFieldRow kFieldsOf_VXAVGROUP_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hGroup"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "Item"},
};
constexpr CFieldRow kFieldsOf_VXCHIP_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hChip"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "HitPart"},
};
constexpr CFieldRow kFieldsOf_VXCHIPGRP_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hGroup"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Code"},
    {.type = "int32_t", .name = "Index"},
    {.type = "int32_t", .name = "HitPart"},
};
constexpr CFieldRow kFieldsOf_VXBARCODE_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hBarcode"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "int32_t", .name = "Status"},
    {.type = "uint8_t", .name = "Enabled"},
};
constexpr CFieldRow kFieldsOf_VXBARCODE_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hBarcode"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "Reserved"},
};
constexpr CFieldRow kFieldsOf_VXGAUGE_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hGauge"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXBOOL", .name = "Enabled"},
};
constexpr CFieldRow kFieldsOf_VXGAUGE_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hGauge"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
};
constexpr CFieldRow kFieldsOf_VXSPARK_PAINTINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSpark"},
    {.type = "VX_PAINT*", .name = "Painter"},
    {.type = "VXRECT", .name = "Bounds"},
    {.type = "VXRECT", .name = "Plot"},
    {.type = "VXBOOL", .name = "Enabled"},
    {.type = "int32_t", .name = "HotIndex"},
};
constexpr CFieldRow kFieldsOf_VXSPARK_MESSAGEINFO[] = {
    {.type = "VX_WIDGET*", .name = "hSpark"},
    {.type = "int32_t", .name = "Kind"},
    {.type = "float", .name = "X"},
    {.type = "float", .name = "Y"},
    {.type = "int32_t", .name = "HotIndex"},
};

}  // namespace

const CFunctionRow kCFunctionRows[] = {
    {.name = "vxCheckBox_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxCheckBox_GetFont},
    {.name = "vxCheckBox_GetGlyphFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxCheckBox_GetGlyphFont},
    {.name = "vxCheckBox_GetPadding", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxCheckBox_GetPadding},
    {.name = "vxCheckBox_GetBoxSize", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxCheckBox_GetBoxSize},
    {.name = "vxCheckBox_GetFocusRing", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxCheckBox_GetFocusRing},
    {.name = "vxOptionButton_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxOptionButton_GetFont},
    {.name = "vxOptionButton_GetPadding", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxOptionButton_GetPadding},
    {.name = "vxOptionButton_GetBoxSize", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxOptionButton_GetBoxSize},
    {.name = "vxOptionButton_GetFocusRing", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxOptionButton_GetFocusRing},
    {.name = "vxToggle_GetTrackSize", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxToggle_GetTrackSize},
    {.name = "vxToggle_GetFocusRing", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxToggle_GetFocusRing},
    {.name = "vxTextBox_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxTextBox_GetFont},
    {.name = "vxTextBox_GetCueBannerFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxTextBox_GetCueBannerFont},
    {.name = "vxTextBox_GetSel", .result = "void", .resultKind = "none", .params = kParamsOf_vxTextBox_GetSel},
    {.name = "vxTextBox_SetError", .result = "void", .resultKind = "none", .params = kParamsOf_vxTextBox_SetError},
    {.name = "vxNumericUpDown_GetRange", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxNumericUpDown_GetRange},
    {.name = "vxNumericUpDown_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxNumericUpDown_GetFont},
    {.name = "vxSlider_GetRange", .result = "void", .resultKind = "none", .params = kParamsOf_vxSlider_GetRange},
    {.name = "vxSlider_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxSlider_GetFont},
    {.name = "vxSlider_GetThumbSize", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxSlider_GetThumbSize},
    {.name = "vxSlider_GetTickSize", .result = "void", .resultKind = "none", .params = kParamsOf_vxSlider_GetTickSize},
    {.name = "vxSlider_GetFocusRing", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxSlider_GetFocusRing},
    {.name = "vxComboBox_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxComboBox_GetFont},
    {.name = "vxComboBox_GetPadding", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxComboBox_GetPadding},
    {.name = "vxComboBox_GetChevronSize", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxComboBox_GetChevronSize},
    {.name = "vxComboBox_GetFocusRing", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxComboBox_GetFocusRing},
    {.name = "vxComboBox_AddItem", .result = "int32_t", .resultKind = "int", .params = kParamsOf_vxComboBox_AddItem},
    {.name = "vxComboBox_GetCount", .result = "int32_t", .resultKind = "int", .params = kParamsOf_vxComboBox_GetCount},
    {.name = "vxComboBox_GetItemText", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxComboBox_GetItemText},
    {.name = "vxComboBox_Clear", .result = "void", .resultKind = "none", .params = kParamsOf_vxComboBox_Clear},
    {.name = "vxComboBox_SetItemText", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxComboBox_SetItemText},
    {.name = "vxDatePicker_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxDatePicker_GetFont},
    {.name = "vxDatePicker_GetIconFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxDatePicker_GetIconFont},
    {.name = "vxDatePicker_GetDateValue", .result = "VXDATE", .resultKind = "date",
     .params = kParamsOf_vxDatePicker_GetDateValue},
    {.name = "vxDatePicker_SetDateValue", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxDatePicker_SetDateValue},
    {.name = "vxCalendar_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxCalendar_GetFont},
    {.name = "vxCalendar_GetTitleFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxCalendar_GetTitleFont},
    {.name = "vxCalendar_GetWeekdayFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxCalendar_GetWeekdayFont},
    {.name = "vxCalendar_GetPanelGrid", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxCalendar_GetPanelGrid},
    {.name = "vxCalendar_GetGutters", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxCalendar_GetGutters},
    {.name = "vxCalendar_GetCellMinSize", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxCalendar_GetCellMinSize},
    {.name = "vxCalendar_GetAnchor", .result = "VXDATE", .resultKind = "date",
     .params = kParamsOf_vxCalendar_GetAnchor},
    {.name = "vxCalendar_GetSelDateValue", .result = "VXDATE", .resultKind = "date",
     .params = kParamsOf_vxCalendar_GetSelDateValue},
    {.name = "vxTimePicker_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxTimePicker_GetFont},
    {.name = "vxTimePicker_GetIconFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxTimePicker_GetIconFont},
    {.name = "vxTimePicker_GetTimeValue", .result = "VXTIME", .resultKind = "date",
     .params = kParamsOf_vxTimePicker_GetTimeValue},
    {.name = "vxTimePicker_SetTimeValue", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxTimePicker_SetTimeValue},
    {.name = "vxDateTimePicker_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxDateTimePicker_GetFont},
    {.name = "vxDateTimePicker_GetIconFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxDateTimePicker_GetIconFont},
    {.name = "vxDateTimePicker_GetDateTimeValue", .result = "VXDATETIME", .resultKind = "date",
     .params = kParamsOf_vxDateTimePicker_GetDateTimeValue},
    {.name = "vxDateTimePicker_SetDateTimeValue", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxDateTimePicker_SetDateTimeValue},
    {.name = "vxTimePanel_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxTimePanel_GetFont},
    {.name = "vxProgressBar_GetRange", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxProgressBar_GetRange},
    {.name = "vxProgressBar_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxProgressBar_GetFont},
    {.name = "vxColorPicker_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxColorPicker_GetFont},
    {.name = "vxColorPicker_GetMatrixSize", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxColorPicker_GetMatrixSize},
    {.name = "vxColorPicker_GetCellSize", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxColorPicker_GetCellSize},
    {.name = "vxColorPicker_GetColor", .result = "uint32_t", .resultKind = "int",
     .params = kParamsOf_vxColorPicker_GetColor},
    {.name = "vxColorPicker_GetAlpha", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxColorPicker_GetAlpha},
    {.name = "vxGroupBox_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxGroupBox_GetFont},
    {.name = "vxGroupBox_GetClientRect", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxGroupBox_GetClientRect},
    {.name = "vxTabControl_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxTabControl_GetFont},
    {.name = "vxTabControl_GetGlyphFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxTabControl_GetGlyphFont},
    {.name = "vxTabControl_AddPage", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxTabControl_AddPage},
    {.name = "vxTabControl_GetPage", .result = "VX_WIDGET*", .resultKind = "widget",
     .params = kParamsOf_vxTabControl_GetPage},
    {.name = "vxTabControl_SetPageIcon", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxTabControl_SetPageIcon},
    {.name = "vxTabControl_GetPageIcon", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxTabControl_GetPageIcon},
    {.name = "vxScrollPanel_GetContent", .result = "VX_WIDGET*", .resultKind = "widget",
     .params = kParamsOf_vxScrollPanel_GetContent},
    {.name = "vxScrollPanel_GetScrollPos", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxScrollPanel_GetScrollPos},
    {.name = "vxSplitter_GetRange", .result = "void", .resultKind = "none", .params = kParamsOf_vxSplitter_GetRange},
    {.name = "vxListTree_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxListTree_GetFont},
    {.name = "vxListTree_AddColumn", .result = "int64_t", .resultKind = "int",
     .params = kParamsOf_vxListTree_AddColumn},
    {.name = "vxListTree_GetCurSel", .result = "int64_t", .resultKind = "int",
     .params = kParamsOf_vxListTree_GetCurSel},
    {.name = "vxListTree_GetItemData", .result = "uint64_t", .resultKind = "int",
     .params = kParamsOf_vxListTree_GetItemData},
    {.name = "vxListTree_SetItemCheckState", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxListTree_SetItemCheckState},
    {.name = "vxListTree_GetItemCheckState", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxListTree_GetItemCheckState},
    {.name = "vxListTree_IsCollapsed", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxListTree_IsCollapsed},
    {.name = "vxListTree_BeginUpdate", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxListTree_BeginUpdate},
    {.name = "vxListTree_EndUpdate", .result = "void", .resultKind = "none", .params = kParamsOf_vxListTree_EndUpdate},
    {.name = "vxListTree_Clear", .result = "void", .resultKind = "none", .params = kParamsOf_vxListTree_Clear},
    {.name = "vxListTree_AddString", .result = "int64_t", .resultKind = "int",
     .params = kParamsOf_vxListTree_AddString},
    {.name = "vxListTree_GetCount", .result = "int64_t", .resultKind = "int", .params = kParamsOf_vxListTree_GetCount},
    {.name = "vxListTree_GetCellText", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxListTree_GetCellText},
    {.name = "vxListTree_SetCellText", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxListTree_SetCellText},
    {.name = "vxListTree_SetItemData", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxListTree_SetItemData},
    {.name = "vxListTree_SetCurSel", .result = "int64_t", .resultKind = "int",
     .params = kParamsOf_vxListTree_SetCurSel},
    {.name = "vxDataGrid_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxDataGrid_GetFont},
    {.name = "vxDataGrid_AddColumnEx", .result = "int64_t", .resultKind = "int",
     .params = kParamsOf_vxDataGrid_AddColumnEx},
    {.name = "vxDataGrid_GetRowCount", .result = "int64_t", .resultKind = "int",
     .params = kParamsOf_vxDataGrid_GetRowCount},
    {.name = "vxDataGrid_GetViewRowCount", .result = "int64_t", .resultKind = "int",
     .params = kParamsOf_vxDataGrid_GetViewRowCount},
    {.name = "vxDataGrid_GetViewRow", .result = "int64_t", .resultKind = "int",
     .params = kParamsOf_vxDataGrid_GetViewRow},
    {.name = "vxDataGrid_SetRowCount", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxDataGrid_SetRowCount},
    {.name = "vxDataGrid_BeginUpdate", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxDataGrid_BeginUpdate},
    {.name = "vxDataGrid_EndUpdate", .result = "void", .resultKind = "none", .params = kParamsOf_vxDataGrid_EndUpdate},
    {.name = "vxDataGrid_GetCellText", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxDataGrid_GetCellText},
    {.name = "vxDataGrid_GetCellFloat", .result = "double", .resultKind = "double",
     .params = kParamsOf_vxDataGrid_GetCellFloat},
    {.name = "vxDataGrid_GetCellBool", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxDataGrid_GetCellBool},
    {.name = "vxDataGrid_GetCellDate", .result = "VXDATE", .resultKind = "date",
     .params = kParamsOf_vxDataGrid_GetCellDate},
    {.name = "vxDataGrid_SetCellText", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxDataGrid_SetCellText},
    {.name = "vxDataGrid_SetCellFloat", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxDataGrid_SetCellFloat},
    {.name = "vxDataGrid_SetCellBool", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxDataGrid_SetCellBool},
    {.name = "vxDataGrid_SetCellDate", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxDataGrid_SetCellDate},
    {.name = "vxSelectBar_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxSelectBar_GetFont},
    {.name = "vxSelectBar_GetPadding", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxSelectBar_GetPadding},
    {.name = "vxSelectBar_GetIndicator", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxSelectBar_GetIndicator},
    {.name = "vxSelectBar_AddItem", .result = "int32_t", .resultKind = "int", .params = kParamsOf_vxSelectBar_AddItem},
    {.name = "vxNavigator_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxNavigator_GetFont},
    {.name = "vxNavigator_GetPosition", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxNavigator_GetPosition},
    {.name = "vxNavigator_SetPosition", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxNavigator_SetPosition},
    {.name = "vxNavigator_GetCount", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxNavigator_GetCount},
    {.name = "vxNavigator_SetCount", .result = "void", .resultKind = "none", .params = kParamsOf_vxNavigator_SetCount},
    {.name = "vxNavigator_GetLabelText", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxNavigator_GetLabelText},
    {.name = "vxTabBar_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxTabBar_GetFont},
    {.name = "vxTabBar_AddTab", .result = "int32_t", .resultKind = "int", .params = kParamsOf_vxTabBar_AddTab},
    {.name = "vxTabBar_SetTabIcon", .result = "VXBOOL", .resultKind = "bool", .params = kParamsOf_vxTabBar_SetTabIcon},
    {.name = "vxTabBar_GetTabIcon", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxTabBar_GetTabIcon},
    {.name = "vxColumnHeader_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxColumnHeader_GetFont},
    {.name = "vxToolbar_GetTextFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxToolbar_GetTextFont},
    {.name = "vxToolbar_GetGlyphFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxToolbar_GetGlyphFont},
    {.name = "vxToolbar_GetIconSize", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxToolbar_GetIconSize},
    {.name = "vxToolbar_GetPadding", .result = "void", .resultKind = "none", .params = kParamsOf_vxToolbar_GetPadding},
    {.name = "vxToolbar_AddItem", .result = "int32_t", .resultKind = "int", .params = kParamsOf_vxToolbar_AddItem},
    {.name = "vxIconPanel_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxIconPanel_GetFont},
    {.name = "vxIconPanel_GetIconSize", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxIconPanel_GetIconSize},
    {.name = "vxIconPanel_GetPadding", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxIconPanel_GetPadding},
    {.name = "vxIconPanel_AddItem", .result = "int32_t", .resultKind = "int", .params = kParamsOf_vxIconPanel_AddItem},
    {.name = "vxStatusBar_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxStatusBar_GetFont},
    {.name = "vxStatusBar_AddPanel", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxStatusBar_AddPanel},
    {.name = "vxStatusBar_GetCount", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxStatusBar_GetCount},
    {.name = "vxStatusBar_GetPanelText", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxStatusBar_GetPanelText},
    {.name = "vxStatusBar_SetPanelText", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxStatusBar_SetPanelText},
    {.name = "vxStatusBar_SetPanelWidth", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxStatusBar_SetPanelWidth},
    {.name = "vxStatusBar_GetPanelExpand", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxStatusBar_GetPanelExpand},
    {.name = "vxStatusBar_SetPanelExpand", .result = "VXBOOL", .resultKind = "bool",
     .params = kParamsOf_vxStatusBar_SetPanelExpand},
    {.name = "vxVScrollBar_GetRange", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxVScrollBar_GetRange},
    {.name = "vxHScrollBar_GetRange", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxHScrollBar_GetRange},
    {.name = "vxChart_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxChart_GetFont},
    {.name = "vxChart_GetValueRange", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxChart_GetValueRange},
    {.name = "vxChart_GetXRange", .result = "void", .resultKind = "none", .params = kParamsOf_vxChart_GetXRange},
    {.name = "vxChart_GetSecondaryValueRange", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxChart_GetSecondaryValueRange},
    {.name = "vxChart_AddSeries", .result = "int32_t", .resultKind = "int", .params = kParamsOf_vxChart_AddSeries},
    {.name = "vxChart_AddPoint", .result = "int32_t", .resultKind = "int", .params = kParamsOf_vxChart_AddPoint},
    {.name = "vxChart_GetSeriesCount", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxChart_GetSeriesCount},
    {.name = "vxChart_GetSeriesName", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxChart_GetSeriesName},
    {.name = "vxChart_GetPointCount", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxChart_GetPointCount},
    {.name = "vxChart_GetPointLabel", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxChart_GetPointLabel},
    {.name = "vxChart_GetPointValue", .result = "double", .resultKind = "double",
     .params = kParamsOf_vxChart_GetPointValue},
    {.name = "vxContextMenu_Attach", .result = "void", .resultKind = "none", .params = kParamsOf_vxContextMenu_Attach},
    {.name = "vxInfoBar_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxInfoBar_GetFont},
    {.name = "vxInfoBar_GetTitleFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxInfoBar_GetTitleFont},
    {.name = "vxInfoBar_SetMessage", .result = "void", .resultKind = "none", .params = kParamsOf_vxInfoBar_SetMessage},
    {.name = "vxCheckedList_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxCheckedList_GetFont},
    {.name = "vxCheckedList_GetCheckedText", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxCheckedList_GetCheckedText},
    {.name = "vxCheckedList_SetCheckedText", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxCheckedList_SetCheckedText},
    {.name = "vxCheckedList_AddItem", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxCheckedList_AddItem},
    {.name = "vxCheckedList_Clear", .result = "void", .resultKind = "none", .params = kParamsOf_vxCheckedList_Clear},
    {.name = "vxCheckedList_GetList", .result = "VX_WIDGET*", .resultKind = "widget",
     .params = kParamsOf_vxCheckedList_GetList},
    {.name = "vxCheckedCombo_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxCheckedCombo_GetFont},
    {.name = "vxCheckedCombo_GetCheckedText", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxCheckedCombo_GetCheckedText},
    {.name = "vxCheckedCombo_SetCheckedText", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxCheckedCombo_SetCheckedText},
    {.name = "vxCheckedCombo_AddItem", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxCheckedCombo_AddItem},
    {.name = "vxCheckedCombo_Clear", .result = "void", .resultKind = "none", .params = kParamsOf_vxCheckedCombo_Clear},
    {.name = "vxTokenBox_GetAutoHeight", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxTokenBox_GetAutoHeight},
    {.name = "vxTokenBox_GetTokensText", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxTokenBox_GetTokensText},
    {.name = "vxTokenBox_SetTokensText", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxTokenBox_SetTokensText},
    {.name = "vxTokenBox_AddItem", .result = "int32_t", .resultKind = "int", .params = kParamsOf_vxTokenBox_AddItem},
    {.name = "vxTokenBox_ClearItems", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxTokenBox_ClearItems},
    {.name = "vxAutoComplete_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxAutoComplete_GetFont},
    {.name = "vxAutoComplete_GetText", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxAutoComplete_GetText},
    {.name = "vxAutoComplete_SetText", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxAutoComplete_SetText},
    {.name = "vxAutoComplete_GetSelectedId", .result = "int64_t", .resultKind = "int",
     .params = kParamsOf_vxAutoComplete_GetSelectedId},
    {.name = "vxAutoComplete_SetSelectedId", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxAutoComplete_SetSelectedId},
    {.name = "vxAutoComplete_AddItem", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxAutoComplete_AddItem},
    {.name = "vxAutoComplete_Clear", .result = "void", .resultKind = "none", .params = kParamsOf_vxAutoComplete_Clear},
    {.name = "vxReportViewer_AddField", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxReportViewer_AddField},
    {.name = "vxRating_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxRating_GetFont},
    {.name = "vxRating_GetFocusRing", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxRating_GetFocusRing},
    {.name = "vxBadge_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxBadge_GetFont},
    {.name = "vxBadge_Attach", .result = "void", .resultKind = "none", .params = kParamsOf_vxBadge_Attach},
    {.name = "vxAvatarGroup_ItemCount", .result = "int32_t", .resultKind = "int",
     .params = kParamsOf_vxAvatarGroup_ItemCount},
    {.name = "vxChipGroup_GetGaps", .result = "void", .resultKind = "none", .params = kParamsOf_vxChipGroup_GetGaps},
    {.name = "vxBarcode_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxBarcode_GetFont},
    {.name = "vxMaskEdit_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxMaskEdit_GetFont},
    {.name = "vxMaskEdit_GetBindText", .result = "VXSTRING*", .resultKind = "text",
     .params = kParamsOf_vxMaskEdit_GetBindText},
    {.name = "vxMaskEdit_SetBindText", .result = "void", .resultKind = "none",
     .params = kParamsOf_vxMaskEdit_SetBindText},
    {.name = "vxGauge_GetRange", .result = "void", .resultKind = "none", .params = kParamsOf_vxGauge_GetRange},
    {.name = "vxGauge_GetFont", .result = "TTF_Font*", .resultKind = "font", .params = kParamsOf_vxGauge_GetFont},
    {.name = "vxGauge_GetValueFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxGauge_GetValueFont},
    {.name = "vxSparkline_GetRange", .result = "void", .resultKind = "none", .params = kParamsOf_vxSparkline_GetRange},
    {.name = "vxSparkline_GetFont", .result = "TTF_Font*", .resultKind = "font",
     .params = kParamsOf_vxSparkline_GetFont},
};
const int32_t kCFunctionRowCount = static_cast<int32_t>(std::size(kCFunctionRows));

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
const int32_t kCRecordRowCount = static_cast<int32_t>(std::size(kCRecordRows));

const CCallbackRow kCCallbackRows[] = {
    {.setter = "vxCheckBox_SetCheckChangedCallback", .result = "void", .params = "VX_WIDGET* box, VXBOOL checked"},
    {.setter = "vxCheckBox_SetPaintCallback", .result = "void",
     .params = "VXCHECKBOX_PAINTINFO* info /* by pointer */", .record = "VXCHECKBOX_PAINTINFO"},
    {.setter = "vxCheckBox_SetTooltipCallback", .result = "VXUSTRING*", .params = "VX_WIDGET* box"},
    {.setter = "vxCheckBox_SetMessageCallback", .result = "VXBOOL",
     .params = "VXCHECKBOX_MESSAGEINFO* info /* by pointer */", .record = "VXCHECKBOX_MESSAGEINFO"},
    {.setter = "vxOptionButton_SetCheckChangedCallback", .result = "void",
     .params = "VX_WIDGET* hOptionButton, VXBOOL isChecked"},
    {.setter = "vxOptionButton_SetPaintCallback", .result = "void",
     .params = "VXOPTIONBUTTON_PAINTINFO* info /* by pointer */", .record = "VXOPTIONBUTTON_PAINTINFO"},
    {.setter = "vxOptionButton_SetTooltipCallback", .result = "VXUSTRING*", .params = "VX_WIDGET* hOptionButton"},
    {.setter = "vxOptionButton_SetMessageCallback", .result = "VXBOOL",
     .params = "VXOPTIONBUTTON_MESSAGEINFO* m /* by pointer */", .record = "VXOPTIONBUTTON_MESSAGEINFO"},
    {.setter = "vxToggle_SetCheckChangedCallback", .result = "void", .params = "VX_WIDGET* hToggle, VXBOOL isChecked"},
    {.setter = "vxToggle_SetPaintCallback", .result = "void",
     .params = "VXTOGGLE_PAINTINFO* info /* by pointer */", .record = "VXTOGGLE_PAINTINFO"},
    {.setter = "vxToggle_SetMessageCallback", .result = "VXBOOL",
     .params = "VXTOGGLE_MESSAGEINFO* info /* by pointer */", .record = "VXTOGGLE_MESSAGEINFO"},
    {.setter = "vxTextBox_SetChangeCallback", .result = "void", .params = "VX_WIDGET* hTextBox"},
    {.setter = "vxTextBox_SetEnterPressedCallback", .result = "void", .params = "VX_WIDGET* hTextBox"},
    {.setter = "vxTextBox_SetFocusCallback", .result = "void", .params = "VX_WIDGET* hTextBox, VXBOOL bGotFocus"},
    {.setter = "vxTextBox_SetScrollChangedCallback", .result = "void", .params = "VX_WIDGET* hTextBox"},
    {.setter = "vxTextBox_SetMessageCallback", .result = "VXBOOL",
     .params = "VXTEXTBOX_MESSAGEINFO* info /* by pointer */", .record = "VXTEXTBOX_MESSAGEINFO"},
    {.setter = "vxNumericUpDown_SetValueChangedCallback", .result = "void", .params = "VX_WIDGET* hCtrl, double value"},
    {.setter = "vxNumericUpDown_SetPaintCallback", .result = "void",
     .params = "VXNUMERICUPDOWN_PAINTINFO* info /* by pointer */", .record = "VXNUMERICUPDOWN_PAINTINFO"},
    {.setter = "vxNumericUpDown_SetMessageCallback", .result = "VXBOOL",
     .params = "VXNUMERICUPDOWN_MESSAGEINFO* info /* by pointer */", .record = "VXNUMERICUPDOWN_MESSAGEINFO"},
    {.setter = "vxSlider_SetValueChangedCallback", .result = "void",
     .params = "VX_WIDGET* hSlider, int32_t nThumb, double nValue"},
    {.setter = "vxSlider_SetValueCommittedCallback", .result = "void",
     .params = "VX_WIDGET* hSlider, int32_t nThumb, double nValue"},
    {.setter = "vxSlider_SetFormatValueCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* hSlider, double nValue, int32_t nWhere"},
    {.setter = "vxSlider_SetPaintCallback", .result = "void",
     .params = "VXSLIDER_PAINTINFO* info /* by pointer */", .record = "VXSLIDER_PAINTINFO"},
    {.setter = "vxSlider_SetMessageCallback", .result = "VXBOOL",
     .params = "VXSLIDER_MESSAGEINFO* info /* by pointer */", .record = "VXSLIDER_MESSAGEINFO"},
    {.setter = "vxComboBox_SetDropDownCallback", .result = "void", .params = "VX_WIDGET* hCombo, VXBOOL isOpen"},
    {.setter = "vxComboBox_SetEditChangeCallback", .result = "void", .params = "VX_WIDGET* hCombo"},
    {.setter = "vxComboBox_SetEditEnterCallback", .result = "void", .params = "VX_WIDGET* hCombo"},
    {.setter = "vxComboBox_SetPaintCallback", .result = "void",
     .params = "VXCOMBOBOX_PAINTINFO* p /* by pointer */", .record = "VXCOMBOBOX_PAINTINFO"},
    {.setter = "vxComboBox_SetMessageCallback", .result = "VXBOOL",
     .params = "VXCOMBOBOX_MESSAGEINFO* m /* by pointer */", .record = "VXCOMBOBOX_MESSAGEINFO"},
    {.setter = "vxComboBox_SetSelChangeCallback", .result = "void",
     .params = "VX_WIDGET* hCombo, int32_t idxOld, int32_t idxNew"},
    {.setter = "vxDatePicker_SetDateChangedCallback", .result = "void",
     .params = "VX_WIDGET* hCtrl, const VXDATE* pDate /* by pointer */, VXBOOL bHasDate"},
    {.setter = "vxDatePicker_SetDropDownCallback", .result = "void", .params = "VX_WIDGET* hCtrl, VXBOOL isOpen"},
    {.setter = "vxDatePicker_SetParseCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* hCtrl, VXUSTRING* sText, VXDATE* pDate /* by pointer */"},
    {.setter = "vxDatePicker_SetFormatCallback", .result = "void",
     .params = "VX_WIDGET* hCtrl, const VXDATE* pDate /* by pointer */, VXUSTRING* sOut"},
    {.setter = "vxDatePicker_SetPaintCallback", .result = "void",
     .params = "VXDATEPICKER_PAINTINFO* p /* by pointer */", .record = "VXDATEPICKER_PAINTINFO"},
    {.setter = "vxDatePicker_SetDayPaintCallback", .result = "void",
     .params = "VXDATEPICKER_DAYPAINTINFO* d /* by pointer */", .record = "VXDATEPICKER_DAYPAINTINFO"},
    {.setter = "vxDatePicker_SetMessageCallback", .result = "VXBOOL",
     .params = "VXDATEPICKER_MESSAGEINFO* m /* by pointer */", .record = "VXDATEPICKER_MESSAGEINFO"},
    {.setter = "vxDatePicker_SetTooltipCallback", .result = "VXBOOL",
     .params = "VXDATEPICKER_TOOLTIPINFO* t /* by pointer */", .record = "VXDATEPICKER_TOOLTIPINFO"},
    {.setter = "vxCalendar_SetDateActivatedCallback", .result = "void",
     .params = "VX_WIDGET* hCtrl, const VXDATE* pDate /* by pointer */"},
    {.setter = "vxCalendar_SetSelChangeCallback", .result = "void",
     .params = "VX_WIDGET* hCtrl, const VXDATE* pDate /* by pointer */, VXBOOL bHasDate"},
    {.setter = "vxCalendar_SetViewChangeCallback", .result = "void",
     .params = "VX_WIDGET* hCtrl, int32_t eView, const VXDATE* pAnchor /* by pointer */"},
    {.setter = "vxCalendar_SetPaintCallback", .result = "void",
     .params = "VXCALENDAR_PAINTINFO* p /* by pointer */", .record = "VXCALENDAR_PAINTINFO"},
    {.setter = "vxCalendar_SetDayPaintCallback", .result = "void",
     .params = "VXCALENDAR_DAYPAINTINFO* d /* by pointer */", .record = "VXCALENDAR_DAYPAINTINFO"},
    {.setter = "vxCalendar_SetMonthYearPaintCallback", .result = "void",
     .params = "VXCALENDAR_MYPAINTINFO* c /* by pointer */", .record = "VXCALENDAR_MYPAINTINFO"},
    {.setter = "vxCalendar_SetMessageCallback", .result = "VXBOOL",
     .params = "VXCALENDAR_MESSAGEINFO* m /* by pointer */", .record = "VXCALENDAR_MESSAGEINFO"},
    {.setter = "vxCalendar_SetTooltipCallback", .result = "VXBOOL",
     .params = "VXCALENDAR_TOOLTIPINFO* t /* by pointer */", .record = "VXCALENDAR_TOOLTIPINFO"},
    {.setter = "vxTimePicker_SetTimeChangedCallback", .result = "void",
     .params = "VX_WIDGET* hCtrl, const VXTIME* pTime /* by pointer */, VXBOOL bHasTime"},
    {.setter = "vxTimePicker_SetDropDownCallback", .result = "void", .params = "VX_WIDGET* hCtrl, VXBOOL isOpen"},
    {.setter = "vxTimePicker_SetItemDisabledCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* hCtrl, int32_t nKind, int32_t nValue"},
    {.setter = "vxTimePicker_SetPaintCallback", .result = "void",
     .params = "VXTIMEPICKER_PAINTINFO* p /* by pointer */", .record = "VXTIMEPICKER_PAINTINFO"},
    {.setter = "vxTimePicker_SetMessageCallback", .result = "VXBOOL",
     .params = "VXTIMEPICKER_MESSAGEINFO* m /* by pointer */", .record = "VXTIMEPICKER_MESSAGEINFO"},
    {.setter = "vxTimePicker_SetFormatCallback", .result = "void",
     .params = "VX_WIDGET* hCtrl, const VXTIME* pTime /* by pointer */, VXUSTRING* sOut"},
    {.setter = "vxTimePicker_SetTooltipCallback", .result = "VXBOOL",
     .params = "VXTIMEPICKER_TOOLTIPINFO* t /* by pointer */", .record = "VXTIMEPICKER_TOOLTIPINFO"},
    {.setter = "vxDateTimePicker_SetDateTimeChangedCallback", .result = "void",
     .params = "VX_WIDGET* hCtrl, const VXDATETIME* pDT /* by pointer */, VXBOOL bHasValue"},
    {.setter = "vxDateTimePicker_SetDropDownCallback", .result = "void", .params = "VX_WIDGET* hCtrl, VXBOOL isOpen"},
    {.setter = "vxDateTimePicker_SetItemDisabledCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* hCtrl, int32_t nKind, int32_t nValue"},
    {.setter = "vxDateTimePicker_SetPaintCallback", .result = "void",
     .params = "VXDATETIMEPICKER_PAINTINFO* p /* by pointer */", .record = "VXDATETIMEPICKER_PAINTINFO"},
    {.setter = "vxDateTimePicker_SetMessageCallback", .result = "VXBOOL",
     .params = "VXDATETIMEPICKER_MESSAGEINFO* m /* by pointer */", .record = "VXDATETIMEPICKER_MESSAGEINFO"},
    {.setter = "vxDateTimePicker_SetFormatCallback", .result = "void",
     .params = "VX_WIDGET* hCtrl, const VXDATETIME* pDT /* by pointer */, VXUSTRING* sOut"},
    {.setter = "vxDateTimePicker_SetTooltipCallback", .result = "VXBOOL",
     .params = "VXDATETIMEPICKER_TOOLTIPINFO* t /* by pointer */", .record = "VXDATETIMEPICKER_TOOLTIPINFO"},
    {.setter = "vxTimePanel_SetSelChangeCallback", .result = "void",
     .params = "VX_WIDGET* hPanel, const VXTIME* pTime /* by pointer */"},
    {.setter = "vxTimePanel_SetAcceptCallback", .result = "void",
     .params = "VX_WIDGET* hPanel, const VXTIME* pTime /* by pointer */"},
    {.setter = "vxTimePanel_SetDismissCallback", .result = "void", .params = "VX_WIDGET* hPanel"},
    {.setter = "vxTimePanel_SetItemDisabledCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* hPanel, int32_t nKind, int32_t nValue"},
    {.setter = "vxTimePanel_SetItemPaintCallback", .result = "void",
     .params = "VXTIMEPANEL_ITEMPAINTINFO* p /* by pointer */", .record = "VXTIMEPANEL_ITEMPAINTINFO"},
    {.setter = "vxTimePanel_SetMessageCallback", .result = "VXBOOL",
     .params = "VXTIMEPANEL_MESSAGEINFO* m /* by pointer */", .record = "VXTIMEPANEL_MESSAGEINFO"},
    {.setter = "vxProgressBar_SetPaintCallback", .result = "void",
     .params = "VXPROGRESSBAR_PAINTINFO* info /* by pointer */", .record = "VXPROGRESSBAR_PAINTINFO"},
    {.setter = "vxProgressBar_SetMessageCallback", .result = "VXBOOL",
     .params = "VXPROGRESSBAR_MESSAGEINFO* m /* by pointer */", .record = "VXPROGRESSBAR_MESSAGEINFO"},
    {.setter = "vxProgressBar_SetTooltipCallback", .result = "VXUSTRING*", .params = "VX_WIDGET* hProgressBar"},
    {.setter = "vxProgressBar_SetTextCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* hProgressBar, int32_t nPos, int32_t nMin, int32_t nMax"},
    {.setter = "vxColorPicker_SetColorChangedCallback", .result = "void",
     .params = "VX_WIDGET* picker, uint32_t clr, uint8_t nAlpha, int32_t nPhase"},
    {.setter = "vxColorPicker_SetOpenCallback", .result = "void", .params = "VX_WIDGET* picker, VX_HOST* pSurface"},
    {.setter = "vxColorPicker_SetTabChangedCallback", .result = "void", .params = "VX_WIDGET* picker, int32_t nTab"},
    {.setter = "vxColorPicker_SetPaintCallback", .result = "void",
     .params = "VXCOLORPICKER_PAINTINFO* info /* by pointer */", .record = "VXCOLORPICKER_PAINTINFO"},
    {.setter = "vxColorPicker_SetMessageCallback", .result = "VXBOOL",
     .params = "VXCOLORPICKER_MESSAGEINFO* info /* by pointer */", .record = "VXCOLORPICKER_MESSAGEINFO"},
    {.setter = "vxPicture_SetClickCallback", .result = "void", .params = "VX_WIDGET* picture, int32_t id"},
    {.setter = "vxPanel_SetPaintCallback", .result = "void",
     .params = "VXPANEL_PAINTINFO* info /* by pointer */", .record = "VXPANEL_PAINTINFO"},
    {.setter = "vxTabControl_SetSelChangeCallback", .result = "void",
     .params = "VX_WIDGET* hTabControl, int32_t idxOld, int32_t idxNew"},
    {.setter = "vxTabControl_SetCloseCallback", .result = "void", .params = "VX_WIDGET* hTabControl, int32_t idx"},
    {.setter = "vxScrollPanel_SetScrollCallback", .result = "void",
     .params = "VX_WIDGET* hScrollPanel, int32_t newPos"},
    {.setter = "vxScrollPanel_SetPaintCallback", .result = "void",
     .params = "SCP_PAINTINFO* info /* by pointer */", .record = "SCP_PAINTINFO"},
    {.setter = "vxScrollPanel_SetMessageCallback", .result = "VXBOOL",
     .params = "SCP_MESSAGEINFO* info /* by pointer */", .record = "SCP_MESSAGEINFO"},
    {.setter = "vxScrollPanel_SetLayoutCallback", .result = "int32_t", .params = "VX_WIDGET* hPanel, int32_t cxPanel"},
    {.setter = "vxSplitter_SetPosChangedCallback", .result = "void",
     .params = "VX_WIDGET* hSplitter, int32_t newPos, int32_t nPhase"},
    {.setter = "vxSplitter_SetPaintCallback", .result = "void",
     .params = "VXSPLITTER_PAINTINFO* info /* by pointer */", .record = "VXSPLITTER_PAINTINFO"},
    {.setter = "vxSplitter_SetMessageCallback", .result = "VXBOOL",
     .params = "VXSPLITTER_MESSAGEINFO* info /* by pointer */", .record = "VXSPLITTER_MESSAGEINFO"},
    {.setter = "vxListTree_SetActivateCallback", .result = "void", .params = "VX_WIDGET* hList, int64_t row"},
    {.setter = "vxListTree_SetColumnClickCallback", .result = "void", .params = "VX_WIDGET* hHeader, int64_t idx"},
    {.setter = "vxListTree_SetColumnResizeCallback", .result = "void",
     .params = "VX_WIDGET* hHeader, int64_t idx, int64_t nWidth, VXBOOL bLive"},
    {.setter = "vxListTree_SetDragDropCallback", .result = "void",
     .params = "VX_WIDGET* hList, int64_t newFirstRow, int64_t count"},
    {.setter = "vxListTree_SetExpandCollapseCallback", .result = "void",
     .params = "VX_WIDGET* hList, int64_t row, VXBOOL bExpanded"},
    {.setter = "vxListTree_SetItemCheckCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* hList, int64_t row, int32_t oldState, int32_t* newState"},
    {.setter = "vxListTree_SetItemCheckedCallback", .result = "void",
     .params = "VX_WIDGET* hList, int64_t row, int32_t newState"},
    {.setter = "vxListTree_SetSelChangeCallback", .result = "void", .params = "VX_WIDGET* hList, int64_t row"},
    {.setter = "vxListTree_SetMessageCallback", .result = "VXBOOL",
     .params = "VXLISTTREE_MESSAGEINFO* m /* by pointer */", .record = "VXLISTTREE_MESSAGEINFO"},
    {.setter = "vxListTree_SetTooltipCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* hList, int64_t row, int64_t col"},
    {.setter = "vxListTree_SetBeginLabelEditCallback", .result = "VXBOOL", .params = "VX_WIDGET* hList, int64_t row"},
    {.setter = "vxListTree_SetEndLabelEditCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* hList, int64_t row, VXUSTRING* newText"},
    {.setter = "vxListTree_SetHeaderPaintCallback", .result = "void",
     .params = "VXCOLUMNHEADER_PAINTINFO* p /* by pointer */", .record = "VXCOLUMNHEADER_PAINTINFO"},
    {.setter = "vxListTree_SetHeaderTooltipCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* hHeader, int64_t idx"},
    {.setter = "vxListTree_SetColumnAutoSizeCallback", .result = "int64_t",
     .params = "VX_WIDGET* hHeader, int64_t idx"},
    {.setter = "vxDataGrid_SetCurrentCellChangedCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col"},
    {.setter = "vxDataGrid_SetSelChangeCallback", .result = "void", .params = "VX_WIDGET* grid"},
    {.setter = "vxDataGrid_SetCellClickCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col"},
    {.setter = "vxDataGrid_SetCellActivateCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col"},
    {.setter = "vxDataGrid_SetCellValueChangedCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col"},
    {.setter = "vxDataGrid_SetButtonClickCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col"},
    {.setter = "vxDataGrid_SetColumnClickCallback", .result = "void", .params = "VX_WIDGET* grid, int64_t col"},
    {.setter = "vxDataGrid_SetColumnResizeCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t col, int64_t nWidth, VXBOOL bLive"},
    {.setter = "vxDataGrid_SetColumnReorderedCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t col, int64_t dispPos"},
    {.setter = "vxDataGrid_SetSortChangedCallback", .result = "void", .params = "VX_WIDGET* grid"},
    {.setter = "vxDataGrid_SetFilterChangedCallback", .result = "void", .params = "VX_WIDGET* grid"},
    {.setter = "vxDataGrid_SetColumnVisibilityChangedCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t col, VXBOOL bVisible"},
    {.setter = "vxDataGrid_SetContextMenuCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col, int32_t x, int32_t y, VXBOOL bKeyboard"},
    {.setter = "vxDataGrid_SetCellBeginEditCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col"},
    {.setter = "vxDataGrid_SetCellEndEditCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col, VXBOOL bCommitted"},
    {.setter = "vxDataGrid_SetRowValidatingCallback", .result = "VXBOOL", .params = "VX_WIDGET* grid, int64_t row"},
    {.setter = "vxDataGrid_SetRowCommittedCallback", .result = "void", .params = "VX_WIDGET* grid, int64_t row"},
    {.setter = "vxDataGrid_SetCancelRowEditCallback", .result = "void", .params = "VX_WIDGET* grid, int64_t row"},
    {.setter = "vxDataGrid_SetRowAddedCallback", .result = "void", .params = "VX_WIDGET* grid, int64_t row"},
    {.setter = "vxDataGrid_SetRowsDeletingCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* grid, int64_t row, int64_t count"},
    {.setter = "vxDataGrid_SetCellValueNeededCallback", .result = "void",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col, VX_VALUE* value"},
    {.setter = "vxDataGrid_SetCellValuePushedCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col, VX_VALUE* value"},
    {.setter = "vxDataGrid_SetTooltipCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* grid, int64_t row, int64_t col"},
    {.setter = "vxDataGrid_SetHeaderPaintCallback", .result = "void",
     .params = "VXCOLUMNHEADER_PAINTINFO* p /* by pointer */", .record = "VXCOLUMNHEADER_PAINTINFO"},
    {.setter = "vxDataGrid_SetMessageCallback", .result = "VXBOOL",
     .params = "VXDATAGRID_MESSAGEINFO* info /* by pointer */", .record = "VXDATAGRID_MESSAGEINFO"},
    {.setter = "vxSelectBar_SetSelChangeCallback", .result = "void",
     .params = "VX_WIDGET* hSelectBar, int32_t idxOld, int32_t idxNew"},
    {.setter = "vxSelectBar_SetPaintPanelCallback", .result = "void",
     .params = "VXSELECTBAR_PAINTINFO* info /* by pointer */", .record = "VXSELECTBAR_PAINTINFO"},
    {.setter = "vxSelectBar_SetMessageCallback", .result = "VXBOOL",
     .params = "VXSELECTBAR_MESSAGEINFO* info /* by pointer */", .record = "VXSELECTBAR_MESSAGEINFO"},
    {.setter = "vxSelectBar_SetTooltipCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* hSelectBar, int32_t idx"},
    {.setter = "vxNavigator_SetNavigateCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* hNav, int32_t action, int32_t target"},
    {.setter = "vxTabBar_SetPaintCallback", .result = "void",
     .params = "VXTABBAR_PAINTINFO* info /* by pointer */", .record = "VXTABBAR_PAINTINFO"},
    {.setter = "vxTabBar_SetMessageCallback", .result = "VXBOOL",
     .params = "VXTABBAR_MESSAGEINFO* info /* by pointer */", .record = "VXTABBAR_MESSAGEINFO"},
    {.setter = "vxTabBar_SetTooltipCallback", .result = "VXUSTRING*", .params = "VX_WIDGET* hTabBar, int32_t idx"},
    {.setter = "vxTabBar_SetCloseCallback", .result = "void", .params = "VX_WIDGET* hTabBar, int32_t idx"},
    {.setter = "vxTabBar_SetReorderCallback", .result = "void",
     .params = "VX_WIDGET* hTabBar, int32_t idxFrom, int32_t idxTo"},
    {.setter = "vxTabBar_SetSelChangeCallback", .result = "void",
     .params = "VX_WIDGET* hTabBar, int32_t idxOld, int32_t idxNew"},
    {.setter = "vxColumnHeader_SetClickCallback", .result = "void", .params = "VX_WIDGET* hHeader, int64_t idx"},
    {.setter = "vxColumnHeader_SetWidthChangedCallback", .result = "void",
     .params = "VX_WIDGET* hHeader, int64_t idx, int64_t nWidth, VXBOOL bLive"},
    {.setter = "vxMenuBar_SetCommandCallback", .result = "void", .params = "VX_WIDGET* bar, int32_t id"},
    {.setter = "vxMenuBar_SetPaintItemCallback", .result = "void",
     .params = "VXMENUBAR_PAINTINFO* info /* by pointer */", .record = "VXMENUBAR_PAINTINFO"},
    {.setter = "vxToolbar_SetClickCallback", .result = "void",
     .params = "VX_WIDGET* toolbar, int32_t index, int32_t id"},
    {.setter = "vxToolbar_SetPaintItemCallback", .result = "void",
     .params = "VXTOOLBAR_PAINTINFO* info /* by pointer */", .record = "VXTOOLBAR_PAINTINFO"},
    {.setter = "vxToolbar_SetMessageCallback", .result = "VXBOOL",
     .params = "VXTOOLBAR_MESSAGEINFO* info /* by pointer */", .record = "VXTOOLBAR_MESSAGEINFO"},
    {.setter = "vxToolbar_SetTooltipCallback", .result = "VXUSTRING*", .params = "VX_WIDGET* toolbar, int32_t index"},
    {.setter = "vxToolbar_SetSelChangeCallback", .result = "void",
     .params = "VX_WIDGET* toolbar, int32_t index, VXBOOL selected"},
    {.setter = "vxIconPanel_SetClickCallback", .result = "void",
     .params = "VX_WIDGET* hIconPanel, int32_t idx, int32_t id"},
    {.setter = "vxIconPanel_SetPaintItemCallback", .result = "void",
     .params = "VXICONPANEL_PAINTINFO* info /* by pointer */", .record = "VXICONPANEL_PAINTINFO"},
    {.setter = "vxIconPanel_SetMessageCallback", .result = "VXBOOL",
     .params = "VXICONPANEL_MESSAGEINFO* info /* by pointer */", .record = "VXICONPANEL_MESSAGEINFO"},
    {.setter = "vxIconPanel_SetTooltipCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* hIconPanel, int32_t idx"},
    {.setter = "vxIconPanel_SetSelChangeCallback", .result = "void",
     .params = "VX_WIDGET* hIconPanel, int32_t idx, VXBOOL isSelected"},
    {.setter = "vxStatusBar_SetClickCallback", .result = "void",
     .params = "VX_WIDGET* hStatusBar, int32_t idx, int32_t clicks"},
    {.setter = "vxStatusBar_SetPaintCallback", .result = "void",
     .params = "VXSTATUSBAR_PAINTINFO* info /* by pointer */", .record = "VXSTATUSBAR_PAINTINFO"},
    {.setter = "vxStatusBar_SetMessageCallback", .result = "VXBOOL",
     .params = "VXSTATUSBAR_MESSAGEINFO* info /* by pointer */", .record = "VXSTATUSBAR_MESSAGEINFO"},
    {.setter = "vxStatusBar_SetTooltipCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* hStatusBar, int32_t idx"},
    {.setter = "vxVScrollBar_SetScrollCallback", .result = "void", .params = "VX_WIDGET* hSB, int64_t newPos"},
    {.setter = "vxVScrollBar_SetPaintCallback", .result = "void",
     .params = "VXVSCROLLBAR_PAINTINFO* info /* by pointer */", .record = "VXVSCROLLBAR_PAINTINFO"},
    {.setter = "vxHScrollBar_SetScrollCallback", .result = "void", .params = "VX_WIDGET* hSB, int64_t newPos"},
    {.setter = "vxHScrollBar_SetPaintCallback", .result = "void",
     .params = "VXVSCROLLBAR_PAINTINFO* info /* by pointer */", .record = "VXVSCROLLBAR_PAINTINFO"},
    {.setter = "vxChart_SetHotChangeCallback", .result = "void",
     .params = "VX_WIDGET* hChart, int32_t iSeries, int32_t iPoint"},
    {.setter = "vxChart_SetPaintCallback", .result = "void",
     .params = "VXCHART_PAINTINFO* p /* by pointer */", .record = "VXCHART_PAINTINFO"},
    {.setter = "vxChart_SetMessageCallback", .result = "VXBOOL",
     .params = "VXCHART_MESSAGEINFO* m /* by pointer */", .record = "VXCHART_MESSAGEINFO"},
    {.setter = "vxChart_SetTooltipCallback", .result = "VXUSTRING*", .params = "VX_WIDGET* hChart"},
    {.setter = "vxChart_SetValueLabelCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* hChart, double fValue, int32_t nContext"},
    {.setter = "vxCodeEdit_SetChangeCallback", .result = "void", .params = "VX_WIDGET* node"},
    {.setter = "vxCodeEdit_SetCharAddedCallback", .result = "void", .params = "VX_WIDGET* node, int32_t ch"},
    {.setter = "vxCodeEdit_SetUpdateUICallback", .result = "void", .params = "VX_WIDGET* node, int32_t updated"},
    {.setter = "vxCodeEdit_SetDirtyCallback", .result = "void", .params = "VX_WIDGET* node, VXBOOL isDirty"},
    {.setter = "vxCodeEdit_SetMarginClickCallback", .result = "void",
     .params = "VX_WIDGET* node, int32_t margin, int64_t position, int32_t modifiers"},
    {.setter = "vxCodeEdit_SetDoubleClickCallback", .result = "void",
     .params = "VX_WIDGET* node, int64_t position, int64_t nLine"},
    {.setter = "vxCodeEdit_SetContextMenuCallback", .result = "void",
     .params = "VX_WIDGET* node, int32_t x, int32_t y"},
    {.setter = "vxCodeEdit_SetScaleCallback", .result = "void", .params = "VX_WIDGET* node, float fOld, float fNew"},
    {.setter = "vxTimer_SetTickCallback", .result = "void", .params = "VX_WIDGET* hTimer"},
    {.setter = "vxContextMenu_SetCommandCallback", .result = "void", .params = "VX_WIDGET* component, int32_t id"},
    {.setter = "vxContextMenu_SetPopupCallback", .result = "void", .params = "VX_WIDGET* component, VX_WIDGET* source"},
    {.setter = "vxInfoBar_SetActionCallback", .result = "void", .params = "VX_WIDGET* hBar, int32_t id"},
    {.setter = "vxInfoBar_SetClosingCallback", .result = "VXBOOL", .params = "VX_WIDGET* hBar, int32_t reason"},
    {.setter = "vxInfoBar_SetClosedCallback", .result = "void", .params = "VX_WIDGET* hBar, int32_t reason"},
    {.setter = "vxInfoBar_SetHeightChangedCallback", .result = "void", .params = "VX_WIDGET* hBar, int32_t cyDesign"},
    {.setter = "vxToast_SetActionCallback", .result = "void",
     .params = "VX_WIDGET* hToaster, int32_t id, int32_t nAction, uint64_t pCtx"},
    {.setter = "vxToast_SetDismissedCallback", .result = "void",
     .params = "VX_WIDGET* hToaster, int32_t id, int32_t reason, uint64_t pCtx"},
    {.setter = "vxToast_SetClickCallback", .result = "void",
     .params = "VX_WIDGET* hToaster, int32_t id, uint64_t pCtx"},
    {.setter = "vxCheckedList_SetCheckedChangedCallback", .result = "void", .params = "VX_WIDGET* hList"},
    {.setter = "vxCheckedList_SetItemCheckCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* hList, int32_t index, VXBOOL* newChecked"},
    {.setter = "vxCheckedList_SetSelChangeCallback", .result = "void", .params = "VX_WIDGET* hList, int32_t index"},
    {.setter = "vxCheckedList_SetActivateCallback", .result = "void", .params = "VX_WIDGET* hList, int32_t index"},
    {.setter = "vxCheckedCombo_SetCheckedChangedCallback", .result = "void", .params = "VX_WIDGET* hCombo"},
    {.setter = "vxCheckedCombo_SetItemCheckCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* hCombo, int32_t index, VXBOOL newChecked"},
    {.setter = "vxCheckedCombo_SetDropDownCallback", .result = "void", .params = "VX_WIDGET* hCombo, VXBOOL isOpen"},
    {.setter = "vxCheckedCombo_SetPaintCallback", .result = "void",
     .params = "VXCHECKEDCOMBO_PAINTINFO* info /* by pointer */", .record = "VXCHECKEDCOMBO_PAINTINFO"},
    {.setter = "vxCheckedCombo_SetMessageCallback", .result = "VXBOOL",
     .params = "VXCHECKEDCOMBO_MESSAGEINFO* info /* by pointer */", .record = "VXCHECKEDCOMBO_MESSAGEINFO"},
    {.setter = "vxTokenBox_SetTokensChangedCallback", .result = "void", .params = "VX_WIDGET* hBox"},
    {.setter = "vxTokenBox_SetTokenAddingCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* hBox, VXUSTRING* text, VXUSTRING* key"},
    {.setter = "vxTokenBox_SetTokenRemovingCallback", .result = "VXBOOL", .params = "VX_WIDGET* hBox, int32_t index"},
    {.setter = "vxTokenBox_SetInputChangedCallback", .result = "void", .params = "VX_WIDGET* hBox"},
    {.setter = "vxTokenBox_SetChipClickCallback", .result = "void", .params = "VX_WIDGET* hBox, int32_t index"},
    {.setter = "vxTokenBox_SetSuggestCallback", .result = "void", .params = "VX_WIDGET* hBox, VXUSTRING* text"},
    {.setter = "vxTokenBox_SetPaintCallback", .result = "void",
     .params = "VXTOKENBOX_CHIPINFO* info /* by pointer */", .record = "VXTOKENBOX_CHIPINFO"},
    {.setter = "vxAutoComplete_SetItemSelectedCallback", .result = "void",
     .params = "VX_WIDGET* hAC, int32_t index, int64_t id"},
    {.setter = "vxAutoComplete_SetTextChangedCallback", .result = "void", .params = "VX_WIDGET* hAC, VXBOOL bFromList"},
    {.setter = "vxAutoComplete_SetSubmitCallback", .result = "void",
     .params = "VX_WIDGET* hAC, VXUSTRING* text, int32_t index"},
    {.setter = "vxAutoComplete_SetSearchCallback", .result = "void", .params = "VX_WIDGET* hAC, VXUSTRING* text"},
    {.setter = "vxAutoComplete_SetHighlightCallback", .result = "void", .params = "VX_WIDGET* hAC, int32_t index"},
    {.setter = "vxAutoComplete_SetDropDownCallback", .result = "void", .params = "VX_WIDGET* hAC, VXBOOL isOpen"},
    {.setter = "vxAutoComplete_SetNotInListCallback", .result = "void",
     .params = "VX_WIDGET* hAC, VXUSTRING* text, int32_t* action"},
    {.setter = "vxAutoComplete_SetItemsNeededCallback", .result = "void", .params = "VX_WIDGET* hAC, VXUSTRING* query"},
    {.setter = "vxAutoComplete_SetPopulateCallback", .result = "void",
     .params = "VX_WIDGET* hAC, VXUSTRING* query, int32_t requestId"},
    {.setter = "vxPrintPreview_SetPageChangedCallback", .result = "void", .params = "VX_WIDGET* preview, int32_t page"},
    {.setter = "vxPrintPreview_SetZoomChangedCallback", .result = "void", .params = "VX_WIDGET* preview, float zoom"},
    {.setter = "vxPrintPreview_SetLinkClickCallback", .result = "VXBOOL",
     .params = "VX_WIDGET* preview, int32_t page, VXUSTRING* url, int32_t targetPage, float targetY"},
    {.setter = "vxReportViewer_SetAfterPrintCallback", .result = "void", .params = "VX_WIDGET* viewer, VXBOOL ok"},
    {.setter = "vxReportViewer_SetExportedCallback", .result = "void",
     .params = "VX_WIDGET* viewer, VXUSTRING* path, VXBOOL ok"},
    {.setter = "vxRating_SetValueChangedCallback", .result = "void", .params = "VX_WIDGET* hRating, double nValue"},
    {.setter = "vxRating_SetHoverChangedCallback", .result = "void", .params = "VX_WIDGET* hRating, double nHover"},
    {.setter = "vxRating_SetFormatCaptionCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* hRating, double nValue, double nHover"},
    {.setter = "vxRating_SetPaintItemCallback", .result = "void",
     .params = "VXRATING_ITEMPAINTINFO* info /* by pointer */", .record = "VXRATING_ITEMPAINTINFO"},
    {.setter = "vxRating_SetPaintCallback", .result = "void",
     .params = "VXRATING_PAINTINFO* info /* by pointer */", .record = "VXRATING_PAINTINFO"},
    {.setter = "vxRating_SetMessageCallback", .result = "VXBOOL",
     .params = "VXRATING_MESSAGEINFO* info /* by pointer */", .record = "VXRATING_MESSAGEINFO"},
    {.setter = "vxBadge_SetPaintCallback", .result = "void",
     .params = "VXBADGE_PAINTINFO* info /* by pointer */", .record = "VXBADGE_PAINTINFO"},
    {.setter = "vxBadge_SetMessageCallback", .result = "VXBOOL",
     .params = "VXBADGE_MESSAGEINFO* info /* by pointer */", .record = "VXBADGE_MESSAGEINFO"},
    {.setter = "vxAvatar_SetClickCallback", .result = "void", .params = "VX_WIDGET* hAvatar"},
    {.setter = "vxAvatar_SetPaintCallback", .result = "void",
     .params = "VXAVATAR_PAINTINFO* info /* by pointer */", .record = "VXAVATAR_PAINTINFO"},
    {.setter = "vxAvatar_SetMessageCallback", .result = "VXBOOL",
     .params = "VXAVATAR_MESSAGEINFO* info /* by pointer */", .record = "VXAVATAR_MESSAGEINFO"},
    {.setter = "vxAvatarGroup_SetItemClickCallback", .result = "void", .params = "VX_WIDGET* hGroup, int32_t idx"},
    {.setter = "vxAvatarGroup_SetOverflowClickCallback", .result = "void", .params = "VX_WIDGET* hGroup"},
    {.setter = "vxAvatarGroup_SetMessageCallback", .result = "VXBOOL",
     .params = "VXAVGROUP_MESSAGEINFO* m /* by pointer */", .record = "VXAVGROUP_MESSAGEINFO"},
    {.setter = "vxChip_SetClickCallback", .result = "void", .params = "VX_WIDGET* hChip"},
    {.setter = "vxChip_SetSelectedChangedCallback", .result = "void", .params = "VX_WIDGET* hChip, VXBOOL isSelected"},
    {.setter = "vxChip_SetRemoveRequestedCallback", .result = "void", .params = "VX_WIDGET* hChip"},
    {.setter = "vxChip_SetMessageCallback", .result = "VXBOOL",
     .params = "VXCHIP_MESSAGEINFO* info /* by pointer */", .record = "VXCHIP_MESSAGEINFO"},
    {.setter = "vxChipGroup_SetItemClickCallback", .result = "void", .params = "VX_WIDGET* hGroup, int32_t idx"},
    {.setter = "vxChipGroup_SetSelChangeCallback", .result = "void",
     .params = "VX_WIDGET* hGroup, int32_t idx, VXBOOL isSelected"},
    {.setter = "vxChipGroup_SetItemRemovingCallback", .result = "VXBOOL", .params = "VX_WIDGET* hGroup, int32_t idx"},
    {.setter = "vxChipGroup_SetItemRemovedCallback", .result = "void", .params = "VX_WIDGET* hGroup, VXUSTRING* key"},
    {.setter = "vxChipGroup_SetOverflowClickCallback", .result = "void", .params = "VX_WIDGET* hGroup"},
    {.setter = "vxChipGroup_SetItemMovedCallback", .result = "void",
     .params = "VX_WIDGET* hGroup, int32_t nFrom, int32_t nTo"},
    {.setter = "vxChipGroup_SetMessageCallback", .result = "VXBOOL",
     .params = "VXCHIPGRP_MESSAGEINFO* m /* by pointer */", .record = "VXCHIPGRP_MESSAGEINFO"},
    {.setter = "vxBarcode_SetClickCallback", .result = "void", .params = "VX_WIDGET* hBarcode, int32_t id"},
    {.setter = "vxBarcode_SetPaintCallback", .result = "void",
     .params = "VXBARCODE_PAINTINFO* info /* by pointer */", .record = "VXBARCODE_PAINTINFO"},
    {.setter = "vxBarcode_SetMessageCallback", .result = "VXBOOL",
     .params = "VXBARCODE_MESSAGEINFO* info /* by pointer */", .record = "VXBARCODE_MESSAGEINFO"},
    {.setter = "vxMaskEdit_SetChangeCallback", .result = "void", .params = "VX_WIDGET* hMaskEdit"},
    {.setter = "vxMaskEdit_SetRejectedCallback", .result = "void",
     .params = "VX_WIDGET* hMaskEdit, int32_t nPos, int32_t nReason, VXUSTRING* sText"},
    {.setter = "vxMaskEdit_SetCommitCallback", .result = "void", .params = "VX_WIDGET* hMaskEdit"},
    {.setter = "vxMaskEdit_SetFocusCallback", .result = "void", .params = "VX_WIDGET* hMaskEdit, VXBOOL bGotFocus"},
    {.setter = "vxGauge_SetClickCallback", .result = "void", .params = "VX_WIDGET* hGauge, int32_t id"},
    {.setter = "vxGauge_SetTooltipCallback", .result = "VXUSTRING*", .params = "VX_WIDGET* hGauge, double v"},
    {.setter = "vxGauge_SetValueFormatCallback", .result = "VXUSTRING*", .params = "VX_WIDGET* hGauge, double v"},
    {.setter = "vxGauge_SetPaintCallback", .result = "void",
     .params = "VXGAUGE_PAINTINFO* p /* by pointer */", .record = "VXGAUGE_PAINTINFO"},
    {.setter = "vxGauge_SetMessageCallback", .result = "VXBOOL",
     .params = "VXGAUGE_MESSAGEINFO* m /* by pointer */", .record = "VXGAUGE_MESSAGEINFO"},
    {.setter = "vxSparkline_SetClickCallback", .result = "void", .params = "VX_WIDGET* hSpark, int32_t id"},
    {.setter = "vxSparkline_SetTooltipCallback", .result = "VXUSTRING*",
     .params = "VX_WIDGET* hSpark, int32_t i, double v"},
    {.setter = "vxSparkline_SetFormatCallback", .result = "VXUSTRING*", .params = "VX_WIDGET* hSpark, double v"},
    {.setter = "vxSparkline_SetPaintCallback", .result = "void",
     .params = "VXSPARK_PAINTINFO* p /* by pointer */", .record = "VXSPARK_PAINTINFO"},
    {.setter = "vxSparkline_SetMessageCallback", .result = "VXBOOL",
     .params = "VXSPARK_MESSAGEINFO* m /* by pointer */", .record = "VXSPARK_MESSAGEINFO"},
};
const int32_t kCCallbackRowCount = static_cast<int32_t>(std::size(kCCallbackRows));
