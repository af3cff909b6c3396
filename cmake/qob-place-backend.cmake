# cmake -DFROM=<jar> -DTO=<folder> -P qob-place-backend.cmake: puts the back end
# beside a program, with the class-data archives that lie beside the jar.
# An archive fits only the very file it was made with, not a copy of it, so
# the jar is hard-linked where the file system allows it, and the archives with
# it; where it does not, the jar is copied and the back end starts without them.
get_filename_component(from "${FROM}" DIRECTORY)
get_filename_component(from "${from}" REALPATH)
get_filename_component(to "${TO}" REALPATH)
if(from STREQUAL to)
  return()
endif()
set(archives qob.jsa qob-display.jsa)
foreach(name qob.jar ${archives})
  file(REMOVE "${TO}/${name}")
endforeach()
file(CREATE_LINK "${FROM}" "${TO}/qob.jar" RESULT linked)
if(NOT linked EQUAL 0)
  file(COPY_FILE "${FROM}" "${TO}/qob.jar")
  return()
endif()
foreach(name ${archives})
  if(EXISTS "${from}/${name}")
    file(CREATE_LINK "${from}/${name}" "${TO}/${name}" RESULT ignored)
  endif()
endforeach()
