// Keyboard shortcuts: shortcut text to chords, key presses to candidate
// chords that stay right on non-US layouts, and key maps from chords to
// command numbers. Key codes and modifier states are SDL3's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Modifier bits of a chord.
inline constexpr int32_t VX_MOD_SHIFT = 1;
inline constexpr int32_t VX_MOD_CTRL = 2;
inline constexpr int32_t VX_MOD_ALT = 4;
inline constexpr int32_t VX_MOD_GUI = 8;

// A key with modifier bits. `key` is normalised: letters are lower-case ASCII,
// "+" is folded into "=", every other key keeps its SDL key code; 0 is no chord.
struct VX_CHORD {
  int32_t key;
  int32_t mods;
};

// Candidate chords of one key press in order of preference, all with one `mods`.
struct VX_CHORDSET {
  int32_t count;
  VX_CHORD chords[4];
};

// The fields of a key event that chords are made from; the host's event
// record converts to it through the templates below.
struct VX_KEYPRESS {
  int32_t key;        // SDL key code
  int32_t modifiers;  // SDL modifier state
  int32_t scancode;   // SDL scan code, 0 when the event has none
};

// Hash map from chord value to command number; made by vxKeys_MapCreate.
struct VX_KEYMAP;

// One chord as one number: key in the low 32 bits, mods in the high 32 bits.
inline uint64_t vxKeys_ChordValue(VX_CHORD c) {
  return (uint64_t(uint32_t(c.mods)) << 32) | uint32_t(c.key);
}
inline VX_CHORD vxKeys_ChordOfValue(uint64_t v) {
  return VX_CHORD{int32_t(uint32_t(v)), int32_t(uint32_t(v >> 32))};
}

// Folds "A".."Z" into "a".."z" and "+" into "=".
int32_t vxKeys_NormalizeKey(int32_t key);

// Parses text such as "Ctrl+Shift+K" or "Numpad+"; on failure `out` is 0 and the result false.
bool vxKeys_Parse(std::u16string_view text, VX_CHORD* out);
bool vxKeys_Parse(std::string_view utf8, VX_CHORD* out);

// What shortcut texts are made of, for the ones who write them: the
// modifier words (any letter case), and the names of the keys beyond letters,
// digits and F1 to F24, one entry per key with its names joined by "|".
std::vector<std::string_view> vxKeys_ModifierWords();
std::vector<std::string_view> vxKeys_KeyNames();

// The Primary modifier, the platform's main command modifier: VX_MOD_CTRL.
int32_t vxKeys_PrimaryMod();

// Modifier bits of an SDL modifier state; lock keys and Mode give none.
int32_t vxKeys_ModsFromSDL(int32_t sdlMods);

// The single chord of a key press as one value: the layout's unmodified key
// for its scan code (so Shift+1 is the digit 1 with Shift); 0 for no event.
uint64_t vxKeys_ChordFromEvent(const VX_KEYPRESS* ev);

// The candidate chords of a key press (count 0 for no event).
VX_CHORDSET vxKeys_EventChords(const VX_KEYPRESS* ev);

// The rule behind vxKeys_EventChords, apart from the layout queries.
// `usLetter` is the US letter at the key's position, or 0.
VX_CHORDSET vxKeys_ChordSet(int32_t keyPlain, int32_t keyShift, int32_t keyMode, int32_t usLetter,
                            int32_t sdlMods);

// Whether any candidate of the key press equals the chord (a chord with key 0 matches nothing).
bool vxKeys_EventMatches(const VX_KEYPRESS* ev, VX_CHORD chord);

VX_KEYMAP* vxKeys_MapCreate();
void vxKeys_MapFree(VX_KEYMAP* map);
// Stores or replaces; ignored for no map or a chord with key 0.
void vxKeys_MapSet(VX_KEYMAP* map, VX_CHORD chord, int32_t command);
// The command number, 0 when absent or no map.
int32_t vxKeys_MapGet(const VX_KEYMAP* map, VX_CHORD chord);
// Empties the map and keeps its capacity.
void vxKeys_MapClear(VX_KEYMAP* map);
// The number of the first candidate chord that the map holds with a number other than 0.
int32_t vxKeys_MapLookupEvent(const VX_KEYMAP* map, const VX_KEYPRESS* ev);

// Shortcut text of a chord that vxKeys_Parse reads back ("Ctrl+Alt+Shift+Win+K");
// empty for key 0 or a key that has no name here.
std::u16string vxKeys_Format(VX_CHORD chord);
// Parses the shortcut text and stores its chord with the command; false when it does not parse.
bool vxKeys_BindText(VX_KEYMAP* map, std::u16string_view text, int32_t command);

// Any event record with `key`, `modifiers` and `scancode` fields (the host's
// VX_EVENT among them) can be passed where a key press is asked for.
template <class E>
concept VxKeyEventRecord = requires(const E& e) {
  e.key;
  e.modifiers;
  e.scancode;
};

template <VxKeyEventRecord E>
VX_KEYPRESS vxKeys_PressOf(const E& e) {
  return VX_KEYPRESS{int32_t(e.key), int32_t(e.modifiers), int32_t(e.scancode)};
}
template <VxKeyEventRecord E>
uint64_t vxKeys_ChordFromEvent(const E* ev) {
  if (!ev) return 0;
  VX_KEYPRESS p = vxKeys_PressOf(*ev);
  return vxKeys_ChordFromEvent(&p);
}
template <VxKeyEventRecord E>
VX_CHORDSET vxKeys_EventChords(const E* ev) {
  if (!ev) return VX_CHORDSET{};
  VX_KEYPRESS p = vxKeys_PressOf(*ev);
  return vxKeys_EventChords(&p);
}
template <VxKeyEventRecord E>
bool vxKeys_EventMatches(const E* ev, VX_CHORD chord) {
  if (!ev) return false;
  VX_KEYPRESS p = vxKeys_PressOf(*ev);
  return vxKeys_EventMatches(&p, chord);
}
template <VxKeyEventRecord E>
int32_t vxKeys_MapLookupEvent(const VX_KEYMAP* map, const E* ev) {
  if (!ev) return 0;
  VX_KEYPRESS p = vxKeys_PressOf(*ev);
  return vxKeys_MapLookupEvent(map, &p);
}
