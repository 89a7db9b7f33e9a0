#include "shellext/base/Logger.h"

#include "core/ScopedLock.h"
#include "core/UniqueResource.h"
#include "fs/util/Handle.h"
#include "shellext/base/DllHooks.h"
#include "shellext/base/Registry.h"
#include "util/string/strfmt.h"
#include "util/utilexternal.h"

#include <shlobj.h>

#include <exception>

namespace quarn
{
namespace
{

constexpr uint64_t RotationLimit = 100 * 1024 * 1024;

// Only used under LoggerLock. Its operations call one another through Log.
class Logger
{
public:
    Logger();

    bool IsEnabled() const { return enabled; }
    void Switch(bool on) noexcept;
    void Write(const wchar_t* message);
    void Close() noexcept;

private:
    bool Open() noexcept;
    void WriteLine(std::wstring line);
    void RotateIfTooLarge();

    std::wstring logPath;
    std::wstring processTag;

    // Stays set when the file was deleted under us or could not be reopened after a rotation: the log
    // then remains closed until the switch goes off and on again.
    bool enabled = false;

    // Keep the markers, which are log lines themselves, from starting the same step again.
    bool rotating = false;
    bool closing = false;

    std::shared_ptr<FileHandle> file;
};

// The union keeps the static destructors away from a logger that ShutdownLogger had to abandon.
bool Abandoned = false;
union LoggerStorage {
    LoggerStorage() : state() {}
    ~LoggerStorage()
    {
        if (!Abandoned)
            std::destroy_at(&state);
    }

    struct
    {
        CriticalSection lock;
        std::unique_ptr<Logger> logger;
    } state;
} Storage;

auto& LoggerLock = Storage.state.lock;
auto& TheLogger = Storage.state.logger;

SYSTEMTIME GetLocalWholeSeconds()
{
    constexpr uint64_t TicksPerSecond = 10'000'000;
    constexpr uint64_t TicksAt1970 = 116'444'736'000'000'000;
    const uint64_t ticks = GetUnixTime() * TicksPerSecond + TicksAt1970;
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};

    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&time, &utc);
    return SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) ? local : utc;
}

std::string MakeTimestamp()
{
    const SYSTEMTIME now = GetLocalWholeSeconds();
    constexpr int Room = 32;
    char text[2 * Room] = {};
    const int dateSize = GetDateFormatA(LOCALE_USER_DEFAULT, 0, &now, "yyyy'-'MM'-'dd", text, Room);
    if (dateSize > 0)
        text[dateSize - 1] = ' ';
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &now, "HH':'mm':'ss'", text + dateSize, Room - 1);
    return FormatString("%s.%.3d", text, now.wMilliseconds);
}

Logger::Logger()
    : processTag(
          FormatWString(L"%s:%d", GetFileNamePart(GetModulePath(nullptr).c_str()), GetCurrentProcessId()))
{
    // The folder is the application's to create.
    wchar_t appData[MAX_PATH];
    if (SHGetSpecialFolderPathW(nullptr, appData, CSIDL_APPDATA, FALSE))
        logPath = std::wstring{appData} + L"\\" QUARN_DISPLAY_NAME L"\\" + LogFileName;
}

void Logger::Switch(bool on) noexcept
{
    if (on == enabled)
        return;

    if (on)
    {
        // Set first, or the start marker would not be written.
        enabled = true;
        enabled = Open();
    }
    else
    {
        Close();
        enabled = false;
    }
}

bool Logger::Open() noexcept
{
    if (file)
        return true;

    try
    {
        const PathVector tokens{logPath};
        auto opened = std::make_shared<FileHandle>(tokens.Join(tokens.separator));
        if (!opened->Open(OpenMode::Append))
            return false;
        file = std::move(opened);
    }
    catch (const std::exception&)
    {
        return false;
    }
    Log(L"=== start ===");
    return true;
}

void Logger::Close() noexcept
{
    if (!file || closing)
        return;

    closing = true;
    Log(L"==== end ====");
    file.reset();
    closing = false;
}

void Logger::Write(const wchar_t* message)
{
    WriteLine(FormatWString(L"%S (%s) %s", MakeTimestamp().c_str(), processTag.c_str(), message));
}

void Logger::WriteLine(std::wstring line)
{
    if (!file)
        return;
    if (file->IsDeletePending())
    {
        Close();
        return;
    }

    // One call, at the end as it is now: other processes write to this file too.
    line += L"\r\n";
    file->WriteAt(line.data(), line.size() * sizeof(wchar_t), EndOfFile);
    file->Flush();
    RotateIfTooLarge();
}

void Logger::RotateIfTooLarge()
{
    if (!file || rotating || file->GetSize() <= RotationLimit)
        return;

    const std::wstring path = file->path;
    const std::wstring rotatedPath = path + L".old";
    rotating = true;
    Close();
    if (!MoveFileExW(path.c_str(), rotatedPath.c_str(), MOVEFILE_WRITE_THROUGH))
        DeleteFileW(path.c_str());
    Open();
    rotating = false;
}

} // namespace

void StartLogger()
{
    const ScopedLock lock{&LoggerLock};
    if (TheLogger)
        return;
    TheLogger = std::make_unique<Logger>();
    RefreshLoggingSwitch();
}

void ShutdownLogger() noexcept
{
    // Whoever holds the lock now is a thread that ExitProcess has ended, perhaps in the middle of a line.
    Abandoned = !TryEnterCriticalSection(&LoggerLock);
    if (Abandoned)
        return;

    const ScopeExit unlock{[] { LeaveCriticalSection(&LoggerLock); }};
    if (TheLogger)
        TheLogger->Close();
    TheLogger.reset();
}

void Log(const wchar_t* format, ...) noexcept
{
    const ScopedLock lock{&LoggerLock};
    if (!TheLogger || !TheLogger->IsEnabled())
        return;

    va_list arguments;
    va_start(arguments, format);
    const HeapPtr<wchar_t> message = VFormatAllocW(format, arguments);
    va_end(arguments);
    try
    {
        TheLogger->Write(message.get());
    }
    catch (const std::exception&)
    {
        // A lost line is no reason to fail the caller.
    }
}

bool RefreshLoggingSwitch() noexcept
{
    const ScopedLock lock{&LoggerLock};
    if (!TheLogger)
        return false;
    TheLogger->Switch(!IsSwitchedOff(L"ShellExtLog", KEY_WOW64_64KEY));
    return TheLogger->IsEnabled();
}

} // namespace quarn
