// What the stand-in application and its controller agree on.
#pragma once

namespace quarn::test
{

// The stand-in lives as long as its controller owns this mutex, so none survives a crashed test.
inline constexpr wchar_t LeashName[] = L"Local\\quarn-stand-in-leash";

// Beside the program. The first line is its process id, written once it listens; then comes a line for
// each message, and an empty one at the end of each connection.
inline constexpr wchar_t ReportEnding[] = L".report";

// The command line may hold these.
inline constexpr wchar_t AsService[] = L"--service";
inline constexpr wchar_t WithBytePipe[] = L"--byte-pipe";

} // namespace quarn::test
