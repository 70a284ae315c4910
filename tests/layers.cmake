# The modules as layers: no include against their order and no cycle among them (but for the
# debts tools/layers-debt.txt lists), and the check itself finds the faults planted in a
# scratch tree.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME ModuleLayers.IncludesKeepToTheOrder
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/layers.py check)
add_test(NAME ModuleLayers.TheCheckFindsPlantedFaults
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/layers.py selftest)
