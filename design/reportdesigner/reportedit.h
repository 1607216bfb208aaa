// The report designer: the editing operations it applies to a report
// definition, its design surface of band strips (reportsurface.h) and the
// painting of that surface. This header holds the editing half: rounding and
// snapping of measures, the top-to-bottom order of the bands, the band rules
// (which kinds may be added, what a new band is called, what goes with a
// band), unique ids, new items and field items, alignment, spacing and
// stacking order, and the report items text the designer keeps on the
// clipboard.
//
// Every operation changes the definition in place and shows nothing, keeps
// no undo record and produces no message: the callers repaint and hand the
// changed text on. A null definition is accepted and does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VX_REPORTDEF;

using ReportIdList = std::vector<std::u16string>;

// Measures are stored in hundredths of a point; halves go up. The product is
// taken in 64 bits so that large values (a tag of many millions) keep their
// digits.
float RoundToHundredths(float x);
// A whole number in decimal, as ids, labels and counts spell it.
std::u16string DecimalText(int64_t n);
float ReportGridStep(const VX_REPORTDEF* def);
float SnapToGrid(float v, float step);

int32_t BandKindOrder(std::u16string_view kind, int32_t level);
void ListBandsInOrder(const VX_REPORTDEF* def, std::vector<int32_t>* bands, std::vector<int32_t>* depths);

std::u16string UniqueItemId(const VX_REPORTDEF* def, std::u16string_view wanted);
std::u16string UniqueBandId(const VX_REPORTDEF* def, std::u16string_view wanted);

std::u16string AddNewReportItem(VX_REPORTDEF* def, std::u16string_view kind, std::u16string_view band, float x,
                                float y);
std::u16string BandSourceName(const VX_REPORTDEF* def, std::u16string_view band);
std::u16string FieldReferenceText(const VX_REPORTDEF* def, std::u16string_view band, std::u16string_view source,
                                  std::u16string_view field);
std::u16string LabelBandFor(const VX_REPORTDEF* def, std::u16string_view band);
std::u16string AddFieldItem(VX_REPORTDEF* def, std::u16string_view band, float x, float y,
                            std::u16string_view source, std::u16string_view field, bool withLabel,
                            std::u16string* labelId);

std::vector<int32_t> ItemIndexesOf(const VX_REPORTDEF* def, const ReportIdList& ids);
bool IdListContains(const ReportIdList& ids, std::u16string_view id);
// Modes 0 to 8: left edges, centres, right edges, tops, middles, bottoms,
// same width, same height, same size, against the first listed item.
void AlignReportItems(VX_REPORTDEF* def, const ReportIdList& ids, int32_t mode);
void SpaceReportItemsEqually(VX_REPORTDEF* def, const ReportIdList& ids, bool vertical);
void DeleteReportItems(VX_REPORTDEF* def, const ReportIdList& ids);
void BringReportItemsToFront(VX_REPORTDEF* def, const ReportIdList& ids);
void SendReportItemsToBack(VX_REPORTDEF* def, const ReportIdList& ids);

int32_t MissingGroupFooterLevel(const VX_REPORTDEF* def);
int32_t OwningDetailBand(const VX_REPORTDEF* def, std::u16string_view band);
std::u16string FreeChildSource(const VX_REPORTDEF* def, std::u16string_view band);
bool CanAddBand(const VX_REPORTDEF* def, std::u16string_view kind, std::u16string_view band);
std::u16string AddReportBand(VX_REPORTDEF* def, std::u16string_view kind, std::u16string_view band);
void DeleteReportBand(VX_REPORTDEF* def, std::u16string_view band);

// The clipboard text of items: a report text titled "vxEdit report items".
std::u16string CopyReportItemsText(const VX_REPORTDEF* def, const ReportIdList& ids);
bool IsReportItemsText(std::u16string_view text);
bool PasteReportItemsText(VX_REPORTDEF* def, std::u16string_view text, std::u16string_view band, float dx, float dy,
                          ReportIdList* newIds);

// `written`, the report's text made afresh, with the comments of
// `previous`, the text it replaces (a file the user edited by hand): a
// comment stays with the parameter, source, field of a source or
// calculated field (matched by its name), band or item (by its id; by its
// place when renamed) it stood in or before, those at the file's head and
// end where they were; an entry gone takes its comments along. Without
// comments in `previous`, `written` as it is.
std::u16string KeepReportComments(std::u16string_view previous, std::u16string_view written);
