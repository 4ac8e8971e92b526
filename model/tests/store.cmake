velmora_add_gtest(model_store_tests
  ModelSchemaTests.cpp
  EnumerationTests.cpp
  GoalRulesTests.cpp
  RecordRulesTests.cpp
  StoreQueriesTests.cpp
  PersistenceControllerTests.cpp
  ModelTestMain.cpp
  LIBS velmora_model Qt6::Test)
