// The process-wide state of one DLL.
#pragma once

#include "core/StdAfx.h"

#include <atomic>
#include <string>

namespace quarn
{

// Set at process attach.
extern HINSTANCE ModuleHandle;

// Set by the first class request, before any object exists; empty in a process that only registers.
extern std::wstring ModulePath;

// HKEY_CURRENT_USER, until DllInstall is asked for a machine-wide registration.
extern std::atomic<HKEY> RegistryRoot;

std::wstring PathBesideModule(const wchar_t* fileName);

} // namespace quarn
