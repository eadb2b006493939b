# The layouts a player has, made from a built tree the way a player gets
# them, with nothing copied into the data folders by hand: a portable game
# folder (the whole build/game/, unpacked somewhere) started from another
# working folder, and an installed prefix made by `cmake --install` with the
# player's home and data folder in scratch folders. Sourced after
# tests/e2e/lib.sh (which makes $GAME_DIR, the scratch root, and cleans up).
#
# After make_layout KIND (portable | installed):
#   BIN        the folder of the programs (hobunz, hzsEdit, hzConfig)
#   SHIPPED    where the shipped data lies (the game folder, or share/hobunz)
#   USERDATA   where the programs write (the game folder, or $XDG_DATA_HOME/hobunz)
#   LIBRARY    the stage compiler library the tools are to load
#   ELSEWHERE  an unrelated working folder to start the programs from
#   HOME, XDG_DATA_HOME exported to scratch folders.

LAYOUT_BUILD=${LAYOUT_BUILD:-$(cd "$(dirname "$GAME_PROGRAM")/.." && pwd)}

make_layout() {
    export HOME="$GAME_DIR/home"
    export XDG_DATA_HOME="$GAME_DIR/xdg-data"
    ELSEWHERE="$GAME_DIR/some other folder"
    mkdir -p "$HOME" "$ELSEWHERE"
    case "$1" in
        portable)
            cp -a "$LAYOUT_BUILD/game" "$GAME_DIR/portable game"
            BIN="$GAME_DIR/portable game"
            SHIPPED=$BIN
            USERDATA=$BIN
            LIBRARY="$BIN/libhzsEditDLL.so" ;;
        installed)
            cmake --install "$LAYOUT_BUILD" --prefix "$GAME_DIR/prefix" >"$GAME_DIR/install.log" 2>&1 ||
                { cat "$GAME_DIR/install.log" >&2; fail "cmake --install failed"; }
            BIN="$GAME_DIR/prefix/bin"
            SHIPPED="$GAME_DIR/prefix/share/hobunz"
            USERDATA="$XDG_DATA_HOME/hobunz"
            LIBRARY="$GAME_DIR/prefix/lib/libhzsEditDLL.so"
            PREFIX_BEFORE=$(prefix_listing) ;;
        *) fail "unknown layout $1" ;;
    esac
    LAYOUT=$1
}

# Every file of the prefix with its size and checksum.
prefix_listing() {
    (cd "$GAME_DIR/prefix" && find . -type f -exec md5sum {} + | sort -k2)
}

# An installed program never writes into its prefix.
check_prefix_unchanged() {
    [[ $LAYOUT != installed ]] && return 0
    [[ $(prefix_listing) == "$PREFIX_BEFORE" ]] || {
        diff <(echo "$PREFIX_BEFORE") <(prefix_listing) >&2
        fail "the installed prefix changed"
    }
}

# Runs a program of the layout from the unrelated working folder.
run_elsewhere() {
    (cd "$ELSEWHERE" && "$@")
}
