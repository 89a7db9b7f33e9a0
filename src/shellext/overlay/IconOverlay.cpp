#include "shellext/overlay/IconOverlay.h"

#include "shellext/base/ModuleState.h"
#include "shellext/base/Registry.h"
#include "util/utilexternal.h"

#include <shlwapi.h>

#include <cwchar>
#include <utility>

namespace quarn
{
namespace
{

// In the order of OverlayIcon.
constexpr const wchar_t* IconFileNames[] = {L"done.ico", L"ro.ico", L"rw.ico"};

// Always the user's own setting. Any type of value counts, as long as it fits four bytes.
bool IsOverlayEnabled()
{
    DWORD value = 0;
    return ReadRegistryValue(OpenRegistryKey(HKEY_CURRENT_USER, SettingsKey), L"EnableOverlay", value) &&
           value != 0;
}

// What follows the last dot of the last component, or null.
const wchar_t* GetFileExtension(const wchar_t* path)
{
    const size_t last = std::wstring_view{path}.find_last_of(L".\\");
    return last != std::wstring_view::npos && path[last] == L'.' ? path + last + 1 : nullptr;
}

// Letter case counts here, unlike in the menu DLL.
bool HasPlaceholderExtension(const wchar_t* path)
{
    const wchar_t* const extension = GetFileExtension(path);
    return extension && extension == PlaceholderExtension.substr(1);
}

bool IsOwnRootOfType(const wchar_t* path, FolderType type)
{
    // Explorer asks about every item that it shows; this one probe settles nearly all of them.
    if (!IsFolderRoot(path))
        return false;

    const FolderInfo info = GetFolderInfo(path);
    return info.type == type && info.owner == GetCurrentUserName() && IsOverlayEnabled();
}

// The file is tested between the slow steps too: the application may swap it for a placeholder meanwhile.
bool IsSyncedFile(const wchar_t* path)
{
    constexpr size_t ShortestPath = 5;
    if (!IsExistingFile(path) || std::wcslen(path) < ShortestPath || !IsOverlayEnabled() ||
        HasPlaceholderExtension(path) || !IsExistingFile(path))
        return false;

    const FolderInfo info = GetFolderInfo(FindFolderRoot(path));
    return info.mode && info.owner == GetCurrentUserName() && IsExistingFile(path);
}

// The shell gets no errors from IsMemberOf: what can't be found out has no overlay.
template <class Rule>
HRESULT AnswerMembership(const wchar_t* path, Rule rule) noexcept
{
    return path && GuardComCall([&] { return rule(path) ? S_OK : S_FALSE; }) == S_OK ? S_OK : S_FALSE;
}

} // namespace

STDMETHODIMP IconOverlayBase::QueryInterface(REFIID interfaceId, void** result)
{
    Log(L"IconOverlayBase::QueryInterface");
    const bool known = interfaceId == IID_IUnknown || interfaceId == IID_IShellIconOverlayIdentifier;
    return AnswerQuery(known ? this : nullptr, result);
}

STDMETHODIMP IconOverlayBase::IsMemberOf(const wchar_t* path, DWORD)
{
    Log(L"ShellFolderOverlayIcon %s", path);
    const HRESULT answer =
        AnswerMembership(path, [&](const wchar_t* item) { return IsOwnRootOfType(item, folderType); });
    Log(answer == S_OK ? L"OK" : L"FALSE");
    return answer;
}

STDMETHODIMP ShellDoneOverlayIcon::IsMemberOf(const wchar_t* path, DWORD)
{
    Log(L"ShellDoneOverlayIcon %s", path);
    return AnswerMembership(path, IsSyncedFile);
}

STDMETHODIMP IconOverlayBase::GetOverlayInfo(wchar_t* iconFile, int size, int* index, DWORD* flags)
{
    if (!iconFile || !index || !flags)
        return E_POINTER;
    if (size < 1)
        return E_INVALIDARG;

    return GuardComCall([&] {
        const std::wstring besideDll = PathBesideModule(IconFileNames[static_cast<int>(iconIndex)]);
        const bool hasOwnFile = PathFileExistsW(besideDll.c_str());
        const std::wstring& path = hasOwnFile ? besideDll : ModulePath;
        if (std::cmp_greater_equal(path.size(), size))
            return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);

        std::wmemcpy(iconFile, path.c_str(), path.size() + 1);
        *flags = hasOwnFile ? ISIOI_ICONFILE : ISIOI_ICONFILE | ISIOI_ICONINDEX;
        if (!hasOwnFile)
            *index = static_cast<int>(iconIndex);
        return S_OK;
    });
}

STDMETHODIMP IconOverlayBase::GetPriority(int* priority)
{
    if (!priority)
        return E_POINTER;
    *priority = 0;
    return S_OK;
}

} // namespace quarn
