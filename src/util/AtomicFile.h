#pragma once

#include <cstdint>
#include <string_view>

namespace quarn
{

// The most that WriteFileAtomically adds to a path.
inline constexpr size_t LongestAtomicEnding = std::string_view{".9999.tmp"}.size();

// Gives a file new content in one step, by way of "<path>.new" and a backup "<path>.<number>.tmp".
// After a failure the old content is at `path`, or in the backup if even putting it back failed.
// Nothing is touched when one of the names is too long or the size doesn't fit 32 bits.
[[nodiscard]] bool WriteFileAtomically(const wchar_t* path, const void* data, uint64_t size);

} // namespace quarn
