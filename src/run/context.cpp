#include "src/run/context.h"

#include "platform/host.h"
#include "platform/os.h"
#include "platform/process.h"

namespace vexa {

void InitCompilerContext(CompilerContext& c, bool ownProcess) {
  if (ownProcess) vx::KeepFreedMemory();
  InitStringInterner(c.interner);
  // The keywords take the interner's first ids; nothing may be interned before.
  BuildKeywordTable(c.interner, c.keywords);
  InitSourceTable(c.sources);
  c.sources.mapsLargeFiles = ownProcess;
  InitDiagnosticSink(c.diagnostics);
  InitCompilerOptions(c.options);
  InitTypeTable(c.types);
  c.emitState = -1;
  SetTypeTableTarget(c.types, &c.interner, DefaultTargetLayout());
  SetSourceTableInterner(c.sources, &c.interner);
  SetDiagSourceTable(c.diagnostics, &c.sources);
  c.toolErrorCount = 0;
}

void FreeCompilerContext(CompilerContext& c) {
  // Queued clang jobs never outlive their run.
  for (vx::ChildProcess& p : c.objectJobs.processes) (void)vx::WaitChild(p);
  // What the run held of the cache goes with it, on every way out of the
  // run (kept with --keep-temps, as the other temporary files are).
  if (!c.options.output.keepTemps)
    for (const std::string& held : c.heldCopies) (void)vx::RemoveFilePath(held);
  FreeTypeTable(c.types);
  FileListCache().swap(c.fileTokenLists);
  std::vector<TokenPayload>().swap(c.tokenPayloads);
  c.diagnostics.pending.clear();
  c.diagnostics.scopes.clear();
  FreeSourceTable(c.sources);
  FreeStringInterner(c.interner);
}

void InitCompilerOptions(CompilerOptions& o) { o = CompilerOptions{}; }

}  // namespace vexa
