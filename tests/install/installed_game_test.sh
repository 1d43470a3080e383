#!/bin/sh
# Installs the build into a temporary prefix and plays the installed game headless for a few
# frames from an unrelated folder: it must find its resources beside its own binary and keep
# its data in the XDG data folder.
#   installed_game_test.sh <build folder> <cmake program>
set -u
build=$1
cmake=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-install-XXXXXX") || { echo "SKIP: no temporary folder"; exit 77; }
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*"; exit 1; }

if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    if [ ! -x "$build/quillory" ]; then echo "SKIP: the game is not built, nothing to install"; exit 77; fi
    fail "cmake --install failed"
fi

for f in bin/quillory share/applications/quillory.desktop share/icons/hicolor/scalable/apps/quillory.svg \
         share/quillory/resources/Scenes/Boot.json share/quillory/resources/Masters/StringMaster.csv; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
# The generated content comes from the build folder, not from the source tree.
ls "$prefix"/share/quillory/resources/Sprites/Pictures/*.png >/dev/null 2>&1 || fail "no generated pictures installed"
ls "$prefix"/share/quillory/resources/Audio/SE/* >/dev/null 2>&1 || fail "no generated sound effects installed"
grep -q '^Exec=quillory' "$prefix/share/applications/quillory.desktop" || fail "the desktop entry starts no quillory"
grep -q '^Icon=quillory$' "$prefix/share/applications/quillory.desktop" || fail "the desktop entry names no icon"

# The installed tree is moved after installing: the game must not rely on the prefix it was built for.
mv "$prefix" "$work/moved"
prefix=$work/moved
mkdir -p "$work/elsewhere" "$work/xdg" "$work/home"
cd "$work/elsewhere" || fail "no folder to run from"
run() {
    env -u QUILLORY_DATA_DIR -u QUILLORY_RESOURCES HOME="$work/home" XDG_DATA_HOME="$work/xdg" \
        SDL_AUDIODRIVER=dummy "$prefix/bin/quillory" --headless --mute --frames 30 "$@"
}
run >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the installed game did not run"; }
[ -d "$work/xdg/Quillory/Quillory/Logs" ] || { find "$work/xdg"; fail "no data in the XDG data folder"; }
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the folder it was started from"

# It reads the installed resources: without the installed start scene it refuses to start.
rm "$prefix/share/quillory/resources/Scenes/Boot.json"
if run >"$work/run2.log" 2>&1; then fail "the installed game ignored its own resources"; fi
echo "installed, moved and ran from $work/elsewhere"
