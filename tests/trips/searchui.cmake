tramonel_add_test(test_tripsearchui WIDGETS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tst_tripsearchui.cpp ${CMAKE_CURRENT_LIST_DIR}/SearchFixture.h)
