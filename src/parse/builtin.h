// Built-in call forms reached from the expression parser.
#pragma once

#include "src/parse/parser.h"

namespace vexa {

bool IsTrycastCall(Parser& p);
// At the keyword (or trycast) with '(' next; the call node after its postfix.
int32_t ParseTypeArgCall(Parser& p);
// An expression in which TYPEOF( is a type-argument call.
int32_t ParseTypeCtxExpr(Parser& p);
// iif(c, a, b) with a constant c becomes a or b.
int32_t FoldConstIif(Parser& p, int32_t node);
// threadcreate and threadwait tell the preprocessor the unit uses threads.
void NoteThreadUse(Parser& p, const Token& tok);
int32_t ParseThreadCall(Parser& p);
// The file functions inside expressions: INPUT( and WINPUT(, CLOSE(, and
// GET( or PUT( when IsGetPutFn holds. The intrinsic node, no postfix.
int32_t ParseInputFn(Parser& p);
int32_t ParseCloseFn(Parser& p);
bool IsGetPutFn(Parser& p);
int32_t ParseGetPutFn(Parser& p);
int32_t ParseOpenFn(Parser& p);
// CVI<n>, MKI<n>, CINT<n>, CUINT<n>: the keyword of that width, or 0.
int32_t ParseWidthSelectedName(Parser& p);

}  // namespace vexa
