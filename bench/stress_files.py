#!/usr/bin/env python3
"""Writes the files of the file-limits stress run (bench/stress_limits.sh).

stress_files.py FOLDER: a 255 x 255 stage full of every marker, a collection
of 100 stages, a replay of 60 minutes, a stage that kills at once, a settings file of 10 000
progress lines (with the collections they name) and 1 000 replay files.
"""
import os
import struct
import sys

FRAMES_PER_MINUTE = 40 * 60
# Layer-1 cells: 1 solid, 2 spikes, 240 player start, 241..254 the objects.
SOLID, SPIKES, PLAYER = 1, 2, 240
OBJECTS = list(range(241, 255))


def chunk(key, data):
    return struct.pack("<I", len(data)) + key.encode() + data


def stage_key(prefix, stage):
    return prefix[:2] + "%02X" % stage


def layer(rows):
    return bytes([len(rows[0]), len(rows)]) + b"".join(bytes(r) for r in rows)


def container(chunks):
    stream = b"".join(chunks)
    return b"hobunzs1" + struct.pack("<II", len(stream), len(stream)) + stream


def big_stage():
    """255 x 255: a solid frame, every marker in turn on every other cell of
    every other row, and the player on the floor at the bottom left."""
    size = 255
    rows = [[0] * size for _ in range(size)]
    for i in range(size):
        rows[0][i] = rows[size - 1][i] = rows[i][0] = rows[i][size - 1] = SOLID
    n = 0
    for y in range(2, size - 3, 2):
        for x in range(2, size - 2, 2):
            rows[y][x] = OBJECTS[n % len(OBJECTS)]
            n += 1
    rows[size - 2][2] = PLAYER
    return rows, n


def small_stage(number, deadly=False, needle=True):
    """20 x 8 with a floor, a few bananas and a needle; deadly puts spikes
    under the player."""
    rows = [[0] * 20 for _ in range(8)]
    for x in range(20):
        rows[7][x] = SOLID
    rows[6][2] = PLAYER
    if deadly:
        rows[7][2] = SPIKES
    for x in range(5, 18, 3):
        rows[6][x] = 241
    if needle:
        rows[3][4 + number % 10] = 242
    return rows


def collection(stages, title):
    chunks = [chunk("TL00", title.encode())]
    for i, rows in enumerate(stages):
        chunks.append(chunk(stage_key("M100", i), layer(rows)))
    return container(chunks)


def replay(rows, frames, stage=0):
    # Right held, jump pressed every 40th frame.
    keys = b"".join(b"\x28\x20" if i % 40 == 0 else b"\x08\x00" for i in range(frames))
    # The stage's chunks keep their numbered keys, as a saved replay's do.
    return container([chunk("RPLY", keys), chunk(stage_key("TL00", stage), b"stress"),
                      chunk(stage_key("M100", stage), layer(rows)), chunk("STGN", struct.pack("<i", stage))])


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(folder):
    big, objects = big_stage()
    write(os.path.join(folder, "big.hzs"), collection([big], "big"))
    stages = [small_stage(i) for i in range(100)]
    write(os.path.join(folder, "c100.hzs"), collection(stages, "hundred"))
    # The player walks and jumps for the whole hour: nothing on the stage harms.
    write(os.path.join(folder, "hour.hzr"), replay(small_stage(0, needle=False), 60 * FRAMES_PER_MINUTE, 99))
    write(os.path.join(folder, "deadly.hzs"), collection([small_stage(0, deadly=True)], "deadly"))

    tiny = collection([small_stage(0)], "p")
    # Tempo 1000 unlocked; the checksum counts its bit and the progress bits.
    lines = ["FPS 1000\r\n", "TIMEMASTER 1\r\n"]
    checksum = 1
    for i in range(10000):
        name = "prog/%05d.hzs" % i
        write(os.path.join(folder, name), tiny)
        # Never 0: a collection at its first stage has no line of its own.
        stage = i % 99 + 1
        lines.append('PROGRESS "%s" %d\r\n' % (name, stage))
        checksum += bin(stage).count("1")
    lines.append("CHECKSUM %d\r\n" % checksum)
    with open(os.path.join(folder, "progress.ini"), "w", newline="") as f:
        f.writelines(lines)

    short = replay(small_stage(0), 200)
    for i in range(1000):
        write(os.path.join(folder, "replays", "%03d.hzr" % i), short)
    print("big stage: 255 x 255, %d objects" % objects)


if __name__ == "__main__":
    main(sys.argv[1])
