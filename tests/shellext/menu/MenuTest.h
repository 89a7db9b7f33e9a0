#pragma once

#include "shellext/ShellTest.h"

#include <process.h>

namespace quarn::test
{

// With a per-user installation the menu shows without a running application.
class MenuTest : public ShellTest
{
protected:
    MenuTest() { SetInstallLocation(HKEY_CURRENT_USER, folder.path); }

    const Extension extension{MenuDll};
};

// Runs a command and waits until its sender thread has ended, doing `meanwhile` first. False when no
// thread was started.
bool InvokeAndJoin(const Extension& extension, PopupMenu& menu, Command command, auto meanwhile)
{
    UniqueHandle sender;
    {
        const auto watch = SUBSTITUTE(extension.Module(), _beginthreadex, [&](auto real, auto... arguments) {
            const uintptr_t thread = real(arguments...);
            const HANDLE self = GetCurrentProcess();
            DuplicateHandle(self, reinterpret_cast<HANDLE>(thread), self, sender.put(), SYNCHRONIZE, FALSE,
                            0);
            return thread;
        });
        EXPECT_EQ(menu.Invoke(command), S_OK);
    }
    meanwhile();
    Require(!sender || WaitForSingleObject(sender.get(), Patience) == WAIT_OBJECT_0, "see the sender end");
    return static_cast<bool>(sender);
}

inline bool InvokeAndJoin(const Extension& extension, PopupMenu& menu, Command command)
{
    return InvokeAndJoin(extension, menu, command, [] {});
}

} // namespace quarn::test
