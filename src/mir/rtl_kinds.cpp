// Type letters: v no value; b/B 8-bit (sign/zero-extending); s/S 16-bit;
// l/L 32-bit; q 64-bit; z pointer-sized integer; f/d 32/64-bit float;
// p pointer; '.' a variadic tail (last only).
#include "src/mir/rtl_kinds.h"

#include "symbols/rtl/rtl_inventory.h"

namespace vexa {

namespace {

// Both cases of a letter give the same type; ExtensionOfLetter keeps the difference. 'v', '.' and
// any unknown letter fall to the default, so kMirVoid also stands for "no such kind".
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

// 1 marks sign extension and 2 zero extension. 'l' and 'L' get 0 like the remaining letters, so
// their case makes no difference here.
uint8_t ExtensionOfLetter(char c) {
  if (c == 'b' || c == 's') return 1;
  if (c == 'B' || c == 'S') return 2;
  return 0;
}

}  // namespace

MirType RtlLetterKind(std::string_view letter, bool target32) {
  if (letter.size() != 1) return kMirVoid;
  return KindOfLetter(letter[0], target32);
}

MirType RtlResultKindOf(uint32_t id, bool target32) {
  const RtlEntry* e = RtlEntryOf(id);
  return e ? KindOfLetter(e->result, target32) : kMirVoid;
}

// The index is checked against RtlParamCount before the signature is read, so an index out of
// range gives kMirVoid.
MirType RtlParamKind(uint32_t id, int32_t index, bool target32) {
  const RtlEntry* e = RtlEntryOf(id);
  if (!e || index < 0 || index >= RtlParamCount(id)) return kMirVoid;
  return KindOfLetter(e->signature[index], target32);
}

void RtlDeclare(MirFunction* fn, uint32_t id, bool target32, bool wantMarks) {
  if (!fn) return;
  const RtlEntry* e = RtlEntryOf(id);
  if (!e) return;
  // Without wantMarks the function's retExt stays as it was, while its parameters are added with
  // extension 0.
  if (wantMarks) fn->retExt = ExtensionOfLetter(e->result);
  bool variadic = false;
  for (int32_t i = 0; e->signature[i]; ++i) {
    char c = e->signature[i];
    // The tail adds no parameter of its own: "pl." declares a pointer and a 32-bit integer and
    // sets isVariadic to 1.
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
  // Ids start at 1, so id 1 reads kRtlEntries[0].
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
