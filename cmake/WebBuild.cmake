# The browser build (emcmake): the engine's libraries come from QUILLORY_WEB_PREFIX, built for
# the web by web/build-deps.sh, and OpenAL from Emscripten itself. No threads, no dynamic
# loading: libsndfile gives way to stb_vorbis (Debian's libstb) and SDL's WAV reader, libcurl to
# the browser's fetch.
set(QUILLORY_WEB_PREFIX "" CACHE PATH "Libraries built for the web (web/build-deps.sh)")
if(NOT EXISTS ${QUILLORY_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "No web libraries in '${QUILLORY_WEB_PREFIX}': run web/build-deps.sh first (make web does)")
endif()
# Header-only sources from Debian's packages, seen through a folder of their own: the host's
# /usr/include as a whole would shadow Emscripten's C library.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(entry nlohmann:/usr/include/nlohmann stb_vorbis.h:/usr/include/stb/stb_vorbis.h)
  string(REPLACE ":" ";" pair ${entry})
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT EXISTS ${target})
    message(FATAL_ERROR "${target} is missing (tools/setup-deps.sh installs it)")
  endif()
  if(NOT IS_SYMLINK ${web_headers}/${name})
    file(CREATE_LINK ${target} ${web_headers}/${name} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_headers})

set(p ${QUILLORY_WEB_PREFIX})
add_library(quillory_web_libraries INTERFACE)
target_include_directories(quillory_web_libraries INTERFACE ${p}/include/SDL2 ${p}/include ${p}/include/imgui ${web_headers})
target_link_libraries(quillory_web_libraries INTERFACE
  ${p}/lib/libimgui.a ${p}/lib/libSDL2_ttf.a ${p}/lib/libharfbuzz.a ${p}/lib/libfreetype.a ${p}/lib/libSDL2_image.a
  ${p}/lib/libSDL2.a ${p}/lib/libdeflate.a -lopenal)

# Exceptions are caught (the save layer and JSON reading rely on them), as on the desktop.
# Routines hand over to each other by tail calls (symmetric transfer), which WebAssembly has as
# an extension (in Chromium since 112, Firefox 121, Safari 18.2).
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions -mtail-call)

# Files only the desktop has; a file under a web/ folder stands in for its namesake one folder up.
set(QUILLORY_WEB_DROPPED ${CMAKE_SOURCE_DIR}/engine/platform/CurlLibrary.cpp)

# Components register themselves by type name, so every library is linked whole (wasm-ld has
# the same flags as GNU ld; CMake knows them only for the host platforms).
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Stand-ins for standard headers that Emscripten's C++ library names otherwise (web/include).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
