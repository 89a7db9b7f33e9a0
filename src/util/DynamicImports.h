// Routines of ntdll, which has no documented import library and is therefore asked at run time.
#pragma once

#include "core/StdAfx.h"

namespace quarn
{

// Resolves the table of run-time imports; true when every routine was found.
[[nodiscard]] bool LoadDynamicImports() noexcept;

// Whole seconds since 1970 (UTC); 0 when the time doesn't fit 32 bits or can't be converted.
uint32_t FileTimeToUnixTime(const FILETIME& time) noexcept;

} // namespace quarn
