velmora_add_gtest(model_store_tests
  ModelSchemaTests.cpp
  EnumerationTests.cpp
  GoalRulesTests.cpp
  RecordRulesTests.cpp
  StoreQueriesTests.cpp
  PersistenceControllerTests.cpp
  FirstUseLoadTests.cpp
  StoreNoticesTests.cpp
  ModelTestMain.cpp
  LIBS velmora_model Qt6::Test)

# A process that saves in a loop, for the crash test to kill.
add_executable(store_crash_writer ${CMAKE_CURRENT_LIST_DIR}/StoreCrashWriter.cpp)
target_link_libraries(store_crash_writer PRIVATE velmora_model)
target_compile_options(store_crash_writer PRIVATE ${VELMORA_WARNINGS})
velmora_add_gtest(model_store_crash_tests
  ${CMAKE_CURRENT_LIST_DIR}/StoreCrashTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelTestMain.cpp
  LIBS velmora_model Qt6::Test)
target_compile_definitions(model_store_crash_tests PRIVATE
  VELMORA_CRASH_WRITER="$<TARGET_FILE:store_crash_writer>")
add_dependencies(model_store_crash_tests store_crash_writer)
