// What holds for both DLLs as files and as COM servers.
#include "shellext/ShellTest.h"
#include "support/Image.h"

#include <shlwapi.h>

#include <set>

namespace quarn::test
{
namespace
{

struct Dll
{
    const wchar_t* name;
    size_t sizeLimit;
    std::map<Class, const IID*> classes;
    std::map<WORD, std::vector<int>> iconSizes;
};

const std::vector<int> MenuSizes{16, 20, 24, 32};
const std::vector<int> OverlaySizes{16, 20, 24, 32, 48, 256};

const Dll Dlls[] = {
    {MenuDll,
     768 * 1024,
     {{Class::ContextMenu, &IID_IContextMenu},
      {Class::FileIcon, &IID_IPersistFile},
      {Class::ServiceContextMenu, &IID_IShellExtInit},
      {Class::ServiceFileIcon, &IID_IExtractIconW}},
     {{107, MenuSizes}, {108, MenuSizes}, {109, MenuSizes}, {110, {16, 20, 24, 32, 40, 48, 64, 256}}}},
    {OverlayDll,
     512 * 1024,
     {{Class::ReadWriteOverlay, &IID_IShellIconOverlayIdentifier},
      {Class::ReadOnlyOverlay, &IID_IShellIconOverlayIdentifier},
      {Class::DoneOverlay, &IID_IShellIconOverlayIdentifier}},
     {{103, OverlaySizes}, {105, OverlaySizes}, {106, OverlaySizes}}},
};

BOOL CALLBACK CollectIconSizes(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR result)
{
    const auto* group =
        static_cast<const BYTE*>(LockResource(LoadResource(module, FindResourceW(module, name, type))));
    auto& sizes = (*reinterpret_cast<decltype(Dll::iconSizes)*>(result))[LOWORD(name)];
    for (const BYTE* image = group + 6; sizes.size() < group[4]; image += 14)
    {
        EXPECT_EQ(image[6], 32) << "bits a pixel";
        sizes.push_back(image[0] ? image[0] : 256);
    }
    return TRUE;
}

} // namespace

class Module : public ShellTest, public testing::WithParamInterface<size_t>
{
protected:
    const Dll& dll = Dlls[GetParam()];
    const Class anyClass = dll.classes.begin()->first;
    Extension extension{dll.name};
};

INSTANTIATE_TEST_SUITE_P(Dll, Module, testing::Values(0, 1),
                         [](const auto& test) { return test.param == 0 ? "Menu" : "Overlay"; });

TEST_P(Module, ExportsFiveNamesAndImportsOnlyWindows)
{
    const Image image{extension.Module()};
    std::vector<std::string> exports;
    for (DWORD i = 0; i < image.Exports().NumberOfFunctions; ++i)
        exports.emplace_back(image.At<char>(image.At<DWORD>(image.Exports().AddressOfNames)[i]));
    EXPECT_EQ(exports, (std::vector<std::string>{"DllGetClassObject", "DllInstall", "DllRegisterServer",
                                                 "DllUnregisterServer", "GetExtVersion"}));

    const std::set<std::string> windows{"advapi32.dll", "gdi32.dll", "gdiplus.dll", "kernel32.dll",
                                        "msvcrt.dll",   "ole32.dll", "shell32.dll", "shlwapi.dll",
                                        "user32.dll",   "ws2_32.dll"};
    for (auto* library = image.Imports(); library->Name; ++library)
    {
        std::string name = image.At<char>(library->Name);
        EXPECT_TRUE(windows.contains(CharLowerA(name.data()))) << name;
    }
}

TEST_P(Module, IsSmallHardenedAndCarriesItsResources)
{
    EXPECT_LE(ContentOf(extension.path).value().size(), dll.sizeLimit);

    constexpr WORD Hardening = IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE | IMAGE_DLLCHARACTERISTICS_NX_COMPAT;
    const IMAGE_OPTIONAL_HEADER& header = Image{extension.Module()}.Header();
    EXPECT_EQ(header.DllCharacteristics & Hardening, Hardening);
    EXPECT_NE(header.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size, 0u);

    char block[4096];
    void* value;
    UINT size;
    ASSERT_TRUE(GetFileVersionInfoW(extension.path.c_str(), 0, sizeof block, block));
    ASSERT_TRUE(VerQueryValueW(block, L"\\", &value, &size));
    EXPECT_EQ(static_cast<VS_FIXEDFILEINFO*>(value)->dwFileVersionMS, 0x00020006u);
    EXPECT_EQ(static_cast<VS_FIXEDFILEINFO*>(value)->dwFileVersionLS, 0x00040000u);
    ASSERT_TRUE(VerQueryValueW(block, LR"(\StringFileInfo\040904B0\OriginalFilename)", &value, &size));
    EXPECT_STREQ(static_cast<wchar_t*>(value), dll.name);

    decltype(Dll::iconSizes) iconSizes;
    EnumResourceNamesW(extension.Module(), RT_GROUP_ICON, CollectIconSizes,
                       reinterpret_cast<LONG_PTR>(&iconSizes));
    EXPECT_EQ(iconSizes, dll.iconSizes);
}

TEST_P(Module, TheSmallExportsAnswer)
{
    const auto getVersion = extension.Export<HRESULT(WINAPI*)(int*)>("GetExtVersion");
    int version = 0;
    EXPECT_EQ(getVersion(&version), S_OK);
    EXPECT_EQ(version, 2);
    EXPECT_EQ(getVersion(nullptr), E_POINTER);

    for (const char* name : {"DllUnregisterServer", "DllRegisterServer"})
        EXPECT_EQ(extension.Export<HRESULT(WINAPI*)()>(name)(), S_OK);
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        EXPECT_EQ(DumpRegistry(root, LR"(Software\Classes)"), RegistryDump{});
}

TEST_P(Module, ServesItsOwnClassesOnly)
{
    for (int index = 0; index < 8; ++index)
    {
        SCOPED_TRACE(index);
        const auto served = dll.classes.find(Class{index});
        void* result = this;
        EXPECT_EQ(extension.GetClassObject(Class{index}, IID_IStream, &result),
                  served == dll.classes.end() ? CLASS_E_CLASSNOTAVAILABLE : E_NOINTERFACE);
        EXPECT_EQ(result, nullptr);
        if (served == dll.classes.end())
            continue;

        const ComPtr<IClassFactory> factory = extension.Factory(Class{index});
        for (const auto& [outer, expected] :
             {std::pair<IUnknown*, HRESULT>{factory.Get(), CLASS_E_NOAGGREGATION}, {nullptr, E_NOINTERFACE}})
        {
            result = this;
            EXPECT_EQ(factory->CreateInstance(outer, IID_IPersist, &result), expected);
            EXPECT_EQ(result, nullptr);
        }

        ComPtr<IUnknown> object;
        ComPtr<IUnknown> identity;
        ComPtr<IUnknown> sameIdentity;
        ASSERT_EQ(factory->CreateInstance(nullptr, *served->second, &object), S_OK);
        EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
        ASSERT_EQ(object->QueryInterface(IID_IUnknown, &identity), S_OK);
        ASSERT_EQ(identity->QueryInterface(IID_IUnknown, &sameIdentity), S_OK);
        EXPECT_EQ(identity.Get(), sameIdentity.Get());
        EXPECT_EQ(object->AddRef(), 4u);
        EXPECT_EQ(identity->Release(), 3u);
    }
}

TEST_P(Module, EachFactoryIsNewAndCounted)
{
    ComPtr<IClassFactory> factory = extension.Factory(anyClass);
    EXPECT_NE(extension.Factory(anyClass).Get(), factory.Get());
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(factory->AddRef(), 2u);
    EXPECT_EQ(factory->Release(), 1u);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(extension.GetClassObject(anyClass, IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(factory.Detach()->Release(), 0u);
}

// Freeing the DLL stands for Windows' CoUninitialize; Wine's leaves it loaded.
TEST_P(Module, StaysLoadedAfterAClassRequestAndOnlyThen)
{
    int version;
    EXPECT_EQ(extension.Export<HRESULT(WINAPI*)(int*)>("GetExtVersion")(&version), S_OK);
    EXPECT_EQ(extension.Install(TRUE, nullptr), S_OK);
    extension.Unload();
    EXPECT_EQ(GetModuleHandleW(extension.path.c_str()), nullptr);

    // Its file is replaced here.
    Extension used{dll.name, extension.path};
    used.Factory(anyClass);
    used.Unload();
    EXPECT_NE(GetModuleHandleW(used.path.c_str()), nullptr);
}

TEST_P(Module, AFailedAllocationIsAnErrorCodeAndCanBeRetried)
{
    // The next allocation of at least this size fails.
    size_t failFrom = SIZE_MAX;
    const auto scarce = SUBSTITUTE(extension.Module(), malloc, [&](auto real, size_t size) {
        return size >= failFrom && std::exchange(failFrom, SIZE_MAX) ? nullptr : real(size);
    });
    void* result = this;

    // The buffer for the module path, in the middle of the start-up.
    failFrom = 2 * MAX_PATH;
    EXPECT_EQ(extension.GetClassObject(anyClass, IID_IUnknown, &result), E_OUTOFMEMORY);
    EXPECT_EQ(result, nullptr);

    const ComPtr<IClassFactory> factory = extension.Factory(anyClass);
    SetSwitch(L"ShellExtLog", 0);
    failFrom = 1;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, &result), E_OUTOFMEMORY);

    failFrom = 1;
    EXPECT_EQ(extension.Install(TRUE, L"a command line that needs memory"), E_OUTOFMEMORY);
}

// As in the file dialog of any program that was built with MinGW.
TEST_P(Module, ExceptionsAreCaughtInAHostWithASharedLibgcc)
{
    const UniqueModule threads{LoadLibraryW(L"Z:" QUARN_WINPTHREAD_DLL)};
    const UniqueModule libgcc{LoadLibraryW(L"Z:" QUARN_LIBGCC_DLL)};
    ASSERT_TRUE(threads && libgcc);

    const Extension guest{dll.name};
    int calls = 0;
    const auto scarce = SUBSTITUTE(guest.Module(), malloc,
                                   [&](auto real, size_t size) { return calls++ ? real(size) : nullptr; });
    EXPECT_EQ(guest.Install(TRUE, L"a command line that needs memory"), E_OUTOFMEMORY);
}

TEST_P(Module, FirstCallsFromSeveralThreadsStartUpOnce)
{
    const std::wstring log = AllowLog(dll.name);
    std::atomic<int> startUps = 0;
    const auto slow =
        SUBSTITUTE(extension.Module(), GetModuleFileNameW, [&](auto real, HMODULE module, auto... rest) {
            if (module)
            {
                ++startUps;
                Sleep(200);
            }
            return real(module, rest...);
        });

    RunTogether(8, [&](int) {
        const ComPtr<IClassFactory> factory = extension.Factory(anyClass);
        EXPECT_EQ(ReadLogMessages(log), Lines{L"=== start ==="});
    });
    EXPECT_EQ(startUps, 1);
}

} // namespace quarn::test
