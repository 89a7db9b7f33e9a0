#include "fs/util/SymlinkHandle.h"

#include "core/OwnedString.h"

namespace quarn
{

uint32_t SymlinkHandle::Write(const void* data, uint64_t)
{
    target = ToWString(static_cast<const wchar_t*>(data));
    return static_cast<uint32_t>(target.size());
}

} // namespace quarn
