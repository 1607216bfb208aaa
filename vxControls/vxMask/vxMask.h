// The input-mask engine: compiles a mask kind and pattern into a VXMASK and
// answers every question about a text edited under it (what an empty field
// shows, what a keystroke or paste does, whether the text is empty, complete
// and valid, and how it converts to and from a stored value). It draws
// nothing and keeps nothing of a mask outside its record.
//
// Texts are UTF-8 and every position is a byte offset into the display text;
// only the mask's pattern and its number pattern are UTF-16.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxFormat/vxFormat.h"

// Mask kinds, named in the vxMask scope (vxMask::VXMASK_DATETIME is the kind,
// the global VXMASK_DATETIME the date-time record); 0 means no mask has been compiled.
namespace vxMask {
inline constexpr int32_t VXMASK_FIXED = 1;     // fixed positions of placeholders and literals
inline constexpr int32_t VXMASK_NUMERIC = 2;   // a number under a number pattern
inline constexpr int32_t VXMASK_DATE = 3;
inline constexpr int32_t VXMASK_TIME = 4;
inline constexpr int32_t VXMASK_DATETIME = 5;
inline constexpr int32_t VXMASK_REGEX = 6;     // a regular expression checked by a provider

// Value formats.
inline constexpr int32_t VXMASK_FMT_RAW = 0;       // entered characters only
inline constexpr int32_t VXMASK_FMT_LITERALS = 1;  // and literals, a space per empty placeholder
inline constexpr int32_t VXMASK_FMT_PROMPTS = 2;   // the prompt per empty placeholder, no literals
inline constexpr int32_t VXMASK_FMT_BOTH = 3;      // the display itself
}  // namespace vxMask

// Rejection reasons of the editing operations.
inline constexpr int32_t VXMASK_REJECT_CHAR = 1;
inline constexpr int32_t VXMASK_REJECT_FULL = 2;
inline constexpr int32_t VXMASK_REJECT_RANGE = 3;
inline constexpr int32_t VXMASK_REJECT_PATTERN = 4;
inline constexpr int32_t VXMASK_REJECT_NEGATIVE = 5;
inline constexpr int32_t VXMASK_REJECT_NOT_NUMBER = 6;

// Edit kinds as the text box's edit filter delivers them; 1, 2 and 4 delete.
inline constexpr int32_t VXMASK_EDIT_TYPE = 0;
inline constexpr int32_t VXMASK_EDIT_BACKSPACE = 1;
inline constexpr int32_t VXMASK_EDIT_DELETE = 2;
inline constexpr int32_t VXMASK_EDIT_PASTE = 3;
inline constexpr int32_t VXMASK_EDIT_CUT = 4;
inline constexpr int32_t VXMASK_EDIT_REPLACE = 5;

// One position of a fixed or date/time display.
struct VXMASK_SLOT {
  int32_t Kind = 0;      // 0 literal; placeholders 1 digit, 2 digit or space, 3 digit, space or sign,
                         // 4 letter, 5 any printable character, 6 letter or digit
  std::string Text;      // a literal's character; empty for a placeholder
  bool Required = false; // must be filled for the text to be complete
  int32_t CaseMode = 0;  // 0 keep, 1 lower, 2 upper (ASCII letters)
  int32_t Part = -1;     // index in Parts of the date part, -1 otherwise
};

// One date or time part of a date/time mask.
struct VXMASK_PART {
  int32_t Code = 0;       // 1 year, 2 month, 3 day, 4 hour, 5 minute, 6 second
  int32_t FirstSlot = 0;  // index of its first digit slot
  int32_t Length = 0;     // 4 for the year, 2 for the others
};

// Fields of parts that a pattern lacks are 0.
struct VXMASK_DATETIME {
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  int32_t Hour = 0;
  int32_t Minute = 0;
  int32_t Second = 0;
};

struct VXMASK {
  int32_t Kind = 0;              // 0 until a compile succeeds
  std::u16string Pattern;        // the pattern last compiled
  std::string PromptChar = "_";  // one character, shown in empty placeholders
  bool Overwrite = true;         // false: typing over a filled placeholder inserts and shifts
  bool AllowNegative = true;
  bool HasMinValue = false;
  bool HasMaxValue = false;
  double MinValue = 0;
  double MaxValue = 0;
  bool HasMinDate = false;
  bool HasMaxDate = false;
  VXMASK_DATETIME MinDate;
  VXMASK_DATETIME MaxDate;
  int32_t DefaultYear = 2000;    // where spinning an empty year starts
  std::vector<VXMASK_SLOT> Slots;
  std::vector<VXMASK_PART> Parts;
  VXNUMBER_FORMAT Number;        // the number pattern of a numeric mask
};

// Regular-expression provider. Compile returns nonzero when it accepts the
// pattern; Match returns 2 for a full match, 1 while the text can still
// become one, 0 or less when it cannot. Both are empty until a provider sets them.
using VXMASK_REGEX_COMPILE = int32_t (*)(std::u16string_view pattern, std::u16string* error);
using VXMASK_REGEX_MATCH = int32_t (*)(std::u16string_view pattern, std::string_view text);
extern VXMASK_REGEX_COMPILE vxMask_RegexCompile;
extern VXMASK_REGEX_MATCH vxMask_RegexMatch;
extern std::u16string vxMask_LastError;  // the last pattern error of the regular-expression kind

// ---- Compiling and the slot model ----

// On failure the mask stays exactly as it was.
bool vxMask_Compile(VXMASK* mask, int32_t kind, std::u16string_view pattern);
void vxMask_Copy(VXMASK* dst, const VXMASK& src);
// Fills mask->Slots from a fixed pattern ("(000) 000-0000", ">L<??", "\0").
bool vxMask_ParseFixedPattern(VXMASK* mask);
// Fills mask->Slots and Parts from a date/time pattern ("dd.mm.yyyy hh:nn") for the mask's kind.
bool vxMask_ParseDatePattern(VXMASK* mask);
std::string vxMask_EmptyText(const VXMASK& mask);
// Slot values of a display; returns whether the display fitted the mask
// (when not, its characters were placed as if typed from slot 0).
bool vxMask_SplitValues(const VXMASK& mask, std::string_view display, std::vector<std::string>* values);
std::string vxMask_JoinValues(const VXMASK& mask, const std::vector<std::string>& values, std::string_view prompt);
std::string vxMask_ValueText(const VXMASK& mask, std::string_view display, int32_t format);
std::string vxMask_SelectionText(const VXMASK& mask, std::string_view display, int32_t start, int32_t end,
                                 int32_t format);
int32_t vxMask_FirstEmptyOffset(const VXMASK& mask, std::string_view display);
// Whether the slot takes the character; *out gets it after case conversion.
bool vxMask_AcceptChar(const VXMASK& mask, int32_t slot, std::string_view ch, std::string* out);
// Whether typing `ch` at the caret just steps over a literal; the caret may move.
bool vxMask_SkipLiteral(const VXMASK& mask, int32_t* caretSlot, std::string_view ch);
bool vxMask_InsertShift(const VXMASK& mask, std::vector<std::string>* values, int32_t slot, std::string_view ch,
                        int32_t* reason);
// Places typed or pasted text from the caret slot; returns the new caret slot.
int32_t vxMask_PlaceText(const VXMASK& mask, std::vector<std::string>* values, int32_t caretSlot,
                         std::string_view text, int32_t* reason);
void vxMask_PutPart(const VXMASK& mask, std::vector<std::string>* values, int32_t partIndex, int32_t number);
bool vxMask_CheckParts(const VXMASK& mask, const std::vector<std::string>& values);
bool vxMask_GetDateTime(const VXMASK& mask, std::string_view display, VXMASK_DATETIME* out);
std::string vxMask_DateTimeText(const VXMASK& mask, const VXMASK_DATETIME& value);
std::vector<std::string> vxMask_SplitChars(std::string_view text);
bool vxMask_IsLetter(std::string_view text);

// ---- Numeric masks ----

// Reads the raw number (sign, digits, point) out of a display and maps two
// display positions into it; false (raw empty, positions 0) when unreadable.
bool vxMask_NumExtract(const VXMASK& mask, std::string_view display, int32_t pos1, int32_t pos2, std::string* raw,
                       int32_t* mapped1, int32_t* mapped2);
std::string vxMask_NumBuild(const VXMASK& mask, std::string_view raw, int32_t caret, int32_t* displayCaret);
std::string vxMask_NumDelete(std::string_view raw, int32_t start, int32_t end);
bool vxMask_NumInsert(const VXMASK& mask, std::string* raw, int32_t* caret, char ch, int32_t* reason);
bool vxMask_NumEdit(const VXMASK& mask, std::string_view display, int32_t selStart, int32_t selEnd,
                    std::string_view inserted, int32_t editKind, std::string* newDisplay, int32_t* caret,
                    int32_t* reason);
std::string vxMask_NumCanonical(const VXMASK& mask, std::string_view display);
bool vxMask_GetNumber(const VXMASK& mask, std::string_view display, double* value);
std::string vxMask_NumberText(const VXMASK& mask, double value);
double vxMask_ClampNumber(const VXMASK& mask, double value);
bool vxMask_HasDigit(std::string_view text);

// ---- Editing ----

// Applies one edit. Accepted: *newDisplay and *caret (a byte offset) are set,
// and *reason may still tell why text went in only in part. Refused: they
// stay as they were and *reason says why.
bool vxMask_Edit(const VXMASK& mask, std::string_view display, int32_t selStart, int32_t selEnd,
                 std::string_view inserted, int32_t editKind, std::string* newDisplay, int32_t* caret,
                 int32_t* reason);
bool vxMask_FixedEdit(const VXMASK& mask, std::string_view display, int32_t selStart, int32_t selEnd,
                      std::string_view inserted, int32_t editKind, std::string* newDisplay, int32_t* caret,
                      int32_t* reason);
bool vxMask_RegexEdit(const VXMASK& mask, std::string_view display, int32_t selStart, int32_t selEnd,
                      std::string_view inserted, int32_t editKind, std::string* newDisplay, int32_t* caret,
                      int32_t* reason);
// Moves the date or time part at the caret by delta; returns whether the display changed.
bool vxMask_Spin(const VXMASK& mask, std::string_view display, int32_t caret, int32_t delta,
                 std::string* newDisplay, int32_t* newCaret);
bool vxMask_SpinPart(const VXMASK& mask, std::string_view display, int32_t caret, int32_t delta,
                     std::string* newDisplay, int32_t* newCaret);
int32_t vxMask_TypeDate(const VXMASK& mask, std::vector<std::string>* values, int32_t caretSlot,
                        std::string_view text, int32_t* reason);
bool vxMask_PasteDate(const VXMASK& mask, std::vector<std::string>* values, int32_t* caretSlot,
                      std::string_view text, int32_t* reason);

// ---- Checks and stored values ----

bool vxMask_IsEmpty(const VXMASK& mask, std::string_view display);
bool vxMask_IsComplete(const VXMASK& mask, std::string_view display);
bool vxMask_Validate(const VXMASK& mask, std::string_view display);
std::string vxMask_ValueOf(const VXMASK& mask, std::string_view display, int32_t format);
// What a field shows without the focus (literals only, no prompts, when asked).
std::string vxMask_DisplayText(const VXMASK& mask, std::string_view display, bool withLiterals);
// Any text turned into a display by pasting it over the empty display.
std::string vxMask_Normalize(const VXMASK& mask, std::string_view text);
int32_t vxMask_FirstEmpty(const VXMASK& mask, std::string_view display);
std::string vxMask_CopyText(const VXMASK& mask, std::string_view display, int32_t selStart, int32_t selEnd,
                            int32_t format);
void vxMask_SetPrompt(VXMASK* mask, std::string* display, std::string_view prompt);
// Canonical stored form: yyyy-mm-dd, hh:nn:ss, yyyy-mm-ddThh:nn:ss, or the value text.
std::string vxMask_StoredText(const VXMASK& mask, std::string_view display, int32_t format);
std::string vxMask_FromStoredText(const VXMASK& mask, std::string_view stored);
bool vxMask_ParseIsoDate(std::string_view text, int32_t* year, int32_t* month, int32_t* day);
bool vxMask_ParseIsoTime(std::string_view text, int32_t offset, int32_t* hour, int32_t* minute, int32_t* second);
