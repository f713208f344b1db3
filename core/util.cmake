# Shared helpers: progress lines, UTF-16BE text, big-endian stores, item-code combo boxes,
# and the town summary of the main dialog.
target_sources(tovrel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/itemcombo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/summary.cpp)

# The window-touching half: list-box lines, the control-guarded store, the combo boxes.
if(TOVREL_WINDOWS)
  add_library(tovrel_util_win STATIC
    ${CMAKE_CURRENT_LIST_DIR}/util_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemcombo_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summary_win.cpp)
  target_link_libraries(tovrel_util_win PUBLIC tovrel_core framework)
  if(TARGET tovrel_app)
    target_link_libraries(tovrel_app PUBLIC tovrel_util_win)
  endif()
endif()
