/*
 * Turns one command and its paths into the dictionaries that go down the pipe: sharing puts the
 * paths into one message's list, the other actions make a message for each path.
 */
#include "shellext/menu/commands/CommandMessages.h"

namespace quarn
{

CommandQueue BuildCommandMessages(Action action, const std::vector<std::wstring>& paths)
{
    CommandQueue queue;
    const auto addMessage = [&]() -> BencodedDict& {
        BencodedDict& message = queue.emplace_back(BencEntity::EmptyDict());
        message.DictSetInt("action", static_cast<int32_t>(action));
        return message;
    };

    if (action == Action::Share)
    {
        BencEntity* const files = addMessage().DictSet("files", BencEntity::EmptyList());
        for (const std::wstring& path : paths)
            files->ListAppend(BencEntity::FromWideText(path.c_str()));
    }
    else
    {
        for (const std::wstring& path : paths)
            addMessage().DictSetPath(path);
    }

    // Without paths the queue stays empty, except for Share, and back() would be undefined.
    if (!queue.empty())
        queue.back().DictSetInt("last", 1);
    return queue;
}

} // namespace quarn
