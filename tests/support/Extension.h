#pragma once

#include "core/UniqueResource.h"
#include "support/Files.h"

#include <shlobj.h>
#include <wrl/client.h>

namespace quarn::test
{

using Microsoft::WRL::ComPtr;

inline constexpr wchar_t MenuDll[] = L"QuarnShellMenu.dll";
inline constexpr wchar_t OverlayDll[] = L"QuarnShellOverlay.dll";

// Written out here on purpose: these are what installed systems know, whatever the product computes.
enum class Class
{
    ContextMenu,
    FileIcon,
    ReadWriteOverlay,
    ReadOnlyOverlay,
    DoneOverlay,
    ServiceContextMenu,
    ServiceFileIcon,
};

std::wstring ClassIdText(Class which);
CLSID ClassId(Class which);

// The file in dist/.
std::wstring ShippedPath(const wchar_t* dll);

// Runs regsvr32 silently and tells whether it succeeded.
[[nodiscard]] bool RunRegsvr32(const std::wstring& options, const wchar_t* dll);

// A shipped DLL, loaded from a copy so that its process-wide state is fresh.
class Extension
{
public:
    // The copy goes to `location`, or else into a folder of its own.
    explicit Extension(const wchar_t* dll, const std::wstring& location = L"");

    HMODULE Module() const { return module.get(); }
    void Unload() { module.reset(); }

    template <class Routine>
    Routine Export(const char* name) const
    {
        const FARPROC routine = GetProcAddress(Module(), name);
        Require(routine, std::string{"find "} + name);
        return reinterpret_cast<Routine>(reinterpret_cast<void*>(routine));
    }

    HRESULT Install(BOOL install, const wchar_t* commandLine) const;
    HRESULT GetClassObject(Class which, REFIID interfaceId, void** result) const;
    ComPtr<IClassFactory> Factory(Class which) const;

    ComPtr<IContextMenu> NewMenu() const
    {
        return Create<IContextMenu>(Class::ContextMenu, IID_IContextMenu);
    }
    ComPtr<IExtractIconW> NewIconHandler() const
    {
        return Create<IExtractIconW>(Class::FileIcon, IID_IExtractIconW);
    }
    ComPtr<IShellIconOverlayIdentifier> NewOverlay(Class which) const
    {
        return Create<IShellIconOverlayIdentifier>(which, IID_IShellIconOverlayIdentifier);
    }

    const TempFolder folder;
    const std::wstring path;

private:
    template <class Interface>
    ComPtr<Interface> Create(Class which, REFIID interfaceId) const
    {
        ComPtr<Interface> object;
        Require(Factory(which)->CreateInstance(nullptr, interfaceId, &object) == S_OK, "create a handler");
        return object;
    }

    UniqueModule module;
};

// An object of a registered class, got through COM as Explorer gets it.
template <class Interface>
ComPtr<Interface> CreateRegistered(Class which, REFIID interfaceId)
{
    ComPtr<Interface> object;
    Require(CoCreateInstance(ClassId(which), nullptr, CLSCTX_INPROC_SERVER, interfaceId, &object) == S_OK,
            "create a registered handler");
    return object;
}

// The calling thread's apartment.
struct Apartment
{
    Apartment() { Require(SUCCEEDED(CoInitialize(nullptr)), "start COM"); }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment() { CoUninitialize(); }
};

} // namespace quarn::test
