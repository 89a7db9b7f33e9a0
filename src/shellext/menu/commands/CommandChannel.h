// The way to the application. It only carries commands there; nothing comes back.
#pragma once

#include "shellext/menu/commands/CommandMessages.h"
#include "shellext/menu/commands/InstallScope.h"

#include <optional>

namespace quarn
{

// The pipe of the running application of that scope, or of either for Unknown; empty when none runs.
std::wstring FindCommandPipe(Scope scope);

// The pipe for a command now. It is empty when the application must be started first, and there is no
// result when it neither runs nor is ours to start.
std::optional<std::wstring> FindCommandRoute();

// Sends the messages on a thread of their own, and doesn't wait for it. False when there is no thread.
[[nodiscard]] bool StartCommandSender(std::wstring pipeName, CommandQueue queue);

} // namespace quarn
