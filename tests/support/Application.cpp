#include "support/Application.h"

#include "util/TextConversion.h"

#include <algorithm>

namespace quarn::test
{

UniqueHandle StartProgram(std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started;
    Require(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &started),
            "start " + ToUtf8(commandLine));
    const UniqueHandle thread{started.hThread};
    return UniqueHandle{started.hProcess};
}

bool RunProgram(std::wstring commandLine)
{
    const UniqueHandle process = StartProgram(std::move(commandLine));
    DWORD exitCode = 1;
    return WaitForSingleObject(process.get(), Patience) == WAIT_OBJECT_0 &&
           GetExitCodeProcess(process.get(), &exitCode) && exitCode == 0;
}

Application::Application() : leash(CreateMutexW(nullptr, FALSE, LeashName))
{
    Require(WaitForSingleObject(leash.get(), 0) != WAIT_TIMEOUT, "take the stand-in's leash");
    Require(CopyFileW(QUARN_STAND_IN_DIR L"/Corvane Quarn.exe", program.c_str(), TRUE),
            "install the stand-in");
}

Application::~Application()
{
    const std::vector<std::string> report = ReadReport();
    const UniqueHandle process{report.empty() ? nullptr
                                              : OpenProcess(SYNCHRONIZE, FALSE, std::stoul(report[0]))};
    ReleaseMutex(leash.get());
    WaitForSingleObject(process.get(), Patience);
}

void Application::Start(const std::wstring& options)
{
    StartProgram(L'"' + program + L"\" " + options);
    WaitUntil([&] { return HasRun(); }, "see the stand-in start");
}

Messages Application::NextConnection()
{
    Messages messages;
    WaitUntil(
        [&] {
            const std::vector<std::string> lines = ReadReport();
            const auto first = lines.begin() + static_cast<ptrdiff_t>(std::min(linesTaken, lines.size()));
            const auto end = std::find(first, lines.end(), "");
            messages.assign(first, end);
            return end != lines.end();
        },
        "see a connection to the stand-in");
    linesTaken += messages.size() + 1;
    return messages;
}

std::vector<std::string> Application::ReadReport() const
{
    const std::string report = ContentOf(program + ReportEnding).value_or("");
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = report.find('\n', start)) != report.npos; start = end + 1)
        lines.push_back(report.substr(start, end - start));
    return lines;
}

} // namespace quarn::test
