// Room left on the device that holds a folder.
#pragma once

#include <cstdint>
#include <string>

namespace vx {

// The bytes an unprivileged writer may still put on the device that holds
// `folder`; false when the system cannot tell.
bool FreeBytesAt(const std::string& folder, uint64_t& bytes);

}  // namespace vx
