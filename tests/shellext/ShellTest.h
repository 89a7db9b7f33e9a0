#pragma once

#include "support/Settings.h"
#include "support/SharedFolder.h"
#include "support/ShellHost.h"
#include "support/Substitute.h"
#include "util/TextConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace quarn::test
{

using Lines = std::vector<std::wstring>;

// A registry, an application-data folder and a working folder of the test's own.
class ShellTest : public testing::Test
{
protected:
    // Creates the log's folder, without which nothing is logged, and gives the file's path.
    std::wstring AllowLog(const wchar_t* dll) const
    {
        return MakeFolder(sandbox.LogFolder()) + (dll == MenuDll ? L"\\ShellExtCM.log" : L"\\ShellExtIO.log");
    }

    const Apartment apartment;
    const Sandbox sandbox;
    const TempFolder folder;
};

// Runs `body(index)` on several threads that start together.
void RunTogether(int threadCount, auto body)
{
    std::atomic<int> waiting = threadCount;
    std::atomic<int> finished = 0;
    std::vector<std::jthread> threads;
    for (int index = 0; index < threadCount; ++index)
    {
        threads.emplace_back([&, index] {
            const Apartment apartment;
            for (--waiting; waiting > 0;)
                SwitchToThread();
            body(index);
            ++finished;
        });
    }

    // Under Wine a stack overflow ends only its thread, and the join succeeds.
    threads.clear();
    EXPECT_EQ(finished, threadCount);
}

} // namespace quarn::test
