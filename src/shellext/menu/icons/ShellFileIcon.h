#pragma once

#include "core/UniqueResource.h"
#include "shellext/base/ComObject.h"
#include "shellext/menu/icons/GdiplusUser.h"

#include <shlobj.h>

#include <string>

namespace quarn
{

// The icon handler of placeholder files: the faded icon of the real type, with a progress circle.
class ShellFileIcon final : public IPersistFile, public IExtractIconW, private RefCountedObject
{
public:
    STDMETHODIMP QueryInterface(REFIID interfaceId, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++refCount; }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseReference(this, refCount); }

    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP IsDirty() override { return E_NOTIMPL; }
    STDMETHODIMP Load(LPCOLESTR fileName, DWORD mode) override;
    STDMETHODIMP Save(LPCOLESTR, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP SaveCompleted(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHODIMP GetCurFile(LPOLESTR*) override { return E_NOTIMPL; }

    STDMETHODIMP GetIconLocation(UINT flags, wchar_t* iconFile, UINT size, int* index,
                                 UINT* outFlags) override;
    STDMETHODIMP Extract(const wchar_t* file, UINT index, HICON* largeIcon, HICON* smallIcon,
                         UINT sizes) override;

    virtual ~ShellFileIcon();

private:
    static UniqueIcon MakePlaceholderIcon(const std::wstring& path, bool large);

    GdiplusUser gdiplus;
    ReferenceCount refCount = 0;
    std::wstring filePath;
};

} // namespace quarn
