#pragma once

#include "core/UniqueResource.h"
#include "support/Files.h"
#include "support/StandIn.h"

namespace quarn::test
{

using Messages = std::vector<std::string>;

// The stand-in application in an install folder of its own. Whoever starts it, it ends with this object.
// There can be only one at a time.
class Application
{
public:
    Application();
    ~Application();

    // Returns once it listens.
    void Start(const std::wstring& options = L"");

    bool HasRun() const { return !ReadReport().empty(); }

    // Waits for the end of the next connection and gives what came over it.
    Messages NextConnection();

    const TempFolder folder;

private:
    std::vector<std::string> ReadReport() const;

    const std::wstring program = folder / L"Corvane Quarn.exe";
    UniqueHandle leash;
    size_t linesTaken = 1;
};

// Starts a program; the result is its process.
UniqueHandle StartProgram(std::wstring commandLine);

// Runs a program to its end and tells whether it succeeded.
[[nodiscard]] bool RunProgram(std::wstring commandLine);

} // namespace quarn::test
