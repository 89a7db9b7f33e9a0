// What each DLL defines for the shared code.
#pragma once

namespace quarn
{

struct RegistryEntry;

// The name of the DLL's log, without its folder.
extern const wchar_t LogFileName[];

// The first row of the DLL's registration; the rows last until the next call. Null when the DLL's own
// path can't be read.
const RegistryEntry* GetRegistrationTable();

// Deletes the DLL's keys as far as it can, and tells the shell.
bool RemoveRegistration();

} // namespace quarn
