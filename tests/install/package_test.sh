#!/bin/sh
# Makes the Debian package from the build, checks what it holds and what it depends on, installs
# it with dpkg into a scratch root, plays the installed game headless from an unrelated folder
# and removes it again, leaving nothing behind.
#   package_test.sh <build folder> <cpack program>
set -u
build=$1
cpack=$2
for tool in dpkg dpkg-deb dpkg-shlibdeps readelf desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing (tools/setup-deps.sh installs it)"; exit 77; }
done
[ -x "$build/quillory" ] || { echo "SKIP: the game is not built, nothing to package"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/quillory-package-XXXXXX") || { echo "SKIP: no temporary folder"; exit 77; }
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The package goes to the scratch folder, so that tests running beside this one see no half-written file.
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"; fail "cpack failed"
fi
deb=$(ls "$work"/out/quillory_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "cpack wrote no .deb"; }
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quillory ] || fail "the package is called '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture '$(field Architecture)'"

dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/contents"
for f in /usr/bin/quillory /usr/share/applications/quillory.desktop \
         /usr/share/icons/hicolor/scalable/apps/quillory.svg \
         /usr/share/metainfo/org.quillory.Quillory.metainfo.xml \
         /usr/share/quillory/resources/Scenes/Boot.json /usr/share/quillory/resources/Masters/StringMaster.csv; do
    grep -qx "$f" "$work/contents" || fail "$f is not in the package"
done
grep -q '^/usr/share/quillory/resources/Sprites/Pictures/.*\.png$' "$work/contents" || fail "no generated pictures packaged"
grep -v '^/usr/' "$work/contents" | grep -qv '^/$' && { grep -v '^/usr/' "$work/contents"; fail "files outside /usr"; }

# Every library the binary links is named by the Debian package that holds it on this machine.
depends=$(field Depends)
echo "Depends: $depends"
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/:.*//; s/ //g' | grep -v '^$')
needed=$(readelf -d "$build/quillory" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf found no linked library"
for lib in $needed; do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')
    [ -n "$path" ] || fail "$lib is not known to ldconfig"
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no Debian package holds $lib ($path)"
    echo "$names" | grep -qx "$owner" || fail "$lib comes from $owner, which Depends does not name"
done
for lib in libsdl2-2.0-0 libopenal1 libsndfile1; do
    echo "$names" | grep -qx "$lib" || fail "Depends names no $lib"
done

# The desktop entry and the AppStream metadata, as the package holds them.
dpkg-deb -x "$deb" "$work/x" || fail "dpkg-deb could not unpack the package"
desktop-file-validate "$work/x/usr/share/applications/quillory.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/x/usr/share/metainfo/org.quillory.Quillory.metainfo.xml" || fail "appstreamcli validate"
grep -q '<launchable type="desktop-id">quillory.desktop</launchable>' "$work/x/usr/share/metainfo/org.quillory.Quillory.metainfo.xml" ||
    fail "the metadata launches no quillory.desktop"

# dpkg installs into a root of its own (its own database: the dependencies are this machine's,
# so they are not looked for there).
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log" || fail "no scratch root"
: >"$root/var/lib/dpkg/status"
dpkgr() { dpkg --root="$root" --log="$work/dpkg.log" --force-not-root --force-depends "$@"; }
dpkgr --install "$deb" >"$work/dpkg-install.log" 2>&1 || { cat "$work/dpkg-install.log"; fail "dpkg --install"; }
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' quillory | grep -q "install ok installed" || fail "dpkg does not list quillory as installed"
[ -x "$root/usr/bin/quillory" ] || fail "no installed binary"

mkdir -p "$work/elsewhere" "$work/xdg" "$work/home"
cd "$work/elsewhere" || fail "no folder to run from"
env -u QUILLORY_DATA_DIR -u QUILLORY_RESOURCES HOME="$work/home" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy \
    "$root/usr/bin/quillory" --headless --mute --frames 30 --screenshot "$work/shot.png" >"$work/run.log" 2>&1 ||
    { cat "$work/run.log"; fail "the installed game did not run"; }
[ -s "$work/shot.png" ] || fail "the installed game wrote no screenshot"
[ -d "$work/xdg/Quillory/Quillory/Logs" ] || fail "no data in the XDG data folder"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the folder it was started from"
cd "$work" || fail "no scratch folder"

dpkgr --purge quillory >"$work/dpkg-remove.log" 2>&1 || { cat "$work/dpkg-remove.log"; fail "dpkg --purge"; }
left=$(find "$root/usr" -mindepth 1 ! -type d 2>/dev/null)
[ -z "$left" ] || { echo "$left"; fail "files left after removal"; }
[ -z "$(find "$root/usr" -mindepth 1 -type d 2>/dev/null)" ] || fail "folders left after removal"
echo "packaged $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB), installed, ran and removed"
