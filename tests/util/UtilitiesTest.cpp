#include "core/OwnedString.h"
#include "core/UniqueResource.h"
#include "support/Files.h"
#include "support/Substitute.h"
#include "util/TextConversion.h"
#include "util/utilexternal.h"

#include <gtest/gtest.h>

#include <ctime>

namespace quarn::test
{

TEST(UnixTime, AgreesWithTheRuntime)
{
    const int64_t before = _time64(nullptr);
    const int64_t now = GetUnixTime();
    EXPECT_LE(before, now);
    EXPECT_LE(now, _time64(nullptr));
}

// A death test, for the sake of a process in which nothing has been resolved yet.
TEST(UnixTimeDeathTest, IsZeroWithoutNtdllAndTriesAgain)
{
    const auto scenario = [] {
        uint32_t without;
        {
            const auto missing = SUBSTITUTE(nullptr, LoadLibraryA, FailWith<HMODULE>(ERROR_MOD_NOT_FOUND));
            without = GetUnixTime();
        }
        ExitProcess(without == 0 && GetUnixTime() != 0 ? 0 : 1);
    };
    EXPECT_EXIT(scenario(), testing::ExitedWithCode(0), "");
}

TEST(FileNamePart, FollowsTheLastSeparator)
{
    EXPECT_STREQ(GetFileNamePart(LR"(C:\dir\file.txt)"), L"file.txt");
    EXPECT_STREQ(GetFileNamePart(LR"(a\sub/name)"), L"name");
    EXPECT_STREQ(GetFileNamePart(L"name"), L"name");
    EXPECT_STREQ(GetFileNamePart(LR"(C:\dir\)"), L"");
}

TEST(CreateDirectoryRecursive, CreatesOnlyWhatABackslashFollowsBelowTheRoot)
{
    const struct
    {
        const wchar_t* path;
        bool result;
        std::vector<std::wstring> created;
    } cases[] = {
        {LR"(C:\a\b\c)", true, {LR"(C:\a)", LR"(C:\a\b)"}},
        {LR"(C:\a\\b\)", true, {LR"(C:\a)", LR"(C:\a\\b)"}},
        {LR"(a\b\)", true, {L"a", LR"(a\b)"}},
        {LR"(\\?\C:\a\)", true, {LR"(\\?\C:\a)"}},
        {LR"(\\?\C:)", true, {}},
        {LR"(\\?\)", true, {}},
        {LR"(\\server\share)", false, {}},
        {LR"(\\server\share\x\)", true, {LR"(\\server\share\x)"}},
        {LR"(\\?\UNC\server\share\x\)", true, {LR"(\\?\UNC\server\share\x)"}},
    };
    for (const auto& [path, result, expected] : cases)
    {
        SCOPED_TRACE(ToUtf8(path));
        std::vector<std::wstring> created;
        const auto spy = SUBSTITUTE(nullptr, CreateDirectoryW, [&](auto, LPCWSTR folder, auto) {
            created.emplace_back(folder);
            return TRUE;
        });
        EXPECT_EQ(CreateDirectoryRecursive(path), result);
        EXPECT_EQ(created, expected);
    }
}

TEST(TextConversion, DecodesUtf8AndReplacesWhatIsInvalid)
{
    EXPECT_EQ(FromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80"), L"café \U0001F600");
    EXPECT_EQ(FromUtf8("a\xFFz"), L"a\uFFFDz");
    EXPECT_EQ(ToUtf8(L"café"), "caf\xC3\xA9");
    EXPECT_EQ(AdoptWideString(MultiByteToWideAlloc(1251, "\xC4\xE0", UpToNul)), L"Да");

    uint64_t length = 9;
    EXPECT_EQ(MultiByteToWideAlloc(0, "ab\0c", 4, &length)[3], L'c');
    EXPECT_EQ(length, 2u);
}

TEST(TextConversion, GivesAnEmptyTextForWhatCannotBeConverted)
{
    EXPECT_EQ(MultiByteToWideAlloc(0, nullptr, 3), nullptr);
    EXPECT_STREQ(MultiByteToWideAlloc(0, "abc", 0).get(), L"");
    EXPECT_STREQ(MultiByteToWideAlloc(12345, "abc", 3).get(), L"");
    EXPECT_STREQ(MultiByteToWideAlloc(0, "abc", (1ULL << 32) + 2).get(), L"");
}

TEST(MutexExists, OnlyWhileSomeoneHoldsAHandle)
{
    const std::wstring name = L"Local\\quarn-test-" + std::to_wstring(GetCurrentProcessId());
    EXPECT_FALSE(MutexExists(name));
    UniqueHandle mutex{CreateMutexW(nullptr, FALSE, name.c_str())};
    EXPECT_TRUE(MutexExists(name));
    mutex.reset();
    EXPECT_FALSE(MutexExists(name));
}

} // namespace quarn::test
