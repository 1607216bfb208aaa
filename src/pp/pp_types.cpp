// Type spelling for typeof( ) in preprocessor expressions: operands become
// type keys, and keys become upper-case type texts.
#include "src/pp/pp_internal.h"

namespace vexa {
namespace {

// Gives 0 for a position outside the token list, so the parsers below can look several tokens
// ahead without testing the length each time. TokAt does the same with null.
int KindAt(const PpExprCursor& c, int32_t at) {
  return at >= 0 && static_cast<size_t>(at) < c.tokens->size() ? (*c.tokens)[static_cast<size_t>(at)].kind : 0;
}
const Token* TokAt(const PpExprCursor& c, int32_t at) {
  return at >= 0 && static_cast<size_t>(at) < c.tokens->size() ? &(*c.tokens)[static_cast<size_t>(at)] : nullptr;
}

// Maps a sized type name, in any letter case, to the keyword kind of the equal built-in type, so
// int32 and long end up with the same spelling. 0 means the name is not one of these.
int SizedTypeKind(std::string_view text) {
  const std::string t = ToLower(text);
  struct Row { const char* name; int kind; };
  static const Row kRows[] = {{"int8", KW_BYTE},    {"uint8", KW_UBYTE},     {"int16", KW_SHORT},
                              {"uint16", KW_USHORT}, {"int32", KW_LONG},      {"uint32", KW_ULONG},
                              {"int64", KW_LONGINT}, {"uint64", KW_ULONGINT}, {"float32", KW_SINGLE},
                              {"float64", KW_DOUBLE}};
  for (const Row& r : kRows)
    if (t == r.name) return r.kind;
  return 0;
}

// Returns a reference, so an index out of range needs a static empty string to refer to. The
// result must not be kept across a change to the vector.
const std::string& TextAt(const std::vector<std::string>& v, int32_t i) {
  static const std::string kEmpty;
  return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : kEmpty;
}

// The bars on both sides make the match exact: looking for a does not hit |a.b|. The global
// namespace has the empty path and is found as two bars in a row.
bool TypeDeclaredIn(Preprocessor& pp, int32_t n, const std::string& path) {
  return TextAt(pp.typeNamespaces, n).find("|" + path + "|") != std::string::npos;
}

// Searches the namespaces that path uses, depth first, for one that declares type n. With the
// pairs |app>lib|lib>core| a type of core is found from app by way of lib. Failure is "?" because
// the empty string is a valid answer, the global namespace.
std::string FindTypeThroughUsing(Preprocessor& pp, int32_t n, const std::string& path, int depth) {
  // Namespaces can use each other in a circle, and this limit is what ends the recursion then.
  if (depth > 8) return "?";
  const std::string needle = "|" + path + ">";
  size_t at = 0;
  while ((at = pp.usingPairs.find(needle, at)) != std::string::npos) {
    const size_t from = at + needle.size();
    const size_t bar = pp.usingPairs.find('|', from);
    const std::string used = pp.usingPairs.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
    if (TypeDeclaredIn(pp, n, used)) return used;
    const std::string deeper = FindTypeThroughUsing(pp, n, used, depth + 1);
    if (deeper != "?") return deeper;
    // Continues right after the > sign and not after the whole pair, because the bar that ends
    // this pair may also open the next match.
    at = from;
  }
  return "?";
}

// Builds the key Q, path, colon, id for the namespace that declares the type, or returns an empty
// string. A leading .. looks in the global namespace alone, and a written qualifier is taken as a
// full path, not relative to the current namespace.
std::string ResolveTypeKey(Preprocessor& pp, int32_t n, const std::string& q, bool global) {
  const std::string id = std::to_string(n);
  if (global) return TypeDeclaredIn(pp, n, "") ? "Q:" + id : "";
  if (q.empty()) {
    // The first pass looks for declarations from the current namespace outward, so a.b is followed
    // by a and then the empty path. Using pairs come only in the second pass, so a declaration in
    // an outer namespace wins over a type used by an inner one.
    for (int pass = 0; pass < 2; ++pass) {
      std::string p = pp.namespacePath;
      for (;;) {
        if (pass == 0) {
          if (TypeDeclaredIn(pp, n, p)) return "Q" + p + ":" + id;
        } else {
          const std::string r = FindTypeThroughUsing(pp, n, p, 0);
          if (r != "?") return "Q" + r + ":" + id;
        }
        if (p.empty()) break;
        const size_t dot = p.rfind('.');
        p = dot == std::string::npos ? "" : p.substr(0, dot);
      }
    }
    return "";
  }
  if (TypeDeclaredIn(pp, n, q)) return "Q" + q + ":" + id;
  const std::string r = FindTypeThroughUsing(pp, n, q, 0);
  return r != "?" ? "Q" + r + ":" + id : "";
}

std::string TokenWord(Preprocessor& pp, const Token& t) {
  if (t.kind == TK_IDENT) return InternedText(*pp.interner, t.payload);
  return std::string(TokenKindSpelling(t.kind));
}

// Reads one type as upper-case text: const foo pointer pointer becomes CONST FOO PTR PTR. An empty
// result means no type was found, though a CONST may already have been consumed.
std::string ReadTypeText(PpExprCursor& c) {
  std::string prefix;
  if (KindAt(c, c.pos) == KW_CONST) {
    prefix = "CONST ";
    ++c.pos;
  }
  const Token* t = TokAt(c, c.pos);
  if (!t || !(t->kind == TK_IDENT || IsKeywordKind(t->kind))) return "";
  std::string text = prefix + ToUpper(TokenWord(*c.pp, *t));
  ++c.pos;
  while (KindAt(c, c.pos) == KW_PTR || KindAt(c, c.pos) == KW_POINTER) {
    text += " PTR";
    ++c.pos;
  }
  return text;
}

// Reads procptr( T.M ) or procptr( T.M, signature ) into P plus the signature text. On failure it
// returns an empty string and may leave c.pos moved, so ReadTypeKey has to restore the position.
std::string ReadProcPtrKey(PpExprCursor& c) {
  Preprocessor& pp = *c.pp;
  const Token* t = TokAt(c, c.pos);
  if (!t || ToLower(TokenWord(pp, *t)) != "procptr") return "";
  if (KindAt(c, c.pos + 1) != TK_LPAREN) return "";
  const Token* type = TokAt(c, c.pos + 2);
  if (!type || !(type->kind == TK_IDENT || IsKeywordKind(type->kind))) return "";
  const std::string T = TokenWord(pp, *type);
  if (KindAt(c, c.pos + 3) != TK_DOT) return "";
  c.pos += 4;
  std::string M;
  // A member name may take several tokens, so all of them up to the comma or parenthesis are
  // joined in lower case to form the lookup name.
  while (static_cast<size_t>(c.pos) < c.tokens->size() && KindAt(c, c.pos) != TK_RPAREN && KindAt(c, c.pos) != TK_COMMA) {
    M += ToLower(TokenWord(pp, *TokAt(c, c.pos)));
    ++c.pos;
  }
  const int32_t sigId = InternName(*pp.interner, ToLower(T + "." + M));
  const std::string S = TextAt(pp.methodSignatures, sigId);
  std::string signature;
  if (KindAt(c, c.pos) != TK_COMMA) {
    // The first character of a stored signature is not part of its text, so it is dropped here and
    // again below.
    if (!S.empty()) signature = S.substr(1);
    else if (M == "destructor") signature = "SUB CDECL(AS " + ToUpper(T) + ")";
    else return "";
  } else {
    ++c.pos;
    const int procKind = KindAt(c, c.pos);
    if (procKind != KW_FUNCTION && procKind != KW_SUB) return "";
    ++c.pos;
    std::string conv;
    while (IsCallingConventionKind(static_cast<uint64_t>(KindAt(c, c.pos)))) {
      conv = std::string(TokenKindSpelling(static_cast<uint64_t>(KindAt(c, c.pos))));
      ++c.pos;
    }
    if (M == "constructor" || M == "destructor") {
      conv = "CDECL";
    } else if (!S.empty()) {
      const std::string body = S.substr(1);
      const size_t blank = body.find(' '), paren = body.find('(');
      // The convention of the stored signature replaces the written one. In FUNCTION CDECL(AS FOO)
      // the blank is at 8 and the parenthesis at 14, so the 5 characters from 9 are taken. In
      // SUB(AS FOO) the first blank lies inside the parentheses and the written convention stays.
      if (blank != std::string::npos && (paren == std::string::npos || blank < paren))
        conv = body.substr(blank + 1, paren == std::string::npos ? std::string::npos : paren - blank - 1);
    }
    if (KindAt(c, c.pos) != TK_LPAREN) return "";
    ++c.pos;
    // The object is an implied first parameter, and names and passing modes are left out. For
    // foo.bar, function cdecl(byval n as long) as long gives FUNCTION CDECL(AS FOO, AS LONG) AS
    // LONG.
    std::string params = "AS " + ToUpper(T);
    while (KindAt(c, c.pos) != TK_RPAREN) {
      if (static_cast<size_t>(c.pos) >= c.tokens->size()) return "";
      if (KindAt(c, c.pos) == KW_BYREF || KindAt(c, c.pos) == KW_BYVAL) ++c.pos;
      if (KindAt(c, c.pos) == TK_IDENT && KindAt(c, c.pos + 1) == KW_AS) ++c.pos;
      if (KindAt(c, c.pos) != KW_AS) return "";
      ++c.pos;
      const std::string type = ReadTypeText(c);
      if (type.empty()) return "";
      params += ", AS " + type;
      if (KindAt(c, c.pos) == TK_COMMA) ++c.pos;
    }
    ++c.pos;
    std::string result;
    if (procKind == KW_FUNCTION) {
      if (KindAt(c, c.pos) != KW_AS) return "";
      ++c.pos;
      result = ReadTypeText(c);
      if (result.empty()) return "";
    }
    signature = procKind == KW_FUNCTION ? "FUNCTION" : "SUB";
    if (!conv.empty()) signature += " " + conv;
    signature += "(" + params + ")";
    if (!result.empty()) signature += " AS " + result;
  }
  // Both the parenthesis of procptr and that of the enclosing typeof are required and consumed.
  if (KindAt(c, c.pos) != TK_RPAREN || KindAt(c, c.pos + 1) != TK_RPAREN) return "";
  c.pos += 2;
  return "P" + signature;
}

}  // namespace

// Turns the operand of typeof into a key and moves past the closing parenthesis; an empty result
// means it is no type. K holds a keyword kind, N a lower-case name id, Q a namespace path and id,
// and P a procedure signature. All but P may be followed by " ptr" per pointer level.
std::string ReadTypeKey(PpExprCursor& c) {
  Preprocessor& pp = *c.pp;
  const int32_t mark = c.pos;
  const std::string proc = ReadProcPtrKey(c);
  if (!proc.empty()) return proc;
  c.pos = mark;
  if (KindAt(c, c.pos) == KW_CONST) ++c.pos;
  bool global = false;
  if (KindAt(c, c.pos) == TK_DOT && KindAt(c, c.pos + 1) == TK_DOT) {
    global = true;
    c.pos += 2;
  }
  std::string qualifier;
  // Looks three tokens ahead so that the last name stays unread: a.b.t leaves the qualifier a.b
  // and the cursor on t.
  while (KindAt(c, c.pos) == TK_IDENT && KindAt(c, c.pos + 1) == TK_DOT && KindAt(c, c.pos + 2) == TK_IDENT) {
    if (!qualifier.empty()) qualifier += ".";
    qualifier += ToLower(InternedView(*pp.interner, TokAt(c, c.pos)->payload));
    c.pos += 2;
  }
  std::string key;
  const Token* t = TokAt(c, c.pos);
  if (t && t->kind == TK_IDENT && (global || !qualifier.empty() || !pp.namespacePath.empty() || !pp.usingPairs.empty())) {
    key = ResolveTypeKey(pp, InternedLowerId(*pp.interner, t->payload), qualifier, global);
    // A name written with a qualifier or a leading .. must resolve. A bare name may still be an
    // alias, a sized type or a variable, so it goes on to the tests below.
    if (key.empty() && (global || !qualifier.empty())) return "";
  }
  if (key.empty()) {
    if (!t) return "";
    if (PpBuiltinTypeKind(t->kind) >= 0) {
      key = "K" + std::to_string(t->kind);
    } else {
      int32_t id = 0;
      if (t->kind == TK_IDENT) id = t->payload;
      else if (IsKeywordKind(t->kind)) id = InternName(*pp.interner, ToLower(TokenKindSpelling(t->kind)));
      if (id == 0) return "";
      const int32_t lower = InternedLowerId(*pp.interner, id);
      // A name known as a type becomes an N key. Other names are taken as variables and give the
      // type noted for them, which may already carry pointer levels; those written after the name
      // are added to it.
      if (!TextAt(pp.aliasTypeKeys, lower).empty() || IntArrayGet(pp.typeNameFlags, lower) == 1 ||
          SizedTypeKind(InternedView(*pp.interner, lower)) != 0)
        key = "N" + std::to_string(lower);
      else
        key = PpTypeKeySpelling(lower >= 0 && static_cast<size_t>(lower) < pp.varTypeCodes.size()
                                    ? pp.varTypeCodes[static_cast<size_t>(lower)]
                                    : 0);
      if (key.empty()) return "";
    }
  }
  ++c.pos;
  while (KindAt(c, c.pos) == KW_PTR || KindAt(c, c.pos) == KW_POINTER) {
    key += " ptr";
    ++c.pos;
  }
  if (KindAt(c, c.pos) != TK_RPAREN) return "";
  ++c.pos;
  return key;
}

// Spells a key as text. Aliases are followed here and not in ReadTypeKey, and an N key is looked
// up from the namespace that is current at this call.
PpValue TypeKeyText(Preprocessor& pp, const std::string& keyIn) {
  std::string k = keyIn;
  // The 16 steps bound a chain of aliases that leads back to itself. A P key ends the loop at
  // once, since its signature contains blanks that must not be split.
  for (int step = 0; step < 16 && !(k.size() && k[0] == 'P'); ++step) {
    const size_t blank = k.find(' ');
    const std::string head = k.substr(0, blank);
    const std::string tail = blank == std::string::npos ? "" : k.substr(blank);
    if (head.empty() || head[0] != 'N') break;
    const int32_t n = std::atoi(head.c_str() + 1);
    const std::string& alias = TextAt(pp.aliasTypeKeys, n);
    if (!alias.empty()) {
      // Pointer levels add up through an alias: if N12 stands for N7 ptr, then N12 ptr becomes N7
      // ptr ptr.
      k = alias + tail;
      continue;
    }
    if (const int sized = SizedTypeKind(InternedView(*pp.interner, n)); sized != 0) {
      k = "K" + std::to_string(sized) + tail;
    } else {
      const std::string q = ResolveTypeKey(pp, n, "", false);
      if (!q.empty() && q[0] == 'Q') k = q + tail;
    }
    break;
  }
  PpValue v;
  v.isString = 1;
  if (!k.empty() && k[0] == 'P') {
    v.text = k.substr(1);
    return v;
  }
  const size_t blank = k.find(' ');
  const std::string head = k.substr(0, blank);
  const std::string tail = blank == std::string::npos ? "" : k.substr(blank);
  std::string spelled;
  if (!head.empty() && head[0] == 'K') {
    spelled = std::string(TokenKindSpelling(static_cast<uint64_t>(std::atoi(head.c_str() + 1))));
  } else if (!head.empty() && head[0] == 'N') {
    spelled = InternedText(*pp.interner, std::atoi(head.c_str() + 1));
  } else if (!head.empty() && head[0] == 'Q') {
    const size_t colon = head.rfind(':');
    // In Qa.b:7 the colon is at 4, so the path is the 3 characters after Q and the id is 7. Q:7
    // has an empty path, and the name is then spelled without a dot.
    const std::string path = head.substr(1, colon == std::string::npos ? 0 : colon - 1);
    const std::string name =
        InternedText(*pp.interner, colon == std::string::npos ? 0 : std::atoi(head.c_str() + colon + 1));
    spelled = path.empty() ? name : path + "." + name;
  }
  v.text = ToUpper(spelled + tail);
  return v;
}

}  // namespace vexa
