# The graphics levels in the game's own window: one run per level under a virtual X server, each
# in front of an animal in the summer forest. The same tests skip themselves in the plain run
# without a display.
find_program(XVFB_RUN_LEVELS xvfb-run)
if(XVFB_RUN_LEVELS)
  add_test(NAME level_frames_under_xvfb
           COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
                   ${XVFB_RUN_LEVELS} -a -s "-screen 0 1280x720x24"
                   $<TARGET_FILE:acorn_tests> --gtest_filter=LevelFrames*)
  set_tests_properties(level_frames_under_xvfb PROPERTIES TIMEOUT 300)
  if(ACORN_SANITIZE)
    set_property(TEST level_frames_under_xvfb APPEND PROPERTY ENVIRONMENT
                 "ASAN_OPTIONS=detect_leaks=0")
  endif()
endif()
