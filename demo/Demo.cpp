// Shows the shipped DLLs at work. It changes the registry for good, so scripts/run gives it a prefix that
// is thrown away.
#include "Picture.h"
#include "support/Application.h"
#include "support/Settings.h"
#include "support/SharedFolder.h"
#include "support/ShellHost.h"
#include "util/TextConversion.h"
#include "util/utilexternal.h"

#include <cstdio>

using namespace quarn;
using namespace quarn::test;

namespace
{

struct Item
{
    std::wstring path;
    std::wstring remark;
    bool selected = false;
};

std::vector<Item> MakeSample()
{
    const std::wstring team = MakeShare(LR"(C:\Sample\Team)");
    const std::wstring handbook =
        MakeShare(LR"(C:\Sample\Handbook)", {.type = ReadOnlyShare, .selective = false});
    return {
        {team, L"selective share"},
        {MakeFile(team + L"\\Notes.txt", "Here."), L"on this device", true},
        {MakePlaceholder(team + L"\\Budget.xlsx.cvqs", -1), L"not asked for", true},
        {MakePlaceholder(team + L"\\Film.mkv.cvqs", 25), L"25% received", true},
        {MakePlaceholder(team + L"\\Slides.pdf.cvqs", 80), L"80% received"},
        {MakePlaceholder(team + L"\\Photos.cvqs", -1, true), L"folder, not asked for"},
        {MakePlaceholder(team + L"\\Music.cvqs", 50, true), L"folder, 50% received"},
        {handbook, L"read-only share"},
        {MakeFile(handbook + L"\\Welcome.txt", "Hello."), L"in the read-only share"},
        {MakePlaceholder(handbook + L"\\Rules.pdf.cvqs", -1), L"waiting its turn"},
    };
}

void Print(const char* label, const std::wstring& text)
{
    std::printf("%-14s%s\n", label, ToUtf8(text).c_str());
}

PopupMenu OpenMenu(const ComPtr<IDataObject>& selection)
{
    PopupMenu menu{CreateRegistered<IContextMenu>(Class::ServiceContextMenu, IID_IContextMenu), selection};
    Require(SUCCEEDED(menu.Fill()), "get a menu");
    return menu;
}

std::wstring Describe(const PopupMenu& menu)
{
    std::wstring text;
    for (const MenuEntry& entry : menu.Entries())
        text += (text.empty() ? L"" : L" | ") + entry.text + (entry.greyed ? L" (greyed)" : L"");
    return text;
}

// The handler's icon, or the shell's own where the handler declines.
UniqueIcon IconOf(const std::wstring& path)
{
    Icons icons =
        ExtractIcons(CreateRegistered<IExtractIconW>(Class::ServiceFileIcon, IID_IExtractIconW), path);
    if (icons.result == E_NOTIMPL)
        return ShellIconOf(path, GetFileAttributesW(path.c_str()), true);
    Require(icons.result == S_OK, "get a placeholder's icon");
    return std::move(icons.large);
}

Tile Examine(const Item& item)
{
    Tile tile{
        GetFileNamePart(item.path.c_str()), item.remark, Pixels{IconOf(item.path).get()}, {}, item.selected};
    const wchar_t* overlayName = L"none";
    for (const auto& [which, name] : {std::pair{Class::ReadWriteOverlay, L"read-write folder"},
                                      {Class::ReadOnlyOverlay, L"read-only folder"},
                                      {Class::DoneOverlay, L"synced file"}})
    {
        const auto overlay =
            CreateRegistered<IShellIconOverlayIdentifier>(which, IID_IShellIconOverlayIdentifier);
        if (overlay->IsMemberOf(item.path.c_str(), 0) == S_OK)
        {
            overlayName = name;
            tile.overlay.emplace(LoadOverlayIcon(overlay, OverlaySize).get());
        }
    }

    std::printf("\n%s (%s)\n", ToUtf8(item.path).c_str(), ToUtf8(item.remark).c_str());
    Print("    overlay:", overlayName);
    Print("    menu:", Describe(OpenMenu(ShellDataObjectOf(item.path))));
    return tile;
}

void Demonstrate(const std::wstring& picturePath)
{
    const Apartment apartment;

    // Machine-wide, because Wine's COM doesn't look at per-user classes.
    for (const wchar_t* dll : {MenuDll, OverlayDll})
    {
        Require(RunRegsvr32(L"/n /i:S", dll), "register " + ToUtf8(dll));
        Print("Registered", dll);
    }
    SetSwitch(L"EnableOverlay", 1);
    Application application;
    SetInstallLocation(HKEY_LOCAL_MACHINE, application.folder.path);
    application.Start(AsService);

    std::vector<Tile> tiles;
    Paths selection;
    for (const Item& item : MakeSample())
    {
        tiles.push_back(Examine(item));
        if (item.selected)
            selection.push_back(item.path);
    }
    Require(tiles.front().overlay.has_value(), "get the shared folder's overlay");

    PopupMenu menu = OpenMenu(DataObjectOf(DropBlock(selection)));
    TakePicture(tiles, menu.menu.get(), picturePath);

    std::printf("\nThe %zu items selected in the picture\n", selection.size());
    Print("    menu:", Describe(menu));
    Print("    invoked:", menu.Entries().at(0).text);
    Require(menu.Invoke(ShareCommand) == S_OK, "invoke a command");
    Print("    received:", FromUtf8(application.NextConnection().at(0)));
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    try
    {
        Require(count == 2, "find the picture's path among the arguments");
        Demonstrate(arguments[1]);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
