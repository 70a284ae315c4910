# The game's own window checked by its pictures: a script plays from the menu into the forest
# (OpenGL 3.3 and OpenGL ES 3.0) and the screenshots are read back for the menu's texts, a drawn
# screen and the squirrel. The same tests skip themselves in the plain run without a display.
find_program(XVFB_RUN_FRAMES xvfb-run)
if(XVFB_RUN_FRAMES)
  include(${CMAKE_SOURCE_DIR}/cmake/WindowTestEnv.cmake)
  add_test(NAME game_frames_under_xvfb
           COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
                   ${XVFB_RUN_FRAMES} -a -s "-screen 0 1280x720x24" ${ACORN_WINDOW_ENV}
                   $<TARGET_FILE:acorn_tests> --gtest_filter=GameFrames*)
  set_tests_properties(game_frames_under_xvfb PROPERTIES TIMEOUT 300)
endif()
