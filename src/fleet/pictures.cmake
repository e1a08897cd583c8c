# Axle-layout pictures: kept in images/eixos, installed beside the program's data, and
# copied next to the programs of the build tree so they are found there too.
include(GNUInstallDirs)
set(TRAMONEL_AXLE_PICTURES ${PROJECT_SOURCE_DIR}/images/eixos)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/AxlePictures.cpp TARGET_DIRECTORY tramonel_core APPEND PROPERTY
  COMPILE_DEFINITIONS TRAMONEL_INSTALLED_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/tramonel")
install(DIRECTORY ${TRAMONEL_AXLE_PICTURES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tramonel/eixos
  FILES_MATCHING PATTERN "*.png")

# The folders beside the application and the screenshot program.
add_custom_target(axle_pictures
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TRAMONEL_AXLE_PICTURES} ${PROJECT_BINARY_DIR}/src/eixos
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TRAMONEL_AXLE_PICTURES} ${PROJECT_BINARY_DIR}/src/app/eixos
  VERBATIM)
add_dependencies(tramonel-screenshots axle_pictures)

# Draws the pictures again (a top view of the axles of each seeded layout):
#   cmake --build build --target tramonel-draw-axles && build/src/fleet/tramonel-draw-axles images/eixos
add_executable(tramonel-draw-axles EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/scripts/eixos/draw-axles.cpp)
target_link_libraries(tramonel-draw-axles PRIVATE Qt6::Gui)
