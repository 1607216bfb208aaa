// Report definitions: the in-memory form of a .vxreport file, its reader
// and writer, the binding of its data sources to host data, and its
// compilation into a running report and a print document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/report/report.h"

namespace vx {
struct TomlNode;
}

struct VXREPORTDEF_PARAM {
  std::u16string name;
  int32_t type = kKindText;
  std::u16string defaultText;  // `default`
  std::u16string prompt;
  bool required = false;
};

struct VXREPORTDEF_FIELD {
  std::u16string name;
  int32_t kind = kKindText;
};

struct VXREPORTDEF_SOURCE {
  std::u16string name;
  std::u16string kind = u"host";
  std::u16string parent;
  std::u16string relation;
  std::u16string item_type;
  std::u16string items_source;
  std::u16string sql;
  std::vector<std::u16string> paramNames;
  std::vector<std::u16string> paramExprs;
  std::u16string grid;
  std::u16string sort;
  std::u16string filter;
  std::u16string design_db;
  std::vector<VXREPORTDEF_FIELD> fields;
};

struct VXREPORTDEF_CALC {
  std::u16string source;
  std::u16string name;
  std::u16string expr;
};

struct VXREPORTDEF_BAND {
  std::u16string id;
  std::u16string kind;
  std::u16string parent;
  std::u16string source;
  int32_t level = 0;
  std::u16string group;
  float height = 20;
  bool can_grow = true;
  bool page_break_before = false;
  bool page_break_after = false;
  bool repeat = false;
  bool print_on_first_page = true;
  bool print_at_bottom = false;
  std::u16string visible;
  std::u16string back;
};

struct VXREPORTDEF_RULE {
  std::u16string when;
  std::u16string fore;
  std::u16string back;
  int32_t bold = -1;
  int32_t italic = -1;
  bool hide = false;
};

struct VXREPORTDEF_ITEM {
  std::u16string id;
  std::u16string band;
  std::u16string kind = u"text";
  float rect[4] = {0, 0, 100, 14};
  std::u16string text;
  std::u16string expr;
  std::u16string format;
  std::u16string align = u"left";
  std::u16string valign = u"middle";
  bool wrap = false;
  bool can_grow = false;
  std::u16string fontSrc;
  float fontSize = 10;
  bool bold = false;
  bool italic = false;
  std::u16string fore;
  std::u16string back;
  std::u16string border;
  std::u16string line_color;
  float pen = 0.5f;
  std::u16string visible;
  std::u16string reset = u"auto";
  bool running = false;
  std::u16string incr = u"row";
  int64_t tag = 0;
  std::u16string opts;
  std::vector<VXREPORTDEF_RULE> rules;
};

struct VX_REPORTDEF;
struct ReportRowSource;

// The cursor of a detail source: restricted to one master row at a time.
struct VXREPORT_CHILDSOURCE {
  void* p = nullptr;
  VXREPORT_SOURCE source;
  bool (*OpenForMaster)(void* p, const VX_VALUE* master, int32_t count) = nullptr;
};

// How one source is tied to host data.
struct SourceBinding {
  void* data = nullptr;
  bool (*Open)(VX_REPORTDEF* def, int32_t source, void* data, VXREPORT_SOURCE* out) = nullptr;
  bool (*OpenChild)(VX_REPORTDEF* def, int32_t source, void* data, VXREPORT_CHILDSOURCE* out) = nullptr;
  void (*Release)(void* data, bool final) = nullptr;
  VXREPORT_SOURCE source;
  bool hasSource = false;
};

using ReportMadeSub = void (*)(VX_REPORTDEF* def, VX_REPORT* report, void* user);

struct VX_REPORTDEF {
  std::u16string title;
  std::u16string paper;
  float paper_size[2] = {0, 0};
  bool landscape = false;
  float margins[4] = {kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
  std::u16string units = u"mm";
  std::u16string data_module;
  std::u16string bool_text = u"Yes|No";
  std::vector<VXREPORTDEF_PARAM> params;
  std::vector<VXREPORTDEF_SOURCE> sources;
  std::vector<VXREPORTDEF_CALC> calcs;
  std::vector<VXREPORTDEF_BAND> bands;
  std::vector<VXREPORTDEF_ITEM> items;
  std::vector<std::u16string> eventNames;
  std::vector<std::u16string> eventHandlers;
  // Run state.
  std::vector<SourceBinding> bindings;
  std::vector<VX_VALUE> paramValues;
  std::vector<bool> paramSet;
  VX_REPORT* report = nullptr;
  ReportRowSource* rowSource = nullptr;
  std::vector<ExprProgram*> sourceParamPrograms;
  int32_t paramsSource = -1;
  EvalContext paramContext;
  ReportMadeSub reportMade = nullptr;
  void* reportMadeData = nullptr;
  // Counts every release of the run, so a viewer holding a document of an
  // earlier run can tell that its report is gone.
  uint64_t runGeneration = 0;
  // Why a binding could not open its source this compile (a query parameter
  // that does not compile): added below the compile's own line for it.
  std::u16string bindingErrors;
};

// ---- Definitions ------------------------------------------------------------------
VX_REPORTDEF* vxReportDef_Create();
void vxReportDef_Destroy(VX_REPORTDEF* def);
VX_REPORTDEF* vxReportDef_LoadText(std::u16string_view text, std::u16string* errors);
VX_REPORTDEF* vxReportDef_LoadBytes(const uint8_t* bytes, int64_t count, std::u16string* errors);
std::u16string vxReportDef_ToText(const VX_REPORTDEF* def);
int32_t vxReportDef_FindSource(const VX_REPORTDEF* def, std::u16string_view name);
int32_t vxReportDef_FindParam(const VX_REPORTDEF* def, std::u16string_view name);
int32_t vxReportDef_FindBand(const VX_REPORTDEF* def, std::u16string_view id);
int32_t vxReportDef_FindItem(const VX_REPORTDEF* def, std::u16string_view id);
int32_t vxReportDef_AddItem(VX_REPORTDEF* def, const VXREPORTDEF_ITEM& item);
int32_t vxReportDef_AddBand(VX_REPORTDEF* def, const VXREPORTDEF_BAND& band);
void vxReportDef_RemoveItem(VX_REPORTDEF* def, int32_t index);
void vxReportDef_RemoveBand(VX_REPORTDEF* def, int32_t index);
void vxReportDef_MoveItem(VX_REPORTDEF* def, int32_t from, int32_t to);
bool vxReportDef_BindSource(VX_REPORTDEF* def, std::u16string_view name, const VXREPORT_SOURCE& source);
bool AttachSourceBinding(VX_REPORTDEF* def, std::u16string_view name, const SourceBinding& binding);
void EnsureBindingSlots(VX_REPORTDEF* def);
void vxReportDef_SetParam(VX_REPORTDEF* def, std::u16string_view name, const VX_VALUE& value);
bool vxReportDef_GetParam(VX_REPORTDEF* def, int32_t index, VX_VALUE* value);
uint32_t ParseReportColour(std::u16string_view text, uint32_t fallback);
std::u16string ParamTypeName(int32_t code);
int32_t ParamTypeFromName(std::u16string_view text);
// Case-insensitive (ASCII and the one-to-one mappings) name comparison.
bool SameReportName(std::u16string_view a, std::u16string_view b);
// Appends a line to an error text, a line feed before it when the text is not empty.
void AppendErrorLine(std::u16string& text, std::u16string_view line);

// ---- The .vxreport file ---------------------------------------------------------------
std::u16string WriteReportDef(const VX_REPORTDEF* def);
bool ReadReportDef(VX_REPORTDEF* def, const vx::TomlNode& document, std::u16string* errors);
std::u16string QuoteReportText(std::u16string_view text);  // the file's quoting (QuoteTomlText)
std::u16string FormatPoints(float x);
std::u16string ReportTomlKey(std::u16string_view text);
bool IsGroupRef(std::u16string_view text);
bool IsWordOf(std::u16string_view word, std::u16string_view list);

// ---- Binding -----------------------------------------------------------------------------
using ArrayCountFunc = int32_t (*)(void* rows);
using ArrayValueSub = void (*)(void* rows, int32_t row, int32_t field, VX_VALUE* out);
using ArrayChildCountFunc = int32_t (*)(void* rows, int32_t master);
using ArrayChildValueSub = void (*)(void* rows, int32_t master, int32_t row, int32_t field, VX_VALUE* out);
bool vxReportDef_BindArray(VX_REPORTDEF* def, std::u16string_view name, void* rows, ArrayCountFunc CountRows,
                           ArrayValueSub RowValue);
// An array binding over rows that the binding owns: before each run
// `Prepare` (may be null) matches the rows to the source's declared fields,
// saying why when they cannot serve; `FreeRows` (may be null) frees the rows
// with the binding, or at once when the binding is not made. With
// `detailRows` the rows can also serve a detail_report band: under every
// master row the source gives all its rows, which the child source's filter
// narrows to the ones that belong there.
using ArrayPrepareFunc = bool (*)(void* rows, const VXREPORTDEF_SOURCE& source, std::u16string* why);
using ArrayFreeSub = void (*)(void* rows);
bool BindOwnedArray(VX_REPORTDEF* def, std::u16string_view name, void* rows, ArrayCountFunc CountRows,
                    ArrayValueSub RowValue, ArrayPrepareFunc Prepare, ArrayFreeSub FreeRows,
                    bool detailRows = false);
bool vxReportDef_BindArrayChild(VX_REPORTDEF* def, std::u16string_view name, void* rows,
                                ArrayChildCountFunc CountChildRows, ArrayChildValueSub ChildValue);
int32_t vxReportDef_SourceParams(VX_REPORTDEF* def, int32_t source, std::vector<std::u16string>* names,
                                 std::vector<VX_VALUE>* values, std::u16string* errors);
int32_t vxReportDef_ChildSourceParams(VX_REPORTDEF* def, int32_t source, const VX_VALUE* master, int32_t masterCount,
                                      std::vector<std::u16string>* names, std::vector<VX_VALUE>* values);

// ---- Compilation ----------------------------------------------------------------------------
VX_REPORT* CompileReportDef(VX_REPORTDEF* def, std::u16string* errors);
VX_PRINTDOC* vxReportDef_CreateDoc(VX_REPORTDEF* def, std::u16string* errors);
void ReleaseReportRun(VX_REPORTDEF* def, bool final);
void vxReportDef_PageSetup(const VX_REPORTDEF* def, PageSetup* out);
float vxReportDef_ContentWidth(const VX_REPORTDEF* def);
bool ReadParamDefault(VX_REPORTDEF* def, int32_t index, VX_VALUE* value);
void ConvertToKind(VX_VALUE* value, int32_t kind);
void CheckSourceFields(VX_REPORTDEF* def, int32_t source, const VXREPORT_SOURCE& cursor, std::u16string* errors);
void ParseSortText(std::u16string_view text, const VXREPORT_SOURCE& cursor, std::u16string_view sourceName,
                   std::vector<VXREPORT_SORTKEY>* keys, std::u16string* errors);
void AddParamsToSchema(const VX_REPORTDEF* def, ExprSchema& schema);
void CompileReportItem(const VXREPORTDEF_ITEM& item, VXREPORT_ITEM* out, int32_t masterLevel);
void AddBandItems(VX_REPORTDEF* def, int32_t band, VX_RBAND* out, std::u16string_view source,
                  std::u16string_view condition, int32_t masterLevel);
VX_REPORT* vxReportDef_GetReport(VX_REPORTDEF* def);
void vxReportDef_SetReportMadeCallback(VX_REPORTDEF* def, ReportMadeSub callback, void* user);
uint64_t vxReportDef_RunGeneration(const VX_REPORTDEF* def);
// Whether the definition still exists and holds the run of that generation;
// never reads a destroyed definition.
bool vxReportDef_RunIsCurrent(const VX_REPORTDEF* def, uint64_t generation);
bool vxReportDef_IsLive(const VX_REPORTDEF* def);
// Marks a new run of the definition (every release of its run).
void NoteReportRun(VX_REPORTDEF* def);

// ---- Builder operations -----------------------------------------------------------------------
int32_t vxReportDef_AddParam(VX_REPORTDEF* def, const VXREPORTDEF_PARAM& param);
void vxReportDef_RemoveParam(VX_REPORTDEF* def, int32_t index);
void vxReportDef_SwapParams(VX_REPORTDEF* def, int32_t a, int32_t b);
int32_t vxReportDef_AddSource(VX_REPORTDEF* def, const VXREPORTDEF_SOURCE& source);
void vxReportDef_RemoveSource(VX_REPORTDEF* def, int32_t index);
void vxReportDef_SwapSources(VX_REPORTDEF* def, int32_t a, int32_t b);
void vxReportDef_ClearSourceFields(VX_REPORTDEF* def, int32_t source);
void vxReportDef_AddSourceField(VX_REPORTDEF* def, int32_t source, std::u16string_view name, int32_t kind);
int32_t vxReportDef_AddCalc(VX_REPORTDEF* def, const VXREPORTDEF_CALC& calc);
void vxReportDef_RemoveCalc(VX_REPORTDEF* def, int32_t index);
void vxReportDef_SwapCalcs(VX_REPORTDEF* def, int32_t a, int32_t b);
int32_t vxReportDef_AddRule(VX_REPORTDEF* def, int32_t item, const VXREPORTDEF_RULE& rule);
void vxReportDef_RemoveRule(VX_REPORTDEF* def, int32_t item, int32_t rule);
void vxReportDef_SwapRules(VX_REPORTDEF* def, int32_t item, int32_t a, int32_t b);
std::u16string vxReportDef_TypeName(int32_t kind);
int32_t vxReportDef_TypeFromName(std::u16string_view text);
void vxReportDef_SetPageSetup(VX_REPORTDEF* def, const PageSetup& setup);
std::u16string vxReportDef_ItemCaption(const VXREPORTDEF_ITEM& item);
VX_PRINTDOC* vxReportDef_MakeBandPage(VX_REPORTDEF* def, int32_t band, float width);
