#include "NativeQuery.h"

#include "support/Substitute.h"

#include <cstring>

namespace quarn::test
{
namespace
{

NativeQuery::Answer CurrentAnswer;
decltype(&NtQueryInformationFile) RealQuery;

NTSTATUS NTAPI Query(HANDLE file, PIO_STATUS_BLOCK io, void* buffer, ULONG size, FILE_INFORMATION_CLASS kind)
{
    return CurrentAnswer ? CurrentAnswer(kind, buffer, size) : RealQuery(file, io, buffer, size, kind);
}

// For the whole process, because the library resolves the routine only once.
const auto Redirection = SUBSTITUTE(nullptr, GetProcAddress, [](auto real, HMODULE module, LPCSTR name) {
    void* routine = reinterpret_cast<void*>(real(module, name));
    if (!IS_INTRESOURCE(name) && std::strcmp(name, "NtQueryInformationFile") == 0)
    {
        RealQuery = reinterpret_cast<decltype(RealQuery)>(routine);
        routine = reinterpret_cast<void*>(Query);
    }
    return reinterpret_cast<FARPROC>(routine);
});

} // namespace

NativeQuery::NativeQuery(Answer answer)
{
    CurrentAnswer = std::move(answer);
}

NativeQuery::~NativeQuery()
{
    CurrentAnswer = nullptr;
}

NativeQuery::Answer ListStreams(const std::vector<StreamEntry>& streams)
{
    std::string records;
    for (const StreamEntry& stream : streams)
    {
        constexpr size_t HeaderSize = offsetof(FILE_STREAM_INFO, StreamName);
        FILE_STREAM_INFO header{};
        header.StreamNameLength = static_cast<DWORD>(stream.name.size() * sizeof(wchar_t));
        header.StreamSize.QuadPart = stream.size;
        const DWORD aligned = (DWORD{HeaderSize} + header.StreamNameLength + 7) & ~7u;
        header.NextEntryOffset = &stream == &streams.back() ? 0 : aligned;

        const size_t start = records.size();
        records.append(reinterpret_cast<const char*>(&header), HeaderSize);
        records.append(reinterpret_cast<const char*>(stream.name.data()), header.StreamNameLength);
        records.resize(start + aligned, '#');
    }

    return [records](FILE_INFORMATION_CLASS kind, void* buffer, ULONG size) -> NTSTATUS {
        if (kind != FileStreamInformation)
            return static_cast<NTSTATUS>(STATUS_INVALID_PARAMETER);
        if (size < records.size())
            return static_cast<NTSTATUS>(0x80000005); // STATUS_BUFFER_OVERFLOW
        records.copy(static_cast<char*>(buffer), size);
        return 0;
    };
}

} // namespace quarn::test
