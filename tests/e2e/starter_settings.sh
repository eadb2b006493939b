#!/usr/bin/env bash
# The build puts the starter settings into a game folder that has none, and
# never replaces a player's own file.
set -euo pipefail
starter=$(cd "$(dirname "$0")/../../assets/starter" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
copy() { cmake -DSOURCE="$starter/hobunz.ini" -DTARGET="$dir/hobunz.ini" -P "$starter/CopyIfAbsent.cmake"; }

copy
cmp "$starter/hobunz.ini" "$dir/hobunz.ini"
printf 'BANANA 5\r\n' >"$dir/hobunz.ini"
copy
if [[ $(od -An -c "$dir/hobunz.ini" | tr -d ' \n') != 'BANANA5\r\n' ]]; then
    echo "the player's settings were replaced" >&2
    exit 1
fi
echo "ok"
