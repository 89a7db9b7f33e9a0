/*
 * Checks the functions that find the root folder of a path and read the bencoded data kept in
 * alternate streams, of the root's marker for a folder and of the file itself for a placeholder.
 * Most tests write real files below a temporary folder and compare what is read back. Where the
 * path is a network or an overlong one, the Win32 call is substituted and the test looks at the
 * names it was asked for.
 */
#include "shellext/base/ServiceData.h"
#include "shellext/ShellTest.h"

namespace quarn::test
{
using namespace std::literals;

TEST(ServiceData, FindsTheOutermostRoot)
{
    const TempFolder folder;
    const std::wstring root = MakeShare(folder / L"root");
    MakeShare(root + L"\\inner");
    // Here ID is a folder, not a file, so it must not make a root of "fake".
    MakeFolder(folder / LR"(fake\.quarn\ID)");

    // A path needn't exist to have a root, and the long prefix stays on the result. The marker
    // folder of the root and its ID file belong to no root, while a marker-like name deeper down
    // is an ordinary path.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {root, root},
        {root + LR"(\\a\b\)", root},
        {root + LR"(\inner\file)", root},
        {root + LR"(\.QUARN\file)", root},
        {root + LR"(\a\.quarn)", root},
        {LR"(\\?\)" + root + L"\\a", LR"(\\?\)" + root},
        {root + LR"(\.quarn)", L""},
        {root + LR"(\.quarn\ID)", L""},
        {folder / L"fake\\file", L""},
        {L"", L""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(FindFolderRoot(path), expected) << ToUtf8(path);
}

TEST(ServiceData, ProbesANetworkPathFromItsShareOn)
{
    for (const std::wstring server : {LR"(\\server)", LR"(\\?\UNC\server)", LR"(\\.\unc\server)"})
    {
        Lines probed;
        // Just the second probe finds a file, so the share itself is no root and the folder below
        // it is.
        const auto network = SUBSTITUTE(nullptr, GetFileAttributesW, [&](auto, LPCWSTR path) -> DWORD {
            probed.emplace_back(path);
            return probed.size() == 2 ? FILE_ATTRIBUTE_NORMAL : INVALID_FILE_ATTRIBUTES;
        });
        // None of these calls may probe anything: a single probe would shift the count above and
        // show up in the list below.
        EXPECT_EQ(FindFolderRoot(server), L"");
        EXPECT_FALSE(IsFolderRoot(server) || IsFolderRoot(L"\\"));
        EXPECT_EQ(FindFolderRoot(server + LR"(\share\dir\file)"), server + LR"(\share\dir)");
        EXPECT_EQ(probed, (Lines{server + LR"(\share\.quarn\ID)", server + LR"(\share\dir\.quarn\ID)"}));
    }
}

// Wine has no such limit, so the test looks at the names.
TEST(ServiceData, AStreamNameBeyondMaxPathGetsTheLongPrefix)
{
    const std::wstring name(246, L'n');
    // Alone the paths have 3 + 246 = 249 and 10 + 246 = 256 characters and fit into MAX_PATH, so
    // it is the stream name behind them that calls for the prefix.
    for (const auto& [path, prefixed] :
         {std::pair{LR"(C:\)", LR"(\\?\C:\)"}, {LR"(\\s\share\)", LR"(\\?\UNC\s\share\)"}})
    {
        Lines opened;
        const auto spy = SUBSTITUTE(nullptr, CreateFileW, [&](auto, LPCWSTR stream, auto...) {
            opened.emplace_back(stream);
            return INVALID_HANDLE_VALUE;
        });
        ReadPlaceholderStatus(path + name);
        EXPECT_EQ(opened.at(0), prefixed + name + AppStream);
    }
}

TEST(ServiceData, FolderInfoComesFromTheFirstStreamThatOpens)
{
    using Fields = std::tuple<int, bool, bool, std::wstring>;
    const TempFolder root;
    const auto read = [&](bool expected) {
        // The preset values show whether the function wrote to them: a failure leaves them alone,
        // and a success overwrites them all, also with the defaults for absent fields.
        FolderInfo info{FolderType{9}, true, true, L"untouched"};
        EXPECT_EQ(ReadFolderInfo(root.path, info), expected);
        return Fields{static_cast<int>(info.type), info.mode, info.disableRemoveFromAllDevices, info.owner};
    };

    const std::wstring marker = MakeMarker(root.path);
    EXPECT_EQ(read(false), Fields(9, true, true, L"untouched"));
    MakeFile(marker + L":_TYPE", Share{ReadOnlyShare, false, true, L"José"}.Bencoded());
    EXPECT_EQ(read(true), Fields(1, false, true, L"José"));

    // The text around the filler takes 22 characters: 4 in front, 7 digits, a colon and 10 behind.
    // That holds only while the filler's length has seven digits.
    const auto padded = [](size_t size) {
        return "d1:a" + std::to_string(size - 22) + ':' + std::string(size - 22, 'x') + "4:typei2ee";
    };
    ASSERT_EQ(padded(1048576).size(), 1048576u);
    // Values of the wrong kind count as absent. Numbers keep their low 32 bits, so 4294967296 is 0
    // and 4294967298 is 2. Reading stops after 1048576 bytes: "rest" goes unseen, but one byte
    // more of padding cuts off the closing "e" and damages the dictionary.
    const std::pair<std::string, Fields> cases[] = {
        {"", {}},
        {"li2ee", {}},
        {"d4:typei2e", {}},
        {"d4:modei5e5:owneri1e4:type1:2e", {0, true, false, L""}},
        {"d4:modei4294967296e4:typei4294967298ee", {2, false, false, L""}},
        {padded(1048576) + "rest", {2, false, false, L""}},
        {padded(1048577), {}},
    };
    for (const auto& [content, expected] : cases)
    {
        // The :_TYPE stream from above is still there, so an empty or damaged stream must give the
        // defaults and not fall back to it.
        MakeFile(marker + AppStream, content);
        EXPECT_EQ(read(true), expected) << content.substr(0, 50);
    }
}

TEST(ServiceData, AStreamWithTooManyValuesOfAnyKindIsDamaged)
{
    const TempFolder root;
    const std::wstring stream = MakeMarker(root.path) + AppStream;
    for (const std::string_view value : {"0:", "i1e", "le", "de"})
    {
        // The dictionary, its two keys and its two values count too.
        for (const auto& [count, type] : {std::pair{10'000 - 5, 2}, {10'000 - 4, 0}})
        {
            // The type stands before the list, so it has been parsed when the limit of 10,000 is
            // passed, and must still be discarded: 9,995 + 5 values give type 2, but 9,996 + 5
            // give 0.
            std::string content = "d4:typei2e7:ignoredl";
            for (int i = 0; i < count; ++i)
                content += value;
            MakeFile(stream, content + "ee");
            EXPECT_EQ(GetFolderInfo(root.path).type, FolderType{type}) << count << " times " << value;
        }
    }
}

// The binary form needs eight bytes, of which the first four are the status; seven give -1. A
// status of 52 means 50 percent and 57 means 55, while 105 is capped at 100. 2147483649 less 2
// still fits into a signed 32-bit number and is capped too, but 2147483650 doesn't and gives -1.
// The "s" suffix keeps the text from ending at its first NUL.
TEST(ServiceData, PlaceholderStatusComesFromTheFirstStreamThatOpens)
{
    const TempFolder folder;
    const std::wstring path = MakeFile(folder / L"a.cvqs");
    EXPECT_EQ(ReadPlaceholderStatus(path).percent, -1);

    // Each stream takes precedence over those written before it.
    const std::tuple<const wchar_t*, std::string, int, bool> steps[] = {
        {L":PMQDOWN", "\x2A\0\0\0\0\0\0"s, -1, false},
        {L":PMQDOWN", "\xFF\xFF\xFF\xFF\0\0\0\0"s, -1, false},
        {L":PMQDOWN", "\x34\0\0\0\1\0\0\0more"s, 50, false},
        {FormerAppStream, "d8:pmq_typei2ee", -1, true},
        {FormerAppStream, "d10:pmq_statusi57ee", 55, false},
        {AppStream, "", -1, false},
        {AppStream, "li1ee", -1, false},
        {AppStream, "d10:pmq_status2:428:pmq_type1:2e", 0, false},
        {AppStream, "d10:pmq_statusi4e8:pmq_typei2ee", 0, true},
        {AppStream, "d10:pmq_statusi105ee", 100, false},
        {AppStream, "d10:pmq_statusi-1ee", -1, false},
        {AppStream, "d10:pmq_statusi2147483649ee", 100, false},
        {AppStream, "d10:pmq_statusi2147483650ee", -1, false},
    };
    for (const auto& [stream, content, percent, isFolder] : steps)
    {
        MakeFile(path + stream, content);
        const PlaceholderStatus status = ReadPlaceholderStatus(path);
        EXPECT_EQ(std::pair(status.percent, status.typeFlag), std::pair(percent, isFolder)) << content;
    }
}

} // namespace quarn::test
