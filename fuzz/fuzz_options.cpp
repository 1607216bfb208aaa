// Linked into every libFuzzer target: the longest input the fuzzer makes,
// and how soon it makes long ones, when the command line does not say.
// Without them libFuzzer takes the longest seed of the corpus (a few
// kilobytes) as the limit, and grows its inputs towards it so slowly that
// ten minutes of the front end's targets never pass about 3 KB: too short
// for the faults of long inputs (an operator chain thousands of terms long,
// a long line, a program of many procedures).
#include <cstring>
#include <vector>

namespace {

struct Default {
  const char* prefix;  // the flag as the command line would give it
  const char* flag;
};

constexpr Default kDefaults[] = {{"-max_len=", "-max_len=65536"}, {"-len_control=", "-len_control=0"}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The flags are read after this returns; the new list lives as long as
  // the process.
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  for (const Default& d : kDefaults) {
    bool given = false;
    for (int i = 1; i < *argc && !given; ++i) given = std::strncmp((*argv)[i], d.prefix, std::strlen(d.prefix)) == 0;
    if (!given) args.insert(args.begin() + 1, const_cast<char*>(d.flag));
  }
  *argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  *argv = args.data();
  return 0;
}
