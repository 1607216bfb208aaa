// What the front end uses of the driver: the interner, the source table, the
// diagnostic sink and the text helpers. Kept in one header so the lexer and
// preprocessor name the driver's interfaces in one place.
#pragma once

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
