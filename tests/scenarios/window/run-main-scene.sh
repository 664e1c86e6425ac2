#!/bin/sh
# Plays the main scene in a real (virtual) window and writes screenshots.
#
#   tests/scenarios/window/run-main-scene.sh BUILD_DIR OUT_DIR
#
# BUILD_DIR is a configured and built tree (blockpuzzle and the generated
# assets); OUT_DIR receives lines/*.png and end/*.png. Needs xvfb-run and
# python3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
for run in lines:main_game end:end_game; do
    name=${run%%:*}
    script=${run#*:}
    data=$(mktemp -d)
    python3 "$here/seed_saved_game.py" "$data" "$source_dir/assets" "$( [ "$name" = end ] && echo stuck || echo lines )"
    mkdir -p "$out/$name"
    xvfb-run -a -s "-screen 0 720x1280x24" "$build/src/app/blockpuzzle" --data-dir "$data" \
        --script "$here/$script.txt" --screenshot-dir "$out/$name" --fixed-dt 0.0166667 --seed 5 --country US
    rm -rf "$data"
done
echo "screenshots in $out/lines and $out/end"
