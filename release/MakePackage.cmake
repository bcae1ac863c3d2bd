# Writes the release archive (cmake -P, run by the dist target): strips the
# shipped binaries into a fresh staging folder, keeps each one's debug
# information in SYMBOLS with a debug link to it from the stripped file, puts
# the manual and its pictures beside the module, and zips the staging folder. The archive is written under a temporary name and
# renamed at the end, so a failed run leaves no archive that looks complete.
foreach(var OBJCOPY ARCHIVE SYMBOLS STAGE VERSION MODULE IMAGE_LIBRARY MANUAL MANUAL_PICTURES INSTALL_TEXT)
  if(NOT ${var})
    message(FATAL_ERROR "MakePackage.cmake needs -D${var}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

# ship(<binary> <path in the archive>)
function(ship binary entry)
  get_filename_component(name ${binary} NAME)
  set(debug ${SYMBOLS}/${name}.debug)
  run(${OBJCOPY} --only-keep-debug ${binary} ${debug})
  run(${OBJCOPY} --strip-all --add-gnu-debuglink=${debug} ${binary} ${STAGE}/${entry})
endfunction()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/tsx ${SYMBOLS})
ship(${MODULE} tsx/Quillmere2.tsx)
ship(${IMAGE_LIBRARY} VSIMG32L.DLL)
file(COPY_FILE ${MANUAL} ${STAGE}/tsx/Quillmere2.html)
file(COPY ${MANUAL_PICTURES}/ DESTINATION ${STAGE}/tsx/Quillmere2-manual FILES_MATCHING PATTERN "*.png")

set(HELP_ENTRY "")
if(HELP)
  file(COPY_FILE ${HELP} ${STAGE}/tsx/Quillmere2.HLP)
  set(HELP_ENTRY "  tsx\\Quillmere2.HLP   its help file\n")
endif()
# Notepad before Windows 10 shows a text without carriage returns as one line.
file(READ ${INSTALL_TEXT} text)
string(CONFIGURE "${text}" text @ONLY)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${STAGE}/INSTALL.txt "${text}")

# Only one archive in the folder: the symbols there belong to it.
get_filename_component(folder ${ARCHIVE} DIRECTORY)
file(GLOB old ${folder}/*.zip ${folder}/*.zip.part)
if(old)
  file(REMOVE ${old})
endif()
file(GLOB_RECURSE entries RELATIVE ${STAGE} ${STAGE}/*)
list(SORT entries)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE}.part --format=zip -- ${entries}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${ARCHIVE}.part)
  message(FATAL_ERROR "cannot write ${ARCHIVE}")
endif()
file(RENAME ${ARCHIVE}.part ${ARCHIVE})
message(STATUS "Release archive: ${ARCHIVE}")
