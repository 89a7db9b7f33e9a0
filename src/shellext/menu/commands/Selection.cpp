/*
 * Gathers facts about the selected paths from the disk and turns them into the sync commands to
 * offer. The first path settles what the shared folder permits; ChooseSyncItems then works from
 * the facts alone.
 */
#include "shellext/menu/commands/Selection.h"

#include "shellext/base/ServiceData.h"
#include "shellext/menu/PlaceholderPath.h"
#include "util/utilexternal.h"

namespace quarn
{
namespace
{

void ExamineFolderOf(const std::wstring& path, SelectionFacts& facts)
{
    const std::wstring root = FindFolderRoot(path);
    if (root.empty())
        return;

    // A shared folder inside another one speaks for itself, but not for what is in it.
    const FolderInfo info = GetFolderInfo(IsFolderRoot(path) ? path : root);
    facts.inSyncFolder = true;
    facts.isSelectiveFolder = info.mode;
    facts.isReadWriteFolder = info.type == FolderType::ReadWrite;
    facts.removeAllDisabled = info.disableRemoveFromAllDevices;
    facts.isOwner = info.owner.empty() || info.owner == GetCurrentUserName();
}

// Flags are only ever set, so a mixed selection collects several. A directory that is no
// placeholder sets both hasFolder and hasNonPlaceholder.
void ExamineItem(const std::wstring& path, DWORD attributes, SelectionFacts& facts)
{
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        facts.hasFolder = true;

    if (!IsPlaceholderPath(path))
        facts.hasNonPlaceholder = true;
    else if (ReadPlaceholderStatus(path).percent == UnknownPercent)
        facts.hasIdlePlaceholder = true;
    else
        facts.hasReceivingPlaceholder = true;
}

} // namespace

SelectionFacts ExamineSelection(const std::vector<std::wstring>& paths)
{
    SelectionFacts facts;
    for (size_t i = 0; i < paths.size(); ++i)
    {
        const DWORD attributes = GetFileAttributesW(paths[i].c_str());
        const bool reachable = attributes != INVALID_FILE_ATTRIBUTES;
        if (i == 0 && reachable)
            ExamineFolderOf(paths[i], facts);
        // The folder's facts change only at index 0, so the loop ends here on its first pass or
        // not at all. An unreachable first path leaves inSyncFolder false and ends it too.
        if (!facts.AllowsSyncCommands())
            break;
        if (reachable)
            ExamineItem(paths[i], attributes, facts);
    }
    return facts;
}

// A folder selected with a receiving placeholder gets Download, Cancel and RemoveLocal, and
// RemoveAll greyed out unless the folder's settings leave it out.
std::vector<OfferedItem> ChooseSyncItems(const SelectionFacts& facts)
{
    std::vector<OfferedItem> items;
    if (facts.hasFolder || facts.hasIdlePlaceholder)
        items.push_back({&DownloadMenuItem});
    if (facts.hasReceivingPlaceholder)
        items.push_back({&CancelMenuItem});
    if (facts.hasFolder || facts.hasNonPlaceholder)
        items.push_back({&RemoveLocalMenuItem});
    if (!facts.removeAllDisabled)
        items.push_back({&RemoveAllMenuItem, facts.isReadWriteFolder && !facts.hasReceivingPlaceholder});
    return items;
}

} // namespace quarn
