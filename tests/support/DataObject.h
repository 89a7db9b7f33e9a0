// Selections, as a context-menu handler gets them.
#pragma once

#include "support/Extension.h"

namespace quarn::test
{

using Paths = std::vector<std::wstring>;

// The bytes of a CF_HDROP block.
std::string DropBlock(const Paths& paths, bool wide = true);

// Offers exactly these bytes as its drop list; without any, it has no drop list.
ComPtr<IDataObject> DataObjectOf(std::string dropBlock);

// The shell's own data object for one item.
ComPtr<IDataObject> ShellDataObjectOf(const std::wstring& path);

} // namespace quarn::test
