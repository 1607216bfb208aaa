/*
 * Translates between shortcut text, key presses and command numbers, with a chord (normalised key
 * plus modifier bits) as the common form. Text is parsed into a chord and stored in a map under
 * its 64-bit value. A key press is expanded into a few candidate chords according to the keyboard
 * layout, and the map is asked for each in turn until one has a command. Parsing and formatting
 * share one table of key names, so that formatted text can be parsed again.
 */
#include "vxControls/vxKeys/vxKeys.h"

#include <SDL3/SDL_keyboard.h>
#include <SDL3/SDL_keycode.h>

#include <string>
#include <unordered_map>

#include "base/text.h"

// Keyed by vxKeys_ChordValue, so two chords share an entry only when both key and modifiers are
// equal.
struct VX_KEYMAP {
  std::unordered_map<uint64_t, int32_t> commands;
};

namespace {

// The bar is the separator, so no name can contain one. The first name is the one vxKeys_Format
// writes, which makes the order inside an entry matter.
struct KeyName {
  const char* names;  // one or more names joined by "|", compared without case
  int32_t key;
};

// Letters, digits and function keys are read by the parser itself.
constexpr KeyName kKeyNames[] = {
    {"Up", SDLK_UP},
    {"Down", SDLK_DOWN},
    {"Left", SDLK_LEFT},
    {"Right", SDLK_RIGHT},
    {"Home", SDLK_HOME},
    {"End", SDLK_END},
    {"PgUp|PageUp|Prior", SDLK_PAGEUP},
    {"PgDn|PageDown|Next", SDLK_PAGEDOWN},
    {"Insert|Ins", SDLK_INSERT},
    {"Delete|Del", SDLK_DELETE},
    {"Enter|Return", SDLK_RETURN},
    {"Tab", SDLK_TAB},
    {"Escape|Esc", SDLK_ESCAPE},
    {"Space|Spacebar", SDLK_SPACE},
    {"Backspace|Back", SDLK_BACKSPACE},
    {"Plus|Equals", SDLK_EQUALS},
    {"Minus", SDLK_MINUS},
    {"Comma", SDLK_COMMA},
    {"Period|Dot", SDLK_PERIOD},
    {"Tilde|Grave|Backquote", SDLK_GRAVE},
    {"/|Slash", SDLK_SLASH},
    {"\\|Backslash", SDLK_BACKSLASH},
    {"Semicolon", SDLK_SEMICOLON},
    {"Quote|Apostrophe|SingleQuote", SDLK_APOSTROPHE},
    {"LBracket|[", SDLK_LEFTBRACKET},
    {"RBracket|]", SDLK_RIGHTBRACKET},
    {"NumPlus|Numpad+", SDLK_KP_PLUS},
    {"NumMinus|Numpad-", SDLK_KP_MINUS},
    {"NumMultiply|Numpad*", SDLK_KP_MULTIPLY},
    {"NumDivide|Numpad/", SDLK_KP_DIVIDE},
    {"NumEnter", SDLK_KP_ENTER},
    {"NumPeriod|Numpad.", SDLK_KP_PERIOD},
    {"Num0|Numpad0", SDLK_KP_0},
    {"Num1|Numpad1", SDLK_KP_1},
    {"Num2|Numpad2", SDLK_KP_2},
    {"Num3|Numpad3", SDLK_KP_3},
    {"Num4|Numpad4", SDLK_KP_4},
    {"Num5|Numpad5", SDLK_KP_5},
    {"Num6|Numpad6", SDLK_KP_6},
    {"Num7|Numpad7", SDLK_KP_7},
    {"Num8|Numpad8", SDLK_KP_8},
    {"Num9|Numpad9", SDLK_KP_9},
};
// Stops the build when an entry is added or removed without updating the count.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == 42);

// Several words may give the same bit. Words are compared after lower-casing the input, so they
// must be written in lower case here.
struct ModifierWord {
  const char* word;
  int32_t bit;
};

// "primary" is the platform's main command modifier, Ctrl here.
constexpr ModifierWord kModifierWords[] = {
    {"ctrl", VX_MOD_CTRL},
    {"control", VX_MOD_CTRL},
    {"shift", VX_MOD_SHIFT},
    {"alt", VX_MOD_ALT},
    {"option", VX_MOD_ALT},
    {"opt", VX_MOD_ALT},
    {"cmd", VX_MOD_GUI},
    {"command", VX_MOD_GUI},
    {"super", VX_MOD_GUI},
    {"win", VX_MOD_GUI},
    {"meta", VX_MOD_GUI},
    {"gui", VX_MOD_GUI},
    {"primary", VX_MOD_CTRL},
};

// Strips blanks only; a tab stays and makes the word or key unknown.
std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Changes ASCII capitals only, so the bytes of multi-byte UTF-8 characters pass through unharmed.
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return out;
}

bool IsLetter(int32_t k) { return k >= 'a' && k <= 'z'; }

// Function keys F1..F24 from "f" and digits; 0 when the text is none of them.
int32_t FunctionKey(std::string_view key) {
  if (key.size() < 2 || key[0] != 'f') return 0;
  int32_t n = 0;
  for (size_t i = 1; i < key.size(); ++i) {
    char c = key[i];
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    if (n > 1000) n = 1000;  // no overflow; anything this large is no function key
  }
  // SDL numbers F1 to F12 and F13 to F24 in two separate runs, so each needs its own base: "f14"
  // gives n = 14 and SDLK_F13 + 1.
  if (n >= 1 && n <= 12) return int32_t(SDLK_F1) + (n - 1);
  if (n >= 13 && n <= 24) return int32_t(SDLK_F13) + (n - 13);
  return 0;
}

// Expects the key already in lower case. Walks the names of each entry by cutting at the bars, and
// the first match in table order wins.
int32_t NamedKey(std::string_view key) {
  for (const KeyName& entry : kKeyNames) {
    std::string_view names = entry.names;
    while (true) {
      size_t bar = names.find('|');
      std::string_view one = names.substr(0, bar);
      if (LowerAscii(one) == key) return entry.key;
      if (bar == std::string_view::npos) break;
      names.remove_prefix(bar + 1);
    }
  }
  return 0;
}

VX_CHORDSET SingleChord(int32_t key, int32_t mods) {
  VX_CHORDSET set{};
  set.count = 1;
  set.chords[0] = VX_CHORD{vxKeys_NormalizeKey(key), mods};
  return set;
}

bool InSet(const VX_CHORDSET& set, int32_t key) {
  for (int32_t i = 0; i < set.count; ++i)
    if (set.chords[i].key == key) return true;
  return false;
}

}  // namespace

// Both sides of a comparison must go through this folding: Shift turns "=" into "+" on a US
// layout, and both end up as "=".
int32_t vxKeys_NormalizeKey(int32_t key) {
  if (key >= 'A' && key <= 'Z') return key + 32;
  if (key == '+') return '=';
  return key;
}

// Peels modifier words off the front at each "+", then reads what is left as the key. "Ctrl +
// Shift + K" yields Ctrl and Shift bits and the key "k". A repeated modifier does no harm because
// bits are combined with OR, but one unknown word rejects the whole text. The output is zeroed
// first, so a failure never leaves an old chord behind.
bool vxKeys_Parse(std::string_view utf8, VX_CHORD* out) {
  if (out) *out = VX_CHORD{0, 0};
  std::string_view rest = TrimSpaces(utf8);
  if (rest.empty()) return false;
  int32_t mods = 0;
  // A "+" that ends the text belongs to the key ("Numpad+").
  for (size_t plus = rest.find('+'); plus != std::string_view::npos && plus + 1 < rest.size();
       plus = rest.find('+')) {
    std::string word = LowerAscii(TrimSpaces(rest.substr(0, plus)));
    int32_t bit = 0;
    for (const ModifierWord& m : kModifierWords)
      if (word == m.word) bit = m.bit;
    if (bit == 0) return false;
    mods |= bit;
    rest = rest.substr(plus + 1);
  }
  std::string key = LowerAscii(TrimSpaces(rest));
  int32_t code = 0;
  // A single letter or digit is its own key code, so it needs no table entry.
  if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9')))
    code = key[0];
  if (code == 0) code = FunctionKey(key);
  if (code == 0) code = NamedKey(key);
  if (code == 0) return false;
  if (out) *out = VX_CHORD{code, mods};
  return true;
}

bool vxKeys_Parse(std::u16string_view text, VX_CHORD* out) {
  return vxKeys_Parse(vx::Utf8FromUtf16(text), out);
}

// The views point at string literals, so they stay valid after the returned vector is gone.
std::vector<std::string_view> vxKeys_ModifierWords() {
  std::vector<std::string_view> out;
  for (const ModifierWord& m : kModifierWords) out.push_back(m.word);
  return out;
}

std::vector<std::string_view> vxKeys_KeyNames() {
  std::vector<std::string_view> out;
  for (const KeyName& k : kKeyNames) out.push_back(k.names);
  return out;
}

int32_t vxKeys_PrimaryMod() { return VX_MOD_CTRL; }

// The SDL masks for Shift, Ctrl, Alt and GUI cover the left and right keys, so either side sets
// the bit.
int32_t vxKeys_ModsFromSDL(int32_t sdlMods) {
  int32_t bits = 0;
  if (sdlMods & SDL_KMOD_SHIFT) bits |= VX_MOD_SHIFT;
  if (sdlMods & SDL_KMOD_CTRL) bits |= VX_MOD_CTRL;
  if (sdlMods & SDL_KMOD_ALT) bits |= VX_MOD_ALT;
  if (sdlMods & SDL_KMOD_GUI) bits |= VX_MOD_GUI;
  return bits;
}

uint64_t vxKeys_ChordFromEvent(const VX_KEYPRESS* ev) {
  if (!ev) return 0;
  int32_t key = ev->key;
  // Asking the layout without modifiers recovers the base key; the key code of the event is the
  // fallback when there is no scan code or the layout has no key for it.
  if (ev->scancode != 0) {
    SDL_Keycode layout = SDL_GetKeyFromScancode(SDL_Scancode(ev->scancode), SDL_KMOD_NONE, false);
    if (layout != SDLK_UNKNOWN) key = int32_t(layout);
  }
  return vxKeys_ChordValue(VX_CHORD{vxKeys_NormalizeKey(key), vxKeys_ModsFromSDL(ev->modifiers)});
}

VX_CHORDSET vxKeys_EventChords(const VX_KEYPRESS* ev) {
  if (!ev) return VX_CHORDSET{};
  if (ev->scancode == 0) return SingleChord(ev->key, vxKeys_ModsFromSDL(ev->modifiers));
  SDL_Scancode sc = SDL_Scancode(ev->scancode);
  int32_t plain = int32_t(SDL_GetKeyFromScancode(sc, SDL_KMOD_NONE, false));
  if (plain == 0) plain = ev->key;
  int32_t shifted = int32_t(SDL_GetKeyFromScancode(sc, SDL_KMOD_SHIFT, false));
  int32_t mode = int32_t(SDL_GetKeyFromScancode(sc, SDL_KMOD_MODE, false));
  int32_t us = 0;
  // SDL scan codes for A to Z run from 4 to 29, so adding 93 gives "a" (97) to "z" (122) whatever
  // the layout prints on the key.
  if (ev->scancode >= SDL_SCANCODE_A && ev->scancode <= SDL_SCANCODE_Z) us = ev->scancode + 93;
  return vxKeys_ChordSet(plain, shifted, mode, us, ev->modifiers);
}

// Builds the candidates with the plain key first, so it has priority in a lookup. On a German
// layout Ctrl+Shift+7 gives "7" and then "/", both with Ctrl and Shift. At most four are added,
// one for each key argument, which is the capacity of the set.
VX_CHORDSET vxKeys_ChordSet(int32_t keyPlain, int32_t keyShift, int32_t keyMode, int32_t usLetter,
                            int32_t sdlMods) {
  int32_t mods = vxKeys_ModsFromSDL(sdlMods);
  int32_t first = vxKeys_NormalizeKey(keyPlain);
  int32_t shifted = vxKeys_NormalizeKey(keyShift);
  int32_t mode = vxKeys_NormalizeKey(keyMode);
  VX_CHORDSET set = SingleChord(first, mods);
  // Letters, plain and shifted presses and AltGr combinations mean exactly the key pressed.
  if (IsLetter(first) || mods == 0 || mods == VX_MOD_SHIFT || (sdlMods & (SDL_KMOD_RALT | SDL_KMOD_MODE)))
    return set;
  // Letters are left out so that a symbol key cannot trigger another key's letter shortcut. Ctrl
  // with the US "=" key adds nothing, because its shifted "+" folds back to "=".
  if (shifted != 0 && shifted != first && !IsLetter(shifted))
    set.chords[set.count++] = VX_CHORD{shifted, mods};
  if (mode != 0 && !IsLetter(mode) && !InSet(set, mode)) set.chords[set.count++] = VX_CHORD{mode, mods};
  // For layouts whose keys lie beyond ASCII: the Cyrillic key at the place of C also offers "c",
  // so Ctrl+C keeps working there.
  if (first >= 128 && usLetter != 0 && !InSet(set, usLetter))
    set.chords[set.count++] = VX_CHORD{usLetter, mods};
  return set;
}

bool vxKeys_EventMatches(const VX_KEYPRESS* ev, VX_CHORD chord) {
  if (chord.key == 0) return false;
  VX_CHORDSET set = vxKeys_EventChords(ev);
  for (int32_t i = 0; i < set.count; ++i)
    if (set.chords[i].key == chord.key && set.chords[i].mods == chord.mods) return true;
  return false;
}

VX_KEYMAP* vxKeys_MapCreate() { return new VX_KEYMAP(); }

void vxKeys_MapFree(VX_KEYMAP* map) { delete map; }

// The key is stored as given, so a chord built by hand needs a normalised key: one stored with "K"
// is not found by a press, which yields "k".
void vxKeys_MapSet(VX_KEYMAP* map, VX_CHORD chord, int32_t command) {
  if (!map || chord.key == 0) return;
  map->commands[vxKeys_ChordValue(chord)] = command;
}

int32_t vxKeys_MapGet(const VX_KEYMAP* map, VX_CHORD chord) {
  if (!map) return 0;
  auto it = map->commands.find(vxKeys_ChordValue(chord));
  return it == map->commands.end() ? 0 : it->second;
}

void vxKeys_MapClear(VX_KEYMAP* map) {
  if (map) map->commands.clear();  // unordered_map::clear keeps its buckets
}

int32_t vxKeys_MapLookupEvent(const VX_KEYMAP* map, const VX_KEYPRESS* ev) {
  if (!map) return 0;
  VX_CHORDSET set = vxKeys_EventChords(ev);
  for (int32_t i = 0; i < set.count; ++i) {
    // Command 0 means unbound, so a chord stored with 0 does not stop the search for a later
    // candidate.
    int32_t command = vxKeys_MapGet(map, set.chords[i]);
    if (command != 0) return command;
  }
  return 0;
}

// Modifiers are written in a fixed order, whatever order they were typed in. The key "=" with Ctrl
// becomes "Ctrl+Plus", since a bare "+" would clash with the separator.
std::u16string vxKeys_Format(VX_CHORD chord) {
  int32_t key = vxKeys_NormalizeKey(chord.key);
  std::string name;
  if ((key >= 'a' && key <= 'z'))
    name = char(key - 32);
  else if (key >= '0' && key <= '9')
    name = char(key);
  else if (key >= int32_t(SDLK_F1) && key <= int32_t(SDLK_F12))
    name = "F" + std::to_string(key - int32_t(SDLK_F1) + 1);
  else if (key >= int32_t(SDLK_F13) && key <= int32_t(SDLK_F24))
    name = "F" + std::to_string(key - int32_t(SDLK_F13) + 13);
  else
    for (const KeyName& entry : kKeyNames)
      if (entry.key == key) {
        name = std::string_view(entry.names).substr(0, std::string_view(entry.names).find('|'));
        break;
      }
  if (name.empty()) return std::u16string();
  std::string text;
  if (chord.mods & VX_MOD_CTRL) text += "Ctrl+";
  if (chord.mods & VX_MOD_ALT) text += "Alt+";
  if (chord.mods & VX_MOD_SHIFT) text += "Shift+";
  if (chord.mods & VX_MOD_GUI) text += "Win+";
  return vx::Utf16FromUtf8(text + name);
}

bool vxKeys_BindText(VX_KEYMAP* map, std::u16string_view text, int32_t command) {
  VX_CHORD chord{};
  // The text is parsed before the map is touched, so unreadable text leaves the existing bindings
  // alone.
  if (!vxKeys_Parse(text, &chord)) return false;
  vxKeys_MapSet(map, chord, command);
  return true;
}
