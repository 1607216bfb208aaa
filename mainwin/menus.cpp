/*
 * Fills the menu bar's drop-downs from the command catalogue and the four context menus from the
 * row tables, then routes a chosen row to its command. Ordinary rows in the bar use the command
 * number as their id, while submenu rows use kSubmenuIdBase plus the submenu number.
 * CreateContextMenus also attaches the bar's callbacks, and a handler finds its window again
 * through the host of the menu or bar. As a bar menu opens, UpdateMenuStates refreshes enabled
 * rows, changing captions and check marks; ShowEditorMenu does similar work for a right click.
 */
#include "mainwin/menus.h"

#include <SDL3_ttf/SDL_ttf.h>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/i18n/i18n.h"
#include "dialogs/dialog_pages.h"
#include "design/reportdesigner/reportsurface.h"
#include "design/surface/formedit.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/commands.h"
#include "mainwin/designer_reports.h"
#include "mainwin/designer_surface.h"
#include "mainwin/keys.h"
#include "mainwin/buffer_save.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "mainwin/window_ids.h"
#include "panels/find_bar.h"
#include "platform/fs.h"
#include "platform/platform.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTabBar/vxTabBar.h"

namespace vx {
namespace {

struct KeyText {
  int32_t number;
  const char16_t* english;
  const char16_t* key;
};

// The numbers must agree with what CommandSubmenu returns, since BuildMenuBar looks captions up by
// that result. Number 7 has no entry, and CommandSubmenu does not return it.
constexpr KeyText kSubmenus[] = {
    {1, u"Align", u"menubar.align"},
    {2, u"Make Same Size", u"menubar.same_size"},
    {3, u"Order", u"menubar.order"},
    {4, u"Horizontal Spacing", u"menubar.h_spacing"},
    {5, u"Vertical Spacing", u"menubar.v_spacing"},
    {6, u"Center in Form", u"menubar.center_form"},
    {8, u"Options", u"menubar.options"},
    {9, u"Line", u"menubar.line"},
    {10, u"Block", u"menubar.block"},
    {11, u"Case", u"menubar.case"},
    {12, u"Go To", u"menubar.go_to"},
    {13, u"Bookmarks", u"menubar.bookmarks"},
    {14, u"Split", u"menubar.split"},
    {15, u"Zoom", u"menubar.zoom"},
    {16, u"Folding", u"menubar.folding"},
};

// Here the number is a command id, and the ids belong to submenus 1 to 6. 92 and 96 can both read
// Make Equal because one sits under Horizontal Spacing and the other under Vertical Spacing.
constexpr KeyText kShortCaptions[] = {
    {71, u"Lefts", u"menubar.lefts"},
    {72, u"Centers", u"menubar.centers"},
    {73, u"Rights", u"menubar.rights"},
    {74, u"Tops", u"menubar.tops"},
    {75, u"Middles", u"menubar.middles"},
    {76, u"Bottoms", u"menubar.bottoms"},
    {77, u"Width", u"menubar.width"},
    {78, u"Height", u"menubar.height"},
    {79, u"Both", u"menubar.both"},
    {80, u"Bring to Front", u"menubar.to_front"},
    {81, u"Send to Back", u"menubar.to_back"},
    {92, u"Make Equal", u"menubar.make_equal"},
    {96, u"Make Equal", u"menubar.make_equal"},
    {93, u"Increase", u"menubar.increase"},
    {97, u"Increase", u"menubar.increase"},
    {94, u"Decrease", u"menubar.decrease"},
    {98, u"Decrease", u"menubar.decrease"},
    {95, u"Remove", u"menubar.remove"},
    {99, u"Remove", u"menubar.remove"},
    {100, u"Horizontally", u"menubar.horizontally"},
    {101, u"Vertically", u"menubar.vertically"},
};

// The position is the menu number matched against def.menu, and UpdateMenuStates and
// UpdateDesignMenuLabels refer to 0, 3, 5 and 6 by number, so the order is fixed. The English text
// also ends the translation key in MenuBarCaption, so rewording an entry changes its key.
constexpr const char16_t* kMenuCaptions[8] = {u"File",  u"Edit",  u"Search", u"View",
                                               u"Build", u"Debug", u"Design", u"Help"};

// Context-menu rows: id 0 is a separator.
struct MenuRow {
  int32_t id;
  const char16_t* english;
  const char16_t* key;
};

constexpr MenuRow kEditorRows[] = {
    {16, u"Undo", u"menu.Undo"},
    {17, u"Redo", u"menu.Redo"},
    {0, nullptr, nullptr},
    {18, u"Cut", u"menu.Cut"},
    {19, u"Copy", u"menu.Copy"},
    {20, u"Paste", u"menu.Paste"},
    {0, nullptr, nullptr},
    {30, u"Indent Block", u"menu.IndentBlock"},
    {31, u"UnIndent Block", u"menu.UnindentBlock"},
    {0, nullptr, nullptr},
    {28, u"Comment Block", u"menu.CommentBlock"},
    {29, u"UnComment Block", u"menu.UncommentBlock"},
    {0, nullptr, nullptr},
    {21, u"Select All", u"menu.SelectAll"},
};

// OnTabMenuCommand handles ids equal to the kMenuClose constants itself and passes the others to
// RunCommand.
constexpr MenuRow kTabRows[] = {
    {4, u"Close File", u"tabmenu.close_file"},
    {0, nullptr, nullptr},
    {6, u"Save", u"tabmenu.save"},
    {7, u"Save As", u"tabmenu.save_as"},
    {0, nullptr, nullptr},
    {9, u"Rename", u"tabmenu.rename"},
    {10, u"Duplicate", u"tabmenu.duplicate"},
    {0, nullptr, nullptr},
    {9004, u"Close All Files", u"tabmenu.close_all"},
    {9001, u"Close Others", u"tabmenu.close_others"},
    {9002, u"Close Tabs on the Left", u"tabmenu.close_left"},
    {9003, u"Close Tabs on the Right", u"tabmenu.close_right"},
};

constexpr MenuRow kFormRows[] = {
    {18, u"Cut", u"menu.Cut"},
    {19, u"Copy", u"menu.Copy"},
    {20, u"Paste", u"menu.Paste"},
    {9010, u"Delete", u"designer.delete"},
    {0, nullptr, nullptr},
    {21, u"Select All", u"menu.SelectAll"},
    {0, nullptr, nullptr},
    {80, u"Bring to Front", u"commands.FormBringToFront"},
    {81, u"Send to Back", u"commands.FormSendToBack"},
};

constexpr MenuRow kReportRows[] = {
    {18, u"Cut", u"menu.Cut"},
    {19, u"Copy", u"menu.Copy"},
    {20, u"Paste", u"menu.Paste"},
    {9020, u"Delete", u"designer.delete"},
    {0, nullptr, nullptr},
    {21, u"Select All", u"menu.SelectAll"},
    {0, nullptr, nullptr},
    {80, u"Bring to Front", u"commands.FormBringToFront"},
    {81, u"Send to Back", u"commands.FormSendToBack"},
    {0, nullptr, nullptr},
    {9021, u"Data sources...", u"report.dlg_sources"},
    {9022, u"Group and sort...", u"report.dlg_groups"},
    {9023, u"Page setup...", u"report.dlg_page"},
};

// N is deduced from the table, so rows can be added without adjusting a count. Captions start
// empty, which is why CreateContextMenus runs the relabels afterwards.
template <size_t N>
void AddRows(VX_MENU* menu, const MenuRow (&rows)[N]) {
  for (const MenuRow& r : rows) {
    if (r.id == 0) vxPopupMenu_AddSeparator(menu);
    else vxPopupMenu_AddItem(menu, r.id, u"", u"", false, false);
  }
}

// Changes captions in place and addresses rows by id, so an id should occur once per table.
// Separators have no key and must not reach Translate.
template <size_t N>
void Relabel(VX_MENU* menu, const MenuRow (&rows)[N]) {
  if (!menu) return;
  for (const MenuRow& r : rows)
    if (r.id != 0) vxPopupMenu_SetItemText(menu, r.id, Translate(r.key, r.english), u"");
}

// The menu is created on the main form's host, which is what WindowOfMenu later uses to find the
// window. Returns null when creation fails.
VX_MENU* MakeMenu(MainWindow& w) {
  VX_MENU* menu = vxPopupMenu_Create(vxForm_Host(w.MainForm), 0);
  if (menu) vxPopupMenu_SetFonts(menu, vxForm_Font(w.MainForm, VXFONT_UI), vxForm_Font(w.MainForm, VXFONT_GLYPH));
  return menu;
}

MainWindow* WindowOfMenu(VX_MENU* menu) { return menu ? WindowOfHost(menu->host) : nullptr; }

void OnEditorMenuCommand(VX_MENU* menu, int32_t id) {
  if (MainWindow* w = WindowOfMenu(menu)) RunCommand(*w, id);
}

void OnFormMenuCommand(VX_MENU* menu, int32_t id) {
  MainWindow* w = WindowOfMenu(menu);
  if (w) RunFormMenuCommand(*w, id);
}

void OnReportMenuCommand(VX_MENU* menu, int32_t id) {
  if (MainWindow* w = WindowOfMenu(menu)) RunReportMenuCommand(*w, id);
}

// Runs the chosen command, then decides who gets the keyboard. The id of a submenu row, such as
// 32513 for Align, is no command and is ignored.
void OnMenuBarCommand(VX_WIDGET* bar, int32_t id) {
  MainWindow* w = WindowOfWidget(bar);
  if (!w || id >= kSubmenuIdBase) return;
  // A command that puts the keyboard somewhere (the find bar's field, a
  // list) keeps it there; otherwise the keys go back to the code.
  // The find bar's field gives them up first: Find or Go to Line chosen
  // while it has them puts them back into it, which would otherwise look
  // like no move at all and send what is typed next into the code.
  if (FindBarHasFocus(w->FindBar.get())) FocusActiveView(*w);
  VX_WIDGET* before = bar->host ? vxHost_Focus(bar->host) : nullptr;
  RunCommand(*w, id);
  // The command may have closed the window, so w is used again only if the bar still leads to it.
  if (WindowOfWidget(bar) != w) return;
  VX_WIDGET* after = bar->host ? vxHost_Focus(bar->host) : nullptr;
  // No focus, an unchanged focus or one left on the bar itself all count as the command having
  // chosen no place for the keyboard.
  if (!after || after == before || after == bar) FocusActiveView(*w);
}


// Enables every command row of the menu and its submenus; a submenu row is
// enabled only while one of its rows is, so that it never opens on nothing
// to choose. True when some row of the menu is enabled.
bool EnableRows(MainWindow& w, VX_MENU* menu) {
  if (!menu) return false;
  bool any = false;
  for (const PopupMenuItem& item : menu->items) {
    if (item.separator || item.id == 0) continue;
    // For row 32513 this descends into the Align submenu and takes its result. A submenu row
    // without a menu passes null and comes back disabled.
    const bool enabled = item.id >= kSubmenuIdBase ? EnableRows(w, vxPopupMenu_GetItemSubMenu(menu, item.id))
                                                    : IsCommandEnabled(w, item.id);
    vxPopupMenu_EnableItem(menu, item.id, enabled);
    // The row's state is worked out before this line, so an enabled row does not cut the pass
    // short and later rows are still updated.
    any = any || enabled;
  }
  return any;
}

// The row may sit in a submenu, so the text is set on the menu reported as its owner rather than
// on root. An id that is not found changes nothing.
void SetRowText(VX_MENU* root, int32_t id, const std::u16string& text, const std::u16string& shortcut) {
  VX_MENU* owner = nullptr;
  if (vxPopupMenu_FindItem(root, id, &owner) >= 0 && owner) vxPopupMenu_SetItemText(owner, id, text, shortcut);
}

}  // namespace

void OnMenuItemState(VX_WIDGET* bar, int32_t menu, VX_MENU* popup) {
  if (MainWindow* w = WindowOfWidget(bar)) UpdateMenuStates(*w, menu, popup);
}

void OnTabMenuCommand(VX_MENU* menu, int32_t id) {
  MainWindow* w = menu ? WindowOfHost(menu->host) : nullptr;
  if (!w) return;
  if (id == kMenuCloseOthers || id == kMenuCloseLeft || id == kMenuCloseRight) {
    CloseOtherBuffers(*w, id);
  } else if (id == kMenuCloseAll) {
    // From the last buffer back, stopping at the start buffer or a cancel.
    while (!w->Docs.Buffers.empty()) {
      EditBuffer* last = w->Docs.Buffers.back();
      // With the start buffer, A and B open, B closes, then A, and the start buffer ends the loop.
      // This relies on CloseBufferInView having removed the buffer when it returns true, since
      // back() is read afresh each time.
      if (last == w->Docs.BlankStartBuffer || !CloseBufferInView(*w, last)) break;
    }
    // Also runs after a cancel, because later buffers in the list may already be closed.
    LayoutMainWindow(*w);
    UpdateMainWindow(*w);
  } else {
    RunCommand(*w, id);
  }
  if (WindowOfHost(menu->host) == w) FocusActiveView(*w);
}

// Ranges are inclusive, and ids between them, such as 15 to 21, return 0 for a row placed directly
// in the menu. BuildMenuBar starts a new submenu row when this result changes to another nonzero
// number, so commands sharing a submenu must follow one another within their menu. Id 73 gives 1,
// whose row then has id 32513.
int32_t CommandSubmenu(int32_t id) {
  if (id < 11 || id > 104) return 0;
  if (id <= 14) return 8;
  if (id >= 22 && id <= 27) return 9;
  if (id >= 28 && id <= 31) return 10;
  if (id >= 32 && id <= 34) return 11;
  if (id >= 43 && id <= 48) return 12;
  if (id >= 49 && id <= 53) return 13;
  if (id >= 62 && id <= 64) return 14;
  if (id >= 65 && id <= 67) return 15;
  if ((id >= 68 && id <= 70) || id == 104) return 16;
  if (id >= 71 && id <= 76) return 1;
  if (id >= 77 && id <= 79) return 2;
  if (id >= 80 && id <= 81) return 3;
  if (id >= 92 && id <= 95) return 4;
  if (id >= 96 && id <= 99) return 5;
  if (id >= 100 && id <= 101) return 6;
  return 0;
}

// BuildMenuBar drops these ids before it compares submenus, so one lying between two commands of
// the same submenu does not split it.
bool IsCommandInMenuBar(int32_t id) { return id != 61 && id != 83 && id != 84 && id != 91; }

std::u16string MenuBarCaption(int64_t menu) {
  if (menu < 0 || menu > 7) return MenuName(menu);
  return Translate(u"menubar." + std::u16string(kMenuCaptions[menu]), kMenuCaptions[menu]);
}

std::u16string SubmenuCaption(int32_t submenu) {
  for (const KeyText& s : kSubmenus)
    if (s.number == submenu) return Translate(s.key, s.english);
  return u"";
}

// BuildMenuBar reads an empty result as a sign to keep the full command caption, as for id 68.
std::u16string SubmenuShortCaption(int32_t id) {
  for (const KeyText& s : kShortCaptions)
    if (s.number == id) return Translate(s.key, s.english);
  return u"";
}

// The bound is the bar's current item count rather than 8, so a request made before the bar is
// filled gives null.
VX_MENU* MenuBarMenu(const MainWindow& window, int32_t menu) {
  if (!window.Menus.MenuBar || menu < 0 || menu >= vxMenuBar_GetCount(window.Menus.MenuBar)) return nullptr;
  return vxMenuBar_GetItemMenu(window.Menus.MenuBar, menu);
}

// Can be called again on a filled bar: titles are rewritten, and existing drop-downs are emptied
// and refilled in place. Catalogue order decides the order of the rows.
void BuildMenuBar(MainWindow& window) {
  if (!window.Menus.MenuBar) return;
  CommandCatalogue catalogue;
  BuildCommandCatalogue(catalogue);
  for (int32_t n = 0; n < 8; ++n) {
    VX_MENU* menu = nullptr;
    if (n < vxMenuBar_GetCount(window.Menus.MenuBar)) {
      vxMenuBar_SetItemText(window.Menus.MenuBar, n, MenuBarCaption(n));
      menu = vxMenuBar_GetItemMenu(window.Menus.MenuBar, n);
      if (menu) vxPopupMenu_Clear(menu);
    }
    if (!menu) {
      // An item that exists without a drop-down skips the add and gets just the menu. Items are
      // added in step with n because later calls address them by position.
      if (n >= vxMenuBar_GetCount(window.Menus.MenuBar)) vxMenuBar_AddItem(window.Menus.MenuBar, MenuBarCaption(n), n);
      menu = MakeMenu(window);
      vxMenuBar_SetDropDown(window.Menus.MenuBar, n, menu);
    }
    if (!menu) continue;
    int32_t group = 0;
    VX_MENU* groupMenu = nullptr;
    for (const CommandDef& def : catalogue.commands) {
      if (def.menu != n) continue;
      const int32_t id = static_cast<int32_t>(def.id);
      if (!IsCommandInMenuBar(id)) continue;
      const int32_t g = CommandSubmenu(id);
      // Consecutive commands with submenu numbers 0, 1, 1, 0 produce a plain row, one submenu row
      // holding two commands, and a plain row again.
      if (g != group) {
        if (g == 0) {
          groupMenu = nullptr;
        } else {
          // The separator of a submenu's first command goes above the submenu row in the parent
          // menu, unless that menu is still empty.
          if (def.separatorBefore && vxPopupMenu_GetCount(menu) > 0) vxPopupMenu_AddSeparator(menu);
          vxPopupMenu_AddItem(menu, kSubmenuIdBase + g, SubmenuCaption(g), u"", false, false);
          groupMenu = MakeMenu(window);
          vxPopupMenu_SetItemSubMenu(menu, kSubmenuIdBase + g, groupMenu);
        }
        group = g;
      }
      VX_MENU* target = groupMenu ? groupMenu : menu;
      // The first row of a new submenu never gets a separator.
      if (def.separatorBefore && vxPopupMenu_GetCount(target) > 0) vxPopupMenu_AddSeparator(target);
      std::u16string caption = Translate(u"commands." + def.name, def.caption);
      if (groupMenu) {
        const std::u16string shortCaption = SubmenuShortCaption(id);
        if (!shortCaption.empty()) caption = shortCaption;
      }
      vxPopupMenu_AddItem(target, id, caption, GetShortcutText(window, id), false, false);
    }
  }
  // -1 matches neither mode, so the call below cannot return early and the freshly added rows get
  // their form or report wording.
  window.Menus.DesignMenuMode = -1;
  UpdateDesignMenuLabels(window);
}

// Mode 1 needs a report designer in the active buffer and no start page in front; everything else,
// no buffer included, counts as form mode. The stored mode lets repeated calls return without
// touching the menus.
void UpdateDesignMenuLabels(MainWindow& window) {
  EditBuffer* b = GetActiveBuffer(window);
  const int32_t mode = (b && b->ReportDesigner && !IsStartPageShowing(window)) ? 1 : 0;
  if (mode == window.Menus.DesignMenuMode) return;
  window.Menus.DesignMenuMode = mode;
  if (VX_MENU* design = MenuBarMenu(window, 6))
    SetRowText(design, kCmdFormTest,
               mode ? Translate(u"menubar.test_report", u"Test Report") : Translate(u"menubar.test_form", u"Test Form"),
               GetShortcutText(window, kCmdFormTest));
  if (VX_MENU* view = MenuBarMenu(window, 3))
    SetRowText(view, kCmdFormToggleView,
               mode ? Translate(u"menubar.toggle_preview", u"Toggle Design / Preview")
                    : Translate(u"menubar.toggle_form_code", u"Toggle Form / Code"),
               GetShortcutText(window, kCmdFormToggleView));
}

// The menu number is the bar position: 0 is File, 5 Debug and 6 Design. A null popup is accepted
// by EnableRows and tested for in the other branches.
void UpdateMenuStates(MainWindow& window, int32_t menu, VX_MENU* popup) {
  EnableRows(window, popup);
  if (menu == 0 && popup)
    SetRowText(popup, kCmdFileCloseAll, CloseAllCaption(window), GetShortcutText(window, kCmdFileCloseAll));
  if (menu == 5 && popup) {
    const std::u16string caption = window.Debug.DebugActive
                                       ? Translate(u"debug.continue_menu", u"Continue Debugging")
                                       : Translate(u"commands.StartDebugging", u"Start Debugging");
    SetRowText(popup, kCmdStartDebugging, caption, GetShortcutText(window, kCmdStartDebugging));
  }
  if (menu == 6 && popup) {
    // The rows that switch a state of the designer in front show that state.
    EditBuffer* b = IsStartPageShowing(window) ? nullptr : GetActiveBuffer(window);
    const DesignSurface* form = b && b != window.Docs.BlankStartBuffer ? b->FormDesigner : nullptr;
    const ReportSurface* report = b && b != window.Docs.BlankStartBuffer ? b->ReportDesigner : nullptr;
    vxPopupMenu_CheckItem(popup, kCmdFormLockControls, form && AllLocked(form->Form, form->Selection));
    vxPopupMenu_CheckItem(popup, kCmdFormTabOrder, form && form->TabOrderMode);
    // A form designer takes precedence; the report's setting is read only when there is no form,
    // and with neither the row is unchecked.
    vxPopupMenu_CheckItem(popup, kCmdFormSnapToGrid, form ? form->SnapToGrid : report && report->snap_to_grid);
  }
}

// A menu that could not be created stays null and the others are still set up. Call
// DestroyContextMenus before calling this again, since the stored pointers are overwritten here.
void CreateContextMenus(MainWindow& window) {
  window.Menus.EditorMenu = MakeMenu(window);
  window.Menus.TabMenu = MakeMenu(window);
  window.Menus.FormDesignerMenu = MakeMenu(window);
  window.Menus.ReportDesignerMenu = MakeMenu(window);
  if (window.Menus.EditorMenu) {
    AddRows(window.Menus.EditorMenu, kEditorRows);
    vxPopupMenu_SetCommandCallback(window.Menus.EditorMenu, OnEditorMenuCommand);
  }
  if (window.Menus.TabMenu) {
    AddRows(window.Menus.TabMenu, kTabRows);
    vxPopupMenu_SetCommandCallback(window.Menus.TabMenu, OnTabMenuCommand);
  }
  if (window.Menus.FormDesignerMenu) {
    AddRows(window.Menus.FormDesignerMenu, kFormRows);
    vxPopupMenu_SetCommandCallback(window.Menus.FormDesignerMenu, OnFormMenuCommand);
  }
  if (window.Menus.ReportDesignerMenu) {
    AddRows(window.Menus.ReportDesignerMenu, kReportRows);
    vxPopupMenu_SetCommandCallback(window.Menus.ReportDesignerMenu, OnReportMenuCommand);
  }
  RelabelEditMenu(window);
  RelabelTabMenu(window);
  RelabelFormDesignMenu(window);
  RelabelReportDesignMenu(window);
  // The bar's callbacks are set here and not in BuildMenuBar, so choices in the bar reach
  // OnMenuBarCommand only once this has run.
  if (window.Menus.MenuBar) {
    vxMenuBar_SetCommandCallback(window.Menus.MenuBar, OnMenuBarCommand);
    vxMenuBar_SetInitPopupCallback(window.Menus.MenuBar, OnMenuItemState);
  }
}

void DestroyContextMenus(MainWindow& window) {
  // The list holds the addresses of the fields, so the loop can null the window's own pointers. A
  // second call then finds nothing to destroy, and the relabels and ShowEditorMenu return early.
  for (VX_MENU** m : {&window.Menus.EditorMenu, &window.Menus.TabMenu, &window.Menus.FormDesignerMenu, &window.Menus.ReportDesignerMenu}) {
    if (*m) vxPopupMenu_Destroy(*m);
    *m = nullptr;
  }
}

void RelabelEditMenu(MainWindow& window) { Relabel(window.Menus.EditorMenu, kEditorRows); }
void RelabelTabMenu(MainWindow& window) { Relabel(window.Menus.TabMenu, kTabRows); }
void RelabelFormDesignMenu(MainWindow& window) { Relabel(window.Menus.FormDesignerMenu, kFormRows); }
void RelabelContextMenus(MainWindow& window) {
  RelabelEditMenu(window);
  RelabelTabMenu(window);
  RelabelFormDesignMenu(window);
  RelabelReportDesignMenu(window);
}

void RelabelReportDesignMenu(MainWindow& window) { Relabel(window.Menus.ReportDesignerMenu, kReportRows); }

void ShowEditorMenu(MainWindow& window, VX_WIDGET* editor, int32_t x, int32_t y) {
  EditBuffer* b = FindBufferOfWidget(window, editor);
  if (!b || b->View.Editor != editor || !window.Menus.EditorMenu) return;
  // The clicked editor takes the focus first, because the row states below are read from
  // GetActiveEditor.
  CodeView_Focus(&b->View);
  RefreshFocusedPane(window);
  CodeView* v = GetActiveEditor(window);
  vxPopupMenu_EnableItem(window.Menus.EditorMenu, kCmdUndo, CodeView_CanUndo(v));
  vxPopupMenu_EnableItem(window.Menus.EditorMenu, kCmdRedo, CodeView_CanRedo(v));
  const bool selected = CodeView_GetSelectionLength(v) > 0;
  vxPopupMenu_EnableItem(window.Menus.EditorMenu, kCmdCut, selected);
  vxPopupMenu_EnableItem(window.Menus.EditorMenu, kCmdCopy, selected);
  vxPopupMenu_EnableItem(window.Menus.EditorMenu, kCmdPaste, CodeView_CanPaste(v));
  VXRECT r{};
  vxWidget_WindowRect(editor, &r);
  // The click is relative to the editor: with its corner at 200, 80 and a click at 15, 30, the
  // menu opens at 215, 110.
  vxPopupMenu_ShowAt(window.Menus.EditorMenu, r.left + x, r.top + y);
}

void AddCjkFallbackFonts(MainWindow& window) {
  if (!window.MainForm) return;
  TTF_Font* first = vxForm_AddCjkFallbackFonts(window.MainForm);
  // A font already stored stays when this is called again, while a null from an earlier call can
  // still be replaced.
  if (!window.CjkFallbackFont) window.CjkFallbackFont = first;
}

}  // namespace vx
