# Save-file interoperability: a small C# program of ours (tests/interop/*.cs) reads and writes
# the save records with the real BinaryFormatter under Mono. It is compiled into an assembly
# named AcornHollow, so its files carry the same library name as the game's. The SaveInterop
# tests of acorn_tests drive it; without mcs or mono they report themselves skipped.
find_program(ACORN_MCS mcs)
find_program(ACORN_MONO mono)
if(ACORN_MCS AND ACORN_MONO)
  file(GLOB ACORN_INTEROP_CS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/interop/*.cs)
  set(ACORN_INTEROP_PEER ${CMAKE_CURRENT_BINARY_DIR}/interop/AcornHollow.exe)
  add_custom_command(
    OUTPUT ${ACORN_INTEROP_PEER}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/interop
    COMMAND ${ACORN_MCS} -nologo -warnaserror -out:${ACORN_INTEROP_PEER} ${ACORN_INTEROP_CS}
    DEPENDS ${ACORN_INTEROP_CS}
    COMMENT "Building the BinaryFormatter peer AcornHollow.exe")
  add_custom_target(acorn_interop_peer ALL DEPENDS ${ACORN_INTEROP_PEER})
  add_dependencies(acorn_tests acorn_interop_peer)
  target_compile_definitions(acorn_tests PRIVATE
    ACORN_MONO="${ACORN_MONO}" ACORN_INTEROP_PEER="${ACORN_INTEROP_PEER}")
endif()
