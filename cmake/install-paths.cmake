# Run by cmake --install, once the prefix is known: writes the two installed
# files that hold it, qob.pc and support/internal/installed-jar.h, into
# QOB_BINARY_DIR, from where the install rules copy them. The prefix has
# passed install-prefix-check.cmake.
#
# Expects QOB_PREFIX, QOB_LIBDIR, QOB_INCLUDEDIR, QOB_DATADIR, QOB_VERSION,
# QOB_ENTRY_CHECK (empty, or "yes" for the link-time entry check),
# QOB_SOURCE_DIR and QOB_BINARY_DIR.

# A value in qob.pc with a backslash before every character that is not a
# plain path character; pkg-config reads the escapes and writes its own.
function(qob_pc_escape text out)
  set(escaped "")
  string(LENGTH "${text}" length)
  math(EXPR last "${length} - 1")
  if(length GREATER 0)
    foreach(i RANGE ${last})
      string(SUBSTRING "${text}" ${i} 1 c)
      string(HEX "${c}" hex)
      if(c MATCHES "^[A-Za-z0-9/._+,=@:~-]$" OR hex STRGREATER_EQUAL "80")
        string(APPEND escaped "${c}")
      else()
        string(APPEND escaped "\\${c}")
      endif()
    endforeach()
  endif()
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# A C++ string literal of text: plain path characters as they are, every
# other byte as a three-digit octal escape, whatever the compiler's
# character sets.
function(qob_cxx_literal text out)
  set(literal "\"")
  string(LENGTH "${text}" length)
  math(EXPR last "${length} - 1")
  if(length GREATER 0)
    foreach(i RANGE ${last})
      string(SUBSTRING "${text}" ${i} 1 c)
      if(c MATCHES "^[A-Za-z0-9/._+,=@:~ -]$")
        string(APPEND literal "${c}")
      else()
        string(HEX "${c}" hex)
        math(EXPR byte "0x${hex}")
        math(EXPR high "${byte} / 64")
        math(EXPR middle "${byte} / 8 % 8")
        math(EXPR low "${byte} % 8")
        string(APPEND literal "\\${high}${middle}${low}")
      endif()
    endforeach()
  endif()
  set(${out} "${literal}\"" PARENT_SCOPE)
endfunction()

qob_pc_escape("${QOB_PREFIX}" QOB_PC_PREFIX)
qob_pc_escape("${QOB_LIBDIR}" QOB_PC_LIBDIR)
qob_pc_escape("${QOB_INCLUDEDIR}" QOB_PC_INCLUDEDIR)
if(QOB_ENTRY_CHECK)
  set(QOB_PC_ENTRY_CHECK "\${libdir}/qob/entry-check.ld")
else()
  set(QOB_PC_ENTRY_CHECK "")
endif()
configure_file("${QOB_SOURCE_DIR}/cmake/qob.pc.in" "${QOB_BINARY_DIR}/qob.pc" @ONLY)

qob_cxx_literal("${QOB_PREFIX}/${QOB_DATADIR}/qob/qob.jar" QOB_JAR_LITERAL)
file(WRITE "${QOB_BINARY_DIR}/installed-jar.h"
"// Written by cmake --install: where the display back end was installed.
#ifndef SUPPORT_INTERNAL_INSTALLED_JAR_H
#define SUPPORT_INTERNAL_INSTALLED_JAR_H

namespace qob::detail {
inline constexpr const char INSTALLED_JAR[] = ${QOB_JAR_LITERAL};
}  // namespace qob::detail

#endif
")
