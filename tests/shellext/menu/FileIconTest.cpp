#include "MenuTest.h"
#include "shellext/menu/icons/Imaging.h"
#include "support/Pixels.h"

#include <shellapi.h>

#include <cmath>
#include <numbers>

namespace quarn::test
{
using namespace Gdiplus::DllExports;
using Gdiplus::GdiplusShutdown;
using Gdiplus::GdiplusStartup;

namespace
{

constexpr uint32_t Arc = 0xFF00C3FF;
constexpr uint32_t Ring = 0xFFB3B3B3;

// Every pixel must have the original's alpha, and each opaque one its colour moved towards white.
void ExpectFaded(HICON icon, HICON original)
{
    const Pixels faded{icon};
    const Pixels plain{original};
    ASSERT_EQ(faded.width, plain.width);
    int opaque = 0;
    for (size_t i = 0; i < plain.colours.size(); ++i)
    {
        ASSERT_EQ(faded.colours[i] >> 24, plain.colours[i] >> 24) << i;
        if (plain.colours[i] >> 24 != 0xFF)
            continue;
        ++opaque;
        for (const int shift : {0, 8, 16})
            ASSERT_EQ(faded.colours[i] >> shift & 0xFF, ((plain.colours[i] >> shift & 0xFF) + 765) / 4) << i;
    }
    EXPECT_GT(opaque, 50);
}

// The ring of a large icon, clockwise from the top in the middle of each 5 percent: '#' arc, '-' ring.
std::string TraceRing(const Pixels& icon)
{
    std::string trace;
    for (int step = 0; step < 20; ++step)
    {
        const double angle = (-92 + 9 + 18 * step) * std::numbers::pi / 180;
        const uint32_t colour = icon.At(static_cast<int>(124.5 + 71.5 * std::cos(angle)),
                                        static_cast<int>(124.5 + 71.5 * std::sin(angle)));
        trace += colour == Arc ? '#' : colour == Ring ? '-' : '?';
    }
    return trace;
}

std::string ExpectedRing(int percent)
{
    return std::string(percent / 5, '#') + std::string(20 - percent / 5, '-');
}

} // namespace

class FileIcon : public MenuTest
{
protected:
    Icons IconsOf(const std::wstring& path)
    {
        Icons icons = ExtractIcons(extension.NewIconHandler(), path);
        EXPECT_EQ(icons.result, S_OK);
        return icons;
    }

    const std::wstring selective = MakeShare(folder / L"selective");
};

TEST_F(FileIcon, AnUnwantedPlaceholderIsTheFadedSystemIconAlone)
{
    const std::pair<std::wstring, DWORD> cases[] = {
        {MakePlaceholder(selective + L"\\a.txt.CVQS", -1), FILE_ATTRIBUTE_NORMAL},
        {MakeFile(LongPathBelow(selective) + L"\\a.txt.cvqs"), FILE_ATTRIBUTE_NORMAL},
        {MakePlaceholder(selective + L"\\folder.txt.cvqs", -1, true), FILE_ATTRIBUTE_DIRECTORY},
    };
    const auto keepsTheCache = extension.NewIconHandler();
    for (const auto& [path, attributes] : cases)
    {
        SCOPED_TRACE(ToUtf8(path));
        const Icons icons = ExtractIcons(keepsTheCache, path);
        ExpectFaded(icons.large.get(), ShellIconOf(L"a.txt", attributes, true).get());
        ExpectFaded(icons.small.get(), ShellIconOf(L"a.txt", attributes, false).get());
    }
}

TEST_F(FileIcon, TheArcIsAsLongAsTheProgress)
{
    for (const int percent : {0, 5, 47, 95, 100})
    {
        const Icons icons = IconsOf(MakePlaceholder(selective + L"\\a.txt.cvqs", percent));
        EXPECT_EQ(TraceRing(Pixels{icons.large.get()}), ExpectedRing(percent));
        EXPECT_EQ(std::ranges::count(Pixels{icons.small.get()}.colours, Arc) > 0, percent > 0) << percent;
    }

    // Outside a selectively synced folder, unknown progress is no progress.
    const Pixels empty{IconsOf(MakePlaceholder(selective + L"\\a.txt.cvqs", 0)).large.get()};
    for (const std::wstring& root : {folder.path, MakeShare(folder / L"whole", {.selective = false})})
        EXPECT_TRUE(Pixels{IconsOf(MakePlaceholder(root + L"\\a.txt.cvqs", -1)).large.get()} == empty);
}

TEST_F(FileIcon, TheDiscLightensTheFadedIcon)
{
    const Pixels plain{IconsOf(MakePlaceholder(selective + L"\\a.cvqs", -1, true)).large.get()};
    const Pixels circled{IconsOf(MakePlaceholder(selective + L"\\a.cvqs", 50, true)).large.get()};

    const uint32_t red = plain.At(124, 150) >> 16 & 0xFF;
    ASSERT_LT(red, 250u);
    EXPECT_NEAR(circled.At(124, 150) >> 16 & 0xFF, red + (255 - red) * 150 / 255, 1);
    EXPECT_EQ(circled.At(225, 200), plain.At(225, 200));
}

TEST_F(FileIcon, MakesOnlyWhatIsAskedForAndOnlyForPlaceholders)
{
    const auto handler = extension.NewIconHandler();
    UniqueIcon icon;
    EXPECT_EQ(handler->Extract(L"a.cvqs", 0, icon.put(), nullptr, MAKELONG(32, 16)), E_NOTIMPL);
    for (const wchar_t* name : {L"a.cvqs.txt", L"cvqs", L"a.cvqs\\b", L""})
        EXPECT_EQ(ExtractIcons(handler, name).result, E_NOTIMPL);

    const Icons same = ExtractIcons(handler, MakePlaceholder(folder / L"a.cvqs", 50), 32, 32);
    EXPECT_NE(same.large.get(), same.small.get());
    EXPECT_TRUE(Pixels{same.large.get()} == Pixels{same.small.get()});
    EXPECT_EQ(Pixels{same.large.get()}.width, GetSystemMetrics(SM_CXSMICON));

    EXPECT_EQ(handler->Extract(nullptr, 0, icon.put(), nullptr, MAKELONG(32, 16)), S_OK);
    EXPECT_EQ(Pixels{icon.get()}.width, 256);
    EXPECT_EQ(handler->Extract(nullptr, 0, nullptr, icon.put(), MAKELONG(32, 32)), S_OK);
    EXPECT_TRUE(Pixels{icon.get()} == Pixels{same.small.get()});
    EXPECT_EQ(handler->Extract(nullptr, 0, nullptr, nullptr, 0), S_OK);
}

TEST_F(FileIcon, TheCacheLastsUntilAnyHandlerGoes)
{
    int lookups = 0;
    const auto spy = SUBSTITUTE(extension.Module(), SHGetFileInfoW, [&](auto real, auto... arguments) {
        ++lookups;
        return real(arguments...);
    });
    const auto handler = extension.NewIconHandler();
    const auto lookupsFor = [&](const wchar_t* name) {
        lookups = 0;
        ExtractIcons(handler, folder / name);
        return lookups;
    };
    EXPECT_EQ(lookupsFor(L"a.txt.cvqs"), 2);
    EXPECT_EQ(lookupsFor(L"b.txt.cvqs"), 0);
    EXPECT_EQ(lookupsFor(L"b.doc.cvqs"), 2);
    extension.NewIconHandler();
    EXPECT_EQ(lookupsFor(L"b.txt.cvqs"), 2);
}

// Wine gives most types one icon, so the test looks at the names.
TEST_F(FileIcon, AsksTheShellAboutTheRealTypeByANameThatItTakes)
{
    Lines asked;
    const auto spy =
        SUBSTITUTE(extension.Module(), SHGetFileInfoW, [&](auto real, LPCWSTR name, auto... rest) {
            asked.emplace_back(name);
            return real(name, rest...);
        });
    IconsOf(folder / L"a.docx.cvqs");
    IconsOf(LongPathBelow(folder.path) + L"\\a.pdf.cvqs");
    EXPECT_EQ(asked, (Lines{folder / L"a.docx", folder / L"a.docx", L"x.pdf", L"x.pdf"}));
}

TEST_F(FileIcon, SeveralThreadsGetTheirOwnIcons)
{
    RunTogether(4, [&](int thread) {
        const int percent = 20 * (thread + 1);
        const std::wstring path = MakePlaceholder(folder / (std::to_wstring(thread) + L".txt.cvqs"), percent);
        for (int round = 0; round < 5; ++round)
            EXPECT_EQ(TraceRing(Pixels{IconsOf(path).large.get()}), ExpectedRing(percent));
    });
}

TEST_F(FileIcon, OnlyWindows7TakesTheLargeFolderFromTheStockIcons)
{
    int stockCalls = 0;
    const auto stock = SUBSTITUTE(extension.Module(), SHGetStockIconInfo, [&](auto real, auto... arguments) {
        ++stockCalls;
        return real(arguments...);
    });
    const std::wstring path = MakePlaceholder(selective + L"\\a.cvqs", -1, true);
    IconsOf(path);
    EXPECT_EQ(stockCalls, 0);

    const auto windows7 =
        SUBSTITUTE(extension.Module(), VerifyVersionInfoW, [](auto, OSVERSIONINFOEXW* least, auto...) {
            return least->dwMajorVersion == 6 && least->dwMinorVersion <= 1;
        });
    IconsOf(MakePlaceholder(selective + L"\\file.cvqs", -1));
    EXPECT_EQ(stockCalls, 0);
    SHSTOCKICONINFO place{sizeof place, nullptr, 0, 0, {}};
    ASSERT_EQ(SHGetStockIconInfo(SIID_FOLDER, SHGSI_ICONLOCATION, &place), S_OK);
    UniqueIcon expected;
    ASSERT_EQ(PrivateExtractIconsW(place.szPath, place.iIcon, 256, 256, expected.put(), nullptr, 1, 0), 1u);
    ExpectFaded(IconsOf(path).large.get(), expected.get());
    EXPECT_EQ(stockCalls, 1);
}

TEST_F(FileIcon, GdiplusRunsFromTheFirstObjectToTheLast)
{
    std::string events;
    const auto start = SUBSTITUTE(extension.Module(), GdiplusStartup, [&](auto real, auto... arguments) {
        events += '+';
        return real(arguments...);
    });
    const auto stop = SUBSTITUTE(extension.Module(), GdiplusShutdown, [&](auto real, auto... arguments) {
        events += '-';
        real(arguments...);
    });
    {
        auto first = extension.NewIconHandler();
        const auto menu = extension.NewMenu();
        first = extension.NewIconHandler();
        first.Reset();
        EXPECT_EQ(events, "+");
    }
    extension.NewMenu();
    EXPECT_EQ(events, "+-+-");
}

// On Windows, GDI+ refuses even its allocations while it isn't running.
TEST_F(FileIcon, WithoutGdiplusThereAreNoPicturesAndNoCrash)
{
    const auto start = SUBSTITUTE(extension.Module(), GdiplusStartup, FailWith(0, Gdiplus::GenericError));
    const auto allocate = SUBSTITUTE(extension.Module(), GdipAlloc, FailWith<void*>(0));
    EXPECT_EQ(ExtractIcons(extension.NewIconHandler(), folder / L"a.cvqs").result, E_FAIL);

    PopupMenu menu{extension.NewMenu(), Paths{folder.path}};
    EXPECT_EQ(menu.Fill(), 6);
    EXPECT_EQ(menu.Entries().at(0).picture, nullptr);
}

} // namespace quarn::test
