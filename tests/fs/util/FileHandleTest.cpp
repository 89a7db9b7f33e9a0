#include "ExpectFailedCheck.h"
#include "fs/util/Handle.h"
#include "support/Files.h"
#include "support/Substitute.h"

namespace quarn::test
{
using namespace std::literals;

TEST(FileHandle, OpenModes)
{
    const struct
    {
        OpenMode mode;
        DWORD errorIfMissing;
        DWORD errorIfPresent;
        const char* afterWritingX;
        bool clearsReadOnly;
    } cases[] = {
        {OpenMode::Read, ERROR_FILE_NOT_FOUND, 0, "old", false},
        {OpenMode::OpenOrCreate, 0, 0, "Xld", true},
        {OpenMode::Overwrite, 0, 0, "X", true},
        {OpenMode::Query, ERROR_FILE_NOT_FOUND, 0, "old", false},
        {OpenMode::Append, 0, 0, "oldX", true},
        {OpenMode::Modify, ERROR_FILE_NOT_FOUND, 0, "Xld", true},
        {OpenMode::CreateNew, 0, ERROR_FILE_EXISTS, "old", false},
        {OpenMode{7}, ERROR_INVALID_PARAMETER, ERROR_INVALID_PARAMETER, "old", false},
    };
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(static_cast<int>(expected.mode));
        const TempFolder folder;
        FileHandle missing{folder / L"missing"};
        EXPECT_EQ(missing.Open(expected.mode), expected.errorIfMissing == 0);
        EXPECT_EQ(missing.IsOpen(), expected.errorIfMissing == 0);
        EXPECT_EQ(missing.lastError, expected.errorIfMissing);
        EXPECT_EQ(missing.openMode, expected.mode);

        FileHandle present{MakeFile(folder / L"present", "old")};
        SetFileAttributesW(present.path.c_str(), FILE_ATTRIBUTE_READONLY);
        EXPECT_EQ(present.Open(expected.mode), expected.errorIfPresent == 0);
        EXPECT_EQ(present.lastError, expected.errorIfPresent);
        present.Write("X", 1);
        EXPECT_EQ(ContentOf(present.path), expected.afterWritingX);
        EXPECT_EQ(IsReadOnly(present.path), !expected.clearsReadOnly);
    }
}

TEST(FileHandle, ReadsWritesAndSeeks)
{
    const TempFolder folder;
    FileHandle file{folder / L"file"};
    ASSERT_TRUE(file.Open(OpenMode::Overwrite));
    EXPECT_TRUE(file.Seek(2));
    EXPECT_EQ(file.Write("cdef", 4), 4u);
    EXPECT_EQ(file.WriteAt("a", 1, 0), 1u);
    EXPECT_EQ(file.WriteAt("g", 1, EndOfFile), 1u);
    EXPECT_TRUE(file.Flush());
    EXPECT_EQ(ContentOf(file.path), "a\0cdefg"s);

    char buffer[9] = {};
    EXPECT_EQ(file.ReadAt(buffer, 2, 3), 2u);
    EXPECT_EQ(file.Read(buffer + 2, 6), 2u);
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_STREQ(buffer, "defg");

    EXPECT_FALSE(file.Seek(UINT64_MAX));
    EXPECT_NE(file.lastError, 0u);
    EXPECT_TRUE(file.Seek(0x1FFFFFFFF));
    EXPECT_EQ(file.lastError, 0u);
    EXPECT_EQ(file.Write("z", 1), 1u);
    EXPECT_EQ(file.GetSize(), 0x200000000u);
    EXPECT_TRUE(file.SetSize(1));
    EXPECT_EQ(ContentOf(file.path), "a");
}

TEST(FileHandle, WhenClosedOnlyThePathOperationsWork)
{
    const TempFolder folder;
    FileHandle file{MakeFile(folder / L"file.txt", "123")};
    const FILETIME time{0x44FF8000, 0x01C138D1}; // 1,000,000,000 seconds after 1970
    ASSERT_TRUE(
        SetFileTime(OpenFileByMode(file.path.c_str(), OpenMode::Modify).get(), nullptr, nullptr, &time));

    char byte;
    EXPECT_FALSE(file.Seek(0) || file.SetSize(0) || file.Flush() || file.SetValidDataLength(0) ||
                 file.Read(&byte, 1) || file.Write("x", 1));
    EXPECT_EQ(file.lastError, 0u);
    EXPECT_EQ(file.GetName(), L"file.txt");
    EXPECT_EQ(file.GetSize(), 3u);
    EXPECT_EQ(file.GetModificationTime(), 1'000'000'000);

    EXPECT_TRUE(file.Create());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ContentOf(file.path), "");

    EXPECT_TRUE(file.Delete(false));
    EXPECT_FALSE(file.Delete(false));
    EXPECT_EQ(file.lastError, DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_EQ(file.GetModificationTime(), 0);
}

TEST(FileHandle, HoldsAtMostOneWin32Handle)
{
    const TempFolder folder;
    const std::wstring path = MakeFile(folder / L"file");
    const auto isUnused = [&] {
        return static_cast<bool>(
            UniqueFile{CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)});
    };
    {
        FileHandle file{path};
        ASSERT_TRUE(file.Open(OpenMode::Read));
        EXPECT_FALSE(file.Open(OpenMode::CreateNew));
        EXPECT_TRUE(isUnused());
        ASSERT_TRUE(file.Open(OpenMode::Read));
        EXPECT_FALSE(isUnused());
    }
    EXPECT_TRUE(isUnused());
}

TEST(FileHandle, SetValidDataLengthResizesFirstAndKeepsARefusal)
{
    const TempFolder folder;
    FileHandle file{folder / L"file"};
    ASSERT_TRUE(file.Open(OpenMode::Overwrite));
    const auto refused = SUBSTITUTE(nullptr, SetFileValidData, FailWith(ERROR_PRIVILEGE_NOT_HELD));
    EXPECT_FALSE(file.SetValidDataLength(10));
    EXPECT_EQ(file.lastError, DWORD{ERROR_PRIVILEGE_NOT_HELD});
    EXPECT_EQ(file.GetSize(), 10u);
}

TEST(FileHandleDeathTest, MisuseFailsTheCheck)
{
    const auto createWhileOpen = [] {
        FileHandle device{L"NUL"};
        return device.Open(OpenMode::Read) && device.Create();
    };
    EXPECT_FAILED_CHECK(createWhileOpen(), "fs/util/Handle");
    EXPECT_FAILED_CHECK(CreateHandle(PathVector{L"x"}, HandleType{6}), "fs/util/Handle");
}

TEST(ReadWholeFile, GivesEverythingOrNothing)
{
    const TempFolder folder;
    uint64_t size = 9;
    EXPECT_STREQ(ReadWholeFile(MakeFile(folder / L"empty").c_str(), size).get(), "");
    EXPECT_EQ(size, 0u);
    EXPECT_STREQ(ReadWholeFile(MakeFile(folder / L"text", "abc").c_str(), size).get(), "abc");
    EXPECT_EQ(size, 3u);

    for (const std::wstring& path :
         {folder / L"missing", MakeHugeFile(folder / L"huge", (1ULL << 32) + 3, "abc")})
    {
        size = 9;
        EXPECT_EQ(ReadWholeFile(path.c_str(), size), nullptr);
        EXPECT_EQ(size, 0u);
    }
    const auto cut = SUBSTITUTE(nullptr, ReadFile, OneByteShort);
    EXPECT_EQ(ReadWholeFile((folder / L"text").c_str(), size), nullptr);
}

} // namespace quarn::test
