#include "shellext/menu/icons/SystemIcons.h"

#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <wrl/client.h>

namespace quarn
{
namespace
{

// Whether this is Windows 6.minor or later.
bool IsWindowsVersionAtLeast(DWORD minor)
{
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof version;
    version.dwMajorVersion = 6;
    version.dwMinorVersion = minor;

    DWORD fields = 0;
    ULONGLONG conditions = 0;
    for (const DWORD field : {VER_MAJORVERSION, VER_MINORVERSION, VER_SERVICEPACKMAJOR})
    {
        fields |= field;
        conditions = VerSetConditionMask(conditions, field, VER_GREATER_EQUAL);
    }
    return VerifyVersionInfoW(&version, fields, conditions);
}

BitmapPtr LoadStockFolderIcon()
{
    constexpr int JumboSize = 256;

    SHSTOCKICONINFO stock{};
    stock.cbSize = sizeof stock;
    if (FAILED(SHGetStockIconInfo(SIID_FOLDER, SHGSI_ICONLOCATION, &stock)))
        return nullptr;
    const UniqueModule module{LoadLibraryW(stock.szPath)};
    if (!module)
        return nullptr;

    // A negative icon index is a resource identifier.
    const UniqueIcon icon{static_cast<HICON>(LoadImageW(module.get(), MAKEINTRESOURCEW(-stock.iIcon),
                                                        IMAGE_ICON, JumboSize, JumboSize, LR_DEFAULTCOLOR))};
    return IconToBitmap(icon.get());
}

UniqueIcon GetJumboIcon(int index)
{
    // Not every shell32 exports SHGetImageList by name.
    constexpr WORD SHGetImageListOrdinal = 727;
    const auto getImageList = reinterpret_cast<decltype(&SHGetImageList)>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"shell32.dll"), MAKEINTRESOURCEA(SHGetImageListOrdinal))));

    Microsoft::WRL::ComPtr<IImageList> list;
    HICON icon = nullptr;
    if (!getImageList || FAILED(getImageList(SHIL_JUMBO, IID_PPV_ARGS(list.GetAddressOf()))) || !list ||
        FAILED(list->GetIcon(index, ILD_NORMAL, &icon)))
        return {};
    return UniqueIcon{icon};
}

} // namespace

BitmapPtr GetSystemTypeIcon(const std::wstring& name, bool large, bool isFolder)
{
    // On Vista and 7 the large folder icon has to come straight from its resource.
    if (large && isFolder && IsWindowsVersionAtLeast(0) && !IsWindowsVersionAtLeast(2))
        return LoadStockFolderIcon();

    // The shell takes no long path, and it only looks at the extension.
    const std::wstring asked =
        name.size() < MAX_PATH ? name : L"x" + std::wstring{PathFindExtensionW(name.c_str())};
    const DWORD attributes = isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    const UINT wanted = large ? SHGFI_SYSICONINDEX : SHGFI_ICON | SHGFI_SMALLICON;
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(asked.c_str(), attributes, &info, sizeof info, wanted | SHGFI_USEFILEATTRIBUTES))
        return nullptr;

    const UniqueIcon icon = large ? GetJumboIcon(info.iIcon) : UniqueIcon{info.hIcon};
    return IconToBitmap(icon.get());
}

} // namespace quarn
