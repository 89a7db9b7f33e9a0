// Replaces an imported routine for one module, to make a call fail or to see its arguments:
//
//     const auto spy = SUBSTITUTE(module, DeleteFileW, [&](auto real, LPCWSTR path) { return real(path); });
//
// The module is the test program itself for null. The routine is back when the result goes out of scope.
#pragma once

#include "support/Require.h"

#define SUBSTITUTE(module, routine, ...)                                                                     \
    ::quarn::test::MakeSubstitute<decltype(&routine)>(module, #routine, __VA_ARGS__, [] {})

namespace quarn::test
{

void** FindImportSlot(HMODULE module, const char* name);
void WriteImportSlot(void** slot, void* routine);

// A plain function, of the routine's calling convention, that passes its call on to `Owner`.
template <class Routine, class Owner>
struct Trampoline;

template <class Result, class... Arguments, class Owner>
struct Trampoline<Result(WINAPI*)(Arguments...), Owner>
{
    static Result WINAPI Call(Arguments... arguments) { return Owner::Dispatch(arguments...); }
};

#ifdef __i386__
template <class Result, class... Arguments, class Owner>
struct Trampoline<Result(__cdecl*)(Arguments...), Owner>
{
    static Result __cdecl Call(Arguments... arguments) { return Owner::Dispatch(arguments...); }
};
#endif

// `Place` is a type of its own for each use of the macro, which so gets its own `active`.
template <class Routine, class Body, class Place>
class Substitute
{
public:
    Substitute(HMODULE module, const char* name, Body body)
        : slot(FindImportSlot(module, name)), real(*slot), body(std::move(body))
    {
        active = this;
        WriteImportSlot(slot, reinterpret_cast<void*>(&Trampoline<Routine, Substitute>::Call));
    }

    Substitute(const Substitute&) = delete;
    Substitute& operator=(const Substitute&) = delete;
    ~Substitute() { WriteImportSlot(slot, real); }

    static auto Dispatch(auto... arguments)
    {
        return active->body(reinterpret_cast<Routine>(active->real), arguments...);
    }

private:
    static inline Substitute* active;
    void** slot;
    void* real;
    Body body;
};

template <class Routine, class Body, class Place>
[[nodiscard]] Substitute<Routine, Body, Place> MakeSubstitute(HMODULE module, const char* name, Body body,
                                                              Place)
{
    return {module, name, std::move(body)};
}

// A body that sets the thread's last error and gives `result`.
template <class Result = BOOL>
auto FailWith(DWORD error, Result result = {})
{
    return [=](auto...) {
        SetLastError(error);
        return result;
    };
}

// A body for ReadFile and WriteFile that moves one byte too few and reports success.
inline constexpr auto OneByteShort = [](auto real, HANDLE file, auto data, DWORD size, auto... rest) {
    return real(file, data, size - 1, rest...);
};

} // namespace quarn::test
