#include "shellext/menu/commands/DropList.h"

#include "core/UniqueResource.h"

#include <shellapi.h>
#include <shlobj.h>

#include <string_view>

namespace quarn
{
namespace
{

// DragQueryFileW walks the list from its start for every index, which would stall Explorer on a large
// selection. A last path that the block cuts off is dropped: it would name another file.
std::vector<std::wstring> ReadWideList(std::wstring_view list)
{
    std::vector<std::wstring> paths;
    for (size_t end; (end = list.find(L'\0')) != 0 && end != list.npos; list.remove_prefix(end + 1))
        paths.emplace_back(list.substr(0, end));
    return paths;
}

std::vector<std::wstring> ReadAnsiList(HDROP drop)
{
    constexpr UINT AskForCount = 0xFFFFFFFF;
    std::vector<std::wstring> paths(DragQueryFileW(drop, AskForCount, nullptr, 0));
    std::wstring buffer(32771, L'\0');
    for (UINT i = 0; i < paths.size(); ++i)
    {
        if (DragQueryFileW(drop, i, buffer.data(), static_cast<UINT>(buffer.size())))
            paths[i] = buffer.c_str();
    }
    return paths;
}

} // namespace

void OwnedMedium::Reset(const STGMEDIUM& replacement) noexcept
{
    if (tymed != TYMED_NULL || pUnkForRelease)
        ReleaseStgMedium(this);
    static_cast<STGMEDIUM&>(*this) = replacement;
}

std::vector<std::wstring> ReadDropList(HGLOBAL block)
{
    const auto* const bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return {};
    const ScopeExit unlock{[&] { GlobalUnlock(block); }};

    const size_t size = GlobalSize(block);
    const auto* const header = reinterpret_cast<const DROPFILES*>(bytes);
    if (size < sizeof *header || header->pFiles >= size)
        return {};
    if (!header->fWide)
        return ReadAnsiList(static_cast<HDROP>(block));
    return ReadWideList({reinterpret_cast<const wchar_t*>(bytes + header->pFiles),
                         (size - header->pFiles) / sizeof(wchar_t)});
}

} // namespace quarn
