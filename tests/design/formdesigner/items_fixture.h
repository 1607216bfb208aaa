// The items editor tests' set-up: the dialog fixture's offscreen toolkit and
// owner form, an editor record that is closed after each test, items made
// from a text and a level, and screenshots under /tmp/itemsdlg.
#pragma once

#include <SDL3/SDL.h>

#include <string>
#include <vector>

#include "design/formdesigner/itemseditor.h"
#include "tests/dialogs/dialog_fixture.h"
#include "vxControls/vxHost/vxScreenshot.h"

namespace itemstest {

inline vx::FormItem Item(std::u16string text, int32_t level = 0) {
  vx::FormItem item;
  vx::InitFormItem(item);
  item.text = std::move(text);
  item.level = level;
  return item;
}

class ItemsTest : public dlgtest::DialogTest {
 protected:
  void TearDown() override {
    vx::CloseItemsEditor(editor);
    DialogTest::TearDown();
  }
  void Open(int32_t kind, const std::vector<vx::FormItem>& items, std::u16string title = u"Menu1") {
    vx::CreateItemsEditor(editor, owner, kind, items, title);
    ASSERT_NE(editor.dialog, nullptr);
    Pump();
  }
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> out;
    for (const vx::FormItem& item : editor.items) out.push_back(item.text);
    return out;
  }
  std::vector<int32_t> Levels() const {
    std::vector<int32_t> out;
    for (const vx::FormItem& item : editor.items) out.push_back(item.level);
    return out;
  }
  const vx::ItemFieldRow* Row(std::u16string_view key) const {
    for (const vx::ItemFieldRow& row : editor.rows)
      if (row.key == key) return &row;
    return nullptr;
  }
  // Replaces a text box's text the way a user does: focus, select all, type.
  void Retype(VX_WIDGET* box, const char* text) {
    Click(box);
    Key(box->host, SDLK_A, SDL_KMOD_CTRL);
    if (*text) Type(box->host, text);
    else Key(box->host, SDLK_DELETE);
  }
  static void SaveShot(VX_HOST* host, const std::string& name) {
    vxHost_Render(host, false);
    SDL_CreateDirectory("/tmp/itemsdlg");
    vxScreenshot_SaveHost(host, "/tmp/itemsdlg/" + name + ".png");
  }
  vx::ItemsEditor editor;
};

}  // namespace itemstest
