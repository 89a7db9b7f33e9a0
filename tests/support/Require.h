#pragma once

#include "core/StdAfx.h"

#include <stdexcept>
#include <string>

namespace quarn::test
{

// For the steps of a fixture: without them there is nothing to test.
inline void Require(bool succeeded, const std::string& what)
{
    if (!succeeded)
        throw std::runtime_error("could not " + what + " (last error " + std::to_string(GetLastError()) +
                                 ")");
}

// In milliseconds. It only turns a hang into a failure; nothing is expected to take that long.
inline constexpr DWORD Patience = 60'000;

void WaitUntil(auto condition, const std::string& what)
{
    for (const ULONGLONG start = GetTickCount64(); !condition(); Sleep(10))
        Require(GetTickCount64() - start < Patience, what);
}

} // namespace quarn::test
