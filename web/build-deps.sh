#!/usr/bin/env bash
# Builds the libraries of the browser build with Debian's emscripten, from Debian's own source
# packages: SDL2, SDL2_image, SDL2_ttf, FreeType, HarfBuzz, libdeflate and Dear ImGui, into
# <folder>/prefix.
# Done once: a library already installed there is not built again.
#   web/build-deps.sh <folder>
#
# apt-get source needs a deb-src line; it is made from the machine's own Debian source entries
# and given to apt-get through -o options with a private list folder, so the machine's apt
# configuration is never touched.
set -euo pipefail
top=$(realpath -m "${1:?usage: build-deps.sh <folder>}")
prefix=$top/prefix
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$top/apt/lists/partial" "$top/apt/parts" "$top/apt/cache/archives/partial" "$top/src" "$top/build" "$prefix/lib/pkgconfig" "$prefix/include"

say() { echo "web-deps: $*"; }

# Each "Types: deb" stanza of the deb822 entries (or "deb" line of a one-line list) becomes
# deb-src lines of the same address, suites and components.
source_lines() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        awk '
            function emit(   n, a, i) {
                if (types ~ /(^| )deb( |$)/ && uri != "" && suites != "") {
                    n = split(suites, a, " ")
                    for (i = 1; i <= n; i++) print "deb-src" (key != "" ? " [signed-by=" key "]" : "") " " uri " " a[i] " " comps
                }
                types = uri = suites = comps = key = ""
            }
            /^#/ { next }
            /^[ \t]*$/ { emit(); next }
            /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
            /^URIs:/ { uri = $2 }
            /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
            /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
            /^Signed-By:/ { key = $2 }
            END { emit() }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] || continue
        sed -n 's/^[ \t]*deb[ \t]\+/deb-src /p' "$f"
    done
}

apt_opts=(-o "Dir::Etc::SourceList=$top/apt/sources.list" -o "Dir::Etc::SourceParts=$top/apt/parts"
          -o "Dir::State::Lists=$top/apt/lists" -o "Dir::Cache=$top/apt/cache")
# apt's download user cannot read a private folder; as root, download as root (quietly).
[ "$(id -u)" -ne 0 ] || apt_opts+=(-o "APT::Sandbox::User=root")

fetch_sources() {
    local missing=()
    for p in libsdl2 libsdl2-image libsdl2-ttf freetype harfbuzz libdeflate imgui; do
        ls -d "$top/src/$p"-[0-9]*/ >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    source_lines | sort -u >"$top/apt/sources.list"
    [ -s "$top/apt/sources.list" ] || { say "no Debian source entry found under /etc/apt"; exit 1; }
    say "fetching the Debian sources of ${missing[*]}"
    apt-get "${apt_opts[@]}" -qq update
    (cd "$top/src" && apt-get "${apt_opts[@]}" -qq source "${missing[@]}" >"$top/src/extract.log" 2>&1) ||
        { cat "$top/src/extract.log"; say "apt-get source failed"; exit 1; }
}

srcdir() { ls -d "$top/src/$1"-[0-9]*/ | head -n 1; }

emcmake_build() {
    local name=$1 src=$2
    shift 2
    say "building $name"
    emcmake cmake -S "$src" -B "$top/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$top/build/$name.log" 2>&1 &&
        cmake --build "$top/build/$name" -j "$jobs" >>"$top/build/$name.log" 2>&1 &&
        cmake --install "$top/build/$name" >>"$top/build/$name.log" 2>&1 ||
        { tail -n 30 "$top/build/$name.log"; say "$name failed (log: $top/build/$name.log)"; exit 1; }
}

fetch_sources

# No threads in the browser build: SDL's own thread support stays out.
[ -e "$prefix/lib/libSDL2.a" ] || emcmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF

if [ ! -e "$prefix/lib/libdeflate.a" ]; then
    say "building libdeflate"
    src=$(srcdir libdeflate)
    rm -rf "$top/build/deflate" && cp -r "$src" "$top/build/deflate"
    emmake make -C "$top/build/deflate" -j "$jobs" libdeflate.a CC=emcc AR=emar CFLAGS=-O2 >"$top/build/deflate.log" 2>&1 ||
        { tail -n 30 "$top/build/deflate.log"; say "libdeflate failed"; exit 1; }
    cp "$top/build/deflate/libdeflate.h" "$prefix/include/"
    cp "$top/build/deflate/libdeflate.a" "$prefix/lib/"
fi

# FreeType reads the interface font; its own HarfBuzz, PNG and compression hooks are not needed.
[ -e "$prefix/lib/libfreetype.a" ] || emcmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

[ -e "$prefix/lib/libharfbuzz.a" ] || emcmake_build harfbuzz "$(srcdir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

[ -e "$prefix/lib/libSDL2_ttf.a" ] || emcmake_build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -Dharfbuzz_LIBRARY="$prefix/lib/libharfbuzz.a" -Dharfbuzz_INCLUDE_PATH="$prefix/include/harfbuzz"

# PNG through SDL_image's own stb_image (no libpng to build), SVG through its nanosvg; PNG
# saving through its miniz.
[ -e "$prefix/lib/libSDL2_image.a" ] || emcmake_build sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# Dear ImGui for the developer panel: its core and SDL platform backend (the engine draws it itself).
if [ ! -e "$prefix/lib/libimgui.a" ]; then
    say "building Dear ImGui"
    src=$(srcdir imgui)
    out=$top/build/imgui
    mkdir -p "$out" "$prefix/include/imgui/backends"
    for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl; do
        em++ -O2 -std=c++17 -I"$src" -I"$prefix/include/SDL2" -c "$src/$f.cpp" -o "$out/$(basename "$f").o" &
    done
    wait
    emar rcs "$prefix/lib/libimgui.a" "$out"/*.o
    cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h "$prefix/include/imgui/"
    cp "$src"/backends/imgui_impl_sdl.h "$prefix/include/imgui/backends/"
fi

say "libraries in $prefix/lib: $(cd "$prefix/lib" && ls ./*.a | tr '\n' ' ')"
