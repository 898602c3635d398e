# Run by CPack on the files it is about to pack: the program loses the
# .comment and .note sections (compiler versions), as dh_strip does.
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/halvedon)
if(NOT programs)
  message(FATAL_ERROR "No bin/halvedon under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_HALVEDON_STRIP} --remove-section=.comment
                          --remove-section=.note ${program}
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Cannot strip ${program}: ${errors}")
  endif()
endforeach()
