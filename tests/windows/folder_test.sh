# The Windows zip (cpack -G ZIP) and the folder it is made from: both
# programs, every DLL they load unless Windows has it, a licence for every
# library carried, the same data as the native game folder, nothing built
# for Linux.
source "$(dirname "$0")/lib.sh"

prefix=$(sed -n 's/^HZ_WIN_PREFIX:PATH=//p' "$WIN_BUILD/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$WIN_BUILD/CMakeCache.txt")
[[ -d $prefix && -n $version ]] || fail "build-win is not configured"

cpack -G ZIP --config "$WIN_BUILD/CPackConfig.cmake" -B "$SCRATCH/pack" >"$SCRATCH/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$SCRATCH/cpack.log")"
zip=$SCRATCH/pack/hobunz-$version-win64.zip
[[ -f $zip ]] || fail "no $(basename "$zip")"
unzip -q "$zip" -d "$SCRATCH/unzipped"
top=$SCRATCH/unzipped/hobunz-$version-win64
[[ -d $top ]] || fail "the zip has no folder hobunz-$version-win64"

for f in hobunz.exe hzsEditDLL.dll hobunz.ini resource/main.gif resource/ipag.ttf resource/ipagp.ttf resource/ipam.ttf resource/ipamp.ttf 0.hzs 1.hzs 000.hzr; do
    [[ -f $top/$f ]] || fail "the zip has no $f"
done

# Each program and DLL finds what it imports beside it or in Windows.
for binary in "$top"/*.exe "$top"/*.dll; do
    for dll in $(imported_dlls "$binary"); do
        [[ -f $top/$dll ]] || is_system_dll "$dll" ||
            fail "$(basename "$binary") imports $dll, which is neither in the zip nor part of Windows"
    done
done

# Whoever made a DLL, the zip carries their licence: the prefix lists what
# each library built there installed; the MinGW runtime is Debian's.
licence_of() {
    local list owner
    list=$(grep -lx "bin/$1" "$prefix"/share/hobunz-deps/*.files || true)
    if [[ -n $list ]]; then
        basename "$list" .files
        return
    fi
    local candidate
    for candidate in $(find /usr/lib/gcc/$MINGW /usr/$MINGW/lib -name "$1"); do
        if cmp -s "$candidate" "$top/$1"; then
            owner=$(dpkg-query -S "$(realpath "$candidate")")
            echo "${owner%%:*}"
            return
        fi
    done
    echo "nobody"
}
for dll in "$top"/*.dll; do
    name=$(basename "$dll")
    [[ $name == hzsEditDLL.dll ]] && continue
    library=$(licence_of "$name")
    [[ -s $top/licenses/$library/copyright ]] || fail "no licence for $name (from $library)"
done
for list in "$prefix"/share/hobunz-deps/*.files; do
    library=$(basename "$list" .files)
    [[ -s $top/licenses/$library/copyright ]] || fail "no licence for $library, which the game links"
done
for package in fonts-ipafont-gothic fonts-ipafont-mincho; do
    [[ -s $top/licenses/$package/copyright ]] || fail "no licence for the IPA fonts of $package"
done

# The data is the native build's, byte for byte; the settings are the starter ones.
diff -r -x 'ipa*.ttf' "$NATIVE_GAME/resource" "$top/resource" >/dev/null || fail "resource/ differs from the native one"
cmp -s "$ROOT/assets/starter/hobunz.ini" "$top/hobunz.ini" || fail "hobunz.ini is not the starter settings"
demos=$(grep -c '^[0-9]' "$ROOT/tests/replays/demos.txt")
for ((i = 0; i < demos; i++)); do
    printf -v replay '%03d.hzr' "$i"
    cmp -s "$NATIVE_GAME/$replay" "$top/$replay" || fail "$replay differs from the native one"
done
for f in "$NATIVE_GAME"/*.hzs "$NATIVE_GAME"/*.hzd; do
    cmp -s "$f" "$top/$(basename "$f")" || fail "$(basename "$f") differs from the native one"
done

# Nothing for Linux, and nothing the folder lacks.
while IFS= read -r -d '' f; do
    [[ $(head -c 4 "$f" | od -An -tx1 | tr -d ' ') != 7f454c46 ]] || fail "${f#"$top"/} is a Linux binary"
    [[ -e $WIN_GAME/${f#"$top"/} ]] || fail "${f#"$top"/} is in the zip but not in build-win/game"
done < <(find "$top" -type f -print0)
