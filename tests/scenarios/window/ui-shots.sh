#!/bin/sh
# Screenshots of the screens in the real (virtual) window, in every language:
#
#   tests/scenarios/window/ui-shots.sh BUILD_DIR OUT_DIR
#
# OUT_DIR/consent-LANG/ the European consent screen (both pages) in each of
#                       the nine languages, consent-kr/ the Korean one;
# OUT_DIR/play-LANG/    a resumed game with seven-digit counters (top bar,
#                       waiting blocks, a mid-drag frame, the options, the
#                       shop) in English, Russian, German, Japanese,
#                       Chinese and Indonesian;
# OUT_DIR/result/       a game ended below the best: the result;
# OUT_DIR/services-LANG/ ru, ja: the local stand-ins for the phone's SDKs
#                       on that game (the leaderboard, empty and after the
#                       game, the achievements, a rewarded ad counting down
#                       and earned);
# OUT_DIR/landscape/    the same resumed game in a landscape window;
# OUT_DIR/tall-LANG/    en, ru, ja: the same game on a 19.5:9 phone (390 x 844),
#                       edge to edge: the title, the game, a drag, the
#                       options and the shop;
# OUT_DIR/tablet-LANG/  en, de: the same game on a 3:4 tablet (768 x 1024).
# Needs xvfb-run, python3 and sqlite3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
game="$build/src/app/blockpuzzle"
run() { # OUT SCRIPT DATA ARGS...
    shots=$1 script=$2 data=$3
    shift 3
    mkdir -p "$shots"
    xvfb-run -a -s "-screen 0 ${screen:-720x1280}x24" "$game" --data-dir "$data" --script "$here/ui/$script" \
        --screenshot-dir "$shots" --fixed-dt 0.0166667 --seed 5 "$@"
}
for lang in en ko ja zh ru de fr es id; do
    data=$(mktemp -d)
    run "$out/consent-$lang" consent.txt "$data" --country DE --language "$lang"
    rm -rf "$data"
done
data=$(mktemp -d)
run "$out/consent-kr" consent.txt "$data" --country KR --language ko
rm -rf "$data"
for lang in en ru de ja zh id; do
    data=$(mktemp -d)
    python3 "$here/seed_saved_game.py" "$data" "$source_dir/assets" lines 1234567 2345678 9876543
    # The device's language, not the seeded English, chooses the texts.
    sqlite3 "$data/prefs.sqlite" "DELETE FROM prefs WHERE key = 'KEY_GET_LANGUAGE'"
    run "$out/play-$lang" play.txt "$data" --country US --language "$lang"
    rm -rf "$data"
done
data=$(mktemp -d)
python3 "$here/seed_saved_game.py" "$data" "$source_dir/assets" stuck 1250 2380 99999
run "$out/result" result.txt "$data" --country US --language en
rm -rf "$data"
for lang in ru ja; do
    for script in services.txt services_result.txt; do
        data=$(mktemp -d)
        python3 "$here/seed_saved_game.py" "$data" "$source_dir/assets" stuck 1250 2380 99999
        sqlite3 "$data/prefs.sqlite" "DELETE FROM prefs WHERE key = 'KEY_GET_LANGUAGE'"
        run "$out/services-$lang" "$script" "$data" --country US --language "$lang"
        rm -rf "$data"
    done
done
data=$(mktemp -d)
python3 "$here/seed_saved_game.py" "$data" "$source_dir/assets" lines 1234567 2345678 9876543
# A screen larger than the window: on a screen of the same size the window
# is fitted inside it and the pictures come out 1152 x 648.
screen=1600x900 run "$out/landscape" play.txt "$data" --country US --window 1280x720
rm -rf "$data"
for lang in en ru ja; do
    data=$(mktemp -d)
    python3 "$here/seed_saved_game.py" "$data" "$source_dir/assets" lines 1234567 2345678 9876543
    sqlite3 "$data/prefs.sqlite" "DELETE FROM prefs WHERE key = 'KEY_GET_LANGUAGE'"
    run "$out/tall-$lang" play_tall.txt "$data" --country US --language "$lang" --window 390x844
    rm -rf "$data"
done
for lang in en de; do
    data=$(mktemp -d)
    python3 "$here/seed_saved_game.py" "$data" "$source_dir/assets" lines 1234567 2345678 9876543
    sqlite3 "$data/prefs.sqlite" "DELETE FROM prefs WHERE key = 'KEY_GET_LANGUAGE'"
    screen=768x1024 run "$out/tablet-$lang" play.txt "$data" --country US --language "$lang" --window 768x1024
    rm -rf "$data"
done
echo "screenshots in $out"
