#pragma once

#include "support/Files.h"
#include "util/utilexternal.h"

namespace quarn::test
{

// The override file and the report beside the test program, which no test may leave to the next.
struct HostFiles
{
    HostFiles() { Remove(); }
    ~HostFiles() { Remove(); }

    void Remove() const
    {
        DeleteFileW(overrideFile.c_str());
        DeleteFileW(report.c_str());
    }

    const std::wstring overrideFile = GetModulePath(nullptr) + L".lang.txt";
    const std::wstring report = GetModulePath(nullptr) + L".log";
};

inline const std::string UnknownHeader =
    "*******\r\nList of unknown strings in the language file:\r\n*******\r\n";
inline const std::string NotFoundHeader =
    "*******\r\nList of strings not found in the language file:\r\n*******\r\n";

} // namespace quarn::test
