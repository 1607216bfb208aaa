// What the preprocessor learns of declarations while the unit is read: the
// short type texts of variables, parameters and type aliases, the type
// names with their namespaces, and the signatures of member procedures, so
// that later #if expressions and name queries can use them.
#include <string>

#include "src/base/interner.h"
#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

constexpr int kMaxPointerLevels = 16;

Preprocessor* Pp(Parser& p) { return p.tokenSource ? p.tokenSource->pp : nullptr; }

bool IsBuiltinTypeKeyword(uint16_t k) {
  switch (k) {
    case KW_ANY: case KW_BOOLEAN: case KW_BYTE: case KW_DOUBLE: case KW_INTEGER: case KW_LONG: case KW_LONGINT:
    case KW_SHORT: case KW_SINGLE: case KW_STRING: case KW_UBYTE: case KW_UINTEGER: case KW_ULONG:
    case KW_ULONGINT: case KW_USHORT: case KW_USTRING: case KW_WSTRING: case KW_ZSTRING:
      return true;
    default:
      return false;
  }
}

std::string Upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

// Walks the pointer levels down to the base type reference; -1 levels when
// there are too many.
int32_t BaseType(Parser& p, int32_t node, int32_t& levels) {
  levels = 0;
  while (node != 0 && NodeKindAt(*p.tree, node) == N_TYPEREF && (NodeFlagsAt(*p.tree, node) & NF_PTR)) {
    if (++levels >= kMaxPointerLevels) {
      levels = -1;
      return 0;
    }
    node = DeclOfNode(*p.tree, node).a;
  }
  return node;
}

void AppendPointerSuffix(std::string& text, int32_t levels, const char* word) {
  for (int32_t i = 0; i < levels; ++i) text += word;
}

void AppendUpper(std::string& text, std::string_view word) {
  for (char ch : word) text.push_back(ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
}

// Appends a type's signature text ("CONST " when constant, the upper-case
// name, a " PTR" per level); false when it has none, and then nothing is
// appended.
// The base type reference a type's signature spells, or 0 when it has none.
int32_t SignatureBase(Parser& p, int32_t node, int32_t& levels) {
  int32_t base = BaseType(p, node, levels);
  if (base == 0 || levels < 0 || NodeKindAt(*p.tree, base) != N_TYPEREF) return 0;
  if (NodeFlagsAt(*p.tree, base) & NF_PROC_TYPE) return 0;
  if (DeclOfNode(*p.tree, base).name == 0) return 0;
  return base;
}

std::string_view SignatureName(Parser& p, int32_t base) {
  const DeclRecord& d = DeclOfNode(*p.tree, base);
  return IsBuiltinTypeKeyword(d.op) ? TokenKindSpelling(d.op) : InternedView(*p.interner, static_cast<int32_t>(d.name));
}

bool AppendTypeSignature(Parser& p, int32_t node, std::string& text) {
  int32_t levels = 0;
  int32_t base = SignatureBase(p, node, levels);
  if (base == 0) return false;
  const size_t before = text.size();
  if (NodeFlagsAt(*p.tree, base) & NF_CONST_TYPE) text += "CONST ";
  AppendUpper(text, SignatureName(p, base));
  AppendPointerSuffix(text, levels, " PTR");
  return text.size() > before;
}

// Whether AppendTypeSignature would give the type a text, without building it.
bool HasTypeSignature(Parser& p, int32_t node) {
  int32_t levels = 0;
  int32_t base = SignatureBase(p, node, levels);
  return base != 0 && ((NodeFlagsAt(*p.tree, base) & NF_CONST_TYPE) || !SignatureName(p, base).empty() ||
                       levels > 0);
}

const char* CallConvKeyword(uint32_t declFlags) {
  if (declFlags & kModCdecl) return "CDECL";
  if (declFlags & kModStdcall) return "STDCALL";
  if (declFlags & kModPascal) return "PASCAL";
  return "";
}

// Appends a procedure's signature text; false when one of its types has
// none (what was appended is then of no use). The text is built into the
// caller's string, which keeps its room from one member to the next.
bool AppendProcSignature(Parser& p, const DeclRecord& r, bool isFunction, std::string_view convention,
                         std::string_view firstParam, int32_t firstIndex, std::string& text) {
  text += isFunction ? "FUNCTION" : "SUB";
  if (!convention.empty()) {
    text += ' ';
    text += convention;
  }
  text += "(";
  bool any = false;
  if (!firstParam.empty()) {
    text += "AS ";
    text += firstParam;
    any = true;
  }
  for (int32_t i = firstIndex; i < r.count; ++i) {
    int32_t param = ItemAt(*p.tree, r.start + i);
    if (param == 0 || NodeKindAt(*p.tree, param) != N_PARAM) continue;
    text += any ? ", AS " : "AS ";
    if (!AppendTypeSignature(p, DeclOfNode(*p.tree, param).a, text)) return false;
    any = true;
  }
  text += ")";
  if (isFunction) {
    text += " AS ";
    if (!AppendTypeSignature(p, r.a, text)) return false;
  }
  return true;
}

// Whether AppendProcSignature (from the first parameter) would succeed,
// without building the text.
bool HasProcSignature(Parser& p, const DeclRecord& r, bool isFunction) {
  for (int32_t i = 0; i < r.count; ++i) {
    int32_t param = ItemAt(*p.tree, r.start + i);
    if (param == 0 || NodeKindAt(*p.tree, param) != N_PARAM) continue;
    if (!HasTypeSignature(p, DeclOfNode(*p.tree, param).a)) return false;
  }
  return !isFunction || HasTypeSignature(p, r.a);
}

}  // namespace

uint64_t TypeKeyCode(Parser& p, int32_t node) {
  int32_t levels = 0;
  int32_t base = BaseType(p, node, levels);
  if (base == 0 || levels < 0 || NodeKindAt(*p.tree, base) != N_TYPEREF) return 0;
  if (NodeFlagsAt(*p.tree, base) & NF_PROC_TYPE) return 0;
  const DeclRecord& d = DeclOfNode(*p.tree, base);
  if (d.name == 0 || d.count > 0) return 0;  // a tuple, or generic arguments
  // The keyword's kind, or the name's lower-case id; every variable and
  // parameter declared has one, so it is packed into a word, not spelt.
  if (IsBuiltinTypeKeyword(d.op)) return PpTypeKeyCode(false, d.op, levels);
  if (InternedView(*p.interner, static_cast<int32_t>(d.name)).find('.') != std::string_view::npos) return 0;
  return PpTypeKeyCode(true, static_cast<uint32_t>(InternedLowerId(*p.interner, static_cast<int32_t>(d.name))), levels);
}

std::string TypeKeyText(Parser& p, int32_t node) { return PpTypeKeySpelling(TypeKeyCode(p, node)); }

void NoteParamTypeText(Parser& p, int32_t node) {
  if (!Pp(p) || node == 0 || NodeKindAt(*p.tree, node) != N_PARAM) return;
  const DeclRecord& d = DeclOfNode(*p.tree, node);
  if (d.name == 0 || d.a == 0) return;
  const uint64_t code = TypeKeyCode(p, d.a);
  if (code != 0)
    PpSetVarTypeKey(Pp(p), static_cast<int32_t>(d.name), code, static_cast<int32_t>(NodeOffsetAt(*p.tree, node)));
}

void NoteDeclTypeTexts(Parser& p, int32_t node) {
  Preprocessor* pp = Pp(p);
  if (!pp || node == 0) return;
  SyntaxTree& t = *p.tree;
  uint16_t kind = NodeKindAt(t, node);
  if (NodeKindClass(kind) != 3) return;
  const DeclRecord& d = DeclOfNode(t, node);
  int32_t at = static_cast<int32_t>(NodeOffsetAt(t, node));
  switch (kind) {
    case N_VAR:
      for (int32_t i = 0; i < d.count; ++i) {
        int32_t item = ItemAt(t, d.start + i);
        if (item == 0 || NodeKindAt(t, item) != N_VAR_ITEM) continue;
        const DeclRecord& r = DeclOfNode(t, item);
        const uint64_t code = TypeKeyCode(p, r.a);
        PpSetVarTypeKey(pp, static_cast<int32_t>(r.name), code, static_cast<int32_t>(NodeOffsetAt(t, item)));
      }
      return;
    case N_TYPE: case N_ENUM:
      PpSetTypeText(pp, static_cast<int32_t>(d.name), "", 2, at);
      if (kind == N_TYPE && d.name != 0) {
        const std::string typeName = NameText(p, d.name);
        const std::string upperTypeName = Upper(typeName);
        // The key ("type.member", lower case) and the signature ("P" and the
        // text) are built in two strings kept for all members.
        std::string key, signature;
        for (int32_t i = 0; i < d.count; ++i) {
          int32_t m = ItemAt(t, d.start + i);
          if (m == 0 || NodeKindAt(t, m) != N_PROC) continue;
          const DeclRecord& r = DeclOfNode(t, m);
          bool structor = r.op == KW_CONSTRUCTOR || r.op == KW_DESTRUCTOR;
          std::string_view word = r.op == KW_CONSTRUCTOR ? "constructor" : r.op == KW_DESTRUCTOR ? "destructor" : "";
          if (word.empty()) {
            if (r.name == 0) continue;
            word = InternedView(*p.interner, static_cast<int32_t>(r.name));
          }
          // The key is interned only for a member whose signature can be
          // spelt, as before; the signature itself is built only when none is
          // stored for the key yet (an overload's second constructor keeps
          // the first one's).
          if (!HasProcSignature(p, r, r.a != 0)) continue;
          key.assign(typeName);
          key += '.';
          key += word;
          for (char& ch : key)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
          int32_t id = InternName(*p.interner, key);
          if (PpHasMethodSignature(pp, id)) continue;
          signature.clear();
          signature.push_back('P');
          if (!AppendProcSignature(p, r, r.a != 0, structor ? "CDECL" : CallConvKeyword(r.declFlags), upperTypeName,
                                   0, signature))
            continue;
          PpSetTypeText(pp, id, signature, 3, static_cast<int32_t>(NodeOffsetAt(t, m)));
        }
      }
      if (d.name != 0) PpAddTypeNamespace(pp, static_cast<int32_t>(d.name), p.namespacePath);
      return;
    case N_TYPEDEF: {
      auto note = [&](const DeclRecord& r, int32_t offset) {
        std::string text = TypeKeyText(p, r.a);
        if (text.empty() && r.a != 0 && (NodeFlagsAt(t, r.a) & NF_PROC_TYPE)) {
          const DeclRecord& proc = DeclOfNode(t, r.a);
          std::string s = "P";
          if (AppendProcSignature(p, proc, proc.op == KW_FUNCTION, CallConvKeyword(proc.declFlags), "", 0, s)) text = s;
        }
        PpSetTypeText(pp, static_cast<int32_t>(r.name), text, 1, offset);
      };
      note(d, at);
      for (int32_t i = 0; i < d.count; ++i) {
        int32_t more = ItemAt(t, d.start + i);
        if (more != 0 && NodeKindAt(t, more) == N_TYPEDEF)
          note(DeclOfNode(t, more), static_cast<int32_t>(NodeOffsetAt(t, more)));
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace vexa
