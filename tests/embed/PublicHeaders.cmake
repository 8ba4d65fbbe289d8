# Every public header stands alone: it compiles with nothing but the public
# include folder and the standard library, and names none of the libraries the
# layer is built on (a host must not need their headers, nor see their types).
#   cmake -DCXX=<compiler> -DINCLUDE_DIR=<include> -DWORK_DIR=<scratch> -P PublicHeaders.cmake
file(GLOB headers RELATIVE ${INCLUDE_DIR} ${INCLUDE_DIR}/tandory/*.h)
if(NOT headers)
  message(FATAL_ERROR "no public headers under ${INCLUDE_DIR}/tandory")
endif()
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures "")
foreach(header ${headers})
  file(READ ${INCLUDE_DIR}/${header} text)
  string(REGEX MATCH "SDL|[Ss][Qq][Ll]ite|[Cc][Uu][Rr][Ll]|nlohmann" private_name "${text}")
  if(private_name)
    list(APPEND failures "${header} names ${private_name}")
  endif()
  string(REGEX MATCHALL "#include \"[^\"]*\"" includes "${text}")
  foreach(line ${includes})
    if(NOT line MATCHES "^#include \"tandory/")
      list(APPEND failures "${header}: ${line} is not a public header")
    endif()
  endforeach()
  string(MAKE_C_IDENTIFIER ${header} name)
  # Twice: the second include must be a no-op.
  file(WRITE ${WORK_DIR}/${name}.cpp "#include \"${header}\"\n#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I${INCLUDE_DIR}
                          ${WORK_DIR}/${name}.cpp
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    list(APPEND failures "${header} does not compile on its own:\n${errors}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH headers count)
message(STATUS "${count} public headers stand alone")
