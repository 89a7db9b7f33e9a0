// Does what the application does towards the extensions: holds the mutex and serves the pipe.
#include "StandIn.h"
#include "fs/util/Handle.h"
#include "util/utilexternal.h"

#include <cwchar>
#include <thread>

using namespace quarn;
using namespace quarn::test;

namespace
{

// Nothing once the client has gone.
std::optional<std::string> ReadMessage(HANDLE pipe)
{
    std::string message;
    for (;;)
    {
        char piece[4096];
        DWORD size = 0;
        const bool complete = ReadFile(pipe, piece, sizeof piece, &size, nullptr);
        if (!complete && GetLastError() != ERROR_MORE_DATA)
            return std::nullopt;
        message.append(piece, size);
        if (complete)
            return message;
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* commandLine, int)
{
    std::thread{[] {
        const UniqueHandle leash{OpenMutexW(SYNCHRONIZE, FALSE, LeashName)};
        WaitForSingleObject(leash.get(), INFINITE);
        ExitProcess(0);
    }}.detach();

    const bool service = std::wcsstr(commandLine, AsService);
    const DWORD pipeMode =
        std::wcsstr(commandLine, WithBytePipe) ? PIPE_TYPE_BYTE : PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE;
    const UniqueHandle mutex{
        CreateMutexW(nullptr, FALSE, service ? L"Global\\pipequarncmd_quarn" : L"Local\\pipequarncmd_quarn")};
    const UniqueFile pipe{
        CreateNamedPipeW(service ? LR"(\\.\pipe\quarnsvccmd_quarn)" : LR"(\\.\pipe\quarncmd_quarn)",
                         PIPE_ACCESS_DUPLEX, pipeMode, 1, 4096, 4096, 0, nullptr)};
    FileHandle report{GetModulePath(nullptr) + ReportEnding};
    if (!mutex || !pipe || !report.Open(OpenMode::Overwrite))
        return 1;

    const auto reportLine = [&](const std::string& line) {
        report.Write((line + '\n').data(), line.size() + 1);
    };
    reportLine(std::to_string(GetCurrentProcessId()));
    for (;;)
    {
        // This fails when the client was quicker, and may even have left; its messages are still there.
        ConnectNamedPipe(pipe.get(), nullptr);
        while (const std::optional<std::string> message = ReadMessage(pipe.get()))
            reportLine(*message);
        DisconnectNamedPipe(pipe.get());
        reportLine("");
    }
}
