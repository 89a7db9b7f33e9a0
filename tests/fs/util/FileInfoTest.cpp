#include "NativeQuery.h"
#include "fs/util/Handle.h"
#include "support/Files.h"
#include "support/Substitute.h"

#include <gtest/gtest.h>

namespace quarn::test
{

TEST(FileInfo, FindsOnlyTheExactNameButFillsTheRecordAnyway)
{
    const TempFolder folder;
    MakeFile(folder / L"Name.txt", "12345");

    FileInfo exact{folder / L"Name.txt"};
    EXPECT_TRUE(exact.Query());
    EXPECT_EQ(exact.information.nNumberOfLinks, 0u);

    FileInfo otherCase{folder / L"name.txt"};
    EXPECT_FALSE(otherCase.Query());
    EXPECT_EQ(otherCase.error, DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_EQ(otherCase.information.nFileSizeLow, 5u);

    const FileInfo missing{folder / L"none\\x"};
    EXPECT_EQ(missing.error, DWORD{ERROR_PATH_NOT_FOUND});
    EXPECT_EQ(missing.information.dwFileAttributes, 0u);
}

TEST(FileInfo, OpensWhatItMayNotList)
{
    const TempFolder folder;
    const std::wstring path = MakeFile(folder / L"Name", "123");
    const auto denied =
        SUBSTITUTE(nullptr, FindFirstFileExW, FailWith(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE));

    const FileInfo info{path};
    EXPECT_EQ(info.error, 0u);
    EXPECT_EQ(info.information.nNumberOfLinks, 1u);
    EXPECT_EQ(info.information.nFileSizeLow, 3u);
    EXPECT_EQ(FileInfo{folder / L"none"}.error, DWORD{ERROR_FILE_NOT_FOUND});
    for (const auto& [name, error] : {std::pair{L"\\Name", ERROR_SUCCESS}, {L"\\NAME", ERROR_FILE_NOT_FOUND}})
    {
        // Wine itself gives no final path beyond MAX_PATH.
        const std::wstring onDisk = LongPathBelow(folder.path) + name;
        const auto deep =
            SUBSTITUTE(nullptr, GetFinalPathNameByHandleW, [&](auto, auto, LPWSTR out, DWORD size, auto) {
                return static_cast<DWORD>(size > onDisk.size() ? onDisk.copy(out, size) : onDisk.size() + 1);
            });
        EXPECT_EQ(FileInfo{path}.error, static_cast<DWORD>(error));
    }
    const auto nameless =
        SUBSTITUTE(nullptr, GetFinalPathNameByHandleW, FailWith<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(FileInfo{path}.error, DWORD{ERROR_NOT_SUPPORTED});
}

TEST(FileInfo, ListsTheNamedStreamsThatHoldData)
{
    const TempFolder folder;
    FileInfo info{MakeFile(folder / L"file")};
    const std::wstring a(255, L'a');
    const std::wstring b(255, L'b');
    {
        const NativeQuery ntfs{ListStreams({{L"::$DATA", 9},
                                            {L':' + b + L":$DATA", 5LL << 32},
                                            {L":empty:$DATA", 0},
                                            {L":index:$INDEX_ALLOCATION", 4},
                                            {L':' + a + L":$DATA", 1},
                                            {L":x:$DATA", 5}})};
        ASSERT_TRUE(info.QueryStreams());
        EXPECT_FALSE(FileInfo{folder / L"missing"}.QueryStreams());
    }
    std::vector<std::pair<std::wstring, int64_t>> listed;
    for (const auto& [name, size] : info.streams)
        listed.emplace_back(name, size);
    EXPECT_EQ(listed, (decltype(listed){{b, 5LL << 32}, {a, 1}, {L"x", 5}}));

    const NativeQuery refusing{[](auto...) { return static_cast<NTSTATUS>(STATUS_INVALID_PARAMETER); }};
    EXPECT_FALSE(info.QueryStreams());
    EXPECT_TRUE(info.streams.empty());
}

TEST(FileInfo, TellsAPendingDeletionOfAnOpenFile)
{
    const TempFolder folder;
    FileHandle file{folder / L"file"};
    ASSERT_TRUE(file.Open(OpenMode::Append));
    EXPECT_FALSE(file.IsDeletePending());

    const NativeQuery pending{[](FILE_INFORMATION_CLASS kind, void* buffer, ULONG size) {
        static_cast<FILE_STANDARD_INFORMATION*>(buffer)->DeletePending =
            kind == FileStandardInformation && size == 24;
        return 0;
    }};
    EXPECT_TRUE(file.IsDeletePending());
    file.Close();
    EXPECT_FALSE(file.IsDeletePending());
}

} // namespace quarn::test
