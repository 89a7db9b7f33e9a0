#pragma once

#include "core/StdAfx.h"

#include <gtest/gtest.h>

namespace quarn::test
{

// The x86 emulator doesn't say which trap a fault was, and Wine then calls it an illegal instruction.
inline bool IsAccessFault(int exitCode)
{
    const auto code = static_cast<DWORD>(exitCode);
    return code == EXCEPTION_ACCESS_VIOLATION ||
           (sizeof(void*) == 4 && code == EXCEPTION_ILLEGAL_INSTRUCTION);
}

} // namespace quarn::test

// The statement must end the process with an access fault and the report of a check in `source`.
#define EXPECT_FAILED_CHECK(statement, source)                                                               \
    EXPECT_EXIT(statement, ::quarn::test::IsAccessFault,                                                     \
                "\nassert failed " source "\\.cpp:\\d+ \\(33947652\\)")
