# The browser page: pelka.js and pelka.wasm from app/web_main.cpp, the content and fonts packed into
# pelka.data, and index.html with the page's script; everything in PELKA_WEB_OUT.
set(PELKA_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the page's files go")
set(font_dir /usr/share/fonts/truetype/dejavu)

add_executable(pelka app/web_main.cpp)
target_link_libraries(pelka PRIVATE pelka_frontend pelka_autopilot pelka_warnings)
set_target_properties(pelka PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PELKA_WEB_OUT} SUFFIX ".js")
target_link_options(pelka PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/sdl_library.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[pelka_sdl_helpers]
  # The page's calls into the game; naming them also pulls them out of the libraries.
  -sEXPORTED_FUNCTIONS=[_main,_pelka_back,_pelka_resize,_pelka_state,_pelka_autopilot,_pelka_suspend]
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency]
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
set_property(TARGET pelka APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/sdl_library.js)
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET pelka APPEND PROPERTY LINK_DEPENDS ${web_content})
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${PELKA_WEB_OUT}/index.html COPYONLY)
