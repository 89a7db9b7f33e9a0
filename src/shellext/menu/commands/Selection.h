// Which commands a selection gets.
#pragma once

#include "shellext/menu/commands/MenuItem.h"

namespace quarn
{

struct SelectionFacts
{
    // About the shared folder of the first item, which speaks for all.
    bool inSyncFolder = false;
    bool isSelectiveFolder = false;
    bool isReadWriteFolder = false;
    bool removeAllDisabled = false;
    bool isOwner = true;

    // About the items; they are only examined when AllowsSyncCommands.
    bool hasFolder = false;
    bool hasNonPlaceholder = false;
    bool hasIdlePlaceholder = false;
    bool hasReceivingPlaceholder = false;

    bool AllowsSyncCommands() const { return inSyncFolder && isSelectiveFolder && isOwner; }
};

struct OfferedItem
{
    const MenuItem* item;
    bool enabled = true;
};

// Looks at the disk. A path that can't be reached is passed over.
SelectionFacts ExamineSelection(const std::vector<std::wstring>& paths);

// The items that follow the share item, in order, for a selection that AllowsSyncCommands.
std::vector<OfferedItem> ChooseSyncItems(const SelectionFacts& facts);

} // namespace quarn
