# The main window's settings file and state file, kept apart from the window:
# reading and writing them builds in both trees (unit tests, fuzzers).
add_library(qm_ui_settings_logic STATIC Settings.cpp SettingsFile.cpp IniText.cpp SavedState.cpp)
target_include_directories(qm_ui_settings_logic PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(qm_ui_settings_logic PUBLIC qm_library qm_rtl)
qm_fuzz_instrument(qm_ui_settings_logic)
