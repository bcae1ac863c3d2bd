# The main window's settings file and state file, kept apart from the window:
# reading and writing them builds in both trees (unit tests, fuzzers).
add_library(qm_ui_settings_logic STATIC Settings.cpp SettingsFile.cpp IniText.cpp SavedState.cpp)
target_include_directories(qm_ui_settings_logic PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_ui_settings_logic PUBLIC qm_library qm_rtl)
if(QM_FUZZ)
  # Instrumented, so that the fuzzers see inside it.
  target_compile_options(qm_ui_settings_logic PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(qm_ui_settings_logic INTERFACE -fsanitize=address,undefined)
endif()
