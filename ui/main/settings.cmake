# The main window's settings file and state file, kept apart from the window.
if(WIN32)
  add_library(qm_ui_settings STATIC Settings.cpp SavedState.cpp)
  target_include_directories(qm_ui_settings PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(qm_ui_settings PUBLIC qm_library qm_platform)
endif()
