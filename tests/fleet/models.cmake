# Models, their axle-layout pictures and the two model screens.
tramonel_add_test(test_modelstore SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_modelstore.cpp)
tramonel_add_test(test_axlepictures WIDGETS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_axlepictures.cpp)
target_compile_definitions(test_axlepictures PRIVATE SHIPPED_AXLE_PICTURES="${PROJECT_SOURCE_DIR}/images/eixos")
tramonel_add_test(test_modelo WIDGETS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_modelo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModelFixture.h)
target_compile_definitions(test_modelo PRIVATE SHIPPED_AXLE_PICTURES="${PROJECT_SOURCE_DIR}/images/eixos")
