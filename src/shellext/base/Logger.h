// The diagnostic log: UTF-16 lines in a file that all of a user's processes share. Any thread may call
// these. Their lock is always the innermost one, and no failure of the log reaches a caller.
#pragma once

namespace quarn
{

// Until this has run, the others do nothing.
void StartLogger();

// Only for process detach, when no other thread runs in the DLL. It never waits: if the lock is taken, the
// log gets no end marker.
void ShutdownLogger() noexcept;

// Writes and flushes one line; the format is that of strfmt.h.
void Log(const wchar_t* format, ...) noexcept;

// Reads the switch, opens or closes the log to match, and tells whether logging is on.
bool RefreshLoggingSwitch() noexcept;

} // namespace quarn
