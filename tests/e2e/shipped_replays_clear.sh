#!/usr/bin/env bash
# Every shipped replay (the demos and one clear of each of our stages) clears
# its stage when the game itself verifies it.
set -u
hobunz=$1
game_dir=$(dirname "$hobunz")
proofs=$game_dir/../stage-proofs
status=0
count=0
for replay in "$game_dir"/[0-9][0-9][0-9].hzr "$proofs"/*.hzr; do
  [ -e "$replay" ] || continue
  count=$((count + 1))
  verdict=$("$hobunz" --verify-replay "$replay")
  case $verdict in
    *'"result": "clear"'*) ;;
    *) echo "not a clear: $replay: $verdict"; status=1 ;;
  esac
done
if [ "$count" -lt 3 ]; then
  echo "expected the demo replays and the stage replays, found $count files"
  status=1
fi
exit $status
