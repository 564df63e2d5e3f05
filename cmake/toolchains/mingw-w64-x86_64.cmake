# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-win32), on the
# Universal C Runtime: kestrin's _dupenv_s is there (not in the old msvcrt.dll import library),
# and a program and its DLLs then share one C heap and one environment.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TAVELO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVELO_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${TAVELO_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${TAVELO_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TAVELO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The compiler's own specs with the C runtime swapped, written once into the build folder (the
# checks CMake compiles while configuring get the same path).
if(NOT TAVELO_UCRT_SPECS)
  set(TAVELO_UCRT_SPECS ${CMAKE_BINARY_DIR}/mingw-ucrt.specs)
  execute_process(COMMAND ${CMAKE_C_COMPILER} -dumpspecs OUTPUT_VARIABLE specs
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "-lmsvcrt" "-lucrt" specs "${specs}")
  file(WRITE ${TAVELO_UCRT_SPECS} "${specs}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAVELO_UCRT_SPECS)
set(CMAKE_C_FLAGS_INIT "-specs=${TAVELO_UCRT_SPECS} -D_UCRT")
set(CMAKE_CXX_FLAGS_INIT "-specs=${TAVELO_UCRT_SPECS} -D_UCRT")
