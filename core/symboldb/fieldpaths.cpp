/*
 * Lists the field paths of a type, such as "Address" and "Address.City": each field that passes
 * the filter, followed by the passing fields of its own type, one level deep and no further.
 */
#include "core/symboldb/symboldb.h"

namespace vx {
namespace {

// Whether the type text names a pointer: a word "ptr" or "pointer" in it.
bool NamesPointer(std::u16string_view typeText) {
  const std::u16string key = NameKey(typeText);
  size_t i = 0;
  while (i < key.size()) {
    while (i < key.size() && !(key[i] >= u'a' && key[i] <= u'z')) ++i;
    size_t j = i;
    // Digits and underscores extend a word, so "node_ptr" and "ptr2" do not match, while "List(Of
    // Node Ptr)" does, on its last word.
    while (j < key.size() && ((key[j] >= u'a' && key[j] <= u'z') || (key[j] >= u'0' && key[j] <= u'9') || key[j] == u'_'))
      ++j;
    const std::u16string_view word = std::u16string_view(key).substr(i, j - i);
    if (word == u"ptr" || word == u"pointer") return true;
    i = j;
  }
  return false;
}

bool Bindable(const SymbolDb& db, SymbolRef ref) {
  const SymbolEntry* e = SymbolDb_GetEntry(db, ref);
  return e && e->kind == kSymField && !(e->flags & (kSymFlagShared | kSymFlagStatic | kSymFlagArray)) &&
         !NamesPointer(SymbolDb_Type(db, ref));
}

}  // namespace

std::vector<std::u16string> SymbolDb_FieldPaths(const SymbolDb& db, std::u16string_view typeName) {
  std::vector<std::u16string> paths;
  const size_t dot = typeName.rfind(u'.');
  // Only the last part is looked up: "shop.Order" is sought as "Order".
  const std::u16string_view own = dot == std::u16string_view::npos ? typeName : typeName.substr(dot + 1);
  const SymbolRef type = SymbolDb_FindType(db, own);
  if (!SymbolRef_IsValid(type)) return paths;
  for (SymbolRef m : SymbolDb_MembersOf(db, type)) {
    if (!Bindable(db, m)) continue;
    const std::u16string name(SymbolDb_Name(db, m));
    paths.push_back(name);
    const std::u16string inner = TypeNameOf(SymbolDb_Type(db, m));
    // The field itself is already listed, so this skips only its inner paths. Without the bracket
    // test, "List(Of Integer)" could fall back to the generic List in SymbolDb_FindType and list
    // that type's fields.
    if (inner.empty() || NameKey(inner) == NameKey(own) || inner.find(u'(') != std::u16string::npos) continue;
    const SymbolRef innerType = SymbolDb_FindType(db, inner);
    if (!SymbolRef_IsValid(innerType)) continue;
    for (SymbolRef n : SymbolDb_MembersOf(db, innerType))
      if (Bindable(db, n)) paths.push_back(name + u"." + std::u16string(SymbolDb_Name(db, n)));
  }
  return paths;
}

}  // namespace vx
