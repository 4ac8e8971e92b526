# Shared build helpers.

set(VELMORA_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Under the sanitizers any memory error, leak of ours or undefined behaviour
# fails the test that meets it. Only the one-off allocations inside the font
# database are let through (scripts/lsan.supp). The GL driver is unloaded
# before the leak report, so its one-off allocations have no module left to
# be suppressed by: window tests are checked for memory errors and undefined
# behaviour, not for leaks.
if(VELMORA_SANITIZE)
  set(_san_common "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(VELMORA_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0;${_san_common}")
  set(VELMORA_SANITIZER_GUI_ENV "ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1;${_san_common}")
endif()

# Precompiled headers: parsing Qt, GoogleTest and the standard library is
# most of what compiling one of our files costs. Libraries make their own;
# test programs share one made by a program that links what they link (a
# program, so it is compiled as they are), and a test whose flags differ
# from it simply compiles without.
option(VELMORA_PCH "Precompile the Qt, GoogleTest and standard headers" ON)
set(VELMORA_PCH_CORE
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash>
  <QtCore/QDateTime> <QtCore/QUuid> <QtCore/QVariant> <QtCore/QPointer>
  <algorithm> <cmath> <functional> <memory> <optional> <vector>)
set(VELMORA_PCH_QUICK ${VELMORA_PCH_CORE}
  <QtGui/QColor> <QtQml/QQmlEngine> <QtQml/qqmlregistration.h> <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)
# QtTest stays out: it reads a path that Qt defines differently in every
# test folder, which would make the shared headers unusable.
set(VELMORA_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# velmora_pch(target CORE|QUICK)
function(velmora_pch target kind)
  if(VELMORA_PCH)
    target_precompile_headers(${target} PRIVATE ${VELMORA_PCH_${kind}})
  endif()
endfunction()

# The two programs whose headers the tests reuse: one for tests of the
# layers without Qt Quick, one for tests that link the interface.
function(velmora_define_test_pch)
  if(NOT VELMORA_PCH)
    return()
  endif()
  set(_main ${PROJECT_BINARY_DIR}/velmora_pch_main.cpp)
  file(WRITE ${_main} "int main() { return 0; }\n")
  # Only their headers are used: nothing builds the programs themselves.
  add_executable(velmora_pch_core_tests EXCLUDE_FROM_ALL ${_main})
  target_link_libraries(velmora_pch_core_tests PRIVATE velmora_model GTest::gtest GTest::gmock)
  target_precompile_headers(velmora_pch_core_tests PRIVATE ${VELMORA_PCH_CORE} ${VELMORA_PCH_TEST})
  add_executable(velmora_pch_ui_tests EXCLUDE_FROM_ALL ${_main})
  target_link_libraries(velmora_pch_ui_tests PRIVATE velmora_ui GTest::gtest GTest::gmock)
  target_precompile_headers(velmora_pch_ui_tests PRIVATE ${VELMORA_PCH_QUICK} ${VELMORA_PCH_TEST})
  foreach(kind core ui)
    target_compile_options(velmora_pch_${kind}_tests PRIVATE ${VELMORA_WARNINGS})
  endforeach()
endfunction()

# velmora_test_pch(target LIBS...): reuse the tests' headers that fit.
function(velmora_test_pch target)
  if(NOT VELMORA_PCH)
    return()
  endif()
  set(_kind core)
  foreach(lib IN LISTS ARGN)
    if(lib MATCHES "^velmora_(ui|uiplugin|gui_test_support|gui_test_main)$")
      set(_kind ui)
    endif()
  endforeach()
  target_precompile_headers(${target} REUSE_FROM velmora_pch_${_kind}_tests)
endfunction()

# velmora_add_ui(QML_FILES a.qml ... SOURCES x.cpp x.h ... RESOURCES ...)
# Called from a folder's CMakeLists; paths are relative to that folder.
function(velmora_add_ui)
  cmake_parse_arguments(ARG "" "" "QML_FILES;SOURCES;RESOURCES" ${ARGN})
  foreach(kind QML_FILES SOURCES RESOURCES)
    foreach(f IN LISTS ARG_${kind})
      get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${abs}")
      set_property(GLOBAL APPEND PROPERTY VELMORA_UI_${kind} "${rel}")
    endforeach()
  endforeach()
  # The generated type registrations include each QML_ELEMENT header by its
  # bare file name, so the folder has to be on the module's include path.
  if(ARG_SOURCES)
    set_property(GLOBAL APPEND PROPERTY VELMORA_UI_INCLUDE_DIRS "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
endfunction()

# velmora_ui_link(lib ...): libraries the Qt Quick code needs beyond Qt itself.
function(velmora_ui_link)
  set_property(GLOBAL APPEND PROPERTY VELMORA_UI_LINK ${ARGN})
endfunction()

# One QML module, URI Velmora, compiled ahead of time. It is a static library
# so the application, the QML tests and the screenshot tool share it.
macro(velmora_define_ui_module)
  get_property(_qml GLOBAL PROPERTY VELMORA_UI_QML_FILES)
  get_property(_src GLOBAL PROPERTY VELMORA_UI_SOURCES)
  get_property(_res GLOBAL PROPERTY VELMORA_UI_RESOURCES)
  get_property(_link GLOBAL PROPERTY VELMORA_UI_LINK)
  qt_add_library(velmora_ui STATIC)
  qt_add_qml_module(velmora_ui
    URI Velmora
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/Velmora
    ${VELMORA_QML_NO_CACHEGEN}
    # Its C++ items and models derive from these modules' types; without
    # them the QML compiler cannot type the items and leaves every binding
    # that touches one to the interpreter.
    DEPENDENCIES QtQuick QtQml.Models
    QML_FILES ${_qml}
    SOURCES ${_src}
    RESOURCES ${_res}
  )
  get_property(_inc GLOBAL PROPERTY VELMORA_UI_INCLUDE_DIRS)
  target_include_directories(velmora_ui PUBLIC ${PROJECT_SOURCE_DIR})
  target_include_directories(velmora_ui PRIVATE ${_inc})
  target_compile_options(velmora_ui PRIVATE ${VELMORA_WARNINGS})
  velmora_pch(velmora_ui QUICK)
  target_link_libraries(velmora_ui PUBLIC
    velmora_model velmora_platform
    Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2 ${_link})
endmacro()

# The shared test main, window helpers and demo data of the interaction
# tests, compiled once for all of them. The main stands apart so that a
# picture tool with a main of its own can use the helpers.
macro(velmora_define_gui_test_support)
  add_library(velmora_gui_test_support STATIC
    ${PROJECT_SOURCE_DIR}/tests/GuiTestSupport.cpp ${PROJECT_SOURCE_DIR}/tests/GuiTestSupport.h
    ${PROJECT_SOURCE_DIR}/tests/AppWindowTest.cpp ${PROJECT_SOURCE_DIR}/tests/AppWindowTest.h)
  target_compile_options(velmora_gui_test_support PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(velmora_gui_test_support PUBLIC
    velmora_ui velmora_uiplugin velmora_demo Qt6::Test GTest::gtest GTest::gmock)
  add_library(velmora_gui_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/GuiTestMain.cpp)
  target_compile_options(velmora_gui_test_main PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(velmora_gui_test_main PUBLIC velmora_gui_test_support)
endmacro()

# A target of ours whose sources declare no Qt meta-object needs no moc:
# without this, each one still runs moc's scan and compiles an empty moc unit
# (through a test's precompiled header, seconds apiece). A source that does
# not exist yet (generated) keeps moc on.
function(velmora_moc_only_where_needed dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY" OR NOT automoc)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(needed FALSE)
    foreach(src IN LISTS sources)
      if(src MATCHES "\\$<")
        set(needed TRUE)
        break()
      endif()
      get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${source_dir}")
      if(NOT EXISTS "${path}")
        set(needed TRUE)
        break()
      endif()
      get_filename_component(stem_dir "${path}" DIRECTORY)
      get_filename_component(stem "${path}" NAME_WE)
      foreach(candidate "${path}" "${stem_dir}/${stem}.h")
        if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
          file(STRINGS "${candidate}" meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
          if(meta)
            set(needed TRUE)
            break()
          endif()
        endif()
      endforeach()
      if(needed)
        break()
      endif()
    endforeach()
    if(NOT needed)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    velmora_moc_only_where_needed("${sub}")
  endforeach()
endfunction()

# velmora_add_gtest(name sources... LIBS libs...)
# NO_PCH: a test of a library below the store, built without its headers.
function(velmora_add_gtest name)
  cmake_parse_arguments(ARG "GUI;NO_PCH" "" "LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  if(NOT ARG_NO_PCH)
    velmora_test_pch(${name} ${ARG_LIBS})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # Tests pin the zone and locale; "now" is pinned by each test through Clock.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "TZ=Europe/Berlin;LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8;QT_QPA_PLATFORM=offscreen;${VELMORA_SANITIZER_ENV};${ARG_ENV}")
endfunction()

# velmora_add_gui_test(name sources... LIBS libs...)
# A test that drives the real QML module with mouse and keyboard. It draws with
# OpenGL under a virtual X server, as the pictures do: the software backend
# skips shader effects and would hide their warnings. The shared test main and
# helpers (tests/GuiTestSupport, tests/AppWindowTest) and the demo data set
# come with it.
find_program(VELMORA_XVFB_RUN xvfb-run)
function(velmora_add_gui_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE velmora_gui_test_main ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  velmora_test_pch(${name} velmora_ui)
  if(VELMORA_XVFB_RUN)
    # Each test looks for a free display from a number of its own: tests that
    # CTest starts at the same moment would otherwise both pick the first free
    # one, and the second server fails to start.
    get_property(slot GLOBAL PROPERTY VELMORA_GUI_TEST_SLOT)
    if(NOT slot)
      set(slot 0)
    endif()
    math(EXPR display "200 + ${slot} * 5")
    math(EXPR slot "${slot} + 1")
    set_property(GLOBAL PROPERTY VELMORA_GUI_TEST_SLOT ${slot})
    add_test(NAME ${name} COMMAND ${VELMORA_XVFB_RUN} -a -n ${display} -s "-screen 0 1600x1000x24 +extension GLX"
             $<TARGET_FILE:${name}>)
    set(platform xcb)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(platform offscreen)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "TZ=Europe/Berlin;LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8;QT_QPA_PLATFORM=${platform};QSG_RHI_BACKEND=opengl;${VELMORA_SANITIZER_GUI_ENV}")
endfunction()
