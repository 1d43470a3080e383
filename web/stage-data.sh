#!/bin/sh
# Lays out the browser build's data: what the first screens need goes into one package that the
# page fetches before the game starts (quillory-first.data, under 15 MB with the code); music,
# artworks, the music discs and the mini-games' data stay single files under data/, fetched the
# first time the game opens one (web/shell.js) and kept in the browser's cache.
#   stage-data.sh <resources> <font folder> <staging folder> <site folder>
set -eu
resources=$1
fonts=$2
stage=$3
site=$4
lazy="Audio/BGM Sprites/Pictures Sprites/Pictures_portrait Sprites/CDs Brakken"

rm -rf "$stage" "$site/data"
mkdir -p "$stage/resources" "$stage/fonts" "$site/data"
# Hard links where the folders share a disk: the content is large and only read.
cp -al "$resources/." "$stage/resources/" 2>/dev/null || cp -a "$resources/." "$stage/resources/"
for f in $lazy; do
    [ -e "$stage/resources/$f" ] || continue
    mkdir -p "$site/data/$(dirname "$f")"
    mv "$stage/resources/$f" "$site/data/$f"
done
# The list of fetched files, path and size, for the page to lay out before the game starts.
(cd "$site/data" && find . -type f | sed 's|^\./||' | sort | while read -r f; do
    printf '%s\t%s\n' "$f" "$(wc -c <"$f" | tr -d ' ')"
done) >"$site/data/files.tsv"
cp "$fonts/NotoSansCJK-Regular.otf" "$stage/fonts/NotoSansCJK-Regular.ttc"
cp "$fonts/NotoSansCJK-Bold.otf" "$stage/fonts/NotoSansCJK-Bold.ttc"
# The interface font lands where the desktop finds the whole one.
cd "$stage"
# Its reminder that the game must be linked with a file system (it is) is kept for a failure.
python3 /usr/share/emscripten/tools/file_packager.py "$site/quillory-first.data" \
    --preload resources@/resources fonts@/usr/share/fonts/opentype/noto \
    --js-output="$site/quillory-first.js" >/dev/null 2>"$stage/packager.log" || { cat "$stage/packager.log"; exit 1; }
echo "web data: first package $(wc -c <"$site/quillory-first.data") bytes, $(wc -l <"$site/data/files.tsv") files fetched on use"
