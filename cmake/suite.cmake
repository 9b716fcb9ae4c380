# Functions that every program's CMakeLists.txt uses, so that each reads as a short list.

# GCC 12 warns of members left out of designated initializers even when they have default values,
# which is exactly how our tables are written.
set(SUITE_WARNING_FLAGS -Wall -Wextra -Wno-missing-field-initializers)
# GCC 12's optimiser reports overlapping copies inside the standard library's own string code once
# it inlines an assignment or a concatenation (GCC 13 no longer does); none of them is ours.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND SUITE_WARNING_FLAGS -Wno-restrict)
endif()

function(suite_warnings target)
    target_compile_options(${target} PRIVATE ${SUITE_WARNING_FLAGS})
    if(SUITE_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(SUITE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Every library of a fuzz build carries libFuzzer's coverage; only the targets link its runtime.
# The usual macro tells the code it runs under a fuzzer, for the few resource bounds kept there.
if(SUITE_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_compile_definitions(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
endif()

# suite_library(NAME SOURCES... [LIBS ...]): the code of one program, or of the platform layer.
function(suite_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    suite_warnings(${name})
endfunction()

# suite_program(NAME SOURCES... LIBS ...): a thin main, linked to its library, installed to bin/.
function(suite_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    suite_warnings(${name})
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# suite_data(PROGRAM FILES...): data files that PROGRAM finds in ../share/PROGRAM beside its binary,
# copied there in the build tree and installed there under the prefix.
function(suite_data program)
    foreach(file ${ARGN})
        get_filename_component(base ${file} NAME)
        set(out ${SUITE_DATA_BUILD_DIR}/${program}/${base})
        add_custom_command(OUTPUT ${out} DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file}
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${out})
        list(APPEND outputs ${out})
        install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/${program})
    endforeach()
    add_custom_target(${program}_data ALL DEPENDS ${outputs})
    add_dependencies(${program} ${program}_data)
endfunction()

# suite_manual(FILE): a manual page, installed under share/man.
function(suite_manual file)
    string(REGEX MATCH "[0-9]$" section ${file})
    install(FILES ${file} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# suite_test(NAME SOURCES... LIBS ... [PROGRAMS ...]): a GoogleTest binary under CTest. PROGRAMS are the
# programs it runs through the harness, built first.
function(suite_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_harness GTest::gtest_main GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    suite_warnings(${name})
    if(ARG_PROGRAMS)
        add_dependencies(${name} ${ARG_PROGRAMS})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
