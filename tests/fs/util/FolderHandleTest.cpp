#include "fs/util/FolderHandle.h"
#include "fs/util/SymlinkHandle.h"
#include "support/Files.h"
#include "support/Substitute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quarn::test
{

TEST(FolderHandle, CreatesAndDeletesATree)
{
    const TempFolder temp;
    FolderHandle folder{temp / L"a\\b"};
    EXPECT_TRUE(folder.Create());
    EXPECT_TRUE(folder.Create());
    MakeFile(folder.path + L"\\sub\\deeper\\file");
    SetFileAttributesW(MakeFile(folder.path + L"\\locked", "x").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(folder.GetSize(), 0u);
    EXPECT_FALSE(folder.Open(OpenMode::Read));
    EXPECT_TRUE(folder.Open(OpenMode::Query));
    folder.Close();

    EXPECT_FALSE(folder.Delete(false));
    EXPECT_EQ(folder.lastError, DWORD{ERROR_DIR_NOT_EMPTY});
    EXPECT_TRUE(folder.Delete(true));
    EXPECT_TRUE(NamesIn(temp / L"a").empty());
    EXPECT_FALSE(folder.Delete(true));

    // A call that succeeds may change the last error too.
    const auto attributes = SUBSTITUTE(nullptr, GetFileAttributesW, [](auto real, LPCWSTR path) {
        SetLastError(ERROR_SUCCESS);
        return real(path);
    });
    FolderHandle onAFile{MakeFile(temp / L"file")};
    EXPECT_FALSE(onAFile.Create());
    EXPECT_EQ(onAFile.lastError, DWORD{ERROR_ALREADY_EXISTS});

    FolderHandle belowAFile{onAFile.path + L"\\sub"};
    EXPECT_FALSE(belowAFile.Create());
    EXPECT_NE(belowAFile.lastError, 0u);
}

TEST(DeleteFolderRecursive, GoesOnPastWhatItCannotDeleteAndLeavesTheDotEntriesAlone)
{
    const TempFolder temp;
    const UniqueFile inUse{CreateFileW(MakeFile(temp / L"tree\\busy").c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, 0, nullptr)};
    MakeFile(temp / L"tree\\other");

    std::vector<std::wstring> tried;
    const auto spy = SUBSTITUTE(nullptr, DeleteFileW, [&](auto real, LPCWSTR path) {
        tried.emplace_back(path);
        return real(path);
    });
    EXPECT_FALSE(DeleteFolderRecursive((temp / L"tree").c_str()));
    EXPECT_EQ(tried, (std::vector{temp / L"tree\\busy", temp / L"tree\\other"}));
    EXPECT_EQ(NamesIn(temp / L"tree"), std::vector<std::wstring>{L"busy"});
}

// Wine keeps no read-only attribute for a folder, so the test keeps it.
TEST(DeleteFolderRecursive, RemovesReadOnlyFolders)
{
    const TempFolder temp;
    std::set<std::wstring> readOnly{temp.path, temp / L"tree", MakeFolder(temp / L"tree\\sub")};
    const auto clear = SUBSTITUTE(nullptr, SetFileAttributesW,
                                  [&](auto, LPCWSTR path, auto) { return readOnly.erase(path) > 0; });
    const auto refuse = SUBSTITUTE(nullptr, RemoveDirectoryW, [&](auto real, LPCWSTR path) {
        return readOnly.contains(path) ? FailWith(ERROR_ACCESS_DENIED)() : real(path);
    });
    EXPECT_TRUE(DeleteFolderRecursive((temp / L"tree").c_str()));
    EXPECT_EQ(readOnly, std::set{temp.path});
}

// Nothing real may run here: a fault would delete the current drive.
TEST(DeleteFolderRecursive, AnEmptyPathTouchesNothing)
{
    int calls = 0;
    const auto count = [&](auto result) {
        return [&calls, result](auto...) {
            ++calls;
            return result;
        };
    };
    const auto list = SUBSTITUTE(nullptr, FindFirstFileW, count(INVALID_HANDLE_VALUE));
    const auto deleteFile = SUBSTITUTE(nullptr, DeleteFileW, count(FALSE));
    const auto removeFolder = SUBSTITUTE(nullptr, RemoveDirectoryW, count(FALSE));

    EXPECT_FALSE(CreateHandle(PathVector{LR"(\\?\Volume{1}\dir)"}, HandleType::Folder)->Delete(true));
    EXPECT_EQ(calls, 0);
}

// Wine makes no links, so a real folder is passed off as one. Its content shows whether it was entered.
TEST(DeleteFolderRecursive, RemovesALinkWithoutEnteringIt)
{
    const TempFolder temp;
    const std::wstring link = temp / L"tree\\link";
    const std::wstring behindLink = MakeFile(link + L"\\precious");

    const auto attributes = SUBSTITUTE(nullptr, GetFileAttributesW, [&](auto real, LPCWSTR path) {
        return real(path) | (path == link ? FILE_ATTRIBUTE_REPARSE_POINT : 0);
    });
    std::vector<std::wstring> removed;
    const auto removal = SUBSTITUTE(nullptr, RemoveDirectoryW, [&](auto, LPCWSTR path) {
        removed.emplace_back(path);
        return TRUE;
    });

    EXPECT_TRUE(DeleteFolderRecursive((temp / L"tree").c_str()));
    EXPECT_TRUE(DeleteFolderRecursive(link.c_str()));
    EXPECT_EQ(removed, (std::vector{link, temp / L"tree", link}));
    for (const wchar_t* ending : {L"\\", L"/", L"\\\\"})
        EXPECT_TRUE(DeleteFolderRecursive((link + ending).c_str()));
    EXPECT_TRUE(Exists(behindLink));
}

// Asked by path, Win32 trims these names and answers for "tree" and for the folder "link". Listing the
// ordinary folders "link ." and "link.." lists "link " and "link.".
TEST(DeleteFolderRecursive, EntersNoLinkThatItsPathHides)
{
    const TempFolder temp;
    const std::wstring tree = temp / L"tree";
    const std::wstring ordinary = MakeFile(tree + L"\\link\\file");
    const std::wstring behindLinks[] = {
        MakeFile(LR"(\\?\)" + tree + L"\\ \\precious"), MakeFile(LR"(\\?\)" + tree + L"\\link \\precious"),
        MakeFile(LR"(\\?\)" + tree + L"\\link.\\precious"), MakeFile(tree + L"\\listed\\precious")};
    for (const wchar_t* name : {L"\\link .", L"\\link.."})
        MakeFolder(LR"(\\?\)" + tree + name);

    // The first entry is always ".".
    const auto listing =
        SUBSTITUTE(nullptr, FindNextFileW, [](auto real, HANDLE search, WIN32_FIND_DATAW* entry) {
            const BOOL found = real(search, entry);
            const std::wstring_view name{found ? entry->cFileName : L""};
            if (name.ends_with(L' ') || name == L"link." || name == L"listed")
                entry->dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
            return found;
        });
    std::set<std::wstring> removed;
    const auto removal = SUBSTITUTE(nullptr, RemoveDirectoryW, [&](auto, LPCWSTR path) {
        removed.emplace(path);
        return TRUE;
    });

    for (const wchar_t* ending :
         {L"", L"\\link ", L"\\link \\", L"\\ \\", L"\\link .", L"\\link \\.", L"\\ \\x\\..", L"\\."})
    {
        EXPECT_TRUE(DeleteFolderRecursive((tree + ending).c_str()));
        EXPECT_TRUE(std::ranges::all_of(behindLinks, Exists)) << testing::PrintToString(ending);
    }
    EXPECT_FALSE(Exists(ordinary));
    EXPECT_TRUE(removed.contains(tree + L"\\listed"));
    EXPECT_TRUE(removed.contains(tree + L"\\.\\listed"));
}

TEST(DeleteFolderRecursive, TheLongFormReachesNamesThatWin32Trims)
{
    const TempFolder temp;
    const std::wstring tree = LR"(\\?\)" + temp / L"tree";
    MakeFile(tree + L"\\blank \\dot.\\file");
    EXPECT_TRUE(DeleteFolderRecursive(tree.c_str()));
}

// "Q:" would be the drive's current folder. Nothing real may run here.
TEST(DeleteFolderRecursive, ExaminesARootAsARoot)
{
    std::vector<std::wstring> examined;
    const auto spy = SUBSTITUTE(nullptr, GetFileAttributesW, [&](auto, LPCWSTR path) {
        examined.emplace_back(path);
        return INVALID_FILE_ATTRIBUTES;
    });
    const auto list = SUBSTITUTE(nullptr, FindFirstFileW, FailWith(ERROR_NOT_READY, INVALID_HANDLE_VALUE));
    const auto removal = SUBSTITUTE(nullptr, RemoveDirectoryW, FailWith(ERROR_NOT_READY));

    for (const wchar_t* root : {LR"(Q:\\)", LR"(\\?\Q:\)", LR"(\)"})
        EXPECT_FALSE(DeleteFolderRecursive(root));
    EXPECT_EQ(examined, (std::vector<std::wstring>{LR"(Q:\)", LR"(\\?\Q:\)", LR"(\)"}));
}

TEST(SymlinkHandle, OnlyHoldsItsTarget)
{
    const TempFolder temp;
    SymlinkHandle link{temp / L"link"};
    EXPECT_EQ(link.Write(LR"(C:\target)", 1), 9u);
    EXPECT_EQ(link.target, LR"(C:\target)");
    EXPECT_TRUE(link.Create());
    EXPECT_FALSE(Exists(link.path));
    EXPECT_EQ(link.Write(nullptr, 4), 0u);
    EXPECT_EQ(link.target, L"");
}

} // namespace quarn::test
