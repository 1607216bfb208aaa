// Before a debug session: finding the adapter, the Python library the
// adapter's LLDB loads (Windows builds), and the program's debug information.
// Files are only read, nothing is started.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace vx {

// The adapter named by the session's AdapterSetting when it is a file, else
// lldb-dap found on the PATH or in the LLVM installation; "" when none.
std::string FindDebugAdapter();
// The lower-cased python3*.dll that liblldb.dll beside the adapter imports, or "".
std::string AdapterPythonDll(const std::string& adapterPath);
// 0 has debug information; -3 none; -4 not a PE, ELF or Mach-O file; -5 cannot open.
int32_t CheckDebugInfo(const std::string& programPath, std::string& message);
std::string ReadFileCString(std::FILE* file, int64_t offset, int n);
int64_t RvaToFileOffset(std::FILE* file, int64_t sectionTable, uint32_t sectionCount, uint32_t rva);

}  // namespace vx
