/*
 * Builds link names out of length-prefixed pieces and short codes, and records the names under
 * which generic instances and tuples are mangled. MangleProcName returns its string and stores
 * nothing, whereas MangleTypeSubst and MangleTuple write into the type table, where the first
 * entry for a name stays. Parameter types come from NodeInfo, so the parameters' type nodes must
 * have their types before MangleProcName runs.
 */
#include "symbols/mangle.h"

#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/node_info.h"
#include "symbols/symtab.h"
#include "symbols/typer_access.h"

namespace vexa {

namespace {

constexpr int32_t kScopeSteps = 1024;

// The length in front marks where a piece ends, so neighbouring names cannot run together: "draw"
// becomes "4draw".
void AppendPart(std::string& out, std::string_view text) {
  out += std::to_string(text.size());
  out += text;
}

std::string LowerName(const StringInterner& names, int32_t id) {
  std::string s = InternedText(names, id);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The names of the namespaces and types around `scope`, outermost first.
std::vector<std::string> EnclosingNames(const SymbolTable& symbols, const StringInterner& names, int32_t scope) {
  std::vector<std::string> parts;
  // Scope ids 0 and 1 end the walk, and the step limit ends it if the parent links form a loop.
  // Names are gathered innermost first and reversed on return.
  for (int32_t steps = 0; scope > 1 && steps < kScopeSteps; ++steps) {
    const Scope* s = ScopeAt(symbols, scope);
    if (!s) break;
    if (s->kind == kScopeNamespace || s->kind == kScopeType) {
      const Symbol* owner = SymbolAt(symbols, s->owner);
      if (owner && owner->name != 0) parts.push_back(LowerName(names, owner->name));
    }
    scope = s->parent;
  }
  return {parts.rbegin(), parts.rend()};
}

// The code of one type: its display spelling, length-prefixed.
void AppendType(std::string& out, const TypeTable& types, int32_t type) {
  AppendPart(out, type ? TypeSpelling(types, type) : std::string("?"));
}

}  // namespace

// A parameterless Draw inside namespace Gfx gives "_ZN3gfx4drawEv", and at top level "_Z4drawv".
// The return type is not part of the name, so procedures that differ just there spell alike.
std::string MangleProcName(const SyntaxTree& tree, int32_t procNode, const SymbolTable& symbols,
                           const TypeTable& types, const StringInterner& names, const NodeInfo& info, int32_t scope) {
  if (!typer::IsKind(tree, procNode, N_PROC)) return {};
  const DeclRecord d = DeclOfNode(tree, procNode);
  const std::vector<std::string> outer = EnclosingNames(symbols, names, scope);
  std::string out = outer.empty() ? "_Z" : "_ZN";
  for (const std::string& part : outer) AppendPart(out, part);
  // Constructors and destructors are named by their role, so the two (and
  // the type's other members) never share a link name.
  if (!outer.empty() && d.op == KW_CONSTRUCTOR) out += "C1";
  else if (!outer.empty() && d.op == KW_DESTRUCTOR) out += "D1";
  else AppendPart(out, LowerName(names, static_cast<int32_t>(d.name)));
  if (!outer.empty()) out += "E";
  if (d.declFlags & 0x2) out += "K";
  bool any = false;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = ItemAt(tree, d.start + i);
    if (!typer::IsKind(tree, p, N_PARAM)) continue;
    any = true;
    const DeclRecord pd = DeclOfNode(tree, p);
    if (pd.op == TK_ELLIPSIS) {
      out += "z";
      continue;
    }
    const uint16_t flags = NodeFlagsAt(tree, p);
    if (flags & NF_BYREF) out += "R";
    // The underscore separates this number from the length digits of the type that follows, as in
    // "A2_" before "7integer".
    if (flags & NF_ARRAY) out += "A" + std::to_string(pd.declFlags) + "_";
    if (flags & NF_SINGLE_LINE) out += "V";
    AppendType(out, types, NodeType(info, pd.a));
  }
  if (!any) out += "v";
  return out;
}

void MangleTypeSubst(TypeTable& types, int32_t instanceName, int32_t baseName, const std::vector<int32_t>& args) {
  if (instanceName == 0 || baseName == 0) return;
  types.instances.try_emplace(instanceName, TypeInstance{baseName, args});
}

// Two elements spelled "integer" and "string" give "VXTUPLE27integer6string". The entry is keyed
// by the tuple type's name id, so an unnamed type gets none and a name already recorded is left as
// it is.
void MangleTuple(TypeTable& types, StringInterner& names, int32_t tupleType, const std::vector<int32_t>& elements) {
  if (tupleType == 0 || elements.empty()) return;
  const int32_t name = TypeNameOf(types, TypeUnqualified(types, tupleType));
  if (name == 0 || types.mangledNames.count(name)) return;
  std::string out = "VXTUPLE" + std::to_string(elements.size());
  for (int32_t element : elements) AppendType(out, types, element);
  types.mangledNames.emplace(name, InternName(names, out));
}

}  // namespace vexa
