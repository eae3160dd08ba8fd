#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed manual pages: compressed as Debian wants, rendered by man without a warning,
# with a whatis line, every usage line of --help in the synopsis, the licence --version names
# in the COPYRIGHT section, the installed folder (a prefix with a hyphen, which the page must
# escape and must not hyphenate) where the program's help names its own, and the data folder as
# ~/.local/share/Quorlin/, not the one of whoever built it.
# Usage: man_pages_test.sh CMAKE BUILD_DIR PROGRAM_DIR
set -uo pipefail
cmake=$1 build=$2 programs=$3
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
export LC_ALL=C.UTF-8 MANWIDTH=80
# A short prefix whatever TMPDIR says: the folder is never broken, so it must fit the widths
# below, as /usr and /usr/local do.
root=$(mktemp -d /tmp/man.XXXXXX)
trap 'rm -rf "$root"' EXIT
prefix=$root/my-prefix/installation
out=$("$cmake" --install "$build" --component man --prefix "$prefix" 2>&1) || {
    echo "$out"
    fail "installing the manual pages"
}

for program in quorlin quorlin-cli; do
    page=$prefix/share/man/man1/$program.1.gz
    if [ ! -f "$page" ]; then
        fail "$page not installed"
        continue
    fi
    # gzip header: deflate, no name, no time stamp, best compression (lintian's check).
    header=$(od -An -tx1 -N9 "$page" | tr -d ' \n')
    [ "$header" = 1f8b08000000000002 ] || fail "$program.1.gz is not gzip -9n: header $header"

    warnings=$(man -l --warnings "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns on $program.1: $warnings"
    text=$(man -l "$page" 2>/dev/null)

    whatis=$(lexgrog "$page" 2>&1) || fail "no whatis line in $program.1: $whatis"
    [[ $whatis == *"\"$program - "* ]] || fail "whatis of $program.1: $whatis"

    synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$text" | tr -s ' \n' ' ')
    usage=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$root" \
        "$programs/$program" --help |
        grep -E "^(Usage:)? +$program( |\$)" | sed 's/^Usage://' | tr -s ' ')
    [ -n "$usage" ] || fail "no usage line in $program --help"
    while read -r line; do
        [ -z "$line" ] && continue
        # Long usage lines wrap in the page: compare the command and its first word.
        start=$(cut -d' ' -f1-2 <<<"$line")
        [[ $synopsis == *"$start"* ]] || fail "$program.1 synopsis lacks '$start': $synopsis"
    done <<<"$usage"

    copyright=$(sed -n '/^COPYRIGHT/,/^[A-Z]/p' <<<"$text" | tr -s ' \n' ' ')
    [[ $copyright == *"Licence GPL-3.0-or-later"* ]] ||
        fail "$program.1 has no COPYRIGHT section naming the licence: $copyright"

    [[ $text != *@QUORLIN_PKGDIR@* ]] || fail "$program.1 still holds the folder marker"
    # As help2man writes every other hyphen: escaped, so groff keeps it a plain hyphen.
    ! zcat "$page" | grep -q -F "my-prefix" || fail "$program.1 has the prefix's hyphen unescaped"
    [[ $text != *"$programs"* ]] || fail "$program.1 names the build folder"
done

# The data folder as anyone's, whatever that of whoever built the page.
zcat "$prefix/share/man/man1/quorlin.1.gz" | grep -q -F '(~/.local/share/Quorlin/)' ||
    fail "quorlin.1 does not name the data folder as ~/.local/share/Quorlin/"

# Nowhere hyphenated, whatever the width: the folder can be copied from the page as it stands.
for width in 66 70 74 78 82 86 90 94; do
    text=$(MANWIDTH=$width man -l "$prefix/share/man/man1/quorlin.1.gz" 2>/dev/null | tr -d ' \n')
    [[ $text == *"(default:$prefix/lib/quorlin/7x35.txt)"* ]] ||
        fail "quorlin.1 at $width columns does not name the installed default draw file: $text"
done
exit $failed
