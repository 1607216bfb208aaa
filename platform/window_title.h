// Window titles on an X server.
#pragma once

#include <cstdint>
#include <string_view>

namespace vx {

// Writes `utf8` as the title (_NET_WM_NAME, UTF8_STRING) of X window
// `window` of the connection `display` (an Xlib Display*). SDL's X11 driver
// converts a title through the C library's character set, which stays "C"
// in a program that never calls setlocale (the IDE, and every program built
// with the toolkit): a title with any letter outside ASCII then never gets
// this property, and window managers show the bytes of the older WM_NAME as
// Latin-1 ("GrÃ¼ÃŸe" for "Grüße"). Does nothing without the X library in
// the process. True when the property was written.
bool SetX11WindowTitle(void* display, uint64_t window, std::string_view utf8);

}  // namespace vx
