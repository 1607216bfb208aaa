// A function's locals numbered rather than named, for the IR that goes to
// code generation.
//
// LLVM's parser enters every named local of a function into the function's
// string table (a hash, a copy of the name, an allocation) and keeps the
// names through code generation; a numbered local is a slot of a vector.
// On unoptimised code, where code generation is cheap, that is a tenth of
// LLVM's time. The writer names its locals as it goes (%t temps, %s slots,
// %p parameters, %c its own, b blocks): an operand's conversion may be
// written before the line that uses it, and a block is branched to before
// it is written, so the numbers are given once the function is whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

// What numbering keeps between functions, so that the next one allocates
// nothing.
struct LocalNumbering {
  std::vector<uint64_t> defined;  // the locals' keys in the order they are defined
  // Each block's label: where it starts, from the definition's start, its
  // length without the colon, and its key.
  struct Label {
    uint32_t offset = 0;
    uint32_t length = 0;
    uint64_t key = 0;
  };
  std::vector<Label> labels;
  std::vector<uint64_t> keys;     // open addressing: 0 empty
  std::vector<uint32_t> numbers;  // of the key in the same cell
  std::string text;  // the function as the writer wrote it
};

// Appends to `out` the definition of one function ("define ... {" to its
// closing "}") with its locals numbered: its parameters, then every value
// and block in the order the text defines them. A local whose name is a
// lower-case letter and a number is numbered; any other keeps its name,
// as LLVM allows beside numbers. Quoted text and comments are left alone.
// Returns false, appending nothing, when such a local is defined twice or
// used but not defined.
bool NumberLocals(std::string_view function, std::string& out, LocalNumbering& scratch);

}  // namespace vexa
