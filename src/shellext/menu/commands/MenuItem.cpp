/*
 * Ties each menu command's identifier offset to its picture, text, action and log line.
 * LoadMenuTexts has to run before the texts are read; FindMenuItem leads from the offset that the
 * shell hands back to the item.
 */
#include "shellext/menu/commands/MenuItem.h"

#include "shellext/menu/texts/Localization.h"
#include "util/TextConversion.h"

#include <algorithm>
#include <new>

namespace quarn
{

MenuItem ShareMenuItem{1, MenuPicture::Quarn, StringId::ShareWithApplication, Action::Share,
                       L"Added menu item - share with quarn"};
MenuItem DownloadMenuItem{2, MenuPicture::Quarn, StringId::SyncToThisDevice, Action::Download,
                          L"Added menu item - download"};
MenuItem CancelMenuItem{3, MenuPicture::Quarn, StringId::CancelReceiving, Action::Cancel,
                        L"Added menu item - cancel downloading"};
MenuItem RemoveLocalMenuItem{4, MenuPicture::Remove, StringId::RemoveFromThisDevice, Action::RemoveLocal,
                             L"Added menu item - remove from this"};
MenuItem RemoveAllMenuItem{5, MenuPicture::Destroy, StringId::RemoveFromAllDevices, Action::RemoveAll,
                           L"Added menu item - remove from all"};

namespace
{

constexpr std::array MenuItems{&ShareMenuItem, &DownloadMenuItem, &CancelMenuItem, &RemoveLocalMenuItem,
                               &RemoveAllMenuItem};
// Offsets 1 to 5 plus the unused 0 make 6. An item added without raising CommandIdCount stops the
// build here.
static_assert(MenuItems.size() + 1 == CommandIdCount);

} // namespace

void MenuItem::LoadText()
{
    text = GetLocalizedString(stringId);
    try
    {
        // The wide text is already set, so a failed conversion costs only the narrow one.
        textUtf8 = ToUtf8(text);
    }
    catch (const std::bad_alloc&)
    {
        // The menu works without its narrow help text.
    }
}

const MenuItem* FindMenuItem(UINT_PTR commandId) noexcept
{
    const auto found = std::ranges::find(MenuItems, commandId, &MenuItem::commandId);
    return found == MenuItems.end() ? nullptr : *found;
}

void LoadMenuTexts()
{
    // The language lets one thread run the initializer of a static while others wait; if it
    // throws, the next call tries again.
    [[maybe_unused]] static const bool loaded = [] {
        InitializeLocalization();
        for (MenuItem* const item : MenuItems)
            item->LoadText();
        return true;
    }();
}

} // namespace quarn
