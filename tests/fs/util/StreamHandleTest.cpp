#include "fs/util/StreamHandle.h"
#include "support/Files.h"

#include <gtest/gtest.h>

namespace quarn::test
{

TEST(StreamHandle, TakesTheLastTokenForItsName)
{
    const StreamHandle stream{PathVector{LR"(C:\d\ID\_TYPE)"}};
    EXPECT_EQ(stream.GetSystemPath(), LR"(C:\d\ID:_TYPE)");
    EXPECT_EQ(stream.GetName(), L"_TYPE");
    EXPECT_EQ(stream.GetModificationTime(), -1);

    for (const wchar_t* withoutFile : {L"", L"name"})
        EXPECT_FALSE(StreamHandle{PathVector{withoutFile}}.Open(OpenMode::OpenOrCreate));
}

TEST(StreamHandle, LivesBesideItsFilesData)
{
    const TempFolder folder;
    const std::wstring file = MakeFile(folder / L"file", "data");
    StreamHandle stream{PathVector{file + L"\\s"}};
    EXPECT_FALSE(stream.Open(OpenMode::Read));
    EXPECT_EQ(stream.lastError, DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_EQ(stream.GetSize(), 0u);

    ASSERT_TRUE(stream.Open(OpenMode::OpenOrCreate));
    EXPECT_EQ(stream.Write("abcdef", 6), 6u);
    EXPECT_EQ(stream.WriteAt("X", 1, 1), 1u);
    EXPECT_TRUE(stream.SetSize(4));
    char buffer[8] = {};
    EXPECT_EQ(stream.ReadAt(buffer, 7, 1), 3u);
    EXPECT_STREQ(buffer, "Xcd");
    stream.Close();
    EXPECT_EQ(ContentOf(file + L":s"), "aXcd");

    EXPECT_TRUE(stream.Delete(false));
    EXPECT_FALSE(Exists(file + L":s"));
    EXPECT_EQ(ContentOf(file), "data");
}

TEST(StreamHandle, WritesOnlyInTheWriteModesAndNotPastReadOnly)
{
    const TempFolder folder;
    StreamHandle stream{PathVector{MakeFile(folder / L"file") + L"\\s"}};
    for (const OpenMode mode : {OpenMode::CreateNew, OpenMode::Read})
    {
        ASSERT_TRUE(stream.Open(mode));
        EXPECT_FALSE(stream.Write("x", 1) || stream.WriteAt("x", 1, 0) || stream.SetSize(1));
        EXPECT_EQ(stream.GetSize(), 0u);
    }

    SetFileAttributesW(stream.GetSystemPath().c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(stream.Open(OpenMode::OpenOrCreate));
    EXPECT_TRUE(IsReadOnly(stream.GetSystemPath()));
}

TEST(StreamHandle, SizeIsExactBeyondFourGigabytes)
{
    const TempFolder folder;
    constexpr uint64_t Size = (1ULL << 32) + 12;
    MakeHugeFile(MakeFile(folder / L"file") + L":s", Size);
    EXPECT_EQ(StreamHandle{PathVector{folder / L"file\\s"}}.GetSize(), Size);
}

} // namespace quarn::test
