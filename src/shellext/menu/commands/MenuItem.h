#pragma once

#include "shellext/menu/commands/CommandMessages.h"
#include "shellext/menu/icons/MenuBitmaps.h"
#include "util/string/LocalizedStrings.h"

namespace quarn
{

// One command of the menu. The texts are filled once, by LoadMenuTexts, and only read afterwards.
struct MenuItem
{
    UINT commandId; // the offset from the host's first identifier
    MenuPicture bitmapIndex;
    StringId stringId;
    Action action;
    const wchar_t* logLine;
    std::string textUtf8{};
    std::wstring text{};

    void LoadText();
};

extern MenuItem ShareMenuItem;
extern MenuItem DownloadMenuItem;
extern MenuItem CancelMenuItem;
extern MenuItem RemoveLocalMenuItem;
extern MenuItem RemoveAllMenuItem;

// One more than the highest commandId; offset 0 is claimed but never used.
inline constexpr UINT CommandIdCount = 6;

// Null when no item has that offset.
const MenuItem* FindMenuItem(UINT_PTR commandId) noexcept;

// Loads the user's language, once in a process; concurrent callers wait for it.
void LoadMenuTexts();

} // namespace quarn
