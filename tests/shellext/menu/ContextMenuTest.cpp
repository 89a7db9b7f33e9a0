/*
 * Checks which items the context menu offers for a selection, and their texts, pictures,
 * identifiers and help. The fixture lays out a share with a file, an idle and a receiving
 * placeholder, and a file outside it. MenuFor hands a selection to a new handler, fills a menu and
 * turns it into a line of words with Describe, so most expectations are short strings. Other tests
 * call the handler with odd identifiers, flags, verbs and buffers.
 */
#include "MenuTest.h"
#include "support/Pixels.h"

namespace quarn::test
{
namespace
{

// The items in a word each, a greyed one in brackets.
std::string Describe(const PopupMenu& menu)
{
    // The position of a word is the command number, which is also the item's offset from FirstId.
    // Offset 0 belongs to no command, so a "?" in a result is an error.
    constexpr const char* Words[] = {"?", "share", "sync", "cancel", "local", "all"};
    std::string text;
    for (const MenuEntry& entry : menu.Entries())
    {
        // An identifier of the host that is below FirstId wraps round to a huge unsigned offset
        // and so becomes "host" too.
        const UINT offset = entry.id - PopupMenu::FirstId;
        const std::string word = offset < std::size(Words) ? Words[offset] : "host";
        text += (text.empty() ? "" : " ") + (entry.greyed ? '(' + word + ')' : word);
    }
    return text;
}

// An icon file with one 8-by-8 image of one colour.
std::string PlainIconFile(uint32_t colour)
{
    // 40 bytes of header, 256 of pixels and 32 of mask make 328. A mask row needs one byte for its
    // 8 bits but is padded to four.
    constexpr DWORD ImageSize = sizeof(BITMAPINFOHEADER) + 8 * 8 * 4 + 8 * 4;
    // The directory is 11 words or 22 bytes long, which is also the offset of the image, given
    // near its end. Size and offset are 32-bit fields, written here as a low and a high word.
    const WORD directory[] = {0, 1, 1, MAKEWORD(8, 8), 0, 1, 32, ImageSize, 0, 22, 0};
    // The height is 16 for an image of 8 rows because an icon's header counts the colour rows and
    // the mask rows together.
    const BITMAPINFOHEADER header{sizeof header, 8, 16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};

    std::string file{reinterpret_cast<const char*>(directory), sizeof directory};
    file.append(reinterpret_cast<const char*>(&header), sizeof header);
    for (int i = 0; i < 8 * 8; ++i)
        file.append(reinterpret_cast<const char*>(&colour), sizeof colour);
    return file.append(8 * 4, '\0');
}

} // namespace

class ContextMenu : public MenuTest
{
protected:
    // The result of Fill is 6 even when few items appear, since it tells the host how many
    // identifiers are claimed, offsets 0 to 5.
    std::string MenuFor(const ComPtr<IDataObject>& selection)
    {
        PopupMenu menu{extension.NewMenu(), selection};
        EXPECT_EQ(menu.Fill(), 6);
        return Describe(menu);
    }

    std::string MenuFor(const Paths& paths) { return MenuFor(DataObjectOf(DropBlock(paths))); }

    // Members are initialised in the order of their declaration, so the share has to come before
    // the files in it, and the list of them all after those.
    const std::wstring share = MakeShare(folder / L"Größe");
    const std::wstring file = MakeFile(share + L"\\file.txt");
    const std::wstring idle = MakePlaceholder(share + L"\\idle.CVQS", -1);
    const std::wstring receiving = MakePlaceholder(share + L"\\receiving.cvqs", 0);
    const std::wstring outside = MakeFile(folder / L"outside");
    const Paths everything{file, idle, receiving};
};

TEST_F(ContextMenu, OffersWhatTheSelectionAllows)
{
    const auto fileIn = [&](const wchar_t* name, const Share& kind) {
        return MakeFile(MakeShare(folder / name, kind) + L"\\file");
    };
    const std::wstring inner = MakeShare(share + L"\\inner", {.selective = false});
    const std::wstring deep = LongPathBelow(share);
    MakeMarker(folder / L"bare");

    // Cut to 259 characters, this missing path would be that of a real file.
    const std::wstring at259 = MakeFile(share + L'\\' + std::wstring(258 - share.size(), L'n'));

    // The first path decides about the share, so an outside or missing one in front leaves only
    // sharing, but further back it doesn't. A mixed selection gets the items of all its parts, and
    // one receiving placeholder greys the removal from all devices. A file in a nested share
    // follows the outermost one, though the nested root itself offers only sharing.
    const std::pair<Paths, const char*> cases[] = {
        {{file}, "share local all"},
        {{idle}, "share sync all"},
        {{receiving}, "share cancel (all)"},
        {{MakeFolder(share + L"\\sub")}, "share sync local all"},
        {{share}, "share sync local all"},
        {everything, "share sync cancel local (all)"},
        {{idle, share + L"\\missing", outside}, "share sync local all"},
        {{MakePlaceholder(deep + L"\\a.cvqs", 100)}, "share cancel (all)"},
        {{fileIn(L"read-only", {.type = ReadOnlyShare})}, "share local (all)"},
        {{fileIn(L"forbidding", {.forbidsRemoveAll = true})}, "share local"},
        {{fileIn(L"ownerless", {.owner = L""})}, "share local all"},
        {{fileIn(L"foreign", {.owner = AlmostTheUser()})}, "share"},
        {{fileIn(L"whole", {.selective = false})}, "share"},
        {{inner}, "share"},
        {{MakeFile(inner + L"\\file")}, "share local all"},
        {{folder / L"bare"}, "share"},
        {{share + LR"(\.quarn\ID)"}, "share"},
        {{outside, file}, "share"},
        {{share + L"\\missing", file}, "share"},
        {{at259 + L"-and-more"}, "share"},
        {{}, "share"},
    };
    for (const auto& [paths, expected] : cases)
        EXPECT_EQ(MenuFor(paths), expected) << testing::PrintToString(paths);
}

TEST_F(ContextMenu, ReadsEveryFormOfDropList)
{
    EXPECT_EQ(MenuFor(ShellDataObjectOf(receiving)), "share cancel (all)");

    // The paths in this block are in single-byte characters, so they lie in a share with a plain
    // ASCII name.
    const std::wstring ascii = MakeShare(folder / L"ascii");
    EXPECT_EQ(
        MenuFor(DataObjectOf(DropBlock({MakeFile(ascii + L"\\a"), MakeFile(ascii + L"\\b.cvqs")}, false))),
        "share sync local all");

    // Blocks that end without the list's NUL, within a path, and within the header.
    const std::string block = DropBlock({idle, file});
    // A character takes two bytes. Without the last two, just the list's end is missing and both
    // paths count. Without four, the second path has lost its own NUL and is left out. Eight bytes
    // don't even hold the header.
    EXPECT_EQ(MenuFor(DataObjectOf(block.substr(0, block.size() - 2))), "share sync local all");
    EXPECT_EQ(MenuFor(DataObjectOf(block.substr(0, block.size() - 4))), "share sync all");
    EXPECT_EQ(MenuFor(DataObjectOf(block.substr(0, 8))), "share");
    // The block's first four bytes are the offset of the paths, here far behind its end.
    EXPECT_EQ(MenuFor(DataObjectOf("\xFF\xFF\xFF\x7F" + block.substr(4))), "share");
}

TEST_F(ContextMenu, GivesItsItemsTheirPlaceTextsAndPictures)
{
    // Filling at position 1 puts the items between the host's two.
    PopupMenu menu{extension.NewMenu(), everything};
    AppendMenuW(menu.menu.get(), 0, 1, L"Open");
    AppendMenuW(menu.menu.get(), 0, 2, L"Properties");
    ASSERT_EQ(menu.Fill(1), 6);
    ASSERT_EQ(Describe(menu), "host share sync cancel local (all) host");

    // The colour is that of the artwork near its top edge.
    const std::pair<std::wstring, uint32_t> expected[] = {
        {L"Share with Corvane Quarn", 0xFF0B7FD6}, {L"Sync to this device", 0xFF0B7FD6},
        {L"Cancel receiving", 0xFF0B7FD6},         {L"Remove from this device", 0xFFE08A00},
        {L"Remove from all devices", 0xFFD62D20},
    };
    // The host's first item takes index 0, so in this menu a command's number is also its index.
    for (UINT command = 1; const auto& [text, colour] : expected)
    {
        const MenuEntry entry = menu.Entries()[command];
        EXPECT_EQ(entry.text, text);

        const Pixels picture{entry.picture};
        EXPECT_EQ(picture.width, GetSystemMetrics(SM_CXMENUCHECK));
        EXPECT_EQ(picture.height, GetSystemMetrics(SM_CYMENUCHECK));
        EXPECT_EQ(picture.At(picture.width / 2, 1), colour);
        // The corner lies outside the artwork and must be nearly transparent, with an alpha below
        // a quarter.
        EXPECT_LT(picture.At(0, 0) >> 24, 0x40u);

        wchar_t help[64];
        EXPECT_EQ(menu.handler->GetCommandString(command++, GCS_HELPTEXTW, nullptr,
                                                 reinterpret_cast<char*>(help), 64),
                  S_OK);
        EXPECT_EQ(help, text);
    }

    MENUINFO whole{sizeof whole, MIM_STYLE, 0, 0, nullptr, 0, 0};
    ASSERT_TRUE(GetMenuInfo(menu.menu.get(), &whole));
    EXPECT_EQ(whole.dwStyle, DWORD{MNS_CHECKORBMP});
}

TEST_F(ContextMenu, AnIconFileBesideTheDllReplacesItsPicture)
{
    MakeFile(extension.folder / L"menu_remove.ico", PlainIconFile(0xFF123456));
    MakeFile(extension.folder / L"menu_destroy.ico", "no icon");
    PopupMenu menu{extension.NewMenu(), Paths{file}};
    // A file that isn't a placeholder gives "share local all", so the entries at 1 and 2 are the
    // two removals. The unreadable icon file leaves the built-in picture in place.
    menu.Fill();
    EXPECT_EQ(Pixels{menu.Entries().at(1).picture}.At(6, 1), 0xFF123456);
    EXPECT_EQ(Pixels{menu.Entries().at(2).picture}.At(6, 1), 0xFFD62D20);
}

TEST_F(ContextMenu, KeepsToTheIdentifiersThatItIsGiven)
{
    constexpr UINT First = PopupMenu::FirstId;
    // An item appears if FirstId plus its command number is within the limit. The result is the
    // number of offsets that fit, at most 6: up to First + 2 there are three, of which 0 has no
    // item. UINT_MAX must not overflow that sum.
    const std::tuple<UINT, HRESULT, const char*> cases[] = {
        {First - 1, 0, ""},
        {First, 1, ""},
        {First + 2, 3, "share sync"},
        {First + 4, 5, "share sync cancel local"},
        {First + 5, 6, "share sync cancel local (all)"},
        {UINT_MAX, 6, "share sync cancel local (all)"},
    };
    for (const auto& [lastId, claimed, expected] : cases)
    {
        PopupMenu menu{extension.NewMenu(), everything};
        EXPECT_EQ(menu.Fill(0, lastId), claimed);
        EXPECT_EQ(Describe(menu), expected);
    }
}

TEST_F(ContextMenu, SharingCanBeSwitchedOff)
{
    SetText(HKEY_CURRENT_USER, ApplicationKey, L"ShellMenuFileSharingEnable", L"");
    EXPECT_EQ(MenuFor(Paths{outside}), "share");
    // A number of 0 switches sharing off, while the empty text above had no effect. The other
    // items don't depend on it.
    SetSwitch(L"ShellMenuFileSharingEnable", 0);
    EXPECT_EQ(MenuFor(Paths{outside}), "");
    EXPECT_EQ(MenuFor(Paths{file}), "local all");

    // The capital S makes the loaded DLL machine-wide even in a call that removes, and the switch
    // set above then no longer applies.
    extension.Install(FALSE, L"S");
    EXPECT_EQ(MenuFor(Paths{outside}), "share");
}

TEST_F(ContextMenu, DeclinesAndLogsWhy)
{
    const std::wstring log = AllowLog(MenuDll);
    const std::tuple<ComPtr<IDataObject>, UINT> cases[] = {
        {DataObjectOf(DropBlock({file})), CMF_VERBSONLY}, {nullptr, 0}, {DataObjectOf(""), 0}};
    for (const auto& [selection, flags] : cases)
    {
        PopupMenu menu{extension.NewMenu(), selection};
        EXPECT_EQ(menu.Fill(0, 0x7FFF, flags), E_NOTIMPL);
        EXPECT_EQ(Describe(menu), "");
    }
    MenuFor(Paths{outside});

    const wchar_t* const called = L"Called context menu";
    // The three declined calls are logged differently: the one with the flag as a skipped
    // shortcut, the one without a selection by its call alone, and the last with DV_E_FORMATETC,
    // the code for a format that the object doesn't have.
    EXPECT_EQ(ReadLogMessages(log), (Lines{L"=== start ===", called, L"Skip shortcut target", called, called,
                                           L"Context menu: GetData failed (80040064); mh : 0", called,
                                           L"Added menu item - share with quarn",
                                           L"Selective Sync: inSyncFolder(0) isSelectiveFolder(0) isOwner(1)",
                                           L"End of menu handler"}));
}

TEST_F(ContextMenu, RefusesUnknownVerbsAndCutsHelpTextsToTheBuffer)
{
    PopupMenu menu{extension.NewMenu(), everything};
    menu.Fill();
    // 0 and 6 lie on either side of the commands. 0x10001 has a high word, so it counts as a
    // pointer to a verb's name; cut to its low word it would pass for command 1.
    for (const UINT_PTR verb :
         {UINT_PTR{0}, UINT_PTR{6}, UINT_PTR{0x10001}, reinterpret_cast<UINT_PTR>("open")})
        EXPECT_EQ(menu.Invoke(verb), E_INVALIDARG);
    EXPECT_EQ(menu.handler->InvokeCommand(nullptr), E_INVALIDARG);

    char text[] = "########";
    EXPECT_EQ(menu.handler->GetCommandString(6, GCS_HELPTEXTA, nullptr, text, 5), E_INVALIDARG);
    EXPECT_EQ(menu.handler->GetCommandString(SyncCommand, GCS_VERBA, nullptr, text, 5), E_INVALIDARG);
    EXPECT_EQ(menu.handler->GetCommandString(SyncCommand, GCS_HELPTEXTA, nullptr, nullptr, 5), E_POINTER);
    EXPECT_EQ(menu.handler->GetCommandString(SyncCommand, GCS_HELPTEXTA, nullptr, text, 5), S_OK);
    // Five bytes hold "Sync" and its NUL, and the "#" behind them shows that nothing was written
    // past the given size.
    EXPECT_EQ(std::string(text, 6), std::string("Sync\0#", 6));
}

} // namespace quarn::test
