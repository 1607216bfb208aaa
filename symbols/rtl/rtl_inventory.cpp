// Reading the runtime inventory. Type letters: v no value; b/B 8-bit
// (sign/zero-extending); s/S 16-bit; l/L 32-bit; q 64-bit; z pointer-sized
// integer; f/d 32/64-bit float; p pointer; '.' a variadic tail (last only).
#include "symbols/rtl/rtl_inventory.h"

#include <cstring>
#include <unordered_map>

namespace vexa {

namespace {

const RtlEntry* EntryOf(uint32_t id) { return id >= 1 && id <= kRtlCount ? &kRtlEntries[id - 1] : nullptr; }

MirType KindOfLetter(char c, bool target32) {
  switch (c) {
    case 'b': case 'B': return kMirI8;
    case 's': case 'S': return kMirI16;
    case 'l': case 'L': return kMirI32;
    case 'q': return kMirI64;
    case 'z': return target32 ? kMirI32 : kMirI64;
    case 'f': return kMirF32;
    case 'd': return kMirF64;
    case 'p': return kMirPtr;
    default: return kMirVoid;
  }
}

uint8_t ExtensionOfLetter(char c) {
  if (c == 'b' || c == 's') return 1;
  if (c == 'B' || c == 'S') return 2;
  return 0;
}

std::string AsciiLowerText(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

// Ids whose 32-bit names take no "@bytes" decoration besides the variadic ones.
bool UndecoratedId(uint32_t id) {
  return id == 212 || id == 214 || (id >= 235 && id <= 243) || (id >= 354 && id <= 360) || id == 480 ||
         id == 481 || id == 489 || id == 558 || (id >= 560 && id <= 569);
}

struct Alias {
  const char* key;
  const char* target;
};
constexpr Alias kAliases[] = {
    {"vx_memmove", "memmove"},   {"vx_memcopy", "memcpy"},     {"vx_pow", "pow"},
    {"vx_rename", "rename"},     {"vx_atexit", "atexit"},      {"vx___main", "__main"},
    {"vx___divdi3", "__divdi3"}, {"vx___udivdi3", "__udivdi3"}, {"vx___moddi3", "__moddi3"},
    {"vx___umoddi3", "__umoddi3"}, {"vx___fixunsdfdi", "__fixunsdfdi"},
};

const std::unordered_map<std::string, uint32_t>& LowerNameIndex() {
  // Built once; a function-local static is initialised thread-safely.
  static const std::unordered_map<std::string, uint32_t> index = [] {
    std::unordered_map<std::string, uint32_t> m;
    for (uint32_t id = 1; id <= kRtlCount; ++id) m.emplace(AsciiLowerText(kRtlEntries[id - 1].name64), id);
    return m;
  }();
  return index;
}

}  // namespace

std::string RtlLinkName(uint32_t id, bool target32) {
  const RtlEntry* e = EntryOf(id);
  if (!e) return "";
  return target32 ? e->name32 : e->name64;
}

MirType RtlLetterKind(std::string_view letter, bool target32) {
  if (letter.size() != 1) return kMirVoid;
  return KindOfLetter(letter[0], target32);
}

MirType RtlResultKindOf(uint32_t id, bool target32) {
  const RtlEntry* e = EntryOf(id);
  return e ? KindOfLetter(e->result, target32) : kMirVoid;
}

std::string RtlSignature(uint32_t id) {
  const RtlEntry* e = EntryOf(id);
  return e ? e->signature : "";
}

int32_t RtlParamCount(uint32_t id) {
  const RtlEntry* e = EntryOf(id);
  return e ? static_cast<int32_t>(std::strlen(e->signature)) : 0;
}

MirType RtlParamKind(uint32_t id, int32_t index, bool target32) {
  const RtlEntry* e = EntryOf(id);
  if (!e || index < 0 || index >= RtlParamCount(id)) return kMirVoid;
  return KindOfLetter(e->signature[index], target32);
}

std::string RtlDecoratedName(uint32_t id, bool target32) {
  std::string n = RtlLinkName(id, target32);
  if (!target32) return n;
  const RtlEntry* e = EntryOf(id);
  if (!e) return "_";
  if (std::strchr(e->signature, '.') || UndecoratedId(id)) return "_" + n;
  int32_t bytes = 0;
  for (const char* s = e->signature; *s; ++s) {
    MirType k = KindOfLetter(*s, true);
    bytes += (k == kMirI64 || k == kMirF64) ? 8 : 4;
  }
  return "_" + n + "@" + std::to_string(bytes);
}

uint32_t RtlLookup(std::string_view name) {
  std::string lower = AsciiLowerText(name);
  for (const Alias& a : kAliases)
    if (lower == a.key) {
      lower = a.target;
      break;
    }
  const auto& index = LowerNameIndex();
  auto it = index.find(lower);
  return it == index.end() ? 0 : it->second;
}

void RtlDeclare(MirFunction* fn, uint32_t id, bool target32, bool wantMarks) {
  if (!fn) return;
  const RtlEntry* e = EntryOf(id);
  if (!e) return;
  if (wantMarks) fn->retExt = ExtensionOfLetter(e->result);
  bool variadic = false;
  for (int32_t i = 0; e->signature[i]; ++i) {
    char c = e->signature[i];
    if (c == '.') {
      variadic = true;
      break;
    }
    AddMirParam(*fn, RtlParamKind(id, i, target32), 0, 0, 0, wantMarks ? ExtensionOfLetter(c) : 0);
  }
  fn->isVariadic = variadic ? 1 : 0;
}

std::string DumpRuntimeInventory(bool target32) {
  std::string out;
  out.reserve(kRtlCount * 48);
  for (uint32_t id = 1; id <= kRtlCount; ++id) {
    out += RtlDecoratedName(id, target32);
    out += ' ';
    out += MirTypeName(RtlResultKindOf(id, target32));
    out += " (";
    const char* sig = kRtlEntries[id - 1].signature;
    for (int32_t i = 0; sig[i]; ++i) {
      if (i) out += ", ";
      out += sig[i] == '.' ? "..." : MirTypeName(RtlParamKind(id, i, target32));
    }
    out += ")\n";
  }
  out += "rtl: " + std::to_string(kRtlCount) + " entries\n";
  return out;
}

}  // namespace vexa
