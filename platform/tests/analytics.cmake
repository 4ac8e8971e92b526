if(TARGET velmora_analytics)
  velmora_add_gtest(platform_analytics_tests
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticsTests.cpp
    LIBS velmora_analytics)
endif()
