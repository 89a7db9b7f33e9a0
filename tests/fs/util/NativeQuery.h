// Wine lists no streams and never reports a pending deletion, so these tests answer for
// NtQueryInformationFile themselves.
#pragma once

#include "fs/util/FileInfo.h"

#include <winternl.h>

#include <functional>

namespace quarn::test
{

// While it lives, the core library's queries go to `answer`.
class NativeQuery
{
public:
    using Answer = std::function<NTSTATUS(FILE_INFORMATION_CLASS kind, void* buffer, ULONG size)>;

    explicit NativeQuery(Answer answer);
    NativeQuery(const NativeQuery&) = delete;
    NativeQuery& operator=(const NativeQuery&) = delete;
    ~NativeQuery();
};

// Answers as NTFS does for a file with these streams; their names are the raw ":name:$DATA".
NativeQuery::Answer ListStreams(const std::vector<StreamEntry>& streams);

} // namespace quarn::test
