// Linked into every libFuzzer target: the longest input the fuzzer makes,
// when the command line does not say. Without it libFuzzer takes the
// longest seed of the corpus (a few kilobytes), too short for the faults of
// long inputs: an operator chain thousands of terms long, a long line.
#include <cstring>
#include <vector>

namespace {

constexpr const char* kMaxLen = "-max_len=65536";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return 0;
  // The flags are read after this returns; the new list lives as long as
  // the process.
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + 1, const_cast<char*>(kMaxLen));
  args.push_back(nullptr);
  *argv = args.data();
  *argc += 1;
  return 0;
}
