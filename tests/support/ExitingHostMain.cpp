// A host that uses the overlay DLL and exits: what the DLL does then shows only from outside.
// Usage: exiting_host APPDATA-FOLDER [--while-logging]
#include "support/Extension.h"
#include "support/Substitute.h"

#include <atomic>
#include <cstdio>
#include <thread>

using namespace quarn;
using namespace quarn::test;

namespace
{

void FailIf(bool condition, const char* fault)
{
    if (!condition)
        return;
    std::fprintf(stderr, "at exit the DLL %s\n", fault);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 1);
}

// Windows would wait for the lock of the ended thread; Wine lets the caller in, so the calls are watched.
[[noreturn]] void ExitWhileAThreadLogs(HMODULE dll, const ComPtr<IShellIconOverlayIdentifier>& overlay)
{
    std::atomic<HANDLE> logFile = nullptr;
    const auto stall = SUBSTITUTE(dll, FlushFileBuffers, [&](auto, HANDLE file) {
        logFile = file;
        Sleep(INFINITE);
        return TRUE;
    });
    std::thread{[&] { overlay->IsMemberOf(L"last words", 0); }}.detach();
    WaitUntil([&] { return logFile != nullptr; }, "see the log being flushed");

    const auto isTaken = [](const CRITICAL_SECTION* lock) {
        return lock->OwningThread && HandleToULong(lock->OwningThread) != GetCurrentThreadId();
    };
    const auto enter = SUBSTITUTE(dll, EnterCriticalSection, [&](auto real, CRITICAL_SECTION* lock) {
        FailIf(isTaken(lock), "waited for a lock that is taken");
        real(lock);
    });
    const auto destroy = SUBSTITUTE(dll, DeleteCriticalSection, [&](auto real, CRITICAL_SECTION* lock) {
        FailIf(isTaken(lock), "deleted a lock that is taken");
        real(lock);
    });
    const auto close = SUBSTITUTE(dll, CloseHandle, [&](auto real, HANDLE handle) {
        FailIf(handle == logFile, "closed the log in the middle of a line");
        return real(handle);
    });
    ExitProcess(0);
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    Extension extension{OverlayDll};
    const HMODULE dll = extension.Module();
    ComPtr<IShellIconOverlayIdentifier> overlay;
    {
        const auto appData = SUBSTITUTE(dll, SHGetSpecialFolderPathW, [&](auto, auto, LPWSTR path, auto...) {
            return lstrcpynW(path, arguments[1], MAX_PATH) != nullptr;
        });
        overlay = extension.NewOverlay(Class::DoneOverlay);
    }
    if (count > 2)
        ExitWhileAThreadLogs(dll, overlay);
    return 0;
}
