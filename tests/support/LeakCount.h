// GetGuiResources and GetProcessHandleCount are always 0 under Wine, so these read the tables themselves.
#pragma once

#include <cstddef>

namespace quarn::test
{

// Icons count too, through the bitmaps that they hold.
size_t CountGdiObjects();

size_t CountKernelHandles();

} // namespace quarn::test
