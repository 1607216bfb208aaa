// Shared set-up of the report dialog tests: the dialog fixture's offscreen
// toolkit and owner form, a small orders report, typing into a box the way
// a user does, waiting for one-shot timers, and screenshots under
// /tmp/reportui.
#pragma once

#include <SDL3/SDL.h>

#include <memory>
#include <string>

#include "tests/dialogs/dialog_fixture.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace rdlgtest {

// Orders with a child source, a parameter, a calculated field, a grouped
// detail and an item with one conditional style.
inline constexpr char16_t kOrdersReport[] =
    u"format = 1\n"
    u"[report]\ntitle = \"Orders\"\n"
    u"[[parameter]]\nname = \"MinAmt\"\ntype = \"int\"\n"
    u"[[source]]\nname = \"Orders\"\nsort = \"[Customer]\"\n"
    u"[[source.field]]\nname = \"Customer\"\n"
    u"[[source.field]]\nname = \"Amount\"\nkind = \"int\"\n"
    u"[[calc]]\nsource = \"Orders\"\nname = \"Twice\"\nexpr = \"[Amount] * 2\"\n"
    u"[[band]]\nid = \"groupHeader1\"\nkind = \"group_header\"\ngroup = \"[Customer]\"\n"
    u"[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"Orders\"\n"
    u"[[item]]\nid = \"fAmount\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Amount]\"\n"
    u"[[item.rule]]\nwhen = \"[Amount] > 10\"\nfore = \"#FF0000\"\n";

struct DefDeleter {
  void operator()(VX_REPORTDEF* d) const { vxReportDef_Destroy(d); }
};
using DefPtr = std::unique_ptr<VX_REPORTDEF, DefDeleter>;

inline DefPtr LoadReport(std::u16string_view text = kOrdersReport) {
  std::u16string errors;
  return DefPtr(vxReportDef_LoadText(text, &errors));
}

class ReportDialogTest : public dlgtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    def = LoadReport();
    ASSERT_NE(def, nullptr);
  }
  // Focus, select all, type (or clear).
  void Retype(VX_WIDGET* box, const char* text) {
    ASSERT_NE(box, nullptr);
    Click(box);
    Key(box->host, SDLK_A, SDL_KMOD_CTRL);
    if (*text) Type(box->host, text);
    else Key(box->host, SDLK_DELETE);
  }
  // Lets one-shot timers of 1 ms fire (a loaded machine may need a while).
  static void Tick() {
    for (int i = 0; i < 10; ++i) {
      SDL_Delay(5);
      Pump();
    }
  }
  static std::u16string LabelText(VX_WIDGET* label) { return vxLabel_GetText(label); }
  static std::vector<std::u16string> ListRows(VX_WIDGET* list) {
    std::vector<std::u16string> out;
    for (int64_t i = 0; i < vxListTree_GetCount(list); ++i) out.push_back(vxListTree_GetItemText(list, i));
    return out;
  }
  static void SaveShot(VX_HOST* host, const std::string& name) {
    vxHost_Render(host, false);
    SDL_CreateDirectory("/tmp/reportui");
    vxScreenshot_SaveHost(host, "/tmp/reportui/" + name + ".png");
  }
  DefPtr def;
};

}  // namespace rdlgtest
