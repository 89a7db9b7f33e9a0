# shellcheck shell=bash disable=SC2034
# What all the commands share: the project's folders, messages and Wine sessions.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tools=$root/build/tools
architectures=(x64 x86)

# Debian's `wine` command picks the 32-bit loader, which not every kernel starts.
wine_loader64=/usr/lib/wine/wine64
wine_loader32=/usr/lib/wine/wine
wine_server=/usr/lib/wine/wineserver64

say() { printf '==> %s\n' "$*"; }

fail() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# quietly WHAT COMMAND...: shows the command's output only when it fails.
quietly() {
    local what=$1 log=$root/build/last-step.log
    shift
    "$@" >"$log" 2>&1 </dev/null || {
        tail -n 40 "$log" >&2
        fail "could not $what"
    }
}

# The commands share build folders and Wine prefixes, so they take turns in one checkout.
lock_checkout() {
    [[ ${QUARN_LOCKED:-} == "$root" ]] && return
    mkdir -p "$root/build"
    exec 9>"$root/build/lock"
    flock --nonblock 9 || {
        say "Waiting for another command in this checkout"
        flock 9
    }
    export QUARN_LOCKED=$root
}

prefix_of() { echo "$root/build/wine/$1"; }

# in_prefix PREFIX COMMAND...: runs a Wine program of Linux's own in the environment it needs.
in_prefix() {
    local prefix=$1 unprivileged=()
    shift
    # Root may write to read-only files; without these rights Wine refuses, as Windows does.
    ((EUID == 0)) && unprivileged=(setpriv "--bounding-set=-dac_override,-dac_read_search")
    env -u LC_ALL -u LANGUAGE -u LC_MESSAGES -u WINEARCH -u DISPLAY \
        ${QUARN_DISPLAY:+"DISPLAY=$QUARN_DISPLAY"} ${QUARN_LOCALE:+"LC_ALL=$QUARN_LOCALE"} \
        LANG=C.UTF-8 WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}" \
        WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d" \
        "${unprivileged[@]}" "$@" 9>&-
}

# run_wine ARCH PREFIX PROGRAM [ARGUMENT...]: for at most QUARN_TIME_LIMIT seconds, if that is set.
run_wine() {
    local arch=$1 prefix=$2 loader=$wine_loader64 wine_arch=win64 limit=${QUARN_TIME_LIMIT:-}
    shift 2
    if [[ $arch == x86 ]]; then
        loader=$wine_loader32 wine_arch=win32
        [[ -d $tools/wine32 ]] && loader=$tools/wine32/lib/wine/wine
    fi
    in_prefix "$prefix" env WINEARCH=$wine_arch ${limit:+timeout --foreground "$limit"} "$loader" "$@"
}

stop_wine() {
    [[ -d $1 ]] || return 0
    in_prefix "$1" "$wine_server" --kill 2>/dev/null || true
    in_prefix "$1" "$wine_server" --wait 2>/dev/null || true
    # The tests' temporary folders: a process can't delete its copy of a DLL that has pinned itself.
    rm -rf "$1"/drive_c/users/*/Temp/quarn-*
}

exit_commands=

# at_exit COMMAND...: runs it when this command ends, however it ends. The last one given runs first.
at_exit() {
    exit_commands="$(printf '%q ' "$@"); $exit_commands"
    trap 'eval "$exit_commands"' EXIT
    trap 'exit 130' INT TERM HUP
}

# Ends whatever an interrupted run left in the prefix, and all that is in it when this command ends.
own_prefix() {
    at_exit stop_wine "$1"
    stop_wine "$1"
}

# start_wine ARCH PREFIX. Wine's own services are started here, apart from any program of ours:
# they would otherwise inherit its output pipe and keep it open.
start_wine() {
    own_prefix "$2"
    quietly "start the Wine server for $1" in_prefix "$2" "$wine_server" --persistent
    QUARN_TIME_LIMIT=300 quietly "start Wine for $1" run_wine "$1" "$2" cmd /c exit
}

# create_prefix ARCH PREFIX
create_prefix() {
    own_prefix "$2"
    rm -rf "$2"
    mkdir -p "$2"
    QUARN_TIME_LIMIT=900 quietly "create a Wine prefix for $1" run_wine "$1" "$2" wineboot --init
    QUARN_TIME_LIMIT=300 quietly "set the $1 prefix to Windows 10" run_wine "$1" "$2" winecfg -v win10
    stop_wine "$2"
}

# build_targets ARCH TARGET...
build_targets() {
    local arch=$1
    shift
    say "Building for $arch"
    [[ -f $root/build/$arch/build.ninja ]] ||
        quietly "configure the $arch build" cmake -S "$root" --preset "$arch"
    cmake --build "$root/build/$arch" --target "$@" || fail "the $arch build failed"
}
