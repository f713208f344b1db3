# The Windows program: the application and its main dialog over the framework.  Later
# pieces add their sources to tovrel_app with target_sources.
if(TOVREL_WINDOWS)
  add_library(tovrel_app STATIC ${CMAKE_CURRENT_LIST_DIR}/Tovrel.cpp ${CMAKE_CURRENT_LIST_DIR}/maindlg.cpp)
  target_include_directories(tovrel_app PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tovrel_app PUBLIC framework tovrel_core tovrel_resource_h)

  # The whole of tovrel_app goes in: nothing refers to the application object by name.
  add_executable(Tovrel WIN32 $<TARGET_OBJECTS:framework_main>)
  target_link_libraries(Tovrel PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,tovrel_app>" framework tovrel_core tovrel_res)
endif()
