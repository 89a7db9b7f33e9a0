#include "NativeQuery.h"
#include "fs/util/Handle.h"
#include "support/Files.h"
#include "support/Substitute.h"
#include "util/TextConversion.h"

#include <gtest/gtest.h>

namespace quarn::test
{
using enum HandleType;

TEST(CreateHandle, MakesAClosedHandleOfEachType)
{
    for (const auto& [asked, made] :
         {std::pair{File, File}, {Folder, Folder}, {Symlink, Symlink}, {OtherFile, File}, {Stream, Stream}})
    {
        const auto handle = CreateHandle(PathVector{LR"(C:\a\\b\)"}, asked);
        EXPECT_EQ(handle->GetType(), made);
        EXPECT_EQ(handle->path, LR"(C:\a\b)");
        EXPECT_FALSE(handle->IsOpen());
    }
}

// The parameter is the type of the target.
class CopyFrom : public testing::TestWithParam<HandleType>
{
protected:
    CopyFrom()
    {
        MakeFile(source, "file data");
        MakeFile(source + L":full", "stream data");
        MakeFile(source + L":empty");
        MakeFile(folder / L"host");
    }

    bool Copy(const std::wstring& from, HandleType type)
    {
        const auto handle =
            CreateHandle(PathVector{folder / (GetParam() == File ? L"t" : L"host\\t")}, GetParam());
        const bool copied = handle->CopyFrom(from, type);
        EXPECT_FALSE(handle->IsOpen());
        EXPECT_NE(handle->lastError, DWORD{ERROR_FILE_EXISTS});
        return copied;
    }

    const TempFolder folder;
    const std::wstring source = folder / L"source";
    const std::wstring target = folder / (GetParam() == File ? L"t" : L"host:t");
};

INSTANTIATE_TEST_SUITE_P(Into, CopyFrom, testing::Values(File, Stream),
                         [](const auto& test) { return test.param == File ? "File" : "Stream"; });

TEST_P(CopyFrom, ReplacesTheTargetOnlyByASourceThatItHasRead)
{
    MakeHugeFile(source + L":huge", (1ULL << 32) + 3, "abc");
    const std::string old = "the old, longer content";
    const bool toStream = GetParam() == Stream;
    const struct
    {
        std::wstring source;
        HandleType type;
        bool result;
        std::optional<std::string> newTarget;
        std::string oldTarget;
    } cases[] = {
        {source, File, true, "file data", "file data"},
        {source + L"\\full", Stream, true, "stream data", "stream data"},
        {source + L"\\empty", Stream, false, "", ""},
        {source + L"\\missing", Stream, false, "", old},
        {source + L"\\huge", Stream, false, "", old},
        {folder / L"missing", File, false, std::nullopt, old},
        {folder.path, Folder, false, toStream ? std::optional{""} : std::nullopt, old},
        {source, OtherFile, toStream, toStream ? std::optional{"file data"} : std::nullopt,
         toStream ? "file data" : old},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(ToUtf8(expected.source));
        DeleteFileW(target.c_str());
        EXPECT_EQ(Copy(expected.source, expected.type), expected.result);
        EXPECT_EQ(ContentOf(target), expected.newTarget);

        MakeFile(target, old);
        EXPECT_EQ(Copy(expected.source, expected.type), expected.result);
        EXPECT_EQ(ContentOf(target), expected.oldTarget);
    }
}

TEST_P(CopyFrom, AShortReadOrWriteIsAFailure)
{
    MakeFile(target, "old");
    {
        const auto cut = SUBSTITUTE(nullptr, ReadFile, OneByteShort);
        EXPECT_FALSE(Copy(source + L"\\full", Stream));
    }
    {
        const auto unreadable = SUBSTITUTE(nullptr, ReadFile, FailWith(ERROR_LOCK_VIOLATION));
        EXPECT_FALSE(Copy(source, File));
    }
    {
        const auto sizeless = SUBSTITUTE(nullptr, GetFileSizeEx, FailWith(ERROR_GEN_FAILURE));
        EXPECT_FALSE(Copy(source + L"\\full", Stream));
    }
    EXPECT_EQ(ContentOf(target), "old");

    const auto cut = SUBSTITUTE(nullptr, WriteFile, OneByteShort);
    EXPECT_FALSE(Copy(source + L"\\full", Stream));
}

TEST(CopyFromOwnStream, KeepsTheStream)
{
    const TempFolder folder;
    FileHandle file{MakeFile(folder / L"file", "the longer, old data")};
    const std::wstring stream = MakeFile(file.path + L":s", "stream");

    // NTFS drops the named streams of a file that is overwritten.
    const auto ntfs = SUBSTITUTE(nullptr, CreateFileW,
                                 [&](auto real, LPCWSTR path, DWORD access, DWORD share, auto security,
                                     DWORD disposition, auto... rest) {
                                     if (path == file.path && disposition == CREATE_ALWAYS)
                                         DeleteFileW(stream.c_str());
                                     return real(path, access, share, security, disposition, rest...);
                                 });
    EXPECT_TRUE(file.CopyFrom(folder / L"FILE\\s", Stream));
    EXPECT_EQ(ContentOf(file.path), "stream");
    EXPECT_EQ(ContentOf(stream), "stream");
}

TEST(DeleteAlternateStreams, TriesEveryListedStream)
{
    const TempFolder folder;
    FileHandle file{MakeFile(folder / L"file", "data")};
    const std::wstring a = MakeFile(file.path + L":a", "1");
    const std::wstring b = MakeFile(file.path + L":b", "1");
    {
        const NativeQuery unlisted{[](auto...) { return static_cast<NTSTATUS>(STATUS_INVALID_PARAMETER); }};
        EXPECT_TRUE(file.DeleteAlternateStreams());
        EXPECT_TRUE(Exists(a));
    }
    {
        const NativeQuery ntfs{ListStreams({{L"::$DATA", 4}, {L":a:$DATA", 1}})};
        EXPECT_TRUE(file.DeleteAlternateStreams());
        EXPECT_FALSE(Exists(a));
    }
    const NativeQuery oneIsGone{ListStreams({{L":a:$DATA", 1}, {L":b:$DATA", 1}})};
    EXPECT_FALSE(file.DeleteAlternateStreams());
    EXPECT_FALSE(Exists(b));
    EXPECT_EQ(ContentOf(file.path), "data");
}

} // namespace quarn::test
