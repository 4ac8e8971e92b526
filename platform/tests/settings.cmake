velmora_add_gtest(platform_settings_tests
  ${CMAKE_CURRENT_LIST_DIR}/NumberTextTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IniUserDefaultsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormattingTests.cpp
  LIBS velmora_platform Qt6::Test)
