// The per-file front of the listing modes: a file that begins with #module
// is a module unit, with its identity recorded and its module-file checks
// run; a plain program file gets neither.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/src/vexa_run.h"

namespace vexa {
namespace {

using namespace vexatest;

class UnitFrontListingTest : public VexaFolderTest {};

TEST_F(UnitFrontListingTest, ModuleFilesAreCheckedBeforeResolution) {
  struct Case {
    const char* name;
    const char* path;
    const char* source;
    const char* wanted;  // a diagnostic that must appear once, or "" for none of the module checks
  } cases[] = {
      {"common in a module file", "geo/geo.vx", "#module \"geo\"\ncommon cx as integer\n",
       "VXA0366: 'common' is not allowed in a module file"},
      {"a public procedure named as its module", "geo/geo.vx", "#module \"geo\"\npublic sub Geo()\nend sub\n",
       "VXA0870: public 'geo' has the same name as its module 'geo'"},
      {"a private one of that name", "geo/geo.vx", "#module \"geo\"\nprivate sub Geo()\nend sub\n", ""},
      {"common in a program file", "prog.vx", "common cx as integer\n", ""},
  };
  mkdir((dir_ + "/geo").c_str(), 0755);
  for (const Case& c : cases) {
    for (const char* mode : {"--resolve", "--check"}) {
      Write(c.path, c.source);
      Outcome r = Vexa({mode, c.path});
      if (*c.wanted) {
        const size_t at = r.err.find(c.wanted);
        EXPECT_NE(at, std::string::npos) << c.name << " " << mode << "\n" << r.err;
        EXPECT_EQ(r.err.find(c.wanted, at + 1), std::string::npos) << c.name << " " << mode << "\n" << r.err;
      } else {
        EXPECT_EQ(r.err.find("VXA0366"), std::string::npos) << c.name << " " << mode << "\n" << r.err;
        EXPECT_EQ(r.err.find("VXA0870"), std::string::npos) << c.name << " " << mode << "\n" << r.err;
      }
    }
  }
}

}  // namespace
}  // namespace vexa
