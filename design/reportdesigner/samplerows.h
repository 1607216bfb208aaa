// Design rows for the report designer's preview: the rows of a report's
// sample-rows file (<report>.sample.toml beside it), or rows made up from
// each source's declared fields when there is no such file, bound to every
// source of the previewed definition as host arrays; an SQLite source that
// names a design database beside the report reads that database instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/values/values.h"

struct VX_REPORTDEF;
struct sqlite3;

struct SampleRows {
  std::u16string name;
  int32_t fieldCount = 0;
  std::vector<VX_VALUE> values;    // row after row, one value per declared field
  std::vector<int32_t> masterRows;  // per row: the master's row (from 0), -1 for none
  int32_t rowCount = 0;
};

struct SampleRowsState {
  std::vector<SampleRows*> rows;  // owned; one per source, in source order
  // Opened read-only for the preview and closed by CloseDesignDatabases,
  // only once the definition bound to them has been destroyed or rebound.
  std::vector<sqlite3*> designDatabases;
  std::vector<std::u16string> designSources;  // the sources bound to their database
  // What the preview should tell the user about its rows, first the note
  // that an SQLite source shows sample rows for want of its database, then
  // one text per query the guard of the database refused.
  std::vector<std::u16string> notes;
};

inline constexpr std::u16string_view kNoDesignDatabaseNote = u"sample rows: no design database found";

// The made-up rows as sample-rows text, with two comment lines explaining it.
std::u16string WriteSampleRows(const VX_REPORTDEF* def);
// Fills the state's rows from the text; a TOML failure leaves no rows and
// sets *error to the reader's message.
void ReadSampleRows(const VX_REPORTDEF* def, std::u16string_view text, SampleRowsState* state,
                    std::u16string* error);
// Binds every source of the definition: to its design database when
// CanUseDesignDb holds and the database opens and its query is one a report
// may run (read-only, guarded: GuardReportDatabase), else to its rows (the
// made-up rows when the text is empty). `folder` is the report's folder,
// `projectFolder` the project's (may be empty); *error is empty unless the
// text could not be parsed. The state's notes say what the user should
// know about the rows.
void BindSampleRows(VX_REPORTDEF* def, std::u16string_view folder, std::u16string_view sampleText,
                    SampleRowsState* state, std::u16string* error, std::u16string_view projectFolder = {});
// True when source `source` is an SQLite source whose design database is a
// file found in the report's `folder` or else in the project folder (inside
// the project either way), its master (if any) can use its own, and every
// child of it is an SQLite source naming one too: a master and its
// children read their databases together or not at all.
bool CanUseDesignDb(const VX_REPORTDEF* def, int32_t source, std::u16string_view folder,
                    std::u16string_view projectFolder = {});
// The field list ("Customer, Amount:int") of the columns an SQLite query
// gives on its design database, found as the preview finds it (the
// report's folder, then the project's) and opened read-only and guarded;
// the kinds come from the columns' declared types, or from the first row's
// values. "" when the database is not found or the query does not run
// there (*problem then says which, when given).
std::u16string DesignQueryFields(std::u16string_view sql, std::u16string_view designDb, std::u16string_view folder,
                                 std::u16string_view projectFolder, std::u16string* problem = nullptr);
void CloseDesignDatabases(SampleRowsState* state);
void ClearSampleRows(SampleRowsState* state);

int32_t SampleRowCount(void* p);
void SampleRowValue(void* p, int32_t row, int32_t field, VX_VALUE* out);
int32_t SampleChildCount(void* p, int32_t master);
void SampleChildValue(void* p, int32_t master, int32_t n, int32_t field, VX_VALUE* out);
