# The built-in tables and their lookups.
target_sources(tovrel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/npc_data.cpp)
target_link_libraries(tovrel_core PUBLIC tovrel_data)
