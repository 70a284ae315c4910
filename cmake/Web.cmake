# The web build (emcmake): the same sources against libraries built with emscripten from
# Debian's source packages by tools/web/setup.sh, which passes their prefix as ACORN_WEB_PREFIX.
# It makes acorn-hollow.js and acorn-hollow.wasm; tools/web/build.sh puts them in the site with
# the page and the data.
set(ACORN_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the web")
if(NOT ACORN_WEB_PREFIX)
  message(FATAL_ERROR "ACORN_WEB_PREFIX is not set: build the web version with tools/web/build.sh")
endif()
set(P "${ACORN_WEB_PREFIX}")
# glm and stb are headers only: Debian's copies serve the web build as they are. They sit in
# /usr/include among the desktop's C headers, so the web build sees them through links of its own.
set(ACORN_WEB_HOST_HEADERS ${CMAKE_CURRENT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ACORN_WEB_HOST_HEADERS})
if(NOT EXISTS /usr/include/glm/glm.hpp OR NOT EXISTS /usr/include/stb/stb_image_write.h)
  message(FATAL_ERROR "the web build needs Debian's libglm-dev and libstb-dev")
endif()
file(CREATE_LINK /usr/include/glm ${ACORN_WEB_HOST_HEADERS}/glm SYMBOLIC)
file(CREATE_LINK /usr/include/stb/stb_image_write.h ${ACORN_WEB_HOST_HEADERS}/stb_image_write.h
     SYMBOLIC)

add_library(web_libs INTERFACE)
# Our own include folder first: it holds the loader header's stand-in.
target_include_directories(web_libs SYSTEM INTERFACE
  ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/include
  ${P}/include ${P}/include/SDL2 ${P}/include/freetype2 ${P}/include/bullet
  ${P}/include/recastnavigation)
target_include_directories(web_libs SYSTEM INTERFACE ${ACORN_WEB_HOST_HEADERS})
target_link_libraries(web_libs INTERFACE
  ${P}/lib/libSDL2.a ${P}/lib/libfreetype.a
  ${P}/lib/libBulletDynamics.a ${P}/lib/libBulletCollision.a ${P}/lib/libLinearMath.a
  ${P}/lib/libDetourCrowd.a ${P}/lib/libDetourTileCache.a ${P}/lib/libDetour.a
  ${P}/lib/libRecast.a ${P}/lib/libcrypto.a)

# Exceptions are caught as on the desktop (components that throw, save readers), with the
# browser's own wasm exceptions: emscripten's JavaScript ones send every call that may unwind
# through JavaScript, which made the simulation a fifth slower.
option(ACORN_WEB_EXCEPTIONS "Catch C++ exceptions in the web build" ON)
set(ACORN_WEB_FLAGS "")
if(ACORN_WEB_EXCEPTIONS)
  set(ACORN_WEB_FLAGS -fwasm-exceptions)
endif()
file(GLOB_RECURSE ACORN_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER ACORN_SOURCES EXCLUDE REGEX "src/app/main\\.cpp$")
add_library(acorn STATIC ${ACORN_SOURCES} cmake/web/StbImplementations.c)
target_include_directories(acorn PUBLIC src)
# libc++ 13's coroutines live under std::experimental, which clang 14 flags on every co_await.
target_compile_options(acorn PUBLIC ${ACORN_WEB_FLAGS} -Wno-deprecated-experimental-coroutine
                       PRIVATE -Wall -Wextra)
target_link_libraries(acorn PUBLIC web_libs)

# The game font, cut to the characters its texts use, preloaded where the desktop finds it.
set(ACORN_WEB_FONT_SOURCE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(ACORN_WEB_FONT ${CMAKE_CURRENT_BINARY_DIR}/font/wqy-microhei-subset.ttf)
file(GLOB_RECURSE ACORN_TEXT_SOURCES CONFIGURE_DEPENDS src/*.cpp src/*.h)
add_custom_command(OUTPUT ${ACORN_WEB_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/font
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/subset_font.py
          ${ACORN_WEB_FONT_SOURCE} ${ACORN_WEB_FONT} ${CMAKE_CURRENT_SOURCE_DIR}/src
  DEPENDS ${ACORN_TEXT_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/subset_font.py
  COMMENT "Cutting the game font to the game's characters")
add_custom_target(web_font DEPENDS ${ACORN_WEB_FONT})

add_executable(acorn-hollow src/app/main.cpp)
add_dependencies(acorn-hollow web_font)
set_target_properties(acorn-hollow PROPERTIES LINK_DEPENDS ${ACORN_WEB_FONT})
target_link_libraries(acorn-hollow PRIVATE acorn)
target_link_options(acorn-hollow PRIVATE
  ${ACORN_WEB_FLAGS}
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=['callMain','FS','ENV','addRunDependency','removeRunDependency']
  # SDL's audio and its callbacks need these with an SDL not built by emcc's ports; they sit in
  # a response file since their '$' does not survive the build tool's and the shell's quoting.
  "@${CMAKE_CURRENT_SOURCE_DIR}/cmake/web/library-functions.rsp"
  -sENVIRONMENT=web
  -O3
  "--preload-file=${ACORN_WEB_FONT}@${ACORN_WEB_FONT_SOURCE}")
