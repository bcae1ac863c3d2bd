# The main window's settings file and state file, kept apart from the window.
# The state file is portable: the native build writes the demo host's.
add_library(qm_ui_state STATIC ${CMAKE_CURRENT_LIST_DIR}/SavedState.cpp)
target_include_directories(qm_ui_state PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_ui_state PUBLIC qm_library)
if(WIN32)
  add_library(qm_ui_settings STATIC Settings.cpp)
  target_include_directories(qm_ui_settings PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(qm_ui_settings PUBLIC qm_ui_state qm_library qm_platform)
endif()
