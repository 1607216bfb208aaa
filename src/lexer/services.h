// What the front end uses of the driver: the interner, the source table, the
// diagnostic sink and the text helpers. Kept in one header so the lexer and
// preprocessor name the driver's interfaces in one place.
#pragma once

#include "src/driver/diagnostics.h"
#include "src/driver/interner.h"
#include "src/driver/source.h"
#include "src/driver/text.h"
