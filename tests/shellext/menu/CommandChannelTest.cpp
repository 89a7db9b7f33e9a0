/*
 * Checks the way of a menu command from the DLL's sending thread through a named pipe to the
 * application. The fixture's Send fills a menu, invokes the command and waits for the thread, and
 * Application plays the receiver, whose NextConnection gives the messages of one connection. The
 * mutexes tell the DLL which application runs, and the install location in the registry decides
 * whose pipe it may use and what it can start. System calls of the DLL are substituted to spy on
 * it, to make it fail or to let its waiting pass in virtual time.
 */
#include "MenuTest.h"
#include "support/Application.h"

namespace quarn::test
{
namespace
{

// A Local name is visible in one session and a Global one in all of them, so the service's mutex
// can be seen from a user's session.
constexpr wchar_t UserMutex[] = L"Local\\pipequarncmd_quarn";
constexpr wchar_t ServiceMutex[] = L"Global\\pipequarncmd_quarn";
constexpr wchar_t UserPipe[] = LR"(\\.\pipe\quarncmd_quarn)";
constexpr wchar_t ServicePipe[] = LR"(\\.\pipe\quarnsvccmd_quarn)";

const Paths OneFile{LR"(C:\S\b)"};
const Messages SyncOneFile{R"(d6:actioni3e4:lasti1e4:path6:C:\S\be)"};

// While the result lives, the DLL's time passes only by its own sleeping, and at once.
auto UseVirtualTime(const Extension& extension, ULONGLONG& now)
{
    // The substitution's type is taken from these lambdas with decltype, as a struct can't have
    // auto members. The replacements refer to the caller's counter, which must outlive the result.
    const auto sleep = [&] {
        return SUBSTITUTE(extension.Module(), Sleep, [&](auto, DWORD time) { now += time; });
    };
    const auto ticks = [&] {
        return SUBSTITUTE(extension.Module(), GetTickCount64, [&](auto) { return now; });
    };
    struct Both
    {
        decltype(sleep()) first;
        decltype(ticks()) second;
    };
    return Both{sleep(), ticks()};
}

} // namespace

class CommandChannel : public ShellTest
{
protected:
    // False when the command was dropped without a thread.
    bool Send(Command command, const Paths& paths = OneFile)
    {
        // The result of Fill goes unchecked, because some tests send a command although the menu
        // declines.
        PopupMenu menu{extension.NewMenu(), paths};
        menu.Fill();
        return InvokeAndJoin(extension, menu, command);
    }

    // A test's local variables are destroyed before these members, so a substitution may refer to
    // both.
    Extension extension{MenuDll};
    ULONGLONG now = 0;
};

TEST_F(CommandChannel, SendsTheExactBytesOverEitherPipe)
{
    const Paths two{LR"(C:\S\a.txt)", LR"(C:\S\b)"};
    // Sharing puts the whole selection into one message, even an empty one. The other commands
    // send a message for each path and mark the last with "lasti1e", so an empty selection gives a
    // connection without messages. Lengths count UTF-8 bytes: the path with two non-ASCII letters
    // has 3 + 2 + 3 = 8.
    const std::tuple<Command, Paths, Messages> cases[] = {
        {ShareCommand, two, {R"(d6:actioni7e5:filesl10:C:\S\a.txt6:C:\S\be4:lasti1ee)"}},
        {ShareCommand, {}, {"d6:actioni7e5:filesle4:lasti1ee"}},
        {SyncCommand, {L"C:\\é日"}, {"d6:actioni3e4:lasti1e4:path8:C:\\é日e"}},
        {SyncCommand, {}, {}},
        {CancelCommand,
         {std::wstring(30000, L'x')},
         {"d6:actioni4e4:lasti1e4:path30000:" + std::string(30000, 'x') + 'e'}},
        {RemoveLocalCommand,
         two,
         {R"(d6:actioni5e4:path10:C:\S\a.txte)", R"(d6:actioni5e4:lasti1e4:path6:C:\S\be)"}},
        {RemoveAllCommand, OneFile, {R"(d6:actioni6e4:lasti1e4:path6:C:\S\be)"}},
    };
    for (const wchar_t* options : {L"", AsService})
    {
        // The application must be gone before the service has its turn. No install location is set
        // here, and then the user's pipe is preferred while both run.
        Application running;
        running.Start(options);
        for (const auto& [command, paths, expected] : cases)
        {
            ASSERT_TRUE(Send(command, paths));
            EXPECT_EQ(running.NextConnection(), expected);
        }
    }
}

TEST_F(CommandChannel, ACommandNeverNamesAnEarlierSelection)
{
    Application application;
    application.Start();
    PopupMenu earlier{extension.NewMenu(), Paths{LR"(C:\S\earlier)"}};
    EXPECT_EQ(earlier.Fill(), 6);

    // The handler object is the same as before, and its new selection must replace the old one
    // instead of adding to it.
    PopupMenu later{earlier.handler, OneFile};
    EXPECT_EQ(later.Fill(), 6);
    ASSERT_TRUE(InvokeAndJoin(extension, later, SyncCommand));
    EXPECT_EQ(application.NextConnection(), SyncOneFile);

    // This object has no drop list, so Fill declines. The earlier paths must be forgotten all the
    // same: the command still connects but has nothing to send.
    PopupMenu withoutDropList{earlier.handler, DataObjectOf("")};
    EXPECT_EQ(withoutDropList.Fill(), E_NOTIMPL);
    ASSERT_TRUE(InvokeAndJoin(extension, withoutDropList, RemoveAllCommand));
    EXPECT_EQ(application.NextConnection(), Messages{});
}

TEST_F(CommandChannel, TheInstallScopeChoosesThePipe)
{
    const std::wstring user = folder / L"user";
    const std::wstring machine = folder / L"machine";
    // 3 + 256 = 259 characters are the most that a MAX_PATH buffer holds besides its NUL. One
    // more, as in a case below, counts as no location.
    const std::wstring at259 = L"C:\\" + std::wstring(256, L'n');

    // With both applications running, and with the service alone: the pipe used, or "" for none.
    using Pipes = std::pair<std::wstring, std::wstring>;
    const Pipes perUser{UserPipe, L""};
    const Pipes machineWide{ServicePipe, ServicePipe};
    const Pipes unknown{UserPipe, ServicePipe};
    // A single known location settles the scope. If there are two, the one that is the DLL's own
    // folder does, whatever its capitals or closing backslash; if neither is, the scope stays
    // unknown. An empty location or one of type REG_EXPAND_SZ counts as none.
    const struct
    {
        std::wstring userLocation, machineLocation, dllFolder;
        Pipes expected;
        DWORD type = REG_SZ;
    } cases[] = {
        {L"", L"", folder.path, unknown},
        {user, L"", folder.path, perUser},
        {L"", machine, folder.path, machineWide},
        {user + L"\\", machine, user, perUser},
        {user, folder / L"MACHINE", machine, machineWide},
        {user, machine, folder.path, unknown},
        {at259, L"", folder.path, perUser},
        {at259 + L'n', L"", folder.path, unknown},
        {user, L"", folder.path, unknown, REG_EXPAND_SZ},
    };
    for (int serial = 0; const auto& [userLocation, machineLocation, dllFolder, expected, type] : cases)
    {
        SCOPED_TRACE(serial);
        SetText(HKEY_CURRENT_USER, UninstallKey, L"InstallLocation", userLocation, type);
        SetInstallLocation(HKEY_LOCAL_MACHINE, machineLocation);
        // Each case loads the DLL under a new name, so that nothing found out in an earlier case
        // carries over.
        const std::wstring name = L"\\menu" + std::to_wstring(serial++) + L".dll";
        // Both installations have a file of this name, so its mere presence must not decide; what
        // counts is where the loaded DLL lies.
        MakeFile(user + name);
        MakeFile(machine + name);
        const Extension dll{MenuDll, dllFolder + name};
        PopupMenu menu{dll.NewMenu(), OneFile};

        const auto pipeUsed = [&] {
            std::wstring opened;
            const auto spy =
                SUBSTITUTE(dll.Module(), CreateFileW, [&](auto, std::wstring_view path, auto...) {
                    if (path.starts_with(LR"(\\.\pipe)"))
                        opened = path;
                    // Access denied makes the DLL give up at once, where a missing pipe would make
                    // it retry. The error is set last, since the lines above could change it.
                    SetLastError(ERROR_ACCESS_DENIED);
                    return INVALID_HANDLE_VALUE;
                });
            InvokeAndJoin(dll, menu, ShareCommand);
            return opened;
        };
        // The mutexes alone make the DLL take the applications for running, so no pipe server is
        // needed.
        const UniqueHandle service{CreateMutexW(nullptr, FALSE, ServiceMutex)};
        UniqueHandle own{CreateMutexW(nullptr, FALSE, UserMutex)};
        EXPECT_EQ(pipeUsed(), expected.first);
        own.reset();
        EXPECT_EQ(pipeUsed(), expected.second);
    }
}

TEST_F(CommandChannel, WithoutAWayToTheApplicationThereIsNoMenuUntilAScopeIsFound)
{
    // Each call makes a new handler, and a failure to find a scope must not be remembered from one
    // to the next.
    const auto fill = [&] { return PopupMenu{extension.NewMenu(), OneFile}.Fill(); };
    EXPECT_EQ(fill(), E_NOTIMPL);
    EXPECT_FALSE(Send(ShareCommand));

    // Installed by a 32-bit installer: the key opens in that view only.
    SetInstallLocation(HKEY_CURRENT_USER, folder.path);
    // Only a request for the 32-bit view gets through, and it goes on without the view flag, to
    // the key as the test wrote it.
    const auto views =
        SUBSTITUTE(extension.Module(), RegOpenKeyExW,
                   [](auto real, HKEY root, LPCWSTR key, DWORD options, REGSAM access, HKEY* result) {
                       return access & KEY_WOW64_32KEY ? real(root, key, options, KEY_READ, result)
                                                       : ERROR_FILE_NOT_FOUND;
                   });
    EXPECT_EQ(fill(), 6);

    RegDeleteKeyW(HKEY_CURRENT_USER, UninstallKey);
    SetInstallLocation(HKEY_LOCAL_MACHINE, folder.path);
    EXPECT_EQ(fill(), 6);
}

TEST_F(CommandChannel, TheInstallLocationIsSoughtInThe64BitViewFirst)
{
    MakeKey(HKEY_CURRENT_USER, UninstallKey);
    std::vector<REGSAM> views;
    const auto spy =
        SUBSTITUTE(extension.Module(), RegOpenKeyExW,
                   [&](auto real, HKEY root, LPCWSTR key, DWORD options, REGSAM access, HKEY* result) {
                       if (std::wstring_view{key} == UninstallKey)
                           views.push_back(access & ~KEY_READ);
                       return real(root, key, options, access, result);
                   });
    extension.NewMenu();

    // The user's key opens, though it has no value; the machine's is missing.
    std::ranges::sort(views);
    // Sorting drops the order of the calls, but the counts still show which view came first. The
    // user's key opens at the first try, so the other order would give one 64-bit and two 32-bit
    // entries.
    EXPECT_EQ(views, (std::vector<REGSAM>{KEY_WOW64_64KEY, KEY_WOW64_64KEY, KEY_WOW64_32KEY}));
}

TEST_F(CommandChannel, StartsTheApplicationEvenIfTheHostFreesTheDllMeanwhile)
{
    Application application;
    SetInstallLocation(HKEY_CURRENT_USER, application.folder.path);
    PopupMenu menu{extension.NewMenu(), OneFile};
    menu.Fill();

    // The sender is held up until InvokeCommand has returned and the host has let go of everything.
    const UniqueHandle released{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    // This runs on the sending thread. The event is reset by hand and stays set, so it doesn't
    // matter whether the wait or SetEvent comes first.
    const auto hold = SUBSTITUTE(extension.Module(), CreateProcessW, [&](auto real, auto... arguments) {
        EXPECT_EQ(WaitForSingleObject(released.get(), Patience), WAIT_OBJECT_0);
        return real(arguments...);
    });
    InvokeAndJoin(extension, menu, SyncCommand, [&] {
        // The handler goes first, as its release still runs code of the DLL. After Unload only a
        // reference held for the thread itself keeps that code in memory.
        menu.handler.Reset();
        extension.Unload();
        SetEvent(released.get());
    });
    EXPECT_EQ(application.NextConnection(), SyncOneFile);
}

TEST_F(CommandChannel, StartsOnlyAFileAtAnAbsoluteLocationAndGivesUpAfterThirtySeconds)
{
    SetInstallLocation(HKEY_CURRENT_USER, folder.path);
    // This menu finds the user's scope while there is a location to go by. If the empty one below
    // made the scope unknown again, the service's mutex would count as a running application and
    // the wait for its pipe would spoil the time.
    extension.NewMenu();

    // The service is not the application that was started, and must not end the wait.
    const UniqueHandle service{CreateMutexW(nullptr, FALSE, ServiceMutex)};
    const auto time = UseVirtualTime(extension, now);
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    // Every path seems to exist, so the form of the location alone decides whether anything is
    // started.
    const auto everywhere =
        SUBSTITUTE(extension.Module(), GetFileAttributesW, [&](auto...) { return attributes; });
    Lines started;
    const auto spy = SUBSTITUTE(extension.Module(), CreateProcessW, [&](auto, LPCWSTR program, auto... rest) {
        // Behind the program name, the argument with index 8 is the PROCESS_INFORMATION. It is
        // cleared, so the DLL gets null handles and no process exists.
        started.emplace_back(program);
        *std::get<8>(std::tuple{rest...}) = {};
        return TRUE;
    });

    for (const wchar_t* location :
         {L"", L"relative", L"\\rooted", L"C:", L"C:relative", L"C:\\Q", LR"(\\server\Q)"})
    {
        SetInstallLocation(HKEY_CURRENT_USER, location);
        Send(ShareCommand, {});
    }
    // The last location, the one on the server, is still set. It led to a start before, so what
    // prevents one now is that the program is a directory.
    attributes = FILE_ATTRIBUTE_DIRECTORY;
    Send(ShareCommand, {});

    EXPECT_EQ(started, (Lines{LR"(C:\Q\Corvane Quarn.exe)", LR"(\\server\Q\Corvane Quarn.exe)"}));
    // Each of the two starts waits its thirty seconds for a user's mutex that never appears; the
    // refused locations add no time.
    EXPECT_EQ(now, 2 * 30'000u);
}

TEST_F(CommandChannel, WaitsForAPipeThatIsNotYetThereOrBusy)
{
    Application application;
    // The mutex exists before the pipe does, so the DLL takes the application for running and
    // tries to connect.
    const UniqueHandle earlyMutex{CreateMutexW(nullptr, FALSE, UserMutex)};
    const auto time = UseVirtualTime(extension, now);
    UniqueFile otherClient;
    std::vector<DWORD> errors;
    const auto stages =
        SUBSTITUTE(extension.Module(), CreateFileW, [&](auto real, LPCWSTR path, auto... rest) {
            // The DLL's attempt is made first, and then the scene is set for the next one. After
            // the first, which finds no pipe, the application starts and another client takes the
            // connection. After the second, which finds the pipe busy, that client leaves and the
            // pipe is awaited until it is free again, so the third succeeds.
            const HANDLE opened = real(path, rest...);
            const DWORD error = opened == INVALID_HANDLE_VALUE ? GetLastError() : 0;
            if (std::wstring_view{path} != UserPipe)
                return opened;

            // Index 4 behind the path is the flags argument. With these flags the server can
            // identify the client but not act in its name.
            EXPECT_EQ(std::get<4>(std::tuple{rest...}),
                      DWORD{SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION});
            errors.push_back(error);
            if (errors.size() == 1)
            {
                application.Start();
                otherClient.reset(real(path, rest...));
            }
            else if (errors.size() == 2)
            {
                otherClient.reset();
                application.NextConnection();
                WaitNamedPipeW(UserPipe, Patience);
            }
            // The calls above have changed the last error, which the DLL reads to choose between
            // retrying and giving up.
            SetLastError(error);
            return opened;
        });

    Send(SyncCommand);
    EXPECT_EQ(errors, (std::vector<DWORD>{ERROR_FILE_NOT_FOUND, ERROR_PIPE_BUSY, 0}));
    EXPECT_EQ(application.NextConnection(), SyncOneFile);
}

TEST_F(CommandChannel, GivesUpOnThePipeAfterFiveSecondsOrAtOnce)
{
    const UniqueHandle mutex{CreateMutexW(nullptr, FALSE, UserMutex)};
    const auto time = UseVirtualTime(extension, now);
    Send(SyncCommand);
    // The exchange also sets the clock back to 0, so the next wait is measured by itself.
    EXPECT_EQ(std::exchange(now, 0), 5000u);

    const auto denied =
        SUBSTITUTE(extension.Module(), CreateFileW, FailWith(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE));
    Send(SyncCommand);
    EXPECT_EQ(now, 0u);
}

// Writes to a byte pipe have no boundaries, so two messages could run together. The DLL connects,
// but must leave without sending.
TEST_F(CommandChannel, WritesNothingToABytePipe)
{
    Application application;
    application.Start(WithBytePipe);
    Send(SyncCommand);
    EXPECT_EQ(application.NextConnection(), Messages{});
}

TEST_F(CommandChannel, GoesOnAfterAFailedWriteWithoutRepeatingIt)
{
    Application application;
    application.Start();
    int writes = 0;
    // The first write fails without reaching the pipe. The second message is the one marked as
    // last, so the connection carries exactly what a selection of that path alone would send.
    const auto firstFails = SUBSTITUTE(extension.Module(), WriteFile, [&](auto real, auto... arguments) {
        return ++writes > 1 && real(arguments...);
    });
    Send(SyncCommand, {L"lost", OneFile[0]});
    EXPECT_EQ(application.NextConnection(), SyncOneFile);
}

TEST_F(CommandChannel, NoThreadIsAnErrorCode)
{
    // With an application to talk to, the command gets as far as its thread; otherwise it would be
    // dropped before that.
    const UniqueHandle mutex{CreateMutexW(nullptr, FALSE, UserMutex)};
    PopupMenu menu{extension.NewMenu(), OneFile};
    menu.Fill();
    const auto noThread =
        SUBSTITUTE(extension.Module(), _beginthreadex, FailWith<uintptr_t>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(menu.Invoke(ShareCommand), E_FAIL);
}

} // namespace quarn::test
