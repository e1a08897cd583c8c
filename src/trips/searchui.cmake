# Trip search screen: its list model and the listing worker.
target_sources(tramonel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TripListJob.cpp ${CMAKE_CURRENT_LIST_DIR}/TripListJob.h
  ${CMAKE_CURRENT_LIST_DIR}/TripListModel.cpp ${CMAKE_CURRENT_LIST_DIR}/TripListModel.h
)
