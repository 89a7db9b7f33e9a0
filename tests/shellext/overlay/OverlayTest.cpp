#include "shellext/ShellTest.h"
#include "support/Pixels.h"

namespace quarn::test
{
using namespace std::literals;

class Overlay : public ShellTest
{
protected:
    Overlay() { SetSwitch(L"EnableOverlay", 1); }

    // The names of the overlays that claim the item.
    std::string OverlaysOf(const wchar_t* path) const
    {
        std::string names;
        for (const auto& [which, name] : {std::pair{Class::ReadWriteOverlay, "RW"},
                                          {Class::ReadOnlyOverlay, "RO"},
                                          {Class::DoneOverlay, "Done"}})
        {
            const HRESULT answer = extension.NewOverlay(which)->IsMemberOf(path, 0);
            EXPECT_TRUE(answer == S_OK || answer == S_FALSE);
            names += answer == S_OK ? name : "";
        }
        return names;
    }

    const Extension extension{OverlayDll};
};

TEST_F(Overlay, MarksTheUsersOwnRootsAndPresentFiles)
{
    const std::wstring selective = MakeShare(folder / L"Größe 日本.d");
    const std::wstring whole = MakeShare(folder / L"whole", {.type = ReadOnlyShare, .selective = false});
    const std::wstring foreign = MakeShare(folder / L"foreign", {.owner = AlmostTheUser()});
    const std::wstring ownerless = MakeShare(folder / L"ownerless", {.owner = L""});
    const std::wstring odd = MakeShare(folder / L"odd", {.type = 3});
    const std::wstring inner = MakeShare(whole + L"\\inner");
    const std::wstring deep = MakeShare(LongPathBelow(folder.path));
    MakeMarker(folder / L"bare");

    const std::pair<std::wstring, const char*> cases[] = {
        {selective, "RW"},
        {MakeFile(selective + L"\\README"), "Done"},
        {MakeFile(selective + L"\\sub\\ü.txt"), "Done"},
        {MakeFile(selective + L"\\a.cvqs.txt"), "Done"},
        {MakeFile(selective + L"\\b.CVQS"), "Done"},
        {MakeFile(selective + L"\\c.cvqs"), ""},
        {selective + L"\\sub", ""},
        {selective + L"\\missing", ""},
        {selective + LR"(\.quarn\ID)", ""},
        {whole, "RO"},
        {MakeFile(whole + L"\\file"), ""},
        {inner, "RW"},
        {MakeFile(inner + L"\\file"), ""},
        {foreign, ""},
        {MakeFile(foreign + L"\\file"), ""},
        {ownerless, ""},
        {MakeFile(ownerless + L"\\file"), ""},
        {odd, ""},
        {MakeFile(odd + L"\\file"), "Done"},
        {deep, "RW"},
        {MakeFile(deep + L"\\file"), "Done"},
        {folder / L"bare", ""},
        {MakeFile(folder / L"outside"), ""},
        {L"", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(OverlaysOf(path.c_str()), expected) << ToUtf8(path);
    EXPECT_EQ(OverlaysOf(nullptr), "");
}

TEST_F(Overlay, FollowsTheSwitchAndTheDiskWithoutACache)
{
    const std::wstring root = MakeShare(folder / L"share");
    const std::wstring file = MakeFile(root + L"\\file");
    const auto shown = [&] { return OverlaysOf(root.c_str()) + OverlaysOf(file.c_str()); };

    const std::tuple<DWORD, std::string, const char*> cases[] = {
        {REG_DWORD, "\0\0\0\0"s, ""},
        {REG_QWORD, "\1\0\0\0\0\0\0\0"s, ""},
        {REG_SZ, "0\0\0\0"s, "RWDone"},
    };
    for (const auto& [type, bytes, expected] : cases)
    {
        SetValue(HKEY_CURRENT_USER, ApplicationKey, L"EnableOverlay", type, bytes);
        EXPECT_EQ(shown(), expected);
    }

    MakeShare(root, {.type = ReadOnlyShare, .selective = false});
    EXPECT_EQ(shown(), "RO");

    // The machine's key never counts, not even after a machine-wide installation.
    RegDeleteKeyW(HKEY_CURRENT_USER, ApplicationKey);
    SetSwitch(L"EnableOverlay", 1, HKEY_LOCAL_MACHINE);
    extension.Install(FALSE, L"S");
    EXPECT_EQ(shown(), "");
}

TEST_F(Overlay, SurvivesHostileServiceData)
{
    const std::wstring stream = MakeMarker(folder.path) + AppStream;
    const auto overlay = extension.NewOverlay(Class::ReadWriteOverlay);

    MakeHugeFile(stream, 3ULL << 30, Share{}.Bencoded());
    EXPECT_EQ(overlay->IsMemberOf(folder.path.c_str(), 0), S_OK);
    MakeFile(stream, std::string(1 << 20, 'l'));
    RunTogether(16, [&](int) { EXPECT_EQ(overlay->IsMemberOf(folder.path.c_str(), 0), S_FALSE); });
}

TEST_F(Overlay, NamesItsOwnPictureInTheDll)
{
    // The middle of the lower left and lower right quarters, and a point of the upper half.
    const auto coverage = [&](Class which) {
        const auto overlay = extension.NewOverlay(which);
        int priority = 9;
        EXPECT_EQ(overlay->GetPriority(&priority), S_OK);
        EXPECT_EQ(priority, 0);
        const Pixels pixels{LoadOverlayIcon(overlay, 32).get()};
        return std::array{pixels.At(8, 24) >> 24, pixels.At(24, 24) >> 24, pixels.At(16, 4) >> 24};
    };
    EXPECT_EQ(coverage(Class::DoneOverlay), (std::array{255u, 255u, 255u}));
    EXPECT_EQ(coverage(Class::ReadOnlyOverlay), (std::array{255u, 255u, 0u}));
    EXPECT_EQ(coverage(Class::ReadWriteOverlay), (std::array{255u, 0u, 0u}));
}

TEST_F(Overlay, PrefersAnIconFileAndNeverOverrunsTheBuffer)
{
    const std::wstring home = LongPathBelow(folder.path);
    const Extension deep{OverlayDll, home + L"\\overlay.dll"};
    const std::wstring dll = WithoutLongPrefix(deep.path);
    using Info = std::tuple<HRESULT, std::wstring, int, DWORD>;

    for (const auto& [which, file, position] : {std::tuple{Class::DoneOverlay, L"\\done.ico", 0},
                                                {Class::ReadOnlyOverlay, L"\\ro.ico", 1},
                                                {Class::ReadWriteOverlay, L"\\rw.ico", 2}})
    {
        const auto overlay = deep.NewOverlay(which);
        const auto ask = [&](size_t size) {
            wchar_t path[1024] = L"untouched";
            int index = 9;
            DWORD flags = 9;
            const HRESULT result = overlay->GetOverlayInfo(path, static_cast<int>(size), &index, &flags);
            return Info{result, path, index, flags};
        };
        EXPECT_EQ(ask(0), Info(E_INVALIDARG, L"untouched", 9, 9));
        EXPECT_EQ(ask(dll.size()), Info(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), L"untouched", 9, 9));
        EXPECT_EQ(ask(dll.size() + 1), Info(S_OK, dll, position, ISIOI_ICONFILE | ISIOI_ICONINDEX));
        const std::wstring own = WithoutLongPrefix(MakeFile(home + file));
        EXPECT_EQ(ask(1024), Info(S_OK, own, 9, ISIOI_ICONFILE));

        EXPECT_EQ(overlay->GetOverlayInfo(nullptr, 0, nullptr, nullptr), E_POINTER);
        EXPECT_EQ(overlay->GetPriority(nullptr), E_POINTER);
    }
}

} // namespace quarn::test
