// Which installation of the application this DLL belongs to.
#pragma once

#include "core/StdAfx.h"

#include <atomic>
#include <string>

namespace quarn
{

enum class Scope : int32_t
{
    Unknown = 0,
    PerUser = 1,
    MachineWide = 2,
};

// Once it is known it stays for the life of the process.
extern std::atomic<Scope> InstallScope;

// The application's folder according to its uninstall key under `root`; empty when there is none.
std::wstring ReadInstallLocation(HKEY root);

// Sets InstallScope, if the installations allow a decision.
void DetectInstallScope();

} // namespace quarn
