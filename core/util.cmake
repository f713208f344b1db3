# Shared helpers: progress lines, UTF-16BE text, big-endian stores, item-code combo boxes,
# and the town summary of the main dialog.
target_sources(tovrel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/util.cpp)

# The parts that look items and prototypes up in the built-in tables.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/npc_data.h)
  target_sources(tovrel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/itemcombo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summary.cpp)
endif()
