# The main window's settings and state file, kept apart from the window: the
# reading and writing build in both trees (fuzzers), the INI file in Windows.
add_library(qm_ui_settings_logic STATIC Settings.cpp SavedState.cpp)
target_include_directories(qm_ui_settings_logic PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_ui_settings_logic PUBLIC qm_library qm_platform)
if(QM_FUZZ)
  # Instrumented, so that the fuzzers see inside it.
  target_compile_options(qm_ui_settings_logic PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(qm_ui_settings_logic INTERFACE -fsanitize=address,undefined)
endif()
if(WIN32)
  add_library(qm_ui_settings STATIC SettingsFileWin32.cpp)
  target_include_directories(qm_ui_settings PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(qm_ui_settings PUBLIC qm_ui_settings_logic)
endif()
