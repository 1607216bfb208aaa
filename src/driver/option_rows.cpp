// The compiler's option table, the rows of options.def in row order.
#include "src/driver/option_table.h"

namespace vexa {

const OptionSpec kOptionRows[kOptionRowCount] = {
#define VX_OPTION(row, name, argKind, category, placeholder, help) {name, argKind, category, placeholder, help},
#include "src/driver/options.def"
#undef VX_OPTION
};

}  // namespace vexa
