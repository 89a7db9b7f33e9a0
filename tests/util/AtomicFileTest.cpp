#include "util/AtomicFile.h"
#include "core/UniqueResource.h"
#include "support/Files.h"
#include "support/Substitute.h"

#include <gtest/gtest.h>

namespace quarn::test
{

class AtomicFile : public testing::Test
{
protected:
    using Contents = std::map<std::wstring, std::string>;

    bool WriteNew() { return WriteFileAtomically(path.c_str(), "new", 3); }

    Contents Folder() const
    {
        Contents contents;
        for (const std::wstring& name : NamesIn(folder.path))
            contents[name] = ContentOf(folder / name).value();
        return contents;
    }

    // The worst way for ReplaceFileW to fail.
    static BOOL FailAfterMovingTheOldFile(decltype(&ReplaceFileW), LPCWSTR old, LPCWSTR, LPCWSTR backup,
                                          DWORD, void*, void*)
    {
        return MoveFileW(old, backup) && FALSE;
    }

    // While the result lives, a copy over the file fails after one byte.
    auto BreakTheCopyOff()
    {
        return SUBSTITUTE(nullptr, CopyFileW, [this](auto real, LPCWSTR from, LPCWSTR to, BOOL onlyNew) {
            if (to != path)
                return real(from, to, onlyNew);
            MakeFile(path, "n");
            return FALSE;
        });
    }

    const TempFolder folder;
    const std::wstring path = folder / L"f";
};

TEST_F(AtomicFile, CreatesOrReplacesAndHarmsNothingElse)
{
    EXPECT_TRUE(WriteFileAtomically(path.c_str(), "the old", 7));
    MakeFile(path + L".0.tmp", "someone's");

    std::srand(7);
    const int expected = std::rand();
    std::srand(7);
    EXPECT_TRUE(WriteNew());
    EXPECT_EQ(std::rand(), expected);
    EXPECT_EQ(Folder(), (Contents{{L"f", "new"}, {L"f.0.tmp", "someone's"}}));
}

TEST_F(AtomicFile, NeverLosesBothContents)
{
    MakeFile(path, "old");
    const auto replace = SUBSTITUTE(nullptr, ReplaceFileW, &FailAfterMovingTheOldFile);
    {
        const auto copy = SUBSTITUTE(nullptr, CopyFileW, FailWith(ERROR_DISK_FULL));
        EXPECT_FALSE(WriteNew());
        EXPECT_EQ(Folder(), (Contents{{L"f", "old"}}));
    }
    EXPECT_TRUE(WriteNew());
    EXPECT_EQ(Folder(), (Contents{{L"f", "new"}}));

    MakeFile(path, "old");
    const auto copy = SUBSTITUTE(nullptr, CopyFileW, FailWith(ERROR_DISK_FULL));
    const auto move = SUBSTITUTE(nullptr, MoveFileExW, FailWith(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(WriteNew());
    EXPECT_EQ(Folder(), (Contents{{L"f.0.tmp", "old"}, {L"f.new", "new"}}));
}

TEST_F(AtomicFile, ACopyThatBreaksOffIsUndone)
{
    MakeFile(path, "old");
    const auto replace = SUBSTITUTE(nullptr, ReplaceFileW, FailWith(ERROR_NOT_SUPPORTED));
    const auto copy = BreakTheCopyOff();
    EXPECT_FALSE(WriteNew());
    EXPECT_EQ(Folder(), (Contents{{L"f", "old"}}));
}

TEST_F(AtomicFile, AFileInUseIsCopiedOverIfItsUserAllowsWriting)
{
    const auto openSharing = [&](DWORD sharing) {
        UniqueFile file{CreateFileW(MakeFile(path, "old").c_str(), GENERIC_WRITE, sharing, nullptr,
                                    OPEN_EXISTING, 0, nullptr)};
        Require(static_cast<bool>(file), "open the file");
        return file;
    };
    for (const auto& [sharing, expected] :
         {std::pair<DWORD, std::string>{FILE_SHARE_READ, "old"}, {FILE_SHARE_READ | FILE_SHARE_WRITE, "new"}})
    {
        const UniqueFile inUse = openSharing(sharing);
        EXPECT_EQ(WriteNew(), expected == "new");
        EXPECT_EQ(Folder(), (Contents{{L"f", expected}}));
    }

    // The backup can't be moved over a file in use, so it must stay.
    const UniqueFile inUse = openSharing(FILE_SHARE_READ | FILE_SHARE_WRITE);
    const auto copy = BreakTheCopyOff();
    EXPECT_FALSE(WriteNew());
    EXPECT_EQ(Folder(), (Contents{{L"f", "n"}, {L"f.0.tmp", "old"}}));
}

TEST_F(AtomicFile, AFailedWriteChangesNothing)
{
    EXPECT_FALSE(WriteFileAtomically(path.c_str(), "new", (1ULL << 32) + 3));
    EXPECT_EQ(Folder(), Contents{});

    MakeFile(path, "old");
    const auto cut = SUBSTITUTE(nullptr, WriteFile, OneByteShort);
    EXPECT_FALSE(WriteNew());
    EXPECT_FALSE(WriteFileAtomically((folder / L"other").c_str(), "new", 3));
    EXPECT_EQ(Folder(), (Contents{{L"f", "old"}}));
}

TEST_F(AtomicFile, NeverActsOnACutName)
{
    // With ".0.tmp" the name is one character too long, unless it has the long-path prefix.
    const std::wstring name(254 - folder.path.size() - 1, L'n');
    const std::wstring longPath = MakeFile(folder / name, "old");
    EXPECT_FALSE(WriteFileAtomically(longPath.c_str(), "new", 3));
    EXPECT_EQ(Folder(), (Contents{{name, "old"}}));
    EXPECT_TRUE(WriteFileAtomically((LR"(\\?\)" + longPath).c_str(), "new", 3));
    EXPECT_EQ(Folder(), (Contents{{name, "new"}}));
}

} // namespace quarn::test
