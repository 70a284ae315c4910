# The window, renderer and text tests need a display. CI has none, so they run once more inside
# a virtual X server; the same tests skip themselves in the plain run when no display exists.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  include(${CMAKE_SOURCE_DIR}/cmake/WindowTestEnv.cmake)
  add_test(NAME window_tests_under_xvfb
           COMMAND ${XVFB_RUN} -a ${ACORN_WINDOW_ENV} $<TARGET_FILE:acorn_tests>
                   --gtest_filter=Window*)
  # ~80 tests, many of them the whole game in-process: 40 s on a quiet machine, several minutes
  # on a loaded one
  set_tests_properties(window_tests_under_xvfb PROPERTIES TIMEOUT 900)
  # The game itself opens its window for a second and writes a screenshot, in both flavours.
  foreach(api gl gles)
    set(flag "")
    if(api STREQUAL "gles")
      set(flag "--gles")
    endif()
    add_test(NAME window_game_runs_${api}
             COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
                     ${XVFB_RUN} -a ${ACORN_WINDOW_ENV} $<TARGET_FILE:acorn-hollow> ${flag}
                     --seconds 1.5 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/window-run-${api}
                     --screenshot ${CMAKE_CURRENT_BINARY_DIR}/window-run-${api}.png)
    set_tests_properties(window_game_runs_${api} PROPERTIES TIMEOUT 120)
  endforeach()
else()
  message(STATUS "xvfb-run not found: the window tests run only where a display exists")
endif()
