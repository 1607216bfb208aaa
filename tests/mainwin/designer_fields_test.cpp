// A form's field menus ask the window's code intelligence for a record
// type's fields through the hook every opened form gets.
#include "mw_fixture.h"

#include <string>

#include "base/text.h"
#include "core/symboldb/symboldb.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/intel_window.h"

namespace mwtest {
namespace designer_fields_test {

// One test fills a file record with symbols by hand, adds it to the window's symbol database and
// asks the opened form's hook for a type's fields before and after. Sym appends one symbol to the
// record. Its parent is the index of a symbol added earlier to the same record, or -1 at the top
// level, so the order of the calls decides what belongs to what.
void Sym(vx::FileSymbols& f, int32_t kind, const char16_t* name, const char16_t* type, int32_t parent) {
  vx::SymbolEntry e;
  e.kind = kind;
  e.type = vx::FileSymbols_AddText(f, type);
  e.parent = parent;
  e.line = 1;
  vx::FileSymbols_Add(f, name, e);
}

class DesignerFields : public MainWindowTest {};

TEST_F(DesignerFields, AnOpenedFormListsARecordTypesFieldsFromCodeIntelligence) {
  const std::string path = WriteFile("F/frmA/frmA.vxform", "format = 1\n\n[form]\ncaption = \"A\"\n");
  Create();
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(path)));
  Pump();
  vx::EditBuffer* form = vx::FindOpenBuffer(window, vx::U16(path));
  ASSERT_NE(form, nullptr);
  DesignSurface* s = form->FormDesigner;
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->ListFieldsHook, nullptr);
  EXPECT_EQ(s->ListFieldsHook(s->HookData, s, u"people.Person"), u"");
  vx::FileSymbols f;
  f.name = u"people.vexa";
  Sym(f, vx::kSymType, u"Address", u"", -1);
  Sym(f, vx::kSymField, u"City", u"ustring", 0);
  Sym(f, vx::kSymType, u"Person", u"", -1);
  Sym(f, vx::kSymField, u"Name", u"ustring", 2);
  Sym(f, vx::kSymField, u"Home", u"Address", 2);
  vx::SymbolDb_AddFile(vx::WindowCodeIntel(window).db, f);
  // Person is symbol 2, which owns Name and Home. Home's type Address is itself a record, so City
  // follows under its dotted path.
  EXPECT_EQ(s->ListFieldsHook(s->HookData, s, u"people.Person"), u"Name,Home,Home.City");
}

}  // namespace designer_fields_test
}  // namespace mwtest
