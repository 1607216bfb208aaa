// The ids of the main window's widgets and of the context menus' rows that
// are no commands: every part that finds a widget of the window by id, or
// tells a private menu row, reads them here.
#pragma once

#include <cstdint>

namespace vx {

// Widget ids of the main window's tree.
enum : int32_t {
  kIdStatusBar = 101,
  kIdMenuBar = 102,
  kIdSplitBar = 103,
  kIdFindBar = 104,
  kIdOutputPane = 105,
  kIdSearchScratch = 106,
  kIdStatusBar2 = 107,
  kIdStatusSplitBar = 108,
  kIdTabStrip = 109,
  kIdTabScroll = 110,
  kIdPane1VScroll = 111,
  kIdPane2VScroll = 112,
  kIdPane1HScroll = 113,
  kIdPane2HScroll = 114,
  kIdStartPage = 115,
  kIdOutputSplitter = 116,
  kIdExplorer = 117,
  kIdExplorerSplitter = 118,
  kIdFirstEditor = 201,
};

// Private rows of the context menus.
enum : int32_t {
  kMenuCloseOthers = 9001,
  kMenuCloseLeft = 9002,
  kMenuCloseRight = 9003,
  kMenuCloseAll = 9004,
  kMenuDeleteControls = 9010,
  kMenuDeleteReportSelection = 9020,
  kMenuReportSources = 9021,
  kMenuReportGroups = 9022,
  kMenuReportPage = 9023,
};

}  // namespace vx
