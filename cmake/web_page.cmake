# The browser page (make web): vordalin.js and vordalin.wasm built with
# Emscripten, the page's own files from platform/web/page/, and the font,
# made from Debian's console fonts by tools/make_web_font, all in one folder
# (VORDALIN_WEB_PAGE_DIR) that any static web server can serve.
set(VORDALIN_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where make web puts the page")

# Asyncify lets a key read wait for the browser's events; the page starts each
# run itself (createVordalin), on the squadron files it copied into the
# in-memory file system.
set_target_properties(vordalin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORDALIN_WEB_PAGE_DIR})
target_link_options(vordalin PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE=1 -sEXPORT_NAME=createVordalin -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']")

foreach(page_file index.html vordalin_page.js stored_zip.js)
  configure_file(platform/web/page/${page_file} ${VORDALIN_WEB_PAGE_DIR}/${page_file} COPYONLY)
endforeach()

# The font: Debian's VGA console fonts (console-setup-linux), the first that
# has a code's glyph giving it. The font tool runs under node (the
# toolchain's emulator setting passes a flag that node 20 refuses).
find_program(VORDALIN_NODE node REQUIRED)
set(VORDALIN_WEB_FONTS
  /usr/share/consolefonts/Uni2-VGA16.psf.gz
  /usr/share/consolefonts/FullGreek-VGA16.psf.gz)
add_executable(make_web_font tools/make_web_font.cpp)
target_link_libraries(make_web_font PRIVATE vordalin_web_mapping)
target_link_options(make_web_font PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
set(unpacked_fonts "")
foreach(font ${VORDALIN_WEB_FONTS})
  get_filename_component(name ${font} NAME_WE)
  set(unpacked ${CMAKE_CURRENT_BINARY_DIR}/${name}.psf)
  add_custom_command(OUTPUT ${unpacked}
    COMMAND sh -c "gzip -dc \"$0\" > \"$1\"" ${font} ${unpacked}
    DEPENDS ${font} VERBATIM)
  list(APPEND unpacked_fonts ${unpacked})
endforeach()
add_custom_command(OUTPUT ${VORDALIN_WEB_PAGE_DIR}/vordalin-font.bin
  COMMAND ${VORDALIN_NODE} $<TARGET_FILE:make_web_font> ${VORDALIN_WEB_PAGE_DIR}/vordalin-font.bin
          ${unpacked_fonts}
  DEPENDS make_web_font ${unpacked_fonts} VERBATIM)
add_custom_target(web_font ALL DEPENDS ${VORDALIN_WEB_PAGE_DIR}/vordalin-font.bin)
