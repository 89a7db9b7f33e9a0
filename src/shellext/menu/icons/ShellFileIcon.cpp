#include "shellext/menu/icons/ShellFileIcon.h"

#include "core/OwnedString.h"
#include "shellext/menu/PlaceholderPath.h"
#include "shellext/menu/icons/PlaceholderIcon.h"

#include <shellapi.h>

namespace quarn
{

ShellFileIcon::~ShellFileIcon()
{
    ClearIconCache();
}

STDMETHODIMP ShellFileIcon::QueryInterface(REFIID interfaceId, void** result)
{
    IUnknown* found = nullptr;
    if (interfaceId == IID_IUnknown || interfaceId == IID_IExtractIconW)
        found = static_cast<IExtractIconW*>(this);
    else if (interfaceId == IID_IPersistFile)
        found = static_cast<IPersistFile*>(this);
    return AnswerQuery(found, result);
}

STDMETHODIMP ShellFileIcon::Load(LPCOLESTR fileName, DWORD)
{
    return GuardComCall([&] {
        filePath = ToWString(fileName);
        return S_OK;
    });
}

STDMETHODIMP ShellFileIcon::GetIconLocation(UINT, wchar_t*, UINT, int*, UINT* outFlags)
{
    if (!outFlags)
        return E_POINTER;

    // The icon is in no file and changes with the progress, so the shell must call Extract each time.
    *outFlags = GIL_NOTFILENAME | GIL_DONTCACHE;
    return S_OK;
}

STDMETHODIMP ShellFileIcon::Extract(const wchar_t*, UINT, HICON* largeIcon, HICON* smallIcon, UINT sizes)
{
    for (HICON* const output : {largeIcon, smallIcon})
    {
        if (output)
            *output = nullptr;
    }
    if (!IsPlaceholderPath(filePath))
        return E_NOTIMPL;

    return GuardComCall([&] {
        // Equal sizes ask for the small variant twice. The shell scales whatever it gets.
        const bool bothSmall = LOWORD(sizes) == HIWORD(sizes);
        UniqueIcon first = largeIcon ? MakePlaceholderIcon(filePath, !bothSmall) : UniqueIcon{};
        if (largeIcon && !first)
            return E_FAIL;

        if (smallIcon)
        {
            *smallIcon = first && bothSmall ? DuplicateIcon(nullptr, first.get())
                                            : MakePlaceholderIcon(filePath, false).release();
            if (!*smallIcon)
                return E_FAIL;
        }
        if (largeIcon)
            *largeIcon = first.release();
        return S_OK;
    });
}

UniqueIcon ShellFileIcon::MakePlaceholderIcon(const std::wstring& path, bool large)
{
    const PlaceholderStatus status = ReadPlaceholderStatus(path);
    return ComposePlaceholderIcon(path.substr(0, path.size() - PlaceholderExtension.size()), status.typeFlag,
                                  status.percent, large);
}

} // namespace quarn
