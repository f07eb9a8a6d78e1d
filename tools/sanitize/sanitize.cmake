# RECETTE_SANITIZE=ON builds everything with AddressSanitizer (LeakSanitizer included) and
# UndefinedBehaviorSanitizer. Every report ends its process, so that a test, a scenario or a
# program started by one fails on it; the only leaks let through are those of the third-party
# libraries listed in suppressions.txt. Benchmarks are left out: they measure nothing under the
# sanitizers.
option(RECETTE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(RECETTE_SANITIZE)
    set(sanitizers -fsanitize=address,undefined)
    # -O1 and line tables only: reports keep their file and line, and a test file heavy with
    # templates compiles in about half the time it takes at -O2 -g under the instrumentation.
    add_compile_options(${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1)
    add_link_options(${sanitizers})
    add_library(sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/default_options.cpp)
    target_compile_definitions(sanitizer_defaults PRIVATE
        RECETTE_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/suppressions.txt")
endif()

# Gives every executable under `dir` the sanitizers' default options: the runtime reads them
# from the program itself, so that a test, ctest, a scenario's script or a program started by
# hand all run with the same ones.
function(recette_sanitize_executables dir)
    if(NOT RECETTE_SANITIZE)
        return()
    endif()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_link_libraries(${target} PRIVATE sanitizer_defaults)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        recette_sanitize_executables(${subdirectory})
    endforeach()
endfunction()
