# The browser build's libraries, compiled for WebAssembly by scripts/build-web into PELKA_WEB_PREFIX,
# under the same target names the desktop build finds on the system.
set(PELKA_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the WebAssembly libraries")
if(NOT PELKA_WEB_PREFIX)
  message(FATAL_ERROR "The web build is made by scripts/build-web (make web)")
endif()
set(web_include ${PELKA_WEB_PREFIX}/include)
set(web_lib ${PELKA_WEB_PREFIX}/lib)

function(pelka_web_library name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${W_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}")
endfunction()

pelka_web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
pelka_web_library(box2d::box2d INCLUDES ${web_include} LIBS ${web_lib}/libbox2d.a)
pelka_web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
pelka_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
pelka_web_library(spdlog::spdlog INCLUDES ${web_include} DEFINES FMT_HEADER_ONLY)
pelka_web_library(CLI11::CLI11 INCLUDES ${web_include})
pelka_web_library(PkgConfig::STB INCLUDES ${web_include}/stb LIBS ${web_lib}/libstb.a)
pelka_web_library(PkgConfig::IMGUI INCLUDES ${web_include}/imgui LIBS ${web_lib}/libimgui.a)

# Thrown errors (bad content, a refused save) are caught as on the desktop.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its libc++ lacks the floating-point to_chars and from_chars the game uses.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/platform/core/charconv_support.h")
# Its clang warns that the experimental coroutine names (platform/core/coroutine_support.h) will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)
