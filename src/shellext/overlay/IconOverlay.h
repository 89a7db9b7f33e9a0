// The three overlays. They keep no state, so the shell may ask one object from several threads.
#pragma once

#include "shellext/base/ComObject.h"
#include "shellext/base/ServiceData.h"

#include <shlobj.h>

namespace quarn
{

// The position of a picture among the DLL's icons.
enum class OverlayIcon : int32_t
{
    Done = 0,
    ReadOnly = 1,
    ReadWrite = 2,
};

class RefCounter : private RefCountedObject
{
protected:
    ReferenceCount refCount = 0;
};

// As it stands, it marks the root of each of the user's own shared folders that is of `folderType`.
class IconOverlayBase : public IShellIconOverlayIdentifier, private RefCounter
{
public:
    STDMETHODIMP QueryInterface(REFIID interfaceId, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++refCount; }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseReference(this, refCount); }

    STDMETHODIMP IsMemberOf(const wchar_t* path, DWORD attributes) override;
    STDMETHODIMP GetOverlayInfo(wchar_t* iconFile, int size, int* index, DWORD* flags) override;
    STDMETHODIMP GetPriority(int* priority) override;

    virtual ~IconOverlayBase() = default;

protected:
    IconOverlayBase(OverlayIcon iconIndex, FolderType folderType)
        : iconIndex(iconIndex), folderType(folderType)
    {
    }

private:
    const OverlayIcon iconIndex;
    const FolderType folderType;
};

class ShellRWFolderOverlayIcon final : public IconOverlayBase
{
public:
    ShellRWFolderOverlayIcon() : IconOverlayBase(OverlayIcon::ReadWrite, FolderType::ReadWrite) {}
};

class ShellROFolderOverlayIcon final : public IconOverlayBase
{
public:
    ShellROFolderOverlayIcon() : IconOverlayBase(OverlayIcon::ReadOnly, FolderType::ReadOnly) {}
};

// Marks the files that are really present in the user's own, selectively synced folders.
class ShellDoneOverlayIcon final : public IconOverlayBase
{
public:
    ShellDoneOverlayIcon() : IconOverlayBase(OverlayIcon::Done, FolderType::Unknown) {}

    STDMETHODIMP IsMemberOf(const wchar_t* path, DWORD attributes) override;
};

} // namespace quarn
