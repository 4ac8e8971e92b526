velmora_add_gtest(store_engine_tests
  StoreEngineTests.cpp
  StoreFileTests.cpp
  StoreTestMain.cpp
  LIBS velmora_platform Qt6::Test)
