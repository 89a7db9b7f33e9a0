#pragma once

#include <cstdint>

namespace quarn
{

// Gives a file new content in one step, by way of "<path>.new" and a backup "<path>.<number>.tmp".
// After a failure the old content is at `path`, or in the backup if even putting it back failed.
// Nothing is touched when one of the names is too long or the size doesn't fit 32 bits.
[[nodiscard]] bool WriteFileAtomically(const wchar_t* path, const void* data, uint64_t size);

} // namespace quarn
