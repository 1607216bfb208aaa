/*
 * Hands each dialog to SDL as a heap-allocated request and brings the answer back to the UI
 * thread. vxFileDialog_Start fills the request before showing the dialog; Answer stores paths or a
 * failure in it and sets done after that. In the asynchronous form Answer then posts an event, and
 * DialogFilter calls the procedure and deletes the request. In the blocking form vxFileDialog_Run
 * polls done, takes the result and deletes the request itself. The blocking flag decides which
 * side owns that deletion, so it must not change once the dialog is shown.
 */
#include "vxControls/vxFileDialog/vxFileDialog.h"

#include <SDL3/SDL.h>

#include "base/text.h"
#include "vxControls/vxHost/vxCovered.h"
#include "vxControls/vxHost/vxHost.h"

struct VX_FILEDIALOG {
  int32_t kind = 0;
  VX_HOST* owner = nullptr;
  VX_FILEDIALOG_PROC proc = nullptr;
  uint64_t user = 0;
  bool blocking = false;
  // The C strings in sdlFilters point into these strings, so this vector must stay unchanged while
  // the dialog is open.
  std::vector<VX_FILEFILTER> filters;
  std::vector<SDL_DialogFileFilter> sdlFilters;
  std::string location;
  SDL_AtomicInt done{};
  std::string block;  // chosen paths, each followed by a NUL
  int32_t count = 0;
  int32_t filterIndex = -1;
  bool failed = false;
  std::string failure;  // SDL's reason, taken on the thread that answered
};

namespace {

// Zero means that no event type has been registered yet.
uint32_t g_dialogEvent = 0;
std::u16string g_lastFailure;

std::string Trim(std::string s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// Reduces a pattern to the bare extension SDL takes: "*.png" and ".png" become "png", and "*.*"
// becomes "*".
std::string NormalisePattern(std::string p) {
  p = Trim(p);
  if (p == "*.*" || p == "*") return "*";
  if (p.starts_with("*.")) return p.substr(2);
  if (p.starts_with(".")) return p.substr(1);
  return p;
}

// Cuts block at its NULs: "/a", NUL, "/b", NUL with count 2 gives two paths. The count stops the
// loop, so the final NUL adds no empty path. It empties block, so it works once per request.
std::vector<std::u16string> TakePaths(VX_FILEDIALOG* r) {
  std::vector<std::u16string> out;
  size_t pos = 0;
  for (int32_t i = 0; i < r->count && pos <= r->block.size(); ++i) {
    size_t nul = r->block.find('\0', pos);
    if (nul == std::string::npos) nul = r->block.size();
    out.push_back(vx::PathFromNative(std::string_view(r->block).substr(pos, nul - pos)));
    pos = nul + 1;
  }
  r->block.clear();
  return out;
}

// May run on a thread of SDL's: touches only its own request.
void SDLCALL Answer(void* userdata, const char* const* filelist, int filter) {
  auto* r = static_cast<VX_FILEDIALOG*>(userdata);
  r->filterIndex = filter;
  // A null list means failure. A cancelled dialog gives a list without entries, which leaves count
  // at 0 and failed false.
  if (filelist) {
    for (const char* const* p = filelist; *p; ++p) {
      r->block.append(*p);
      r->block.push_back('\0');
      ++r->count;
    }
  } else {
    r->failed = true;
    // SDL keeps its error text per thread, so it must be copied here and not where the result is
    // read.
    const char* why = SDL_GetError();
    r->failure = why && *why ? why : "no file dialog is available";
  }
  // Copied before done is set: from that moment the waiting thread may delete r, so the blocking
  // path must not touch it again.
  const bool blocking = r->blocking;
  SDL_SetAtomicInt(&r->done, 1);
  if (!blocking) {
    SDL_Event e{};
    e.type = g_dialogEvent;
    e.user.data1 = r;
    SDL_PushEvent(&e);
  }
}

bool DialogFilter(SDL_Event* e) {
  if (g_dialogEvent == 0 || e->type != g_dialogEvent) return false;
  auto* r = static_cast<VX_FILEDIALOG*>(e->user.data1);
  if (r) {
    std::vector<std::u16string> paths = TakePaths(r);
    // The owner may have closed while the dialog was open; the procedure
    // then gets no window rather than a freed one.
    VX_HOST* owner = vxHost_IsOpen(r->owner) ? r->owner : nullptr;
    if (r->proc) r->proc(owner, paths, r->filterIndex, r->failed, r->user);
    delete r;
  }
  return true;
}

}  // namespace

std::u16string vxFileDialog_PlainFileName(std::u16string_view text) {
  constexpr size_t kMaxBytes = 240;
  std::u16string out;
  size_t bytes = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    const bool pair =
        c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    // Counts the character's UTF-8 bytes and stops before one that would not fit whole, so no
    // character is cut. A lone surrogate counts as 3 though its "_" takes 1, so the total is an
    // upper bound.
    const size_t width = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    if (bytes + width > kMaxBytes) break;
    bytes += width;
    if (pair) {
      out += c;
      out += text[++i];
      continue;
    }
    if (c < 0x20 || c == 0x7F || std::u16string_view(u"/\\:*?\"<>|").find(c) != std::u16string_view::npos ||
        (c >= 0xD800 && c <= 0xDFFF))
      c = u'_';
    out += c;
  }
  // Trimmed after the replacement and the length limit, so a space or dot exposed by the cut goes
  // too. "../a:b" becomes ".._a_b" and then "_a_b".
  const size_t first = out.find_first_not_of(u" .");
  if (first == std::u16string::npos) return {};
  return out.substr(first, out.find_last_not_of(u" .") - first + 1);
}

// Reads name and patterns in pairs: "Pictures|*.png; .jpg" gives the name "Pictures" and the
// pattern "png;jpg". A pair with no usable pattern is dropped, so the filter index reported later
// counts the kept filters and not the pairs in the text.
std::vector<VX_FILEFILTER> vxFileDialog_ParseFilters(std::u16string_view filterText) {
  std::string text = vx::Utf8FromUtf16(filterText);
  std::vector<VX_FILEFILTER> out;
  size_t pos = 0;
  while (out.size() < kFileDialogMaxFilters && pos < text.size()) {
    size_t bar = text.find('|', pos);
    if (bar == std::string::npos) break;  // a name without patterns is dropped
    std::string name = text.substr(pos, bar - pos);
    size_t end = text.find('|', bar + 1);
    if (end == std::string::npos) end = text.size();
    std::string patterns = text.substr(bar + 1, end - bar - 1);
    pos = end + 1;
    std::string joined;
    size_t p = 0;
    while (p <= patterns.size()) {
      size_t semi = patterns.find(';', p);
      if (semi == std::string::npos) semi = patterns.size();
      std::string one = NormalisePattern(patterns.substr(p, semi - p));
      if (!one.empty()) {
        if (!joined.empty()) joined += ';';
        joined += one;
      }
      p = semi + 1;
    }
    if (!joined.empty()) out.push_back(VX_FILEFILTER{name, joined});
  }
  return out;
}

VX_FILEDIALOG* vxFileDialog_Start(int32_t kind, VX_HOST* owner, std::u16string_view filterText,
                                  std::u16string_view defaultLocation, bool allowSeveral, VX_FILEDIALOG_PROC proc,
                                  uint64_t user, bool blocking) {
  // Done before the dialog is shown, because Answer needs the event type and may run at any time
  // after that.
  if (g_dialogEvent == 0) {
    g_dialogEvent = SDL_RegisterEvents(1);
    vxHost_AddEventFilter(DialogFilter);
  }
  if (owner) vxHost_NotifyCovered(owner);
  auto* r = new VX_FILEDIALOG;
  r->kind = kind;
  r->owner = owner;
  r->proc = proc;
  r->user = user;
  r->blocking = blocking;
  SDL_SetAtomicInt(&r->done, 0);
  if (kind == VX_DIALOG_OPEN || kind == VX_DIALOG_SAVE) r->filters = vxFileDialog_ParseFilters(filterText);
  // Built after filters is complete, as a later growth of that vector could move the strings these
  // pointers refer to.
  for (const VX_FILEFILTER& f : r->filters) r->sdlFilters.push_back(SDL_DialogFileFilter{f.name.c_str(), f.pattern.c_str()});
  r->location = vx::Utf8FromUtf16(defaultLocation);
  // An empty location is passed as null, which leaves the starting folder to SDL.
  const char* location = r->location.empty() ? nullptr : r->location.c_str();
  SDL_Window* window = owner ? owner->window : nullptr;
  const SDL_DialogFileFilter* filters = r->sdlFilters.empty() ? nullptr : r->sdlFilters.data();
  const int count = static_cast<int>(r->sdlFilters.size());
  switch (kind) {
    case VX_DIALOG_SAVE:
      SDL_ShowSaveFileDialog(Answer, r, window, filters, count, location);
      break;
    case VX_DIALOG_FOLDER:
      SDL_ShowOpenFolderDialog(Answer, r, window, location, allowSeveral);
      break;
    default:
      SDL_ShowOpenFileDialog(Answer, r, window, filters, count, location, allowSeveral);
      break;
  }
  return r;
}

bool vxFileDialog_Run(int32_t kind, VX_HOST* owner, std::u16string_view filterText,
                      std::u16string_view defaultLocation, bool allowSeveral, std::vector<std::u16string>& paths) {
  VX_FILEDIALOG* r = vxFileDialog_Start(kind, owner, filterText, defaultLocation, allowSeveral, nullptr, 0, true);
  // Events are pumped between checks so that windows go on working and SDL can finish dialogs that
  // depend on its event loop; the delay keeps the wait from using a full processor core.
  while (SDL_GetAtomicInt(&r->done) != 1) {
    // The owner can close while the dialog is open (a quit handled in the
    // events pumped here); from then on it is not used.
    if (owner && !vxHost_IsOpen(owner)) owner = r->owner = nullptr;
    if (owner) vxHost_PumpEvents(owner);
    else SDL_PumpEvents();
    SDL_Delay(10);
  }
  paths = TakePaths(r);
  // True guarantees at least one path, which lets the callers use front() without a test.
  const bool ok = !r->failed && !paths.empty();
  // Overwritten by each blocking run, so success or cancelling clears an older failure.
  // Asynchronous dialogs do not set it.
  g_lastFailure = r->failed ? vx::Utf16FromUtf8(r->failure) : std::u16string();
  delete r;
  return ok;
}

std::u16string vxFileDialog_Open(VX_HOST* owner, std::u16string_view filterText, std::u16string_view defaultLocation) {
  std::vector<std::u16string> paths;
  if (!vxFileDialog_Run(VX_DIALOG_OPEN, owner, filterText, defaultLocation, false, paths)) return {};
  return paths.front();
}

std::u16string vxFileDialog_Save(VX_HOST* owner, std::u16string_view filterText, std::u16string_view defaultLocation) {
  std::vector<std::u16string> paths;
  if (!vxFileDialog_Run(VX_DIALOG_SAVE, owner, filterText, defaultLocation, false, paths)) return {};
  return paths.front();
}

std::u16string vxFileDialog_LastFailure() { return g_lastFailure; }

std::u16string vxFileDialog_LastFailureText(std::u16string_view noChooser) {
  // Tests for a prefix, so any other SDL failure text is returned unchanged.
  if (g_lastFailure.rfind(u"File dialog driver unsupported", 0) == 0) return std::u16string(noChooser);
  return g_lastFailure;
}
