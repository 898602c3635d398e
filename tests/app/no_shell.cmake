# Fails when any source under SRC starts a process or a shell: links and the
# help file go through the desktop services, and nothing outside input says
# can become a command line.  Run: cmake -DSRC=<src folder> -P no_shell.cmake
file(GLOB_RECURSE sources "${SRC}/*.cpp" "${SRC}/*.h")
set(patterns
  "QProcess[^E]" "QProcess$" "startDetached" "(^|[^A-Za-z0-9_.>])system *\\("
  "popen *\\(" "(^|[^A-Za-z0-9_])exec[lv]p?e? *\\(" "posix_spawnp? *\\(" "(^|[^A-Za-z0-9_])fork *\\(")
set(found "")
foreach(source ${sources})
  file(STRINGS "${source}" lines)
  foreach(line IN LISTS lines)
    foreach(pattern ${patterns})
      if(line MATCHES "${pattern}")
        string(APPEND found "\n  ${source}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found under ${SRC}")
endif()
if(found)
  message(FATAL_ERROR "process or shell calls in the program's sources:${found}")
endif()
message(STATUS "${count} source files, no process or shell calls")
