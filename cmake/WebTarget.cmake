# The page of the browser build: quillory.js and quillory.wasm, the data the first screen needs
# (preloaded before the game starts) and the interface font cut to the glyphs the game can show.
# The content comes from a native build's resources folder, where the generators wrote it.
set(QUILLORY_WEB_RESOURCES ${CMAKE_SOURCE_DIR}/build/resources CACHE PATH "A native build's resources folder")
if(NOT EXISTS ${QUILLORY_WEB_RESOURCES}/Scenes/Boot.json)
  message(FATAL_ERROR "No game resources in '${QUILLORY_WEB_RESOURCES}': build the native game first (make web does)")
endif()
find_program(PYFTSUBSET pyftsubset REQUIRED)

set(QUILLORY_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page and its files go")
set(web_out ${QUILLORY_WEB_SITE})
set_target_properties(quillory PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out})

# The interface font: every character of the string tables, master data, layouts and the game's
# code, printable ASCII and Latin-1, and the CJK and full-width punctuation, cut from the
# Japanese face of Noto Sans CJK (19 MB whole, about 370 KB cut). It lands in the page's file system where the desktop finds the whole font.
set(font_dir ${CMAKE_BINARY_DIR}/web-font)
file(GLOB_RECURSE glyph_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/Masters/*.csv
  ${CMAKE_SOURCE_DIR}/resources/Prefabs/*.json ${CMAKE_SOURCE_DIR}/resources/Scenes/*.json)
# The few texts the game's code writes itself ("♪" before a track's name, developer dialogs).
foreach(folder foundation master data audio screenkit puzzle lobby tutorial bonus services)
  file(GLOB_RECURSE code CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND glyph_sources ${code})
endforeach()
set(font_unicodes "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+2190-2193,U+2605-2606,U+266A-266B,U+3000-303F,U+FF01-FF5E")
foreach(weight Regular Bold)
  set(out ${font_dir}/NotoSansCJK-${weight}.otf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
    COMMAND ${CMAKE_COMMAND} -E cat ${glyph_sources} > ${font_dir}/glyphs-${weight}.txt
    COMMAND ${PYFTSUBSET} /usr/share/fonts/opentype/noto/NotoSansCJK-${weight}.ttc --font-number=0
      --text-file=${font_dir}/glyphs-${weight}.txt --unicodes=${font_unicodes} --layout-features=* --no-hinting
      --output-file=${out}
    DEPENDS ${glyph_sources}
    COMMENT "Cutting Noto Sans CJK ${weight} to the game's glyphs")
  list(APPEND web_fonts ${out})
endforeach()
add_custom_target(web_fonts DEPENDS ${web_fonts})

target_link_options(quillory PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sFETCH=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ENV,addRunDependency,removeRunDependency,ccall,UTF8ToString
  -lidbfs.js -lopenal
  --pre-js ${CMAKE_SOURCE_DIR}/web/shell.js)
set_property(TARGET quillory APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.js)

# The data is laid out again on every build (hard links: quick), since the native build may
# have generated new content without any code changing here.
add_custom_target(web_data ALL
  COMMAND sh ${CMAKE_SOURCE_DIR}/web/stage-data.sh ${QUILLORY_WEB_RESOURCES} ${font_dir} ${CMAKE_BINARY_DIR}/web-stage ${web_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${web_out}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/app/quillory.svg ${web_out}/quillory.svg
  DEPENDS web_fonts
  COMMENT "Laying out the page's data")
add_dependencies(quillory web_data)
