// A test folder with libclang loaded, for tests that generate bindings of
// headers they write there.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/cimport/generate.h"
#include "src/cimport/libclang.h"
#include "tests/src/vexa_run.h"

namespace vexa {

class CImportBindingTest : public vexatest::VexaFolderTest {
 protected:
  void SetUp() override {
    VexaFolderTest::SetUp();
    ASSERT_TRUE(LoadLibClang(lib_, "")) << lib_.errorText;
  }
  // A request for headers of the test folder, for linux-x86_64.
  CImportSession Request(const std::vector<std::string>& headers) {
    CImportSession s;
    for (const std::string& h : headers) s.headers.push_back(dir_ + "/" + h);
    s.targetName = "linux-x86_64";
    s.triple = "x86_64-pc-linux-gnu";
    return s;
  }
  CImportResult Generate(CImportSession& s) {
    CImportResult r;
    generated_ = GenerateCBinding(lib_, s, r);
    return r;
  }
  CImportResult Generate(const std::string& header) {
    CImportSession s = Request({header});
    return Generate(s);
  }
  // The declarations of a binding: what follows its fixed header comment.
  static std::string Body(const std::string& binding) {
    const size_t at = binding.find("extern \"C\"\n\n");
    return at == std::string::npos ? binding : binding.substr(at + 12);
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  LibClang lib_;
  bool generated_ = false;
};

}  // namespace vexa
