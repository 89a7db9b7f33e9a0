#include "shellext/menu/commands/CommandChannel.h"

#include "core/Product.h"
#include "core/UniqueResource.h"
#include "shellext/base/ComObject.h"
#include "util/utilexternal.h"

#include <process.h>

namespace quarn
{
namespace
{

struct Endpoint
{
    Scope scope;
    const wchar_t* mutex;
    const wchar_t* pipe;
};

constexpr Endpoint Endpoints[] = {
    {Scope::PerUser, LR"(Local\pipequarncmd_quarn)", LR"(\\.\pipe\quarncmd_quarn)"},
    {Scope::MachineWide, LR"(Global\pipequarncmd_quarn)", LR"(\\.\pipe\quarnsvccmd_quarn)"},
};

constexpr DWORD PollMilliseconds = 100;
constexpr ULONGLONG StartUpMilliseconds = 30'000;
constexpr ULONGLONG PipeMilliseconds = 5'000;

// "X:\..." or "\\...": anything else depends on the host's current drive or folder.
bool IsAbsolutePath(std::wstring_view path)
{
    const auto isSeparator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    return path.size() >= 3 &&
           (isSeparator(path[0]) ? isSeparator(path[1]) : path[1] == L':' && isSeparator(path[2]));
}

bool StartApplication()
{
    const std::wstring location = ReadInstallLocation(HKEY_CURRENT_USER);
    const std::wstring program = location + L"\\" QUARN_DISPLAY_NAME L".exe";
    if (!IsAbsolutePath(location) || !IsExistingFile(program.c_str()))
        return false;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started;
    if (!CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;

    const UniqueHandle process{started.hProcess};
    const UniqueHandle thread{started.hThread};
    return true;
}

// The pipe, or nothing when the application doesn't come up. Timed by the tick count, which is always
// there and doesn't jump when the clock is set.
std::wstring AwaitApplication()
{
    const ULONGLONG start = GetTickCount64();
    std::wstring pipeName;
    do
    {
        Sleep(PollMilliseconds);
        pipeName = FindCommandPipe(Scope::PerUser);
    } while (pipeName.empty() && GetTickCount64() - start < StartUpMilliseconds);
    return pipeName;
}

UniqueFile OpenPipe(const std::wstring& name)
{
    // Anyone can create a pipe of this name. Its server may learn who we are, but not act as us.
    constexpr DWORD Flags = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;

    for (const ULONGLONG start = GetTickCount64();; Sleep(PollMilliseconds))
    {
        UniqueFile pipe{CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, Flags, nullptr)};

        // The application makes its mutex before it listens, and may be serving another command.
        const bool worthRetrying =
            !pipe && (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PIPE_BUSY);
        if (!worthRetrying || GetTickCount64() - start >= PipeMilliseconds)
            return pipe;
    }
}

void WriteMessages(const std::wstring& pipeName, const CommandQueue& queue)
{
    const UniqueFile pipe = OpenPipe(pipeName);
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!pipe || !SetNamedPipeHandleState(pipe.get(), &mode, nullptr, nullptr))
        return;

    for (const BencodedDict& message : queue)
    {
        GrowBuffer bytes{4096};
        BencEntity::Serialize(bytes, message);

        // A failed write is not repeated: the application might carry the command out twice.
        DWORD written;
        if (bytes.length > 0 && bytes.length <= MAXDWORD)
            WriteFile(pipe.get(), bytes.data, static_cast<DWORD>(bytes.length), &written, nullptr);
    }
}

void CommandSenderThread(std::wstring pipeName, CommandQueue queue) noexcept
{
    RefreshLoggingSwitch();
    GuardComCall([&] {
        if (pipeName.empty() && StartApplication())
            pipeName = AwaitApplication();
        if (!pipeName.empty())
            WriteMessages(pipeName, queue);
        return S_OK;
    });
    RefreshLoggingSwitch();
}

struct SenderArguments
{
    std::wstring pipeName;
    CommandQueue queue;
};

unsigned WINAPI RunSender(void* owned)
{
    const std::unique_ptr<SenderArguments> arguments{static_cast<SenderArguments*>(owned)};
    CommandSenderThread(std::move(arguments->pipeName), std::move(arguments->queue));
    return 0;
}

} // namespace

std::wstring FindCommandPipe(Scope scope)
{
    for (const Endpoint& endpoint : Endpoints)
    {
        if ((scope == Scope::Unknown || scope == endpoint.scope) && MutexExists(endpoint.mutex))
            return endpoint.pipe;
    }
    return {};
}

std::optional<std::wstring> FindCommandRoute()
{
    const Scope scope = InstallScope;
    std::wstring pipeName = FindCommandPipe(scope);
    if (pipeName.empty() && scope != Scope::PerUser)
        return std::nullopt;
    return pipeName;
}

bool StartCommandSender(std::wstring pipeName, CommandQueue queue)
{
    // Not std::thread, for which MinGW's thread library may make a kernel object that it never closes.
    auto arguments = std::make_unique<SenderArguments>(std::move(pipeName), std::move(queue));
    const UniqueHandle thread{
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RunSender, arguments.get(), 0, nullptr))};
    if (thread)
        arguments.release();
    return static_cast<bool>(thread);
}

} // namespace quarn
