# Helpers that let every feature folder add its own code to the one `app` module without editing
# a shared list: a folder's CMakeLists.txt calls these, app/CMakeLists.txt gathers the results.

# C++ sources of the application module. The folder joins the include path, so headers are
# included by their class name from anywhere in the project.
function(tavelo_add_sources)
  if(ARGN)
    target_sources(app PRIVATE ${ARGN})
  endif()
  target_include_directories(app PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# QML views of the `Tavelo` QML module. Optional SINGLETONS lists files that are QML singletons.
function(tavelo_add_qml)
  cmake_parse_arguments(ARG "" "" "FILES;SINGLETONS" ${ARGN})
  foreach(f IN LISTS ARG_FILES ARG_SINGLETONS)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY TAVELO_QML_FILES ${abs})
  endforeach()
  foreach(f IN LISTS ARG_SINGLETONS)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY TAVELO_QML_SINGLETONS ${abs})
  endforeach()
endfunction()

# Images, fonts and other files compiled into the module's resources.
function(tavelo_add_resources)
  foreach(f IN LISTS ARGN)
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY TAVELO_RESOURCES ${abs})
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

# A GoogleTest binary linked against the application module.
#   tavelo_add_unit_test(NAME unit_core SOURCES a.cpp b.cpp [GUI] [KEYRING] [XVFB] [LABELS l...]
#                        [TIMEOUT s])
# GUI     the binary gets a QGuiApplication (offscreen) instead of a QCoreApplication.
# KEYRING the test runs inside a private D-Bus session with an unlocked secret service.
# XVFB    the test runs under xvfb-run with a real GL context (video).
function(tavelo_add_unit_test)
  cmake_parse_arguments(ARG "GUI;KEYRING;XVFB" "NAME;TIMEOUT" "SOURCES;LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/unit/common/TestMain.cpp)
  target_link_libraries(${ARG_NAME} PRIVATE app tavelo_test_support GTest::gtest GTest::gmock Qt6::Test)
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
  endif()
endfunction()

# A Qt Quick Test binary running the tst_*.qml files of DIR against the built `Tavelo` module.
#   tavelo_add_qml_test(NAME qml_focus DIR ${CMAKE_CURRENT_SOURCE_DIR} [XVFB] [LABELS l...]
#                       [TIMEOUT s])
# Runs on the offscreen platform; XVFB runs it under xvfb-run with a real GL context instead.
function(tavelo_add_qml_test)
  cmake_parse_arguments(ARG "XVFB" "NAME;DIR;TIMEOUT" "LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${CMAKE_SOURCE_DIR}/tests/qml/common/QuickTestMain.cpp)
  target_link_libraries(${ARG_NAME} PRIVATE app Qt6::QuickTest)
  # Nothing in the test's main calls into the app library; keep it linked for its QML types.
  target_link_options(${ARG_NAME} PRIVATE "LINKER:--no-as-needed")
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
