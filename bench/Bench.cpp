// Times the shipped DLLs beside the bare Win32 calls. It reports; it never judges a run.
#include "fs/util/FileOpen.h"
#include "support/Settings.h"
#include "support/SharedFolder.h"
#include "support/ShellHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace quarn;
using namespace quarn::test;

namespace
{

using Work = std::function<void()>;

// Microseconds for one call.
double Time(const Work& work, int calls = 1)
{
    // Lets the sender thread of an earlier command end; it would compete for the heap.
    Sleep(20);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        work();
    return std::chrono::duration<double, std::micro>{std::chrono::steady_clock::now() - start}.count() /
           calls;
}

double Median(std::vector<double> times)
{
    std::ranges::sort(times);
    return times[times.size() / 2];
}

constexpr int Rounds = 31;

void Report(const char* name, double time)
{
    std::printf("%-46s%10.1f\n", name, time);
}

void Measure(const char* name, int calls, const Work& work)
{
    std::vector<double> times(Rounds);
    std::ranges::generate(times, [&] { return Time(work, calls); });
    Report(name, Median(times));
}

// The two take turns, so that a change in the machine's load hits both.
void Compare(const char* name, double target, int calls, const Work& work, const Work& baseline)
{
    std::vector<double> times;
    std::vector<double> baselines;
    for (int round = 0; round < Rounds; ++round)
    {
        times.push_back(Time(work, calls));
        baselines.push_back(Time(baseline, calls));
    }
    const double ratio = Median(times) / Median(baselines);
    std::printf("%-46s%10.1f%10.1f%8.2f%8.2f  %s\n", name, Median(times), Median(baselines), ratio, target,
                ratio <= target ? "met" : "MISSED");
}

// What an answer about a synced file can't do without.
Work BareSyncedFileCalls(const std::wstring& file, const std::wstring& root)
{
    Paths probes;
    for (size_t end = file.find(L'\\'); end <= root.size(); end = file.find(L'\\', end + 1))
        probes.push_back(file.substr(0, end) + LR"(\.quarn\ID)");

    return [file, probes, stream = probes.back() + AppStream] {
        GetFileAttributesW(file.c_str());

        UniqueKey key;
        BYTE bytes[256];
        DWORD size = sizeof(DWORD);
        RegOpenKeyExW(HKEY_CURRENT_USER, ApplicationKey, 0, KEY_READ, key.put());
        RegQueryValueExW(key.get(), L"EnableOverlay", nullptr, nullptr, bytes, &size);

        for (const std::wstring& probe : probes)
            GetFileAttributesW(probe.c_str());
        Require(ReadFile(OpenFileByMode(stream.c_str(), OpenMode::Read).get(), bytes, sizeof bytes, &size,
                         nullptr),
                "read a stream");

        wchar_t user[256];
        size = 256;
        GetUserNameW(user, &size);
    };
}

void MeasureOverlays(const Sandbox& sandbox, const std::wstring& root)
{
    const Extension dll{OverlayDll};
    const auto ask = [&](Class which, const std::wstring& path, HRESULT expected) {
        return [=, overlay = dll.NewOverlay(which)] {
            if (overlay->IsMemberOf(path.c_str(), 0) != expected)
                throw std::runtime_error("an overlay gave the wrong answer");
        };
    };
    const std::wstring file = MakeFile(root + L"\\documents\\file.txt");
    const std::wstring probe = file + LR"(\.quarn\ID)";

    Compare("folder rule, ordinary item / its one probe", 1.25, 500,
            ask(Class::ReadWriteOverlay, file, S_FALSE), [&] { GetFileAttributesW(probe.c_str()); });
    Compare("synced file / the bare calls", 1.5, 100, ask(Class::DoneOverlay, file, S_OK),
            BareSyncedFileCalls(file, root));

    MakeFolder(sandbox.LogFolder());
    SetSwitch(L"ShellExtLog", 1);
    Measure("folder rule, ordinary item, logging on", 20, ask(Class::ReadWriteOverlay, file, S_FALSE));
    Require(!ReadLogLines(sandbox.LogFolder() + L"\\ShellExtIO.log").empty(), "find lines in the log");
    SetSwitch(L"ShellExtLog", 0);
}

void MeasureMenus(const std::wstring& root)
{
    Paths paths;
    for (int i = 0; i < 10'000; ++i)
    {
        const std::wstring name = root + L"\\many\\item" + std::to_wstring(i);
        paths.push_back(i % 10 == 0 ? MakePlaceholder(name + L".cvqs", 40) : MakeFile(name));
    }

    const Extension dll{MenuDll};
    const auto menuFor = [&](ptrdiff_t count) {
        return [&, selection = DataObjectOf(DropBlock({paths.begin(), paths.begin() + count}))] {
            PopupMenu menu{dll.NewMenu(), selection};
            Require(menu.Fill() == 6 && GetMenuItemCount(menu.menu.get()) > 1, "get a menu");
        };
    };
    Report("first menu of a process (a single run)", Time(menuFor(1)));
    Measure("later menu, one item", 5, menuFor(1));
    Compare("menu for 10,000 items / for 1,000", 12, 1, menuFor(10'000), menuFor(1'000));

    // No application is installed there, so each sender thread ends at once.
    const auto commandFor = [&](ptrdiff_t count) {
        const auto menu =
            std::make_shared<PopupMenu>(dll.NewMenu(), Paths{paths.begin(), paths.begin() + count});
        menu->Fill();
        return [menu] { Require(menu->Invoke(ShareCommand) == S_OK, "invoke a command"); };
    };
    Compare("command for 10,000 items / for 1,000", 12, 1, commandFor(10'000), commandFor(1'000));
}

void MeasureIcons(const std::wstring& root)
{
    const Extension dll{MenuDll};
    const auto handler = dll.NewIconHandler();
    const std::wstring placeholder = MakePlaceholder(root + L"\\film.mkv.cvqs", 45);
    const auto extract = [&] { Require(ExtractIcons(handler, placeholder).result == S_OK, "get an icon"); };

    // The end of any handler empties the cache.
    Measure("placeholder icon, both sizes, cold cache", 1, [&] {
        dll.NewIconHandler();
        extract();
    });
    Measure("placeholder icon, both sizes, warm cache", 5, extract);
}

} // namespace

int main()
{
    try
    {
        const Apartment apartment;
        const Sandbox sandbox;
        const TempFolder folder;
        const std::wstring root = MakeShare(folder / L"share");
        SetSwitch(L"EnableOverlay", 1);
        SetSwitch(L"ShellExtLog", 0);
        SetInstallLocation(HKEY_CURRENT_USER, folder.path);

        std::printf("%-46s%10s%10s%8s%8s\n", "microseconds (medians)", "time", "against", "ratio", "target");
        MeasureOverlays(sandbox, root);
        MeasureMenus(root);
        MeasureIcons(root);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
