#!/usr/bin/env bash
# The Debian package of a built tree: it declares the libraries it links,
# and unpacked anywhere its game checks a shipped demo replay headless and
# runs under a private X server with its settings and screenshots in the
# user's data folder, the shipped data left as it was.
# Usage: debian_package.sh <build folder>
build=$(cd "$1" && pwd)
source "$(dirname "$0")/../e2e/lib.sh" "$build/game/hobunz"

for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit $E2E_SKIP; }
done

cpack -G DEB -B "$GAME_DIR/package" --config "$build/CPackConfig.cmake" >"$GAME_DIR/cpack.log" 2>&1 ||
    { cat "$GAME_DIR/cpack.log" >&2; fail "cpack did not build the package"; }
deb=$(ls "$GAME_DIR"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2 libstdc++6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

root="$GAME_DIR/root"
dpkg-deb -x "$deb" "$root"
game="$root/usr/bin/hobunz"
shared="$root/usr/share/hobunz"
for file in "$game" "$shared/resource/main.gif" "$shared/0.hzs" "$shared/000.hzr" \
            "$shared/0.hzd" "$shared/play.bmp" "$shared/play.bmp.hzh" "$root/usr/lib/libhzsEditDLL.so" \
            "$root/usr/share/applications/org.hobunz.hobunz.desktop" \
            "$root/usr/share/icons/hicolor/256x256/apps/hobunz.png"; do
    [[ -e $file ]] || fail "the package lacks ${file#"$root"}"
done

verdict=$("$game" --verify-replay "$shared/000.hzr") || fail "the replay check failed: $verdict"
[[ $verdict == *'"result": "clear"'* ]] || fail "the shipped demo replay does not clear: $verdict"

shipped_before=$(find "$shared" -type f -printf '%P %s\n' | sort)
user="$GAME_DIR/data/hobunz"
start_x
(cd "$GAME_DIR" && HOME="$GAME_DIR/home" XDG_DATA_HOME="$GAME_DIR/data" SDL_AUDIODRIVER=dummy exec "$game") &
GAME_PID=$!
find_window >/dev/null
xdotool key c
wait_for_file "$user/000.bmp"
xdotool key Escape
wait_game_end
# The starter settings came from the shared folder and went to the user's.
grep -q "RECORDNUMBER 50" "$user/hobunz.ini" || fail "the settings were not written to the user folder"
[[ $(find "$shared" -type f -printf '%P %s\n' | sort) == "$shipped_before" ]] || fail "the shipped data changed"
echo "ok: $(basename "$deb") depends on: $depends"
