find_package(GTest REQUIRED)
include(GoogleTest)

# velmoran_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# A GoogleTest executable whose test cases ctest lists one by one.
function(velmoran_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Parameterised cases are named by their suite's name generator, never by their bytes.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# velmoran_add_qtest(<name> [X11] SOURCES <files...> LIBS <targets...>)
# A Qt Test executable; it runs offscreen, so no display is needed. With X11 it runs on a virtual
# X display of its own instead, for what only a real window system has, such as the primary
# selection. Each gets a home folder of its own: the window reads and writes the per-user
# settings file there (in Qt's test mode, ~/.qttest/config), and tests running side by side must
# not see each other's settings.
function(velmoran_add_qtest name)
  cmake_parse_arguments(T "X11" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  if(T_X11)
    add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1024x768x24" $<TARGET_FILE:${name}>)
    set(platform xcb)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(platform offscreen)
  endif()
  set(home ${PROJECT_BINARY_DIR}/test-homes/${name})
  file(MAKE_DIRECTORY ${home})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform};HOME=${home}")
endfunction()
