tramonel_add_test(test_tripsearch SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tst_tripsearch.cpp ${CMAKE_CURRENT_LIST_DIR}/SearchFixture.h)
tramonel_add_test(test_tripstatementreport SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tst_tripstatementreport.cpp ${CMAKE_CURRENT_LIST_DIR}/SearchFixture.h)
