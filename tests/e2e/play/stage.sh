# Writes small stage collection and replay files from text rows, for the
# play and replay end-to-end tests and the play-rate benchmark. Sourced.
# Layer-1 legend: '.' empty, '#' solid, '^' spikes, 'P' player start,
# 'B' banana, 'N' needle, 'I' ice, 'f' fire, '<' '>' wind sources.

_hz_le32() {
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255))
}

_hz_cell() {
    case "$1" in
    '#') echo 1 ;;
    '^') echo 2 ;;
    P) echo 240 ;;
    B) echo 241 ;;
    N) echo 242 ;;
    '<') echo 246 ;;
    '>') echo 247 ;;
    I) echo 250 ;;
    f) echo 251 ;;
    *) echo 0 ;;
    esac
}

# Appends one chunk to the stream file: stream key escaped-bytes size.
_hz_chunk() {
    local stream=$1 key=$2 bytes=$3 size=$4
    printf "$(_hz_le32 "$size")%s$bytes" "$key" >> "$stream"
}

# Appends a chunk of plain text, taken as it stands.
_hz_text_chunk() {
    local stream=$1 key=$2 text=$3
    printf "$(_hz_le32 "$(printf '%s' "$text" | wc -c)")%s%s" "$key" "$text" >> "$stream"
}

# hz_layer_bytes ROW... -> escaped bytes of a layer chunk (width, height, cells)
hz_layer_bytes() {
    local width=${#1} height=$# out row i c
    out=$(printf '\\x%02x\\x%02x' "$width" "$height")
    for row in "$@"; do
        for ((i = 0; i < width; i++)); do
            c=$(_hz_cell "${row:i:1}")
            out+=$(printf '\\x%02x' "$c")
        done
    done
    echo "$out"
}

# hz_write_collection FILE TITLE ROW... : a one-stage collection, stored
# uncompressed.
hz_write_collection() {
    local file=$1 title=$2
    shift 2
    local stream
    stream=$(mktemp)
    _hz_text_chunk "$stream" TL00 "$title"
    _hz_chunk "$stream" M100 "$(hz_layer_bytes "$@")" $((2 + ${#1} * $#))
    local size
    size=$(stat -c %s "$stream")
    { printf 'hobunzs1'; printf "$(_hz_le32 "$size")$(_hz_le32 "$size")"; cat "$stream"; } > "$file"
    rm -f "$stream"
}

# A stage of ordinary size with a bit of everything: bananas along the
# floor, needles, ice, fire, wind; 40 x 14 cells.
HZ_TYPICAL_ROWS=(
    "########################################"
    "#......................................#"
    "#..B....B....B....B....B....B....B.....#"
    "#..###..###..###..###..###..###..###...#"
    "#......................................#"
    "#..>.........................<.........#"
    "#......................................#"
    "#.....I.........f.........I......f.....#"
    "#....###.......###.......###....###....#"
    "#......................................#"
    "#..N......N.......N........N.......N...#"
    "#......................................#"
    "#P..B..B..B..B..B..B..B..B..B..B..B..B.#"
    "########################################"
)

# hz_write_replay FILE FRAMES ROW... : a replay of a one-stage collection
# that holds the right arrow key and presses jump every 40th frame.
hz_write_replay() {
    local file=$1 frames=$2
    shift 2
    local stream keys
    stream=$(mktemp)
    keys=$(mktemp)
    local i
    for ((i = 0; i < frames; i++)); do
        if ((i % 40 == 0)); then printf '\x28\x20'; else printf '\x08\x00'; fi
    done > "$keys"
    printf "$(_hz_le32 $((2 * frames)))RPLY" >> "$stream"
    cat "$keys" >> "$stream"
    _hz_text_chunk "$stream" TL00 bench
    _hz_chunk "$stream" M100 "$(hz_layer_bytes "$@")" $((2 + ${#1} * $#))
    _hz_chunk "$stream" STGN '\x00\x00\x00\x00' 4
    local size
    size=$(stat -c %s "$stream")
    { printf 'hobunzs1'; printf "$(_hz_le32 "$size")$(_hz_le32 "$size")"; cat "$stream"; } > "$file"
    rm -f "$stream" "$keys"
}
