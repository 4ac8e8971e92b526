# Shared build helpers.

set(VELMORA_WARNINGS -Wall -Wextra -Wno-unused-parameter)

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
    QML_FILES ${_qml}
    SOURCES ${_src}
    RESOURCES ${_res}
  )
  get_property(_inc GLOBAL PROPERTY VELMORA_UI_INCLUDE_DIRS)
  target_include_directories(velmora_ui PUBLIC ${PROJECT_SOURCE_DIR})
  target_include_directories(velmora_ui PRIVATE ${_inc})
  target_compile_options(velmora_ui PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(velmora_ui PUBLIC
    velmora_model velmora_platform
    Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2 ${_link})
endmacro()

# velmora_add_gtest(name sources... LIBS libs...)
function(velmora_add_gtest name)
  cmake_parse_arguments(ARG "GUI" "" "LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  add_test(NAME ${name} COMMAND ${name})
  # Tests pin the zone and locale; "now" is pinned by each test through Clock.
  set_tests_properties(${name} PROPERTIES
    LABELS sanitized
    ENVIRONMENT "TZ=Europe/Berlin;LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8;QT_QPA_PLATFORM=offscreen;${ARG_ENV}")
  set_property(GLOBAL APPEND PROPERTY VELMORA_SANITIZED_TESTS ${name})
endfunction()

# velmora_sanitized_gui_test(name): a window test the sanitizer build runs too.
function(velmora_sanitized_gui_test name)
  set_property(TEST ${name} APPEND PROPERTY LABELS sanitized)
  set_property(GLOBAL APPEND PROPERTY VELMORA_SANITIZED_TESTS ${name})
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
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS}
    ${PROJECT_SOURCE_DIR}/tests/GuiTestMain.cpp
    ${PROJECT_SOURCE_DIR}/tests/GuiTestSupport.cpp ${PROJECT_SOURCE_DIR}/tests/GuiTestSupport.h
    ${PROJECT_SOURCE_DIR}/tests/AppWindowTest.cpp ${PROJECT_SOURCE_DIR}/tests/AppWindowTest.h)
  target_link_libraries(${name} PRIVATE velmora_ui velmora_uiplugin velmora_demo Qt6::Test
    GTest::gtest GTest::gmock ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  if(VELMORA_XVFB_RUN)
    add_test(NAME ${name} COMMAND ${VELMORA_XVFB_RUN} -a -s "-screen 0 1600x1000x24 +extension GLX"
             $<TARGET_FILE:${name}>)
    set(platform xcb)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(platform offscreen)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "TZ=Europe/Berlin;LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8;QT_QPA_PLATFORM=${platform};QSG_RHI_BACKEND=opengl")
endfunction()
