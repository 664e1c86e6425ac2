#!/usr/bin/env python3
"""Turns the generated asset folder into the one the game ships.

Sounds are made as WAV and shipped as Ogg Vorbis (a tenth of the size);
pictures are recompressed losslessly (zopflipng where it is installed,
otherwise optipng; both keep every pixel, and pick an indexed palette only
where the picture has few enough colours to lose none). Everything else is
copied as it is.

Squeezing is slow (seconds for a large picture), so each result is kept in
a cache named after the input's content: a build that redraws one sprite
squeezes only that one again.

Usage: ship_assets.py GENERATED OUT --cache DIR --oggenc PATH
                      [--zopflipng PATH] [--optipng PATH] [--jobs N]
"""
import argparse
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys

# Vorbis quality per folder. The music at 2 (about 96 kbit/s in stereo):
# the synthesised tunes have no noise or cymbals for the encoder to smear,
# and cannot be told apart from their source at it; 3 would add a sixth to
# the music's share of the page's download. The effects and button clicks
# are short mono tones and thumps, whole at 1.
QUALITY = {"Music": "2"}
DEFAULT_QUALITY = "1"


def digest(path, extra):
    h = hashlib.sha256(extra.encode())
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def run(command):
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RuntimeError(" ".join(command) + " failed: " + result.stderr.strip())


def squeeze(source, target, tools):
    if tools.zopflipng:
        # Without --lossy_transparent it keeps the colours of fully
        # transparent pixels too: a texture filtered at its edges blends
        # them in.
        run([tools.zopflipng, "-y", source, target])
    elif tools.optipng:
        run([tools.optipng, "-quiet", "-o2", "-strip", "all", "-out", target, source])
    else:
        shutil.copyfile(source, target)
    # A squeeze never makes a file larger than its source.
    if os.path.getsize(target) > os.path.getsize(source):
        shutil.copyfile(source, target)


def encode(source, target, tools, quality):
    run([tools.oggenc, "--quiet", "-q", quality, "-o", target, source])


def ship_one(rel, args):
    source = os.path.join(args.generated, rel)
    stem, ext = os.path.splitext(rel)
    if ext == ".wav":
        folder = rel.split(os.sep)[1] if rel.count(os.sep) >= 1 else ""
        quality = QUALITY.get(folder, DEFAULT_QUALITY)
        out_rel, make, recipe = stem + ".ogg", lambda s, t: encode(s, t, args, quality), "ogg-q" + quality
    elif ext == ".png":
        tool = "zopflipng" if args.zopflipng else "optipng" if args.optipng else "copy"
        out_rel, make, recipe = rel, lambda s, t: squeeze(s, t, args), "png-" + tool
    else:
        out_rel, make, recipe = rel, None, ""
    target = os.path.join(args.out, out_rel)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if make is None:
        shutil.copyfile(source, target)
        return out_rel, os.path.getsize(source), os.path.getsize(target)
    cached = os.path.join(args.cache, digest(source, recipe) + os.path.splitext(out_rel)[1])
    if not os.path.exists(cached):
        partial = cached + ".part" + str(os.getpid())
        make(source, partial)
        os.replace(partial, cached)
    shutil.copyfile(cached, target)
    return out_rel, os.path.getsize(source), os.path.getsize(target)


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("generated")
    parser.add_argument("out")
    parser.add_argument("--cache", required=True)
    parser.add_argument("--oggenc", required=True)
    parser.add_argument("--zopflipng", default="")
    parser.add_argument("--optipng", default="")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args(argv)

    files = []
    for folder, _, names in os.walk(args.generated):
        for name in names:
            files.append(os.path.relpath(os.path.join(folder, name), args.generated))
    files.sort()
    if not any(f.endswith(".png") for f in files):
        print("ship_assets: no pictures in " + args.generated, file=sys.stderr)
        return 1

    os.makedirs(args.cache, exist_ok=True)
    # The folder is made afresh beside the old one and swapped in whole, so
    # a file the generator no longer makes does not outlive it, and an
    # interrupted run leaves the previous folder as it was.
    staging = args.out.rstrip("/") + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    final_out = args.out
    args.out = staging
    before = after = 0
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for _, size_in, size_out in pool.map(lambda rel: ship_one(rel, args), files):
                before += size_in
                after += size_out
    except RuntimeError as error:
        print("ship_assets: " + str(error), file=sys.stderr)
        shutil.rmtree(staging, ignore_errors=True)
        return 1
    shutil.rmtree(final_out, ignore_errors=True)
    os.replace(staging, final_out)
    print("ship_assets: %d files, %.2f MB generated, %.2f MB shipped" % (len(files), before / 1e6, after / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
