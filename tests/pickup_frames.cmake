# The forest's pickups, the carried berry, a hollow and a snow heap in the game's own window:
# two runs under a virtual X server, their pictures kept in test-data/pickup-frames-*. The same
# tests skip themselves in the plain run without a display.
find_program(XVFB_RUN_PICKUPS xvfb-run)
if(XVFB_RUN_PICKUPS)
  add_test(NAME pickup_frames_under_xvfb
           COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
                   ${XVFB_RUN_PICKUPS} -a -s "-screen 0 1280x720x24"
                   $<TARGET_FILE:acorn_tests> --gtest_filter=PickupFrames*)
  set_tests_properties(pickup_frames_under_xvfb PROPERTIES TIMEOUT 300)
  if(ACORN_SANITIZE)
    set_property(TEST pickup_frames_under_xvfb APPEND PROPERTY ENVIRONMENT
                 "ASAN_OPTIONS=detect_leaks=0")
  endif()
endif()
