#include "MenuTest.h"
#include "support/Application.h"
#include "support/LeakCount.h"

#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>

namespace quarn::test
{

class Leaks : public MenuTest
{
protected:
    using Counts = std::pair<size_t, size_t>;

    static Counts Count() { return {CountGdiObjects(), CountKernelHandles()}; }

    // The first round may load libraries and fill the system's caches.
    static void ExpectNoneIn(auto round)
    {
        round();
        const Counts before = Count();
        for (int i = 0; i < 10; ++i)
            round();
        EXPECT_EQ(Count(), before);
    }

    const std::wstring share = MakeShare(folder / L"share");
    const std::wstring placeholder = MakePlaceholder(share + L"\\a.txt.cvqs", 40);
};

TEST_F(Leaks, TheCountsSeeAPlantedOne)
{
    const UniqueIcon model{CopyIcon(LoadIconW(nullptr, IDI_WARNING))};
    const Counts before = Count();
    {
        const UniqueBitmap bitmap{CreateBitmap(1, 1, 1, 1, nullptr)};
        const UniqueHandle event{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
        EXPECT_EQ(Count(), Counts(before.first + 1, before.second + 1));
    }
    const UniqueIcon icon{CopyIcon(model.get())};
    EXPECT_GT(Count().first, before.first);
}

TEST_F(Leaks, NoneInMenusAndCommands)
{
    AllowLog(MenuDll);
    Application application;
    application.Start();
    const ComPtr<IDataObject> selection = DataObjectOf(DropBlock({share, placeholder}));
    int unreleasedMedia = 0;
    const auto spy = SUBSTITUTE(extension.Module(), ReleaseStgMedium, [&](auto real, STGMEDIUM* medium) {
        --unreleasedMedia;
        real(medium);
    });

    ExpectNoneIn([&] {
        PopupMenu menu{extension.NewMenu(), selection};
        unreleasedMedia += (menu.Fill() == 6) + (menu.Fill() == 6);
        InvokeAndJoin(extension, menu, SyncCommand);
        application.NextConnection();
    });
    EXPECT_EQ(unreleasedMedia, 0);
    selection->AddRef();
    EXPECT_EQ(selection->Release(), 1u);
}

TEST_F(Leaks, NoneInIcons)
{
    const auto imageListReferences = [] {
        IImageList* list = nullptr;
        Require(SHGetImageList(SHIL_JUMBO, IID_PPV_ARGS(&list)) == S_OK, "get the image list");
        return list->Release();
    };
    const ULONG references = imageListReferences();
    const std::wstring folderPlaceholder = MakePlaceholder(share + L"\\b.cvqs", 40, true);
    const auto windows7 =
        SUBSTITUTE(extension.Module(), VerifyVersionInfoW,
                   [](auto, OSVERSIONINFOEXW* least, auto...) { return least->dwMinorVersion <= 1; });
    ExpectNoneIn([&] {
        EXPECT_EQ(ExtractIcons(extension.NewIconHandler(), folderPlaceholder).result, S_OK);
        EXPECT_EQ(ExtractIcons(extension.NewIconHandler(), placeholder).result, S_OK);
        EXPECT_EQ(ExtractIcons(extension.NewIconHandler(), placeholder, 16, 16).result, S_OK);
    });
    EXPECT_EQ(imageListReferences(), references);
}

TEST_F(Leaks, NoneWhenAnIconCannotBeMade)
{
    const auto noCopy =
        SUBSTITUTE(extension.Module(), DuplicateIcon, FailWith<HICON>(ERROR_NOT_ENOUGH_MEMORY));
    int untilFailure = 0;
    const auto scarce = SUBSTITUTE(extension.Module(), CreateIconIndirect, [&](auto real, ICONINFO* info) {
        return --untilFailure == 0 ? nullptr : real(info);
    });
    ExpectNoneIn([&] {
        for (const auto& [failing, largeSize] : {std::pair<int, WORD>{1, 256}, {2, 256}, {0, 16}})
        {
            untilFailure = failing;
            const Icons icons = ExtractIcons(extension.NewIconHandler(), placeholder, largeSize);
            EXPECT_EQ(icons.result, E_FAIL);
            EXPECT_FALSE(icons.large || icons.small);
        }
    });
}

} // namespace quarn::test
