# Helpers for the application's libraries. Every layer is a static library of its own:
#   tavelo_core      app/core (foundation, network, store, models, router, theme, shared views)
#   tavelo_video     app/core/video (libmpv stays private to it)
#   tavelo_<f>_data  app/features/<f>/data          records, repositories, services
#   tavelo_<f>       app/features/<f>/presentation  controllers and views (QML module Tavelo.<F>)
#   tavelo_shell     app/shell                      the composition layer (QML module Tavelo)
# and `app`, the one shared library the host loads, is the shell plus every QML module's plugin.
#
# Headers are included by their path from the layer's root: "network/ApiClient.h" (core),
# "startup/AppMain.h" (shell), "home/data/HomeRepository.h" (features). A feature layer's headers
# are reachable only by targets that link that layer, so including a header of a layer one does
# not depend on fails to compile.

# C++ sources of the library this folder belongs to (TAVELO_TARGET, set by the folder that made it).
function(tavelo_add_sources)
  if(ARGN)
    target_sources(${TAVELO_TARGET} PRIVATE ${ARGN})
  endif()
  # Only for the QML type registrations Qt generates, which include headers by their file name;
  # the library's own code includes them by their path like everyone else.
  target_include_directories(${TAVELO_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# QML views of that library's module. Optional SINGLETONS lists files that are QML singletons.
function(tavelo_add_qml)
  cmake_parse_arguments(ARG "" "" "FILES;SINGLETONS" ${ARGN})
  foreach(f IN LISTS ARG_FILES ARG_SINGLETONS)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(TARGET ${TAVELO_TARGET} APPEND PROPERTY TAVELO_QML_FILES ${abs})
  endforeach()
  foreach(f IN LISTS ARG_SINGLETONS)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(TARGET ${TAVELO_TARGET} APPEND PROPERTY TAVELO_QML_SINGLETONS ${abs})
  endforeach()
endfunction()

# Images, fonts and other files compiled into that library's module resources.
function(tavelo_add_resources)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(TARGET ${TAVELO_TARGET} APPEND PROPERTY TAVELO_RESOURCES ${abs})
  endforeach()
endfunction()

# Adds every direct sub-folder of BASE that has a CMakeLists.txt, in name order.
function(tavelo_add_subfolders base)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${base}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A static library of the application. Call tavelo_finish_library() in the same folder once its
# sources and views are added.
function(tavelo_library target)
  add_library(${target} STATIC)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY TAVELO_LIBRARIES ${target})
endfunction()

# Makes a library's QML module (when it has views or C++ types for QML) from what its folders
# added. URI is the module's import name; IMPORTS are modules its importers get as well.
function(tavelo_finish_library target)
  cmake_parse_arguments(ARG "" "URI" "IMPORTS" ${ARGN})
  if(NOT ARG_URI)
    return()
  endif()
  get_target_property(qml_files ${target} TAVELO_QML_FILES)
  get_target_property(singletons ${target} TAVELO_QML_SINGLETONS)
  get_target_property(resources ${target} TAVELO_RESOURCES)
  foreach(var qml_files singletons resources)
    if(NOT ${var})
      set(${var} "")
    endif()
  endforeach()
  if(singletons)
    set_source_files_properties(${singletons} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endif()
  set(rel_qml "")
  foreach(f IN LISTS qml_files)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    list(APPEND rel_qml ${rel})
  endforeach()
  set(rel_res "")
  foreach(f IN LISTS resources)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    list(APPEND rel_res ${rel})
  endforeach()
  string(REPLACE "." "" class ${ARG_URI})
  string(REPLACE "." "/" path ${ARG_URI})
  set(imports "")
  if(ARG_IMPORTS)
    set(imports IMPORTS ${ARG_IMPORTS})
  endif()
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    PLUGIN_TARGET ${target}_qmlplugin
    CLASS_NAME ${class}Plugin
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${path}
    ${imports}
    QML_FILES ${rel_qml}
    RESOURCES ${rel_res})
  set_target_properties(${target}_qmlplugin PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                       VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY TAVELO_QML_PLUGINS "${target}_qmlplugin:${class}Plugin")
endfunction()

# A feature layer's library, made in the layer's folder (app/features/<feature>/<layer>):
#   tavelo_feature_library(tavelo_home SOURCES ... [QML_URI Tavelo.Home QML_FILES ...
#                          QML_SINGLETONS ... QML_IMPORTS ...] DEPENDS tavelo_home_data tavelo_core
#                          [PRIVATE_DEPENDS ...])
# Its headers are included as "<feature>/<layer>/<Header>.h", only by targets that link it.
function(tavelo_feature_library target)
  cmake_parse_arguments(ARG "" "QML_URI"
                        "SOURCES;QML_FILES;QML_SINGLETONS;QML_IMPORTS;DEPENDS;PRIVATE_DEPENDS"
                        ${ARGN})
  tavelo_library(${target})
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  get_filename_component(feature_dir ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  get_filename_component(feature ${feature_dir} NAME)
  # The layer's own include root holds only a link to this folder.
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root}/${feature})
  if(WIN32)
    # Links may need privileges there: forwarding headers instead.
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(MAKE_DIRECTORY ${root}/${feature}/${layer})
    foreach(h IN LISTS headers)
      get_filename_component(name ${h} NAME)
      file(CONFIGURE OUTPUT ${root}/${feature}/${layer}/${name}
           CONTENT "#pragma once\n#include \"${h}\"\n" @ONLY)
    endforeach()
  else()
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${feature}/${layer} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
  set(TAVELO_TARGET ${target})
  tavelo_add_sources(${ARG_SOURCES})
  if(ARG_QML_FILES OR ARG_QML_SINGLETONS)
    tavelo_add_qml(FILES ${ARG_QML_FILES} SINGLETONS ${ARG_QML_SINGLETONS})
  endif()
  if(ARG_DEPENDS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  endif()
  if(ARG_PRIVATE_DEPENDS)
    target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_DEPENDS})
  endif()
  tavelo_finish_library(${target} URI ${ARG_QML_URI} IMPORTS ${ARG_QML_IMPORTS})
  set_property(GLOBAL APPEND PROPERTY TAVELO_FEATURE_LIBRARIES ${target})
  if(ARG_QML_URI)
    set_property(GLOBAL APPEND PROPERTY TAVELO_FEATURE_MODULES ${ARG_QML_URI})
  endif()
endfunction()

# Gives a library the fuzzer's coverage instrumentation and the sanitizers (once), and passes the
# sanitizer runtime on to everything that links it. clang 14 cannot emit UBSan's function-type
# check for coroutine frames ("Cannot represent a difference across sections"), so that one check
# is left out.
function(tavelo_instrument_for_fuzzing target)
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(NOT options OR NOT "-fsanitize=fuzzer-no-link,address,undefined" IN_LIST options)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-sanitize=function)
    target_link_options(${target} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# One libFuzzer target, fuzz_<group>_<name>, from Fuzz<name>.cpp in the calling folder (plus
# SOURCES), linking the LIBRARIES that hold the readers it fuzzes, which get the instrumentation.
function(tavelo_add_fuzzer group name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LIBRARIES")
  set(target fuzz_${group}_${name})
  add_executable(${target} Fuzz${name}.cpp ${arg_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined
                                           -fno-sanitize=function)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  foreach(library IN LISTS arg_LIBRARIES)
    tavelo_instrument_for_fuzzing(${library})
  endforeach()
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
endfunction()

# Everything a test of the whole application links: every library and every QML module.
add_library(tavelo_app_libs INTERFACE)
target_link_libraries(tavelo_app_libs INTERFACE tavelo_shell tavelo_qml_modules Qt6::QuickControls2)

# A GoogleTest binary linked against the application module.
#   tavelo_add_unit_test(NAME unit_core SOURCES a.cpp b.cpp [GUI] [KEYRING] [XVFB] [LABELS l...]
#                        [TIMEOUT s] [LIBS libraries...])
# LIBS    the application libraries the test needs (default: all of them, tavelo_app_libs).
# GUI     the binary gets a QGuiApplication (offscreen) instead of a QCoreApplication.
# KEYRING the test runs inside a private D-Bus session with an unlocked secret service.
# XVFB    the test runs under xvfb-run with a real GL context (video).
function(tavelo_add_unit_test)
  cmake_parse_arguments(ARG "GUI;KEYRING;XVFB" "NAME;TIMEOUT" "SOURCES;LABELS;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/unit/common/TestMain.cpp)
  if(NOT ARG_LIBS)
    set(ARG_LIBS tavelo_app_libs tavelo_test_doubles)
    target_compile_definitions(${ARG_NAME} PRIVATE TAVELO_TEST_APP_ROUTES=1)
  endif()
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} tavelo_test_support GTest::gtest
                                            GTest::gmock Qt6::Test)
  if(ARG_GUI OR ARG_XVFB)
    target_compile_definitions(${ARG_NAME} PRIVATE TAVELO_TEST_GUI=1)
  endif()
  set(cmd $<TARGET_FILE:${ARG_NAME}>)
  if(ARG_KEYRING)
    set(cmd ${CMAKE_SOURCE_DIR}/scripts/with-keyring ${cmd})
  endif()
  if(ARG_XVFB)
    set(cmd xvfb-run -a -s "-screen 0 1920x1080x24" ${cmd})
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${cmd})
  set(env "TAVELO_SHARED_DIR=${TAVELO_SHARED_DIR}" "TAVELO_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
          "TAVELO_BINARY_DIR=${CMAKE_BINARY_DIR}" "QTWEBENGINE_DISABLE_SANDBOX=1")
  if(NOT ARG_XVFB)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${env}")
  if(ARG_TIMEOUT)
    set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_LABELS)
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABELS}")
    # One whole app with its backend at a time: two at once starve each other on a small machine
    # and their pages miss the settle windows.
    if("e2e" IN_LIST ARG_LABELS)
      set_tests_properties(${ARG_NAME} PROPERTIES RESOURCE_LOCK tavelo_app_window)
    endif()
  endif()
endfunction()

# A Qt Quick Test binary running the tst_*.qml files of DIR against the app's QML modules.
#   tavelo_add_qml_test(NAME qml_focus DIR ${CMAKE_CURRENT_SOURCE_DIR} [XVFB] [LABELS l...]
#                       [TIMEOUT s])
# Runs on the offscreen platform; XVFB runs it under xvfb-run with a real GL context instead.
function(tavelo_add_qml_test)
  cmake_parse_arguments(ARG "XVFB" "NAME;DIR;TIMEOUT" "LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${CMAKE_SOURCE_DIR}/tests/qml/common/QuickTestMain.cpp)
  target_link_libraries(${ARG_NAME} PRIVATE tavelo_app_libs tavelo_test_doubles Qt6::QuickTest)
  target_compile_definitions(${ARG_NAME} PRIVATE TAVELO_QML_IMPORT_DIR="${CMAKE_BINARY_DIR}/qml")
  set(cmd $<TARGET_FILE:${ARG_NAME}> -input ${ARG_DIR})
  if(ARG_XVFB)
    set(cmd xvfb-run -a -s "-screen 0 1920x1080x24" ${cmd})
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${cmd})
  set(env "TAVELO_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "TAVELO_BINARY_DIR=${CMAKE_BINARY_DIR}"
          "QTWEBENGINE_DISABLE_SANDBOX=1")
  if(NOT ARG_XVFB)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${env}" LABELS "qml;${ARG_LABELS}")
  if(ARG_TIMEOUT)
    set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()
