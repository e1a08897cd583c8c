# Trip search list and trip statement data.
target_sources(tramonel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TripSearch.cpp ${CMAKE_CURRENT_LIST_DIR}/TripSearch.h
  ${CMAKE_CURRENT_LIST_DIR}/TripStatement.cpp ${CMAKE_CURRENT_LIST_DIR}/TripStatement.h
)

# The statement's printed form, on the banded report layer.
target_sources(tramonel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TripStatementReport.cpp ${CMAKE_CURRENT_LIST_DIR}/TripStatementReport.h)
