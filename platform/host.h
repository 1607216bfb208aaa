// The whole platform interface in one include, as the compiler uses it: the
// file-system services of platform/fs.h and the process, clock and
// environment services of platform/os.h.
#pragma once

#include "platform/fs.h"
#include "platform/os.h"
