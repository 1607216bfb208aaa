// What the front-end benches share: the tables a run of the front end
// starts from, and processor time taken the same way on both sides of a
// pairing (this thread's for the part run in-process, the waited-for
// children's for a command), so a loaded machine slows both alike.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/lexer/keywords.h"
#include "src/lexer/services.h"

namespace benchfront {

// The interner with the keywords in its first ids, and a source table and
// diagnostic sink that know it; diagnostics are held, not printed.
struct Tables {
  vexa::StringInterner interner;
  vexa::KeywordTable keywords;
  vexa::SourceTable sources;
  vexa::DiagnosticSink diags;
};

inline void InitTables(Tables& t) {
  vexa::InitStringInterner(t.interner);
  vexa::BuildKeywordTable(t.interner, t.keywords);
  vexa::InitSourceTable(t.sources);
  // As a compile in a process of its own reads its files.
  t.sources.mapsLargeFiles = true;
  vexa::SetSourceTableInterner(t.sources, &t.interner);
  vexa::InitDiagnosticSink(t.diags);
  vexa::SetDiagSourceTable(t.diags, &t.sources);
  t.diags.holdOutput = true;
}

inline void FreeTables(Tables& t) {
  vexa::FreeSourceTable(t.sources);
  vexa::FreeStringInterner(t.interner);
}

inline double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Processor time (user and system), system time alone and minor page
// faults of this thread (RUSAGE_THREAD) or of the children waited for so
// far (RUSAGE_CHILDREN). The system time is printed apart: it is where a
// loaded machine moves the figures most (the kernel clearing fresh pages).
struct Usage {
  double seconds = 0;
  double system = 0;
  long faults = 0;
};

inline Usage UsageOf(int who) {
  rusage r;
  getrusage(who, &r);
  return {Seconds(r.ru_utime) + Seconds(r.ru_stime), Seconds(r.ru_stime), r.ru_minflt};
}

template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace benchfront
