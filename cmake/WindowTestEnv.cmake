# What a windowed test run needs in front of its command. Under the sanitizers the leak check
# stays on with the libraries' own leaks suppressed (tools/lsan.supp); Mesa's driver is preloaded
# so it stays mapped to the end: once unloaded, its allocations show as leaks from an unknown
# module that no suppression can name.
set(ACORN_WINDOW_ENV "")
if(ACORN_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE ACORN_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_file(ACORN_SWRAST_DRI swrast_dri.so PATHS /usr/lib/x86_64-linux-gnu/dri
            /usr/lib/aarch64-linux-gnu/dri /usr/lib/dri NO_DEFAULT_PATH)
  set(ACORN_PRELOAD "${ACORN_ASAN_RUNTIME}")
  if(ACORN_SWRAST_DRI)
    string(APPEND ACORN_PRELOAD " ${ACORN_SWRAST_DRI}")
  endif()
  set(ACORN_WINDOW_ENV env "LD_PRELOAD=${ACORN_PRELOAD}"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp")
endif()
