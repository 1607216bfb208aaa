// Name queries and the declared-symbol view the parser fills.
#include <charconv>
#include <cstring>

#include "src/pp/pp_internal.h"

namespace vexa {
namespace {

// Only ever extends the array. New slots are value-initialised, so numbers read 0 and strings are
// empty, which the readers below take as "not set". Index 5 on an empty array gives six slots.
template <class T>
void Grow(std::vector<T>& array, int32_t index) {
  if (index >= 0 && static_cast<size_t>(index) >= array.size()) array.resize(static_cast<size_t>(index) + 1);
}

int32_t LowerId(Preprocessor& pp, int32_t id) { return InternedLowerId(*pp.interner, id); }

// Declarations read from the text of an imported module never reach the view.
bool FromImportedFile(Preprocessor& pp, int32_t offset) {
  // Offset 0 counts as not imported, and with no imported files the lookup of the file behind the
  // offset is skipped altogether.
  if (offset == 0 || pp.importedFiles.empty()) return false;
  int32_t file = 0;
  LocalOffset(*pp.sourceTable, offset, file);
  return IntArrayGet(pp.importedMark, file) != 0;
}

// Kinds below 2 are stored as 1, because a stored 0 means "not declared" to PpIsDeclaredHere.
void SetDeclaredKind(Preprocessor& pp, int32_t id, int32_t kind) {
  if (id <= 0) return;
  IntArraySet(pp.declKinds, id, kind < 2 ? 1 : kind);
}

}  // namespace

int32_t PpDeclKindOf(const Preprocessor& pp, int32_t id) { return id <= 0 ? 0 : IntArrayGet(pp.declKinds, id); }

// Declaration is checked by the id as spelled, visibility by the lowercased id. A name with a
// file-level mark of 1, or with no namespace recorded, is visible everywhere. Otherwise one of its
// namespaces must be the current one, enclose it, or be among the file's usings.
bool PpIsDeclaredHere(Preprocessor& pp, int32_t id) {
  if (id <= 0 || IntArrayGet(pp.declKinds, id) == 0) return false;
  const int32_t lower = LowerId(pp, id);
  if (IntArrayGet(pp.fileLevelNames, lower) == 1) return true;
  if (lower < 0 || static_cast<size_t>(lower) >= pp.nameNamespaces.size() ||
      pp.nameNamespaces[static_cast<size_t>(lower)].empty())
    return true;
  const std::string& list = pp.nameNamespaces[static_cast<size_t>(lower)];
  const std::string current = ToLower(pp.namespacePath);
  if (list.size() < 2) return false;
  // The list looks like "|app|app.ui|", so the scan starts past the leading bar and each piece
  // ends at the next one. Here the pieces are "app" and "app.ui", after which p reaches the list's
  // size and the search fails.
  size_t p = 1;
  while (p <= list.size()) {
    const size_t bar = list.find('|', p);
    if (bar == std::string::npos) return false;
    const std::string piece = ToLower(list.substr(p, bar - p));
    // The dot test keeps a shared prefix from passing as an enclosing namespace: with "app.ui"
    // current, the piece "app" matches, but with "apple" current it does not.
    if (piece == current || (current.size() > piece.size() && current.compare(0, piece.size(), piece) == 0 &&
                             current[piece.size()] == '.') ||
        pp.fileUsings.count(piece))
      return true;
    p = bar + 1;
    if (p >= list.size()) return false;
  }
  return false;
}

// Three built-in names count as defined in whatever letter case and without being declared.
bool PpIsDefinedName(Preprocessor& pp, int32_t id) {
  if (PpIsDeclaredHere(pp, id)) return true;
  if (id <= 0) return false;
  const std::string lower = ToLower(InternedView(*pp.interner, id));
  return lower == "__function__" || lower == "__function_nq__" || lower == "__vx_query_symbol__";
}

// Mark 2 only withdraws the file-level shortcut in PpIsDeclaredHere. The declared kind stays, so
// the namespace list then decides, and a name without one still counts as declared. A later
// PpDeclareGlobal outside namespaces sets the mark back to 1.
void PpForgetFileLevelName(Preprocessor& pp, int32_t id) {
  if (id <= 0) return;
  IntArraySet(pp.fileLevelNames, LowerId(pp, id), 2);
}

// An identifier already carries its name id as payload, while a keyword's lowercase spelling is
// interned on demand. Other tokens give 0, which the functions here treat as no name.
int32_t PpTokenNameId(Preprocessor& pp, const Token& tok) {
  if (tok.kind == TK_IDENT) return tok.payload;
  if (IsKeywordKind(tok.kind)) return InternName(*pp.interner, ToLower(TokenKindSpelling(tok.kind)));
  return 0;
}

// Identical indexes are equal before any range check. Different indexes need an output, valid
// positions and matching kind, prefix and suffix before their contents are compared.
bool PpPayloadsEqual(Preprocessor& pp, int32_t a, int32_t b) {
  if (a == b) return true;
  const auto& payloads = *pp.payloads;
  if (a < 0 || b < 0 || pp.out == nullptr || static_cast<size_t>(a) >= payloads.size() ||
      static_cast<size_t>(b) >= payloads.size())
    return false;
  const TokenPayload& x = payloads[static_cast<size_t>(a)];
  const TokenPayload& y = payloads[static_cast<size_t>(b)];
  if (x.kind != y.kind || x.prefix != y.prefix || x.suffix != y.suffix) return false;
  if (x.kind == TK_STRING) {
    // Strings are compared by their source bytes, so letter case counts and two spellings of the
    // same value differ.
    if (x.textLength != y.textLength) return false;
    if (x.textLength == 0) return true;
    const SourceFile* fx = SourceFileAt(*pp.sourceTable, x.textFile);
    const SourceFile* fy = SourceFileAt(*pp.sourceTable, y.textFile);
    // The sums are widened to 64 bits so that a large offset plus length cannot overflow before it
    // is checked against the file's length.
    if (!fx || !fy || x.textOffset < 0 || y.textOffset < 0 ||
        static_cast<int64_t>(x.textOffset) + x.textLength > fx->length() ||
        static_cast<int64_t>(y.textOffset) + y.textLength > fy->length())
      return false;
    return std::memcmp(fx->text.data() + x.textOffset, fy->text.data() + y.textOffset,
                       static_cast<size_t>(x.textLength)) == 0;
  }
  // A FLOAT keeps the low word of the radix number it was written as.
  if (x.kind == TK_FLOAT) return x.intLow == y.intLow && x.floatValue == y.floatValue;
  return x.intLow == y.intLow && x.intHigh == y.intHigh;
}

// The flag guards the value: PpSetConstValue grows both arrays together, so a set flag means the
// value slot exists. On false, the output is left untouched.
bool DeclaredConstValue(Preprocessor& pp, int32_t id, int64_t& value) {
  if (id <= 0 || IntArrayGet(pp.constHasValue, id) == 0) return false;
  value = pp.constValues[static_cast<size_t>(id)];
  return true;
}

bool DeclaredConstText(Preprocessor& pp, int32_t id, std::string& text) {
  if (id <= 0 || static_cast<size_t>(id) >= pp.constTexts.size() || pp.constTexts[static_cast<size_t>(id)].empty())
    return false;
  // Stored texts start with "=", so an empty slot means no text while a lone "=" is a constant
  // whose text is empty. The marker is dropped here.
  text = pp.constTexts[static_cast<size_t>(id)].substr(1);
  return true;
}

// Writes no undo record, so the declaration outlives any open scope. The kind is stored under the
// exact id, the file-level mark and namespace list under the lowercased one.
void PpDeclareGlobal(Preprocessor* pp, int32_t nameId, int32_t offset, int32_t kind, bool outsideNamespaces,
                     const std::string& namespacePath) {
  if (pp == nullptr || FromImportedFile(*pp, offset)) return;
  SetDeclaredKind(*pp, nameId, kind);
  if (nameId <= 0) return;
  const int32_t lower = LowerId(*pp, nameId);
  if (outsideNamespaces) {
    IntArraySet(pp->fileLevelNames, lower, 1);
    return;
  }
  if (namespacePath.empty()) return;
  Grow(pp->nameNamespaces, lower);
  std::string& list = pp->nameNamespaces[static_cast<size_t>(lower)];
  // Searching with both bars matches whole entries only: "|app|" is not found in "|app.ui|", so
  // "app" is still appended, giving "|app.ui|app|".
  if (list.find("|" + namespacePath + "|") == std::string::npos) {
    if (list.empty()) list = "|";
    list += namespacePath + "|";
  }
}

// Does nothing unless a scope is open. The previous kind is logged before it is overwritten, so
// PpPopDeclScope can bring it back, including 0 for a name that was undeclared.
void PpDeclareLocal(Preprocessor* pp, int32_t nameId, int32_t kind) {
  if (pp == nullptr || pp->declScopeMarks.empty() || nameId <= 0) return;
  pp->declUndoLog.insert(pp->declUndoLog.end(), {1, nameId, IntArrayGet(pp->declKinds, nameId), 0});
  SetDeclaredKind(*pp, nameId, kind);
}

// A scope is just the log's length at its start. If the log holds 8 values, the mark is 8; one
// local makes it 12, and the pop cuts it back to 8.
void PpPushDeclScope(Preprocessor* pp) {
  if (pp) pp->declScopeMarks.push_back(static_cast<int32_t>(pp->declUndoLog.size()));
}

// Undoes records newest first, so a name changed twice in one scope ends with the state it had
// before the first change.
void PpPopDeclScope(Preprocessor* pp) {
  if (pp == nullptr || pp->declScopeMarks.empty()) return;
  const size_t mark = static_cast<size_t>(pp->declScopeMarks.back());
  pp->declScopeMarks.pop_back();
  while (pp->declUndoLog.size() > mark && pp->declUndoLog.size() >= 4) {
    // A record is pushed as tag, id, first, second, so it must be popped in exactly the reverse
    // order.
    const int64_t second = pp->declUndoLog.back(); pp->declUndoLog.pop_back();
    const int64_t first = pp->declUndoLog.back(); pp->declUndoLog.pop_back();
    const int32_t id = static_cast<int32_t>(pp->declUndoLog.back()); pp->declUndoLog.pop_back();
    const int64_t kind = pp->declUndoLog.back(); pp->declUndoLog.pop_back();
    if (id < 0) continue;
    if (kind == 1) {
      if (static_cast<size_t>(id) < pp->declKinds.size()) pp->declKinds[static_cast<size_t>(id)] = static_cast<int32_t>(first);
    } else if (kind == 3) {
      std::string old;
      // Old texts live on their own stack, one for each record tagged 3. Taking one per such
      // record keeps the two stacks in step.
      if (!pp->savedConstTexts.empty()) {
        old = pp->savedConstTexts.back();
        pp->savedConstTexts.pop_back();
      }
      if (static_cast<size_t>(id) < pp->constTexts.size()) pp->constTexts[static_cast<size_t>(id)] = old;
    } else if (static_cast<size_t>(id) < pp->constHasValue.size()) {
      pp->constHasValue[static_cast<size_t>(id)] = static_cast<int32_t>(first);
      pp->constValues[static_cast<size_t>(id)] = second;
    }
  }
}

void PpSetConstValue(Preprocessor* pp, int32_t nameId, int64_t value, int32_t offset, bool scoped) {
  if (pp == nullptr || FromImportedFile(*pp, offset)) return;
  // Without the scoped flag or an open scope nothing is logged, and the value stays after the
  // scope ends. Shadowing a 3 with a 7 logs {2, id, 1, 3}, from which the pop restores flag 1 and
  // value 3.
  if (scoped && !pp->declScopeMarks.empty() && nameId > 0) {
    const bool inside = static_cast<size_t>(nameId) < pp->constHasValue.size();
    pp->declUndoLog.insert(pp->declUndoLog.end(),
                           {2, nameId, inside ? pp->constHasValue[static_cast<size_t>(nameId)] : 0,
                            inside ? pp->constValues[static_cast<size_t>(nameId)] : 0});
  }
  if (nameId <= 0) return;
  Grow(pp->constHasValue, nameId);
  Grow(pp->constValues, nameId);
  pp->constHasValue[static_cast<size_t>(nameId)] = 1;
  pp->constValues[static_cast<size_t>(nameId)] = value;
}

void PpSetConstText(Preprocessor* pp, int32_t nameId, const std::string& text, bool scoped) {
  if (pp == nullptr || nameId <= 0) return;
  // Growing comes first because the old text is read from this slot when it is saved below.
  Grow(pp->constTexts, nameId);
  if (scoped && !pp->declScopeMarks.empty()) {
    pp->declUndoLog.insert(pp->declUndoLog.end(), {3, nameId, 0, 0});
    pp->savedConstTexts.push_back(pp->constTexts[static_cast<size_t>(nameId)]);
  }
  pp->constTexts[static_cast<size_t>(nameId)] = "=" + text;
}

namespace {

// The packed form of a type key spelt out; 0 for a text of no key's form.
uint64_t TypeKeyCodeOfText(const std::string& text) {
  if (text.size() < 2 || (text[0] != 'K' && text[0] != 'N')) return 0;
  uint32_t number = 0;
  const char* end = text.data() + text.size();
  const auto [digitsEnd, error] = std::from_chars(text.data() + 1, end, number);
  if (error != std::errc() || digitsEnd == text.data() + 1) return 0;
  int32_t levels = 0;
  for (const char* at = digitsEnd; at != end; at += 4, ++levels)
    if (end - at < 4 || std::memcmp(at, " ptr", 4) != 0 || levels == kPpTypeKeyMaxLevels) return 0;
  return PpTypeKeyCode(text[0] == 'N', number, levels);
}

}  // namespace

// The class selects the table, each keyed by lowercased name. Class 2 only sets a flag and ignores
// the text. In the default case, text that does not parse leaves an earlier code in place.
void PpSetTypeText(Preprocessor* pp, int32_t nameId, const std::string& text, int32_t cls, int32_t offset) {
  if (pp == nullptr || nameId <= 0 || FromImportedFile(*pp, offset)) return;
  const int32_t lower = LowerId(*pp, nameId);
  if (lower <= 0) return;
  switch (cls) {
    case 1:
      if (text.empty()) return;
      Grow(pp->aliasTypeKeys, lower);
      pp->aliasTypeKeys[static_cast<size_t>(lower)] = text;
      return;
    case 3:
      if (text.empty()) return;
      Grow(pp->methodSignatures, lower);
      // The first signature recorded for a name wins, whereas aliases and variable types are
      // overwritten by later ones.
      if (pp->methodSignatures[static_cast<size_t>(lower)].empty()) pp->methodSignatures[static_cast<size_t>(lower)] = text;
      return;
    case 2:
      IntArraySet(pp->typeNameFlags, lower, 1);
      return;
    default: {
      const uint64_t code = TypeKeyCodeOfText(text);
      if (code == 0) return;
      Grow(pp->varTypeCodes, lower);
      pp->varTypeCodes[static_cast<size_t>(lower)] = code;
      return;
    }
  }
}

// Bit 1 selects N over K, the six bits from bit 2 hold the level count, and the number starts at
// bit 8. For example 3082 is 12 * 256 + 2 * 4 + 2, which spells "N12 ptr ptr".
std::string PpTypeKeySpelling(uint64_t code) {
  if (code == 0) return "";
  // The first 24 bytes hold the letter and at most ten digits, and each level adds four more, so
  // the code must not carry more than kPpTypeKeyMaxLevels levels.
  char buffer[24 + 4 * kPpTypeKeyMaxLevels];
  buffer[0] = (code & 2) ? 'N' : 'K';
  char* end = std::to_chars(buffer + 1, buffer + 24, static_cast<uint32_t>(code >> 8)).ptr;
  const int32_t levels = static_cast<int32_t>((code >> 2) & 63);
  for (int32_t i = 0; i < levels; ++i) {
    std::memcpy(end, " ptr", 4);
    end += 4;
  }
  return std::string(buffer, static_cast<size_t>(end - buffer));
}

// Fills the same table as the default case of PpSetTypeText, from a code that is already packed. A
// code of 0 is ignored, so it cannot erase a known type.
void PpSetVarTypeKey(Preprocessor* pp, int32_t nameId, uint64_t code, int32_t offset) {
  if (pp == nullptr || nameId <= 0 || FromImportedFile(*pp, offset)) return;
  const int32_t lower = LowerId(*pp, nameId);
  if (lower <= 0 || code == 0) return;
  Grow(pp->varTypeCodes, lower);
  pp->varTypeCodes[static_cast<size_t>(lower)] = code;
}

bool PpHasMethodSignature(Preprocessor* pp, int32_t nameId) {
  if (pp == nullptr || nameId <= 0) return false;
  const int32_t lower = LowerId(*pp, nameId);
  return lower > 0 && static_cast<size_t>(lower) < pp->methodSignatures.size() &&
         !pp->methodSignatures[static_cast<size_t>(lower)].empty();
}

// Unlike PpDeclareGlobal, this records an empty path too: the first one turns the list into "||",
// which the search then finds on a repeat.
void PpAddTypeNamespace(Preprocessor* pp, int32_t nameId, const std::string& path) {
  if (pp == nullptr || nameId <= 0) return;
  const int32_t lower = LowerId(*pp, nameId);
  Grow(pp->typeNamespaces, lower);
  std::string& list = pp->typeNamespaces[static_cast<size_t>(lower)];
  if (list.empty()) list = "|";
  if (list.find("|" + path + "|") == std::string::npos) list += path + "|";
}

void PpSetNamespacePath(Preprocessor* pp, const std::string& path) {
  if (pp) pp->namespacePath = path;
}

void PpAddUsingPair(Preprocessor* pp, const std::string& path, const std::string& used) {
  if (pp == nullptr || used.empty()) return;
  const std::string pair = path + ">" + used;
  if (pp->usingPairs.empty()) pp->usingPairs = "|";
  // The set decides whether a pair is new, and the string keeps the pairs in first-seen order,
  // such as "|a>b|a>c|".
  if (pp->usingPairSet.insert(pair).second) pp->usingPairs += pair + "|";
}

// Stored as given, while PpIsDeclaredHere looks up lowercased names, so an entry matches only if
// it was passed in lowercase.
void PpAddFileUsing(Preprocessor* pp, const std::string& used) {
  if (pp && !used.empty()) pp->fileUsings.insert(used);
}

bool PpDeclaredConstValue(Preprocessor* pp, int32_t nameId, int64_t& value) {
  return pp != nullptr && DeclaredConstValue(*pp, nameId, value);
}

}  // namespace vexa
