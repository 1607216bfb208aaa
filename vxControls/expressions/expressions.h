// The report expression language: expressions are compiled once against a
// schema of fields and parameters into flat programs for a small stack
// machine, then run for every row, band and item. A run never fails as a
// whole: a failure inside it only empties the value it concerns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/values/values.h"

// Instructions of the stack machine; the comment gives the change of the top.
enum class ExprOp : int32_t {
  Nop = 0,               //  0
  PushConst = 1,         // +1  n as whole number, date or time (b = kind)
  PushNumber = 2,        // +1  x
  PushText = 3,          // +1  text constant a
  PushEmpty = 4,         // +1
  PushField = 5,         // +1  row value a read as kind b
  PushParam = 6,         // +1  parameter a read as kind b
  PushTotal = 7,         // +1  total a read as kind b
  PushReportValue = 8,   // +1  report value a (0..6)
  ToNumber = 9,          //  0  slot a below the top: whole number to number
  AddWhole = 10,         // -1  result kind b; times wrap at midnight
  SubWhole = 11,         // -1
  MulWhole = 12,         // -1
  IntDiv = 13,           // -1
  Mod = 14,              // -1
  NegWhole = 15,         //  0
  AddNumber = 16,        // -1
  SubNumber = 17,        // -1
  MulNumber = 18,        // -1
  DivNumber = 19,        // -1
  NegNumber = 20,        //  0
  Power = 21,            // -1
  Join = 22,             // -1  a = 1: + on texts (empty wins), 0: &
  ToText = 23,           //  0
  Compare = 24,          // -1  a = 0 =, 1 <>, 2 <, 3 <=, 4 >, 5 >=
  Like = 25,             // -1
  In = 26,               // -a  a = list length
  Not = 27,              //  0
  Xor = 28,              // -1
  JumpIfFalse = 29,      // -1  pops, continues at a when not true
  JumpIfTrue = 30,       // -1
  Jump = 31,             //  0
  JumpIfNotEmpty = 32,   //  0  nothing popped
  Pop = 33,              // -1
  PushBool = 34,         // +1  n
  CallBuiltin = 35,      // 1 - b  built-in function a on the top b slots
  FormatPrepared = 36,   //  0  prepared format a
};

struct ExprInstr {
  ExprOp op = ExprOp::Nop;
  int32_t a = 0;
  int32_t b = 0;
  int64_t n = 0;
  double x = 0;
};

// Report values a program may read, by index.
inline constexpr int32_t kReportValueCount = 7;
enum : int32_t {
  kRvPageNumber = 0,
  kRvPageCount = 1,
  kRvRowNumber = 2,
  kRvGroupRowNumber = 3,
  kRvReportTitle = 4,
  kRvPrintDate = 5,
  kRvPrintTime = 6,
};

// Aggregates of totals.
enum : int32_t {
  kAggNone = -1,
  kAggSum = 0,
  kAggCountValues = 1,
  kAggCountRows = 2,
  kAggAvg = 3,
  kAggMin = 4,
  kAggMax = 5,
  kAggFirst = 6,
  kAggLast = 7,
  kAggGroupCount = 8,
};

// A compiled expression; read-only once compiled. The totals table exists
// only in the outermost program of a compile; a total's value expression is
// a program of its own (none for Count( ) and GroupCount( )).
struct ExprProgram {
  std::u16string source;
  std::vector<ExprInstr> instructions;  // at most kMaxInstructions
  std::vector<std::u16string> texts;
  std::vector<ValueFormat> formats;
  int32_t resultKind = kKindEmpty;
  int32_t depth = 0;
  int32_t maxDepth = 0;
  std::vector<int32_t> totalKinds;
  std::vector<std::unique_ptr<ExprProgram>> totalPrograms;
  std::vector<int32_t> totalResultKinds;
  bool usesReportValue[kReportValueCount] = {};
};

inline constexpr int32_t kMaxInstructions = 100000;

// What a run is given. The lists follow the schema the program was compiled
// against; a missing list reads every element as empty. The stack belongs to
// the context and is reused, so one context serves one run at a time.
struct EvalContext {
  const VX_VALUE* rowValues = nullptr;
  const VX_VALUE* paramValues = nullptr;
  const VX_VALUE* totalValues = nullptr;
  int64_t PageNumber = 0;
  int64_t PageCount = 0;
  int64_t RowNumber = 0;
  int64_t GroupRowNumber = 0;
  std::u16string ReportTitle;
  VXDATE PrintDate{0, 0, 0, 0};   // taken from the clock on first use
  VXTIME PrintTime{-1, 0, 0, 0};  // likewise
  std::vector<EvalValue> stack;
};

// The running state of one total.
struct TotalAccumulator {
  int32_t aggregate = kAggNone;
  int32_t resultKind = kKindWhole;
  int64_t rows = 0;
  int64_t values = 0;
  int64_t wholeSum = 0;
  double numberSum = 0;
  VX_VALUE kept;
};

// What an expression may name.
struct ExprSchemaEntry {
  std::u16string name;
  int32_t kind = kKindEmpty;
};

struct ExprSchema {
  std::vector<ExprSchemaEntry> fields;
  std::vector<ExprSchemaEntry> params;
  std::u16string qualifier;  // a field not found as written is tried as qualifier + "." + name
  bool noTotals = false;
};

// The first error of a compile; position is 1-based in UTF-16 code units.
struct ExprError {
  std::u16string message;
  int32_t position = 0;
  int32_t length = 0;
};

// ---- Evaluation --------------------------------------------------------------
EvalValue EvalReportExpression(const ExprProgram& program, EvalContext& context);
void EvalReportValue(const ExprProgram* program, EvalContext& context, VX_VALUE* out);
bool EvalReportCondition(const ExprProgram* program, EvalContext& context);
std::u16string EvalReportText(const ExprProgram* program, EvalContext& context, std::u16string_view format);
int32_t ReportExpressionKind(const ExprProgram* program);
// Whether the program or any of its totals' value programs reads the report value.
bool ReportExpressionUses(const ExprProgram* program, int32_t reportValue);
int32_t ReportExpressionTotalCount(const ExprProgram* program);
int32_t ReportExpressionTotalKind(const ExprProgram* program, int32_t total);
// "*" any run, "?" one character, "#" one digit; case-sensitive.
bool LikeMatch(std::u16string_view subject, std::u16string_view pattern);

// ---- Totals ---------------------------------------------------------------------
void InitTotal(TotalAccumulator& acc, const ExprProgram* program, int32_t total);
void ResetTotal(TotalAccumulator& acc);
void AddToTotal(TotalAccumulator& acc, const VX_VALUE& value);
void StepTotal(TotalAccumulator& acc, const ExprProgram* program, int32_t total, EvalContext& context);
void TotalResult(const TotalAccumulator& acc, VX_VALUE* out);

// ---- Built-in functions -------------------------------------------------------
enum BuiltinId : int32_t {
#define VX_BUILTIN_ID(name, id) name = id,
#include "vxControls/expressions/builtin_ids.def"
#undef VX_BUILTIN_ID
};
inline constexpr int32_t kBuiltinCount = kFnCDate + 1;
// Runs function id on the top argc slots (first argument deepest); the result
// replaces the first argument and *top then points at it.
void RunBuiltin(int32_t id, int32_t argc, std::vector<EvalValue>& stack, int32_t* top);
// The one-to-one Unicode case mapping of each UTF-16 code unit.
std::u16string MapTextCase(std::u16string_view text, bool upper);

// ---- Compilation -----------------------------------------------------------------
// A new program owned by the caller, or null with the error filled.
ExprProgram* CompileReportExpression(std::u16string_view text, const ExprSchema& schema, ExprError* error);
void FreeReportExpression(ExprProgram* program);
void AddSchemaField(ExprSchema& schema, std::u16string_view name, int32_t kind);
void AddSchemaParam(ExprSchema& schema, std::u16string_view name, int32_t kind);
void ClearSchema(ExprSchema& schema);
// "text", "a whole number", ...; "empty" for any code outside 1..6.
std::u16string_view KindName(int32_t kind);
// Parses the whole text into the (empty) program; false when an error was recorded.
bool ParseReportExpression(std::u16string_view text, const ExprSchema& schema, ExprProgram& program,
                           ExprError* error);
