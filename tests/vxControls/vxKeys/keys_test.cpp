/*
 * Checks the path from shortcut text or a key press to a command number. Text is parsed into a
 * chord, a key with modifier bits, and formatted back; a press becomes one chord, or a set of
 * candidate chords that depends on the keyboard layout. A key map stores a number for a chord and
 * looks a press up by trying its candidates in order. Two tables drive the parsing and candidate
 * checks, and each test that needs a map creates and frees its own.
 */
#include "vxControls/vxKeys/vxKeys.h"

#include <SDL3/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

namespace keys_test {

// Modifier bits, joined with | into the mods of a chord; left and right keys share a bit.
constexpr int32_t S = VX_MOD_SHIFT, C = VX_MOD_CTRL, A = VX_MOD_ALT, G = VX_MOD_GUI;

struct ParseCase {
  const char* text;
  bool ok;
  int32_t key;
  int32_t mods;
};

// Both the parse and the format test run over these rows. Names ignore case, outer spaces, order
// and repeats. Function keys run from F1 to F24, and a number too long for an integer fails
// instead of wrapping round. Plus names the equals key, since "+" is the separator; some signs,
// such as "=" and "-", are refused as bare text and need a name.
const ParseCase kParseCases[] = {
    {"Ctrl+Shift+K", true, 'k', C | S},
    {"  ctrl + shift + k  ", true, 'k', C | S},
    {"Primary+Shift+k", true, 'k', C | S},
    {"Shift+Ctrl+Ctrl+K", true, 'k', C | S},
    {"Shift+Control+k", true, 'k', C | S},
    {"Alt+Option+Opt+x", true, 'x', A},
    {"Cmd+Command+Super+Win+Meta+Gui+1", true, '1', G},
    {"Ctrl+Plus", true, SDLK_EQUALS, C},
    {"Ctrl+Equals", true, SDLK_EQUALS, C},
    {"F1", true, SDLK_F1, 0},
    {"f12", true, SDLK_F12, 0},
    {"F13", true, SDLK_F13, 0},
    {"F24", true, SDLK_F24, 0},
    {"F05", true, SDLK_F5, 0},
    {"Num5", true, SDLK_KP_5, 0},
    {"numpad5", true, SDLK_KP_5, 0},
    {"Numpad+", true, SDLK_KP_PLUS, 0},
    {"Ctrl+Numpad+", true, SDLK_KP_PLUS, C},
    {"NUMMULTIPLY", true, SDLK_KP_MULTIPLY, 0},
    {"numpad*", true, SDLK_KP_MULTIPLY, 0},
    {"PageDown", true, SDLK_PAGEDOWN, 0},
    {"Alt+Esc", true, SDLK_ESCAPE, A},
    {"Ctrl+/", true, SDLK_SLASH, C},
    {"Ctrl+\\", true, SDLK_BACKSLASH, C},
    {"[", true, SDLK_LEFTBRACKET, 0},
    {"Ctrl+]", true, SDLK_RIGHTBRACKET, C},
    {"Ctrl+Semicolon", true, SDLK_SEMICOLON, C},
    {"Ctrl+Tilde", true, SDLK_GRAVE, C},
    {"Shift+Space", true, SDLK_SPACE, S},
    {"Del", true, SDLK_DELETE, 0},
    // failures leave the chord 0
    {"Ctrl++", false, 0, 0},
    {"+A", false, 0, 0},
    {"Ctrl+", false, 0, 0},
    {"Ctrl", false, 0, 0},
    {"Hyper+A", false, 0, 0},
    {"", false, 0, 0},
    {"   ", false, 0, 0},
    {"Ctrl++K", false, 0, 0},
    {"F0", false, 0, 0},
    {"F25", false, 0, 0},
    {"F99999999999999999999", false, 0, 0},
    {"=", false, 0, 0},
    {";", false, 0, 0},
    {",", false, 0, 0},
    {".", false, 0, 0},
    {"-", false, 0, 0},
    {"'", false, 0, 0},
    {"+", false, 0, 0},
    {"Ctrl+KK", false, 0, 0},
};

TEST(KeysParse, ShortcutTextGivesChord) {
  for (const ParseCase& c : kParseCases) {
    // Starts with junk values, so a failed parse must write zeros itself to pass.
    VX_CHORD chord{99, 99};
    EXPECT_EQ(vxKeys_Parse(std::string_view(c.text), &chord), c.ok) << c.text;
    EXPECT_EQ(chord.key, c.key) << c.text;
    EXPECT_EQ(chord.mods, c.mods) << c.text;
  }
}

TEST(KeysFormat, FormattedChordsParseBack) {
  for (const ParseCase& c : kParseCases) {
    if (!c.ok) continue;
    // The text may differ from the row's, as "Primary+Shift+k" and "Ctrl+Shift+K" name one chord;
    // only the chord has to survive the round trip.
    std::u16string text = vxKeys_Format(VX_CHORD{c.key, c.mods});
    VX_CHORD back{};
    ASSERT_TRUE(vxKeys_Parse(text, &back)) << c.text;
    EXPECT_EQ(back.key, c.key) << c.text;
    EXPECT_EQ(back.mods, c.mods) << c.text;
  }
  EXPECT_EQ(vxKeys_Format(VX_CHORD{'k', C | S | A | G}), u"Ctrl+Alt+Shift+Win+K");
  EXPECT_EQ(vxKeys_Format(VX_CHORD{SDLK_F13, 0}), u"F13");
  // A chord without a key, or with a key outside ASCII such as 0x43B, has no text form and gives
  // an empty string.
  EXPECT_EQ(vxKeys_Format(VX_CHORD{0, C}), u"");
  EXPECT_EQ(vxKeys_Format(VX_CHORD{0x43B, C}), u"");

  VX_KEYMAP* map = vxKeys_MapCreate();
  EXPECT_TRUE(vxKeys_BindText(map, u"Ctrl+K", 4));
  EXPECT_FALSE(vxKeys_BindText(map, u"Hyper+K", 5));
  EXPECT_EQ(vxKeys_MapGet(map, VX_CHORD{'k', C}), 4);
  vxKeys_MapFree(map);
}

TEST(KeysParse, Utf16TextParsesLikeUtf8) {
  VX_CHORD chord{};
  ASSERT_TRUE(vxKeys_Parse(std::u16string_view(u"Ctrl+Shift+K"), &chord));
  EXPECT_EQ(chord.key, 'k');
  EXPECT_EQ(chord.mods, C | S);
  EXPECT_FALSE(vxKeys_Parse(std::u16string_view(u"Ctrl+\u00e4"), &chord));
}

TEST(KeysMods, SdlStateGivesBitsAndIgnoresLocks) {
  EXPECT_EQ(vxKeys_ModsFromSDL(SDL_KMOD_LSHIFT), S);
  EXPECT_EQ(vxKeys_ModsFromSDL(SDL_KMOD_RCTRL | SDL_KMOD_LALT), C | A);
  EXPECT_EQ(vxKeys_ModsFromSDL(SDL_KMOD_RGUI), G);
  // Lock and mode states must not reach the chord, or shortcuts would stop matching while Caps
  // Lock is on.
  EXPECT_EQ(vxKeys_ModsFromSDL(SDL_KMOD_NUM | SDL_KMOD_CAPS | SDL_KMOD_SCROLL | SDL_KMOD_MODE), 0);
  EXPECT_EQ(vxKeys_PrimaryMod(), C);
}

TEST(KeysEvent, NoScanCodeNormalisesTheKey) {
  // With scancode 0 there is no layout key to ask for, so the key code itself is folded: 65
  // becomes 97, and '+' becomes '='.
  VX_KEYPRESS press{65, SDL_KMOD_LCTRL, 0};
  EXPECT_EQ(vxKeys_ChordFromEvent(&press), vxKeys_ChordValue({97, C}));
  VX_CHORDSET set = vxKeys_EventChords(&press);
  ASSERT_EQ(set.count, 1);
  EXPECT_EQ(set.chords[0].key, 97);
  VX_KEYPRESS plus{'+', SDL_KMOD_LCTRL, 0};
  EXPECT_EQ(vxKeys_ChordFromEvent(&plus), vxKeys_ChordValue({'=', C}));
  // The cast gives the null a record type, which a bare nullptr lacks; the result is chord value 0
  // and an empty set.
  EXPECT_EQ(vxKeys_ChordFromEvent(static_cast<const VX_KEYPRESS*>(nullptr)), 0u);
  EXPECT_EQ(vxKeys_EventChords(static_cast<const VX_KEYPRESS*>(nullptr)).count, 0);
}

// Any record with key, modifiers and scancode fields is taken as a key event.
struct FakeHostEvent {
  int kind;
  int key;
  int modifiers;
  int scancode;
};

TEST(KeysEvent, HostEventRecordsAreAccepted) {
  // Fields are found by name, so the leading kind does no harm.
  FakeHostEvent ev{16, 'K', SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT, 0};
  EXPECT_EQ(vxKeys_ChordFromEvent(&ev), vxKeys_ChordValue({'k', C | S}));
  EXPECT_TRUE(vxKeys_EventMatches(&ev, VX_CHORD{'k', C | S}));
  // Modifiers must match exactly; the extra Shift makes this a different chord.
  EXPECT_FALSE(vxKeys_EventMatches(&ev, VX_CHORD{'k', C}));
}

TEST(KeysEvent, ScanCodeUsesTheUnshiftedLayoutKey) {
  // Shift and the 1 key: the chord is the digit 1 with Shift, not "!".
  VX_KEYPRESS press{'!', SDL_KMOD_LSHIFT, SDL_SCANCODE_1};
  // Holds for a layout where this key gives 1 without Shift, as in SDL's default key map.
  EXPECT_EQ(vxKeys_ChordFromEvent(&press), vxKeys_ChordValue({'1', S}));
}

// The first four numbers are what one physical key gives plain, with Shift, with the Mode key and
// on a US layout; 0 means none. Only the first count entries of keys are compared.
struct SetCase {
  const char* what;
  int32_t plain, shifted, mode, us, sdlMods;
  int32_t count;
  int32_t keys[4];
};

// The plain key comes first. In these rows the others join only with Ctrl held and neither AltGr
// nor Mode down. Shifted or mode ASCII letters are left out, the US letter helps only when the
// plain key is not ASCII, and repeats are dropped after folding: '=' with '+' leaves just '='.
const SetCase kSetCases[] = {
    {"letter with Ctrl", 'k', 'K', 0, 'k', SDL_KMOD_LCTRL, 1, {'k'}},
    {"Ctrl+Shift on a layout with / on Shift+7", '7', '/', 0, 0, SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT, 2,
     {'7', '/'}},
    {"Shift alone", '7', '/', 0, 0, SDL_KMOD_LSHIFT, 1, {'7'}},
    {"no modifier", '7', '/', 0, 0, 0, 1, {'7'}},
    {"AltGr", '7', '/', '{', 0, SDL_KMOD_LCTRL | SDL_KMOD_RALT, 1, {'7'}},
    {"Mode held", '7', '/', '{', 0, SDL_KMOD_LCTRL | SDL_KMOD_MODE, 1, {'7'}},
    {"Cyrillic letter with Ctrl", 0x43B, 0x41B, 0, 'k', SDL_KMOD_LCTRL, 3, {0x43B, 0x41B, 'k'}},
    {"Mode key adds its own candidate", '8', '(', '[', 0, SDL_KMOD_LCTRL, 3, {'8', '(', '['}},
    {"duplicates are dropped", '8', '8', '8', 0, SDL_KMOD_LCTRL, 1, {'8'}},
    {"shifted letter is no candidate", '8', 'Q', 'z', 0, SDL_KMOD_LCTRL, 1, {'8'}},
    {"US letter only for non-ASCII keys", '8', '(', 0, 'k', SDL_KMOD_LCTRL, 2, {'8', '('}},
    {"plus folds into equals", '=', '+', 0, 0, SDL_KMOD_LCTRL, 1, {'='}},
};

TEST(KeysChordSet, CandidatesFollowTheLayoutRule) {
  for (const SetCase& c : kSetCases) {
    VX_CHORDSET set = vxKeys_ChordSet(c.plain, c.shifted, c.mode, c.us, c.sdlMods);
    // Stops the test on a wrong count, since the loop below would otherwise index keys with it.
    ASSERT_EQ(set.count, c.count) << c.what;
    for (int32_t i = 0; i < set.count; ++i) {
      EXPECT_EQ(set.chords[i].key, c.keys[i]) << c.what << " #" << i;
      // Every candidate keeps the full modifiers: '/' typed as Shift+7 with Ctrl is still stored
      // under Ctrl+Shift.
      EXPECT_EQ(set.chords[i].mods, vxKeys_ModsFromSDL(c.sdlMods)) << c.what;
    }
  }
}

TEST(KeysMap, SetGetClearAndLookup) {
  VX_KEYMAP* map = vxKeys_MapCreate();
  // A chord without a key is not stored; 0 is also the answer for "nothing bound".
  vxKeys_MapSet(map, VX_CHORD{0, C}, 5);
  EXPECT_EQ(vxKeys_MapGet(map, VX_CHORD{0, C}), 0);
  vxKeys_MapSet(map, VX_CHORD{'k', C}, 1);
  // Binding the same chord again replaces the number.
  vxKeys_MapSet(map, VX_CHORD{'k', C}, 2);
  EXPECT_EQ(vxKeys_MapGet(map, VX_CHORD{'k', C}), 2);
  EXPECT_EQ(vxKeys_MapGet(map, VX_CHORD{'k', C | S}), 0);

  VX_KEYPRESS press{'k', SDL_KMOD_LCTRL, 0};
  EXPECT_EQ(vxKeys_MapLookupEvent(map, &press), 2);

  vxKeys_MapClear(map);
  EXPECT_EQ(vxKeys_MapGet(map, VX_CHORD{'k', C}), 0);
  EXPECT_EQ(vxKeys_MapLookupEvent(map, &press), 0);
  vxKeys_MapFree(map);

  // A null map is accepted everywhere: setting does nothing, lookups give 0 and freeing is
  // harmless.
  vxKeys_MapSet(nullptr, VX_CHORD{'k', C}, 1);
  EXPECT_EQ(vxKeys_MapGet(nullptr, VX_CHORD{'k', C}), 0);
  EXPECT_EQ(vxKeys_MapLookupEvent(nullptr, &press), 0);
  vxKeys_MapFree(nullptr);
}

TEST(KeysMap, LookupSkipsCandidatesStoredWithZero) {
  VX_KEYMAP* map = vxKeys_MapCreate();
  // Ctrl+Shift on the key whose plain key is 1 and shifted key is "!".
  vxKeys_MapSet(map, VX_CHORD{'1', C | S}, 0);
  // The plain key 1 is tried first, but its stored 0 counts as unbound, so the lookup goes on to
  // '!' and finds 7.
  vxKeys_MapSet(map, VX_CHORD{'!', C | S}, 7);
  VX_KEYPRESS press{'!', SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT, SDL_SCANCODE_1};
  VX_CHORDSET set = vxKeys_EventChords(&press);
  ASSERT_GE(set.count, 2);
  EXPECT_EQ(set.chords[0].key, '1');
  EXPECT_EQ(vxKeys_MapLookupEvent(map, &press), 7);
  vxKeys_MapFree(map);
}

TEST(KeysMap, ChordValuePacksKeyLowAndModsHigh) {
  // The key fills the low 32 bits and the modifiers start at bit 32, so this chord packs to
  // 0x34000003A and unpacks without loss.
  EXPECT_EQ(vxKeys_ChordValue(VX_CHORD{0x4000003A, 3}), (uint64_t(3) << 32) | 0x4000003Au);
  VX_CHORD back = vxKeys_ChordOfValue((uint64_t(3) << 32) | 0x4000003Au);
  EXPECT_EQ(back.key, 0x4000003A);
  EXPECT_EQ(back.mods, 3);
}

}  // namespace keys_test
