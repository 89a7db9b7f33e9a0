#include "fs/util/Handle.h"
#include "shellext/ShellTest.h"
#include "support/Application.h"
#include "util/string/strfmt.h"

#include <winternl.h>

#include <cstring>

namespace quarn::test
{
using namespace std::literals;

class Logging : public ShellTest
{
protected:
    static constexpr uint64_t Limit = 104857600;
    static inline const std::wstring Start = L"=== start ===";
    static inline const std::wstring End = L"==== end ====";

    // Any object's coming and going makes the DLL read the switch.
    void Poke() { extension.Factory(Class::DoneOverlay); }

    // Makes the DLL log a line, and gives its message.
    static std::wstring Say(const Extension& dll, const std::wstring& word)
    {
        dll.NewOverlay(Class::DoneOverlay)->IsMemberOf(word.c_str(), 0);
        return L"ShellDoneOverlayIcon " + word;
    }

    static inline const std::wstring Query = L"IconOverlayBase::QueryInterface";
    const std::wstring log = AllowLog(OverlayDll);
    Extension extension{OverlayDll};
};

TEST_F(Logging, WritesStampedUtf16Lines)
{
    const SYSTEMTIME moment{2031, 2, 0, 3, 16, 5, 6, 789};
    SYSTEMTIME local;
    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &moment, &local));
    const std::wstring prefix = FormatWString(L"2031-02-%02d %02d:%02d:06.000 (shell_tests.exe:%d) ",
                                              local.wDay, local.wHour, local.wMinute, GetCurrentProcessId());
    {
        const auto clock =
            SUBSTITUTE(extension.Module(), GetSystemTime, [&](auto, SYSTEMTIME* now) { *now = moment; });
        extension.NewOverlay(Class::ReadOnlyOverlay)->IsMemberOf(L"日本 %s", 0);
    }
    EXPECT_EQ(ReadLogLines(log), (Lines{prefix + Start, prefix + Query,
                                        prefix + L"ShellFolderOverlayIcon 日本 %s", prefix + L"FALSE"}));
}

TEST_F(Logging, TheEndMarkerComesAtExitUnlessAnEndedThreadHoldsTheLock)
{
    const std::wstring host = L"\"" QUARN_EXITING_HOST L"\" \"" + sandbox.LogFolder() + L"\\..\"";
    EXPECT_TRUE(RunProgram(host));
    EXPECT_TRUE(RunProgram(host + L" --while-logging"));
    EXPECT_EQ(ReadLogMessages(log),
              (Lines{Start, Query, End, Start, Query, L"ShellDoneOverlayIcon last words"}));
}

TEST_F(Logging, OnlyTheDwordZeroTurnsItOff)
{
    const std::tuple<DWORD, std::string, bool> cases[] = {
        {REG_DWORD, "\0\0\0\0"s, false}, {REG_DWORD, "\0\1\0\0"s, true},
        {REG_DWORD, "\0\0\0\0"s, false}, {REG_SZ, "\0\0"s, true},
        {REG_BINARY, "\0\0\0\0"s, true}, {REG_DWORD, std::string(8, '\0'), true},
    };
    Poke();
    for (const auto& [type, bytes, on] : cases)
    {
        SetValue(HKEY_CURRENT_USER, ApplicationKey, L"ShellExtLog", type, bytes);
        Poke();
        EXPECT_EQ(ReadLogMessages(log).back(), on ? Start : End);
    }
    EXPECT_EQ(ReadLogMessages(log), (Lines{Start, End, Start, End, Start}));
}

TEST_F(Logging, AMachineWideInstallReadsTheMachinesSwitchAndWritesNoLogItself)
{
    SetSwitch(L"ShellExtLog", 0);
    EXPECT_EQ(extension.Install(FALSE, L"S"), S_OK);
    EXPECT_FALSE(Exists(log));
    Poke();
    SetSwitch(L"ShellExtLog", 0, HKEY_LOCAL_MACHINE);
    Poke();
    EXPECT_EQ(ReadLogMessages(log), (Lines{Start, End}));
}

TEST_F(Logging, WaitsForItsFolder)
{
    ASSERT_TRUE(RemoveDirectoryW(sandbox.LogFolder().c_str()));
    Say(extension, L"lost");
    EXPECT_FALSE(Exists(sandbox.LogFolder()));
    AllowLog(OverlayDll);
    Poke();
    EXPECT_EQ(ReadLogMessages(log), Lines{Start});
}

// A second copy of the DLL has its own handle and position, as another process would.
TEST_F(Logging, WritersThatShareTheFileLoseNoLine)
{
    const Extension other{OverlayDll};
    const Lines expected{Start,
                         Query,
                         Say(extension, L"one"),
                         Start,
                         Query,
                         Say(other, L"two"),
                         Query,
                         Say(extension, L"three")};
    EXPECT_EQ(ReadLogMessages(log), expected);
}

TEST_F(Logging, EachLineIsOneWriteAndOneFlush)
{
    const TempFolder root;
    MakeShare(root.path);
    SetSwitch(L"EnableOverlay", 1);
    const auto overlay = extension.NewOverlay(Class::ReadWriteOverlay);

    Lines calls;
    const auto write =
        SUBSTITUTE(extension.Module(), WriteFile, [&](auto, auto, LPCVOID data, DWORD size, auto...) {
            const std::wstring line{static_cast<const wchar_t*>(data), size / 2};
            calls.push_back(line.substr(line.find(L") ") + 2));
            return TRUE;
        });
    const auto flush = SUBSTITUTE(extension.Module(), FlushFileBuffers, [&](auto...) {
        calls.emplace_back(L"flush");
        return TRUE;
    });
    overlay->IsMemberOf(root.path.c_str(), 0);
    EXPECT_EQ(calls,
              (Lines{L"ShellFolderOverlayIcon " + root.path + L"\r\n", L"flush", L"OK\r\n", L"flush"}));
}

TEST_F(Logging, AnObjectReadsTheSwitchWhenItComesAndWhenItGoes)
{
    SetSwitch(L"ShellExtLog", 0);
    const auto factory = extension.Factory(Class::DoneOverlay);
    SetSwitch(L"ShellExtLog", 1);
    ComPtr<IUnknown> overlay;
    factory->CreateInstance(nullptr, IID_IUnknown, &overlay);
    SetSwitch(L"ShellExtLog", 0);
    overlay.Reset();
    EXPECT_EQ(ReadLogMessages(log), (Lines{Start, Query, End}));
}

TEST_F(Logging, RotatesOnlyAboveTheLimitAndKeepsAnOlderFile)
{
    const std::wstring old = log + L".old";
    const auto overlay = extension.NewOverlay(Class::DoneOverlay);
    FileHandle file{log};
    const uint64_t before = file.GetSize();
    overlay->IsMemberOf(L"x", 0);
    const uint64_t lineSize = file.GetSize() - before;

    for (const bool isFirstRotation : {true, false})
    {
        ASSERT_TRUE(file.Open(OpenMode::Modify) && file.WriteAt("", 1, Limit - lineSize - 1));
        file.Close();
        overlay->IsMemberOf(L"x", 0);
        EXPECT_EQ(file.GetSize(), Limit);

        overlay->IsMemberOf(isFirstRotation ? L"1" : L"2", 0);
        EXPECT_EQ(ReadLogMessages(log), Lines{Start});

        FileHandle rotated{old};
        std::wstring tail(200, L'\0');
        ASSERT_TRUE(rotated.Open(OpenMode::Read));
        tail.resize(rotated.ReadAt(tail.data(), 2 * tail.size(), Limit) / 2);
        EXPECT_NE(tail.find(L"ShellDoneOverlayIcon 1\r\n"), tail.npos);
        EXPECT_TRUE(tail.ends_with(End + L"\r\n"));
    }
}

// Wine never reports a pending deletion, so the test answers for it.
TEST_F(Logging, ADeletedFileStaysClosedUntilTheSwitchGoesOffAndOn)
{
    static bool pending;
    struct Ntdll
    {
        static NTSTATUS NTAPI Query(HANDLE, PIO_STATUS_BLOCK, void* buffer, ULONG, FILE_INFORMATION_CLASS)
        {
            static_cast<FILE_STANDARD_INFORMATION*>(buffer)->DeletePending = pending;
            return 0;
        }
    };
    {
        const auto redirect =
            SUBSTITUTE(extension.Module(), GetProcAddress, [](auto real, HMODULE module, LPCSTR name) {
                const bool isQuery = std::strcmp(name, "NtQueryInformationFile") == 0;
                return isQuery ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(Ntdll::Query))
                               : real(module, name);
            });
        Poke();
    }

    pending = true;
    Say(extension, L"dropped");
    pending = false;
    Say(extension, L"still closed");
    EXPECT_EQ(ReadLogMessages(log), Lines{Start});

    for (const DWORD on : {0, 1})
    {
        SetSwitch(L"ShellExtLog", on);
        Poke();
    }
    EXPECT_EQ(ReadLogMessages(log), (Lines{Start, Start}));
}

} // namespace quarn::test
