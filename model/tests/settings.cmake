velmora_add_gtest(model_settings_tests
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReminderTimesStoreTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CategoryStoreTests.cpp
  LIBS velmora_model Qt6::Test)
