/*
 * Checks which registry rows the overlay DLL and the menu DLL write and remove, and under which
 * root. The expected rows come from OverlayRows and MenuRows as maps from a key and value name to
 * the text, and are compared whole with dumps of the registry. The first test goes through
 * regsvr32 and the real registry, where Lookup reads back just the expected keys. The others call
 * the loaded DLL's install function directly on sandboxed roots, which Registered dumps in full.
 */
#include "shellext/ShellTest.h"

namespace quarn::test
{
namespace
{

const std::wstring Classes = LR"(Software\Classes)";
const std::wstring Identifiers =
    LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\ShellIconOverlayIdentifiers)";

// A row's index is the key, a bar and the name of the value, so nothing behind the bar means the
// key's default value. DumpRegistry has to spell its rows the same way, or no comparison can
// match.
void AddClass(RegistryDump& rows, Class which, const std::wstring& name, const std::wstring& path)
{
    const std::wstring key = Classes + L"\\CLSID\\" + ClassIdText(which);
    rows[key + L"|"] = name;
    rows[key + L"\\InprocServer32|"] = path;
    rows[key + L"\\InprocServer32|ThreadingModel"] = L"Apartment";
}

RegistryDump OverlayRows(const std::wstring& path)
{
    RegistryDump rows;
    // The space and the exclamation mark in front belong to the key name. Each overlay yields four
    // rows, three for its class and one identifier that points to the class, so a full
    // registration has twelve.
    for (const auto& [which, name] : {std::pair{Class::ReadWriteOverlay, L" !Corvane Quarn 2.6.4RW"},
                                      {Class::ReadOnlyOverlay, L" !Corvane Quarn 2.6.4RO"},
                                      {Class::DoneOverlay, L" !Corvane Quarn 2.6.4Done"}})
    {
        AddClass(rows, which, name, path);
        rows[Identifiers + L'\\' + name + L'|'] = ClassIdText(which);
    }
    return rows;
}

RegistryDump MenuRows(const std::wstring& path, bool machineWide)
{
    const std::wstring name = machineWide ? L"Corvane Quarn Service 2.6.4" : L"Corvane Quarn 2.6.4";
    const Class menu = machineWide ? Class::ServiceContextMenu : Class::ContextMenu;
    const Class icon = machineWide ? Class::ServiceFileIcon : Class::FileIcon;

    RegistryDump rows;
    AddClass(rows, menu, name, path);
    AddClass(rows, icon, name, path);
    for (const wchar_t* type : {L"\\*", L"\\lnkfile", L"\\Directory"})
        rows[Classes + type + LR"(\shellex\ContextMenuHandlers\)" + name + L'|'] = ClassIdText(menu);
    // This key has no version in its name, so both scopes use the same one and differ in the root
    // and the class identifier.
    rows[Classes + LR"(\Corvane Quarn\shellex\IconHandler|)"] = ClassIdText(icon);
    return rows;
}

// Everything that a registration has put into a sandbox.
RegistryDump Registered(HKEY root)
{
    RegistryDump rows = DumpRegistry(root, Classes);
    rows.merge(DumpRegistry(root, Identifiers));
    return rows;
}

// Those of `rows` whose keys are in the real registry, with their values there.
RegistryDump Lookup(HKEY root, const RegistryDump& rows)
{
    RegistryDump found;
    // Two rows can share a key, as those of InprocServer32 do; merging the same dump again then
    // changes nothing. A dump takes in the subkeys too, so a surplus value below an expected key
    // also spoils the comparison.
    for (const auto& [place, text] : rows)
        found.merge(DumpRegistry(root, place.substr(0, place.find(L'|'))));
    return found;
}

// Needs COM initialised on the calling thread. Without that, CoCreateInstance fails and a
// registered class looks like a missing one.
bool CanCreate(Class which)
{
    ComPtr<IUnknown> object;
    return CoCreateInstance(ClassId(which), nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object) == S_OK;
}

} // namespace

// With /i regsvr32 calls DllInstall, with /n it leaves out DllRegisterServer, and the text after
// the colon becomes DllInstall's command line.
TEST(Regsvr32, RegistersAndRemovesBothDlls)
{
    const Apartment apartment;
    const struct
    {
        const wchar_t* dll;
        std::wstring options;
        HKEY root;
        RegistryDump rows;
        std::vector<Class> creatable; // Wine's COM doesn't look at per-user classes
    } cases[] = {
        {OverlayDll,
         L"/n /i",
         HKEY_LOCAL_MACHINE,
         OverlayRows(ShippedPath(OverlayDll)),
         {Class::ReadWriteOverlay, Class::ReadOnlyOverlay, Class::DoneOverlay}},
        {MenuDll, L"/n /i", HKEY_CURRENT_USER, MenuRows(ShippedPath(MenuDll), false), {}},
        {MenuDll,
         L"/n /i:S",
         HKEY_LOCAL_MACHINE,
         MenuRows(ShippedPath(MenuDll), true),
         {Class::ServiceContextMenu, Class::ServiceFileIcon}},
    };
    for (const auto& [dll, options, root, rows, creatable] : cases)
    {
        SCOPED_TRACE(ToUtf8(dll + options));
        EXPECT_TRUE(RunRegsvr32(options, dll));
        EXPECT_EQ(Lookup(root, rows), rows);
        // An empty list satisfies both all_of here and none_of below, so the per-user case passes
        // without creating an object.
        EXPECT_TRUE(std::ranges::all_of(creatable, CanCreate));

        EXPECT_TRUE(RunRegsvr32(L"/u " + options, dll));
        EXPECT_EQ(Lookup(root, rows), RegistryDump{});
        EXPECT_TRUE(std::ranges::none_of(creatable, CanCreate));
    }
}

using Registration = ShellTest;

TEST_F(Registration, OnlyACapitalSMakesTheMenuMachineWideAndThatSticks)
{
    const Extension menu{MenuDll};
    for (const wchar_t* commandLine : {static_cast<const wchar_t*>(nullptr), L"", L"s", L"S ", L"SS"})
        EXPECT_EQ(menu.Install(TRUE, commandLine), S_OK);
    EXPECT_EQ(Registered(HKEY_LOCAL_MACHINE), RegistryDump{});

    EXPECT_EQ(menu.Install(TRUE, L"S"), S_OK);
    EXPECT_EQ(Registered(HKEY_LOCAL_MACHINE), MenuRows(menu.path, true));

    const std::wstring classKey = Classes + L"\\CLSID\\" + ClassIdText(Class::ServiceContextMenu);
    // RegDeleteKeyW refuses a key that has subkeys, so this one makes sure that the removal takes
    // the whole tree.
    MakeKey(HKEY_LOCAL_MACHINE, classKey + L"\\Settings");
    // No command line is given, yet both removals go to the machine's rows, because the scope set
    // by the last "S" stays with the loaded DLL. The second finds nothing left and still succeeds,
    // and the user's rows survive.
    EXPECT_EQ(menu.Install(FALSE, nullptr), S_OK);
    EXPECT_EQ(menu.Install(FALSE, nullptr), S_OK);
    EXPECT_EQ(Registered(HKEY_LOCAL_MACHINE), RegistryDump{});
    EXPECT_EQ(Registered(HKEY_CURRENT_USER), MenuRows(menu.path, false));
}

TEST_F(Registration, NamesTheWholePathThatTheDllWillHave)
{
    const std::wstring deep = LongPathBelow(folder.path);
    // Only a path that ends in exactly "_new.dll" loses the "_new"; other capitals or a further
    // extension keep the name whole. The percent sign must come through as plain text, and the
    // long prefix is dropped.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {folder / L"100%s_new.dll", folder / L"100%s.dll"},
        {folder / L"b_NEW.dll", folder / L"b_NEW.dll"},
        {folder / L"c_new.dll.1", folder / L"c_new.dll.1"},
        {deep + L"\\d_new.dll", WithoutLongPrefix(deep) + L"\\d.dll"},
    };
    for (const auto& [loaded, registered] : cases)
    {
        EXPECT_EQ(Extension(OverlayDll, loaded).Install(TRUE, nullptr), S_OK);
        EXPECT_EQ(Registered(HKEY_LOCAL_MACHINE), OverlayRows(registered));
    }
}

TEST_F(Registration, AnUnreadablePathFailsBeforeAnythingIsRemoved)
{
    for (const wchar_t* dll : {MenuDll, OverlayDll})
    {
        ASSERT_EQ(Extension{dll}.Install(TRUE, L"S"), S_OK);
        const RegistryDump before = Registered(HKEY_LOCAL_MACHINE);

        const Extension newer{dll};
        {
            const auto nameless =
                SUBSTITUTE(newer.Module(), GetModuleFileNameW, FailWith<DWORD>(ERROR_MOD_NOT_FOUND));
            EXPECT_EQ(newer.Install(TRUE, L"S"), E_FAIL);
            EXPECT_EQ(Registered(HKEY_LOCAL_MACHINE), before);
        }
        // The substitution ended with the block, and the failed attempt must not keep the same
        // loaded DLL from installing.
        EXPECT_EQ(newer.Install(TRUE, L"S"), S_OK);
    }
}

TEST_F(Registration, StopsAtAKeyOrValueThatItCannotWrite)
{
    const Extension overlay{OverlayDll};
    int notices = 0;
    // A replacement gets the real function as its first argument. This one doesn't call it, so the
    // shell hears nothing of the test's registrations.
    const auto spy = SUBSTITUTE(overlay.Module(), SHChangeNotify,
                                [&](auto, LONG event, auto...) { notices += event == SHCNE_ASSOCCHANGED; });
    const auto noticesOfInstall = [&](HRESULT expected) {
        notices = 0;
        EXPECT_EQ(overlay.Install(TRUE, nullptr), expected);
        return notices;
    };

    // The removal of the old keys gives one notice, the finished registration another.
    EXPECT_EQ(noticesOfInstall(S_OK), 2);
    {
        // Registry functions return their error instead of setting the last error, hence the 0 for
        // the latter and the code as the result.
        const auto refused =
            SUBSTITUTE(overlay.Module(), RegSetValueExW, FailWith<LSTATUS>(0, ERROR_ACCESS_DENIED));
        EXPECT_EQ(noticesOfInstall(E_FAIL), 1);
        EXPECT_EQ(Registered(HKEY_LOCAL_MACHINE), RegistryDump{});
    }

    // No lasting key can be made under a volatile one.
    ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, Identifiers.c_str()), 0);
    MakeKey(HKEY_LOCAL_MACHINE, Identifiers, REG_OPTION_VOLATILE);
    EXPECT_EQ(noticesOfInstall(E_FAIL), 1);
    // The three rows are those of the first overlay's class. Its identifier fails next, and going
    // on to the second class would have made six.
    EXPECT_EQ(Registered(HKEY_LOCAL_MACHINE).size(), 3u);
}

} // namespace quarn::test
