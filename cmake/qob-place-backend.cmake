# cmake -DFROM=<jar> -DTO=<folder> -DNAME=<program> -P qob-place-backend.cmake:
# puts the back end beside a program, with the class-data archives that lie
# beside the jar. An archive fits only the very file it was made with, not a
# copy of it, so the jar is hard-linked where the file system allows it, and
# the archives with it; where it does not, the jar is copied and the back end
# starts without them. Each file is made under a name of the program's own and
# renamed into place: programs built side by side in one folder must never
# write into the file another has just linked, the jar of the build itself.
get_filename_component(from "${FROM}" DIRECTORY)
get_filename_component(from "${from}" REALPATH)
get_filename_component(to "${TO}" REALPATH)
if(from STREQUAL to)
  return()
endif()
set(archives qob.jsa qob-display.jsa)

# Sets place_failed when the file could not be linked (nor, with copy, copied).
function(place source target copy)
  set(part "${TO}/.${target}.${NAME}")
  file(REMOVE "${part}")
  # The result is 0, or what went wrong.
  file(CREATE_LINK "${source}" "${part}" RESULT result)
  set(failed TRUE)
  if(result STREQUAL "0")
    set(failed FALSE)
  elseif(copy)
    file(COPY_FILE "${source}" "${part}")
    set(failed FALSE)
  endif()
  if(NOT failed)
    file(RENAME "${part}" "${TO}/${target}")
  endif()
  # Renamed onto a link of the same file, it stays where it was.
  file(REMOVE "${part}")
  set(place_failed ${failed} PARENT_SCOPE)
endfunction()

place("${FROM}" qob.jar FALSE)
if(place_failed)
  place("${FROM}" qob.jar TRUE)
  foreach(name ${archives})
    file(REMOVE "${TO}/${name}")
  endforeach()
  return()
endif()
foreach(name ${archives})
  if(EXISTS "${from}/${name}")
    place("${from}/${name}" ${name} FALSE)
  else()
    file(REMOVE "${TO}/${name}")
  endif()
endforeach()
