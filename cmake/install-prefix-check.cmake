# Run by cmake --install before anything is copied: a prefix that the
# installed qob.pc cannot name is refused. pkg-config hands its flags to a
# shell (a Makefile's commands, eval) with escapes of its own, but leaves $,
# ( and ) as they are, which the shell then expands or chokes on; a line
# break would end a line of qob.pc.
if(CMAKE_INSTALL_PREFIX MATCHES "[$()\n\r]")
  message(FATAL_ERROR
    "Cannot install into \"${CMAKE_INSTALL_PREFIX}\": qob.pc, the pkg-config file, cannot "
    "name a folder whose path holds $, (, ) or a line break. Choose another prefix.")
endif()
