// The entries a newly placed menu bar, popup menu or toolbar starts with.
// Texts are translated when a template is built, so they are in the
// interface language of that moment; shortcuts and glyphs are the same in
// every language.
#include "core/i18n/i18n.h"
#include "design/formdesigner/itemseditor.h"
#include "design/formfile/tables.h"

namespace vx {

namespace {

// Entries form a flat list in display order, with the nesting carried by `level` alone: New (level
// 1) right after File (level 0) is an entry of the File menu. Moving a row can therefore move it
// to another menu.
struct MenuEntry {
  const char16_t* key;  // nullptr: the text is used as it stands
  const char16_t* text;
  int32_t level;
  const char16_t* shortcut;
};

// Separators carry a null key so that the "-" goes through untranslated; the editor recognises a
// separator entry by exactly that text.
constexpr MenuEntry kMenuBar[] = {
    {u"designer.menu_file", u"File", 0, u""},
    {u"designer.menu_new", u"New", 1, u"Primary+N"},
    {u"designer.menu_open", u"Open...", 1, u"Primary+O"},
    {u"designer.menu_save", u"Save", 1, u"Primary+S"},
    {u"designer.menu_save_as", u"Save As...", 1, u"Primary+Shift+S"},
    {nullptr, u"-", 1, u""},
    {u"designer.menu_exit", u"Exit", 1, u""},
    {u"designer.menu_edit", u"Edit", 0, u""},
    {u"designer.menu_undo", u"Undo", 1, u"Primary+Z"},
    {u"designer.menu_redo", u"Redo", 1, u"Primary+Y"},
    {nullptr, u"-", 1, u""},
    {u"designer.menu_cut", u"Cut", 1, u"Primary+X"},
    {u"designer.menu_copy", u"Copy", 1, u"Primary+C"},
    {u"designer.menu_paste", u"Paste", 1, u"Primary+V"},
    {nullptr, u"-", 1, u""},
    {u"designer.menu_select_all", u"Select All", 1, u"Primary+A"},
    {u"designer.menu_help", u"Help", 0, u""},
    {u"designer.menu_about", u"About", 1, u""},
};

// The entries are all at level 0, since the popup menu itself is their parent, and they carry no
// shortcuts.
constexpr MenuEntry kPopupMenu[] = {
    {u"designer.menu_cut", u"Cut", 0, u""},
    {u"designer.menu_copy", u"Copy", 0, u""},
    {u"designer.menu_paste", u"Paste", 0, u""},
    {nullptr, u"-", 0, u""},
    {u"designer.menu_select_all", u"Select All", 0, u""},
};

struct ToolEntry {
  const char16_t* kind;
  const char16_t* key;  // nullptr: no text
  const char16_t* text;
  const char16_t* glyph;
};

// The separator row has a null key, which DefaultToolbarItems turns into an empty text without
// calling Translate.
constexpr ToolEntry kToolbar[] = {
    {u"command", u"designer.menu_new", u"New", u"Fluent:E4DB"},
    {u"command", u"designer.tool_open", u"Open", u"Fluent:F42E"},
    {u"command", u"designer.menu_save", u"Save", u"Fluent:F67F"},
    {u"separator", nullptr, u"", u""},
    {u"command", u"designer.menu_cut", u"Cut", u"Fluent:F33A"},
    {u"command", u"designer.menu_copy", u"Copy", u"Fluent:F32B"},
    {u"command", u"designer.menu_paste", u"Paste", u"Fluent:F2D5"},
};

// N is deduced from the table, so a row added to or taken from kMenuBar or kPopupMenu needs no
// count changed here.
template <size_t N>
std::vector<FormItem> MenuItems(const MenuEntry (&entries)[N]) {
  std::vector<FormItem> list;
  for (const MenuEntry& e : entries)
    AddMenuTemplateEntry(list, e.key ? Translate(e.key, e.text) : std::u16string(e.text), e.level, e.shortcut);
  return list;
}

}  // namespace

// InitFormItem runs first, so the fields not set here, such as the URL and the glyph, keep the
// values it gives them.
void AddMenuTemplateEntry(std::vector<FormItem>& list, std::u16string_view text, int32_t level,
                          std::u16string_view shortcut) {
  FormItem item;
  InitFormItem(item);
  item.text = std::u16string(text);
  item.level = level;
  item.key = std::u16string(shortcut);
  list.push_back(std::move(item));
}

void AddToolbarTemplateEntry(std::vector<FormItem>& list, std::u16string_view kind, std::u16string_view text,
                             std::u16string_view glyph) {
  FormItem item;
  InitFormItem(item);
  item.kind = std::u16string(kind);
  item.text = std::u16string(text);
  item.glyph = std::u16string(glyph);
  list.push_back(std::move(item));
}

std::vector<FormItem> DefaultMenuBarItems() { return MenuItems(kMenuBar); }

std::vector<FormItem> DefaultPopupMenuItems() { return MenuItems(kPopupMenu); }

std::vector<FormItem> DefaultToolbarItems() {
  std::vector<FormItem> list;
  for (const ToolEntry& e : kToolbar)
    AddToolbarTemplateEntry(list, e.kind, e.key ? Translate(e.key, e.text) : std::u16string(), e.glyph);
  return list;
}

// Seeds only an empty list, so entries that already exist are not replaced. An items kind without
// a template returns before the list or the field rows are touched.
void SeedDefaultItems(ItemsEditor& editor) {
  if (!editor.items.empty()) return;
  switch (editor.kind) {
    case ITEMS_MENUBAR: editor.items = DefaultMenuBarItems(); break;
    case ITEMS_TOOLBAR: editor.items = DefaultToolbarItems(); break;
    case ITEMS_POPUPMENU: editor.items = DefaultPopupMenuItems(); break;
    default: return;
  }
  // The order matters: the items are in place before the list is filled from them, and the list is
  // filled before ShowItem loads the rows of item 0.
  editor.current = 0;
  FillItemsList(editor);
  ShowItem(editor, 0);
}

}  // namespace vx
