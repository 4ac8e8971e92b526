if(TARGET velmora_notifications)
  velmora_add_gtest(platform_notifications_tests
    ${CMAKE_CURRENT_LIST_DIR}/StoreTestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotificationCenterTests.cpp
    LIBS velmora_notifications Qt6::Test)
endif()
