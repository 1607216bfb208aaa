// The built-in statements other than PRINT, chosen by the keyword that
// opened the statement.
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// OPEN, CLOSE, SEEK, WIDTH, ERROR, ERR =, WRITE, INPUT, LINE INPUT, file GET
// and PUT, LSET and RSET, DATA, READ and RESTORE; false when the statement
// is none of them or could not be lowered.
bool LowerBuiltinStatement(Lowerer& l, int32_t stmt);
// open( ... ) as a function: the runtime's result code (0 when opened);
// the empty value when the node is no OPEN or could not be lowered.
MirValue LowerOpenFunction(Lowerer& l, int32_t node);
// CLOSE used as a function: the runtime's result code.
MirValue LowerCloseFunction(Lowerer& l, int32_t node);
// GET(#n, position, variable ...) and PUT(...): the runtime's result code.
MirValue LowerGetPutFunction(Lowerer& l, int32_t node);
// INPUT(n [, #f]) as a function: a pooled temporary holding the n
// characters read (from the console without a file number); the empty
// value for any other node.
MirValue LowerInputFunction(Lowerer& l, int32_t node);
// The count (i64) and the file number (i32, 0 for the console) of
// `keyword`(n [, #f]) written as a function, INPUT or WINPUT; false for any
// other node or when an operand does not lower.
bool LowerInputFunctionOperands(Lowerer& l, int32_t node, uint16_t keyword, MirValue& count, MirValue& fnum);
// spc(n) and tab(n) as PRINT items on a channel, followed by what the mask
// asks for; false when the item is neither.
bool LowerPrintPosition(Lowerer& l, int32_t item, int32_t mask, MirValue channel);

}  // namespace vexa
