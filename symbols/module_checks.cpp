#include "symbols/module_checks.h"

#include <string>

#include "src/driver/diag_catalogue.h"
#include "src/driver/diagnostics.h"
#include "src/driver/interner.h"
#include "src/driver/source.h"
#include "src/driver/types.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kTypeDepth = 16;

bool Has(const Symbol& s, uint32_t bits) { return (s.flags & bits) == bits; }

}  // namespace

void RecordUnitModule(SymbolTable& symbols, const std::vector<int32_t>& files, std::string_view moduleName) {
  symbols.moduleFileCount = static_cast<int32_t>(files.size());
  symbols.moduleFiles = files;
  symbols.moduleNameParts.clear();
  size_t from = 0;
  while (from <= moduleName.size()) {
    size_t dot = moduleName.find('.', from);
    if (dot == std::string_view::npos) dot = moduleName.size();
    std::string piece(moduleName.substr(from, dot - from));
    for (char& c : piece)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!piece.empty()) symbols.moduleNameParts.push_back(piece);
    from = dot + 1;
  }
}

int32_t ModuleScope(const SymbolTable& symbols) {
  for (int32_t s = 1; s <= ScopeCount(symbols); ++s)
    if (ScopeAt(symbols, s)->kind == kScopeModule) return s;
  return 1;
}

bool IsModuleLevelSymbol(const SymbolTable& symbols, int32_t symbol) {
  const Symbol* s = SymbolAt(symbols, symbol);
  for (int32_t step = 0; s && step < 2; ++step) {
    if (s->flags & (kSymModuleOwn | kSymImported))
      return !(s->kind == kDeclVar && !(s->flags & (kSymShared | kSymExtern)));
    const Scope* scope = ScopeAt(symbols, s->scope);
    if (!scope || scope->kind != kScopeType) return false;
    s = SymbolAt(symbols, scope->owner);
  }
  return false;
}

void CopyModuleBits(SymbolTable& symbols, int32_t target, int32_t source) {
  Symbol* t = SymbolAt(symbols, target);
  const Symbol* s = SymbolAt(symbols, source);
  if (t && s) t->flags |= s->flags & (kSymModuleOwn | kSymModulePublic | kSymModulePrivate);
}

void ModuleLinkageOf(const SymbolTable& symbols, int32_t symbol, bool& isPrivate, bool& isPublic, bool& isImplicit) {
  const Symbol* s = SymbolAt(symbols, symbol);
  if (!s) return;
  if (!(s->flags & kSymModuleOwn)) {
    const Scope* scope = ScopeAt(symbols, s->scope);
    const Symbol* owner = scope && scope->kind == kScopeType ? SymbolAt(symbols, scope->owner) : nullptr;
    if (!owner || !(owner->flags & kSymModuleOwn)) return;
    s = owner;
  }
  if (isPrivate) return;
  if (s->flags & kSymModulePrivate) {
    isPrivate = true;
  } else if (!(s->flags & kSymModulePublic)) {
    isImplicit = true;
    isPublic = false;
  }
}

int32_t ModulePrivateTypeIn(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type,
                            int32_t depth) {
  if (type == 0 || depth > kTypeDepth) return 0;
  int32_t u = TypeUnqualified(types, type);
  switch (TypeKindOf(types, u)) {
    case kTkPointer:
    case kTkByref:
    case kTkArray:
      if (depth > kTypeDepth - 1) return 0;
      return ModulePrivateTypeIn(symbols, types, interner, TypeBaseOf(types, u), depth + 1);
    case kTkProc: {
      if (int32_t r = ModulePrivateTypeIn(symbols, types, interner, TypeBaseOf(types, u), depth + 1)) return r;
      for (int32_t i = 0; i < TypeParamCount(types, u); ++i)
        if (int32_t r = ModulePrivateTypeIn(symbols, types, interner, TypeParamAt(types, u, i), depth + 1)) return r;
      return 0;
    }
    case kTkUdt:
    case kTkEnum:
    case kTkTypedef:
    case kTkForward: {
      int32_t name = TypeNameOf(types, u);
      if (name == 0) return 0;
      int32_t sym = LookupInScopeAs(symbols, TypeScopeOf(types, u), InternedLowerId(interner, name), true);
      const Symbol* s = SymbolAt(symbols, sym);
      return s && (s->flags & kSymModuleOwn) && !(s->flags & kSymModulePublic) ? sym : 0;
    }
    default: return 0;
  }
}

int32_t CheckPublicSignatures(SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                              DiagnosticSink& sink) {
  if (symbols.moduleFileCount <= 0) return 0;
  const int row = FindDiagById("VXA0868");
  int32_t saved = symbols.useNode;
  symbols.useNode = -1;
  int32_t reported = 0;
  const uint32_t kPublicHere = kSymModuleOwn | kSymModulePublic;
  for (int32_t id = 1; id <= SymbolCount(symbols); ++id) {
    const Symbol s = *SymbolAt(symbols, id);
    if (s.flags & kSymGenericInstance) continue;
    if (s.kind != kDeclVar && s.kind != kDeclConst && s.kind != kDeclField && s.kind != kDeclProc &&
        s.kind != kDeclTypedef)
      continue;
    std::string display;
    if (Has(s, kPublicHere)) {
      display = InternedText(interner, s.name);
    } else {
      const Scope* scope = ScopeAt(symbols, s.scope);
      const Symbol* owner = scope && scope->kind == kScopeType ? SymbolAt(symbols, scope->owner) : nullptr;
      if (!owner || owner->kind != kDeclType || !Has(*owner, kPublicHere) ||
          (s.flags & (kSymPrivateMember | kSymProtectedMember)))
        continue;
      display = InternedText(interner, owner->name) + "." + InternedText(interner, s.name);
    }
    int32_t checked = s.type;
    if (s.kind == kDeclTypedef && TypeKindOf(types, TypeUnqualified(types, checked)) == kTkTypedef)
      checked = TypeBaseOf(types, TypeUnqualified(types, checked));
    int32_t found = ModulePrivateTypeIn(symbols, types, interner, checked, 0);
    if (found == 0 && s.kind == kDeclProc) {
      const Scope* params = ScopeAt(symbols, s.memberScope);
      int32_t steps = 0;
      for (int32_t p = params ? params->first : 0; p != 0 && found == 0 && steps <= SymbolCount(symbols); ++steps) {
        const Symbol* ps = SymbolAt(symbols, p);
        if (!ps) break;
        if (ps->kind == kDeclParam) found = ModulePrivateTypeIn(symbols, types, interner, ps->type, 0);
        p = ps->nextInScope;
      }
    }
    if (found == 0) continue;
    ReportDiag(sink, row, SpanAt(s.declOffset), InternedText(interner, SymbolAt(symbols, found)->name), display);
    ++reported;
  }
  symbols.useNode = saved;
  return reported;
}

}  // namespace vexa
