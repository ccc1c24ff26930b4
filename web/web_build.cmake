# The browser build: the same engine, game and program, compiled with Emscripten
# against SDL2 and Bullet built for it by scripts/web_deps.sh (WEB_DEPS_PREFIX).
# Tests, benchmarks and fuzz targets stay desktop-only.
if(NOT WEB_DEPS_PREFIX)
  message(FATAL_ERROR "the browser build needs -DWEB_DEPS_PREFIX=<prefix of scripts/web_deps.sh>")
endif()

add_library(vassenmoor_warnings INTERFACE)
target_compile_options(vassenmoor_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(VASSENMOOR_WERROR)
  target_compile_options(vassenmoor_warnings INTERFACE -Werror)
endif()

# Exceptions carry the JSON reader's errors; tail calls let coroutines resume one
# another without growing the stack. Only those: Emscripten's clang 14 loses a
# by-value argument that a function hands on in a tail call of its own choosing (the
# copy lives in the frame the call gives up), and every ray cast of the game arrived
# with its direction for its origin, so Nora never saw the ground she landed on.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls)
add_link_options(-fexceptions -mtail-call)
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
# Emscripten's clang 14 finds the coroutine traits under their experimental name
# (web/compat/coroutine) and warns that a later clang will not.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(web_include "${WEB_DEPS_PREFIX}/include")
add_library(web_sdl2 INTERFACE)
target_include_directories(web_sdl2 SYSTEM INTERFACE "${web_include}/SDL2")
target_link_libraries(web_sdl2 INTERFACE "${WEB_DEPS_PREFIX}/lib/libSDL2.a")
add_library(web_bullet INTERFACE)
target_include_directories(web_bullet SYSTEM INTERFACE "${web_include}/bullet")
target_link_libraries(web_bullet INTERFACE "${WEB_DEPS_PREFIX}/lib/libBulletDynamics.a"
  "${WEB_DEPS_PREFIX}/lib/libBulletCollision.a" "${WEB_DEPS_PREFIX}/lib/libLinearMath.a")
add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE "${web_include}")

vassenmoor_include_root(engine platform)
vassenmoor_include_root(game core heroes ui enemies mechanisms progress audio data)
vassenmoor_include_root(program app)

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
add_library(vassenmoor_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(vassenmoor_platform PUBLIC "${VASSENMOOR_ROOT_engine}")
target_include_directories(vassenmoor_platform SYSTEM PRIVATE "${web_include}/stb")
target_link_libraries(vassenmoor_platform PUBLIC web_headers PRIVATE vassenmoor_warnings web_sdl2 web_bullet)
target_compile_definitions(vassenmoor_platform PUBLIC GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
  PRIVATE VASSENMOOR_ASSET_DIR="/assets")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/core/*.cpp src/heroes/*.cpp src/ui/*.cpp src/enemies/*.cpp src/mechanisms/*.cpp
  src/progress/*.cpp src/audio/*.cpp src/data/*.cpp)
add_library(vassenmoor_game STATIC ${GAME_SOURCES})
target_include_directories(vassenmoor_game PUBLIC "${VASSENMOOR_ROOT_game}")
target_link_libraries(vassenmoor_game PUBLIC vassenmoor_platform PRIVATE vassenmoor_warnings)

file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
add_library(vassenmoor_app STATIC ${APP_SOURCES})
target_include_directories(vassenmoor_app PUBLIC "${VASSENMOOR_ROOT_program}")
target_link_libraries(vassenmoor_app PUBLIC vassenmoor_game PRIVATE vassenmoor_warnings web_sdl2)

add_executable(vassenmoor src/main.cpp)
set_target_properties(vassenmoor PROPERTIES SUFFIX ".html")
target_link_libraries(vassenmoor PRIVATE vassenmoor_app vassenmoor_warnings web_sdl2 web_bullet)
# Components register themselves from static initialisers: the archives go in whole.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
set_property(TARGET vassenmoor PROPERTY LINK_LIBRARY_OVERRIDE
  "WHOLE_ARCHIVE,vassenmoor_platform,vassenmoor_game")
# CMake would mangle the '$' of these JavaScript library names: they go through a
# response file.
file(WRITE "${CMAKE_BINARY_DIR}/web_library_funcs.rsp"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
target_link_options(vassenmoor PRIVATE
  "@${CMAKE_BINARY_DIR}/web_library_funcs.rsp"
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','addRunDependency','removeRunDependency']"
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets")
set_property(TARGET vassenmoor APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/shell.html" "${CMAKE_SOURCE_DIR}/web/pre.js")
