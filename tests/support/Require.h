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

} // namespace quarn::test
