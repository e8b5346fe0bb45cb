# Compiler settings shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# Float results are pinned by tests: no fused multiply-add contraction, no fast-math.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -ffp-contract=off -fno-fast-math)

if(ENGINE2D_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # The test build links some sixty large sanitized binaries: a faster linker keeps the build
    # within its time on a small machine.
    find_program(ENGINE2D_LLD ld.lld)
    if(ENGINE2D_LLD)
        add_link_options(-fuse-ld=lld)
    endif()

    # The leak checker's tracer crashes at exit when the main thread's thread-local block of a
    # library loaded after start happens to begin 16 bytes into a page: the sanitizer runtime
    # then takes the allocator's chunk header for an old glibc's TLS header and scans a bogus
    # range. The GL driver's compiler library (LLVM, used by llvmpipe) is the one such block
    # our programs touch. Loaded at start, its thread-local storage is in the static block,
    # which the leak checker reads as it is.
    find_file(ENGINE2D_GL_DRIVER swrast_dri.so
              PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri NO_DEFAULT_PATH)
    if(ENGINE2D_GL_DRIVER)
        execute_process(COMMAND objdump -p "${ENGINE2D_GL_DRIVER}"
                        OUTPUT_VARIABLE driverHeaders ERROR_QUIET)
        string(REGEX MATCH "NEEDED +(libLLVM[-.0-9a-z]*)" driverLlvm "${driverHeaders}")
        if(CMAKE_MATCH_1)
            add_link_options(LINKER:--push-state,--no-as-needed -l:${CMAKE_MATCH_1}
                             LINKER:--pop-state)
        endif()
    endif()
endif()

if(ENGINE2D_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ENGINE2D_FUZZ needs clang (CXX=clang++)")
    endif()
    # Undefined behaviour stops the run as in the sanitizer build, so libFuzzer keeps the input.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
