# What `cmake --install` puts under the prefix for a game that embeds the layer:
# the static libraries Tandory::layer needs, the public headers, the assets
# (the shipped ones with the art and sounds the build made), the CMake package
# files and tandory.pc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TANDORY_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tandory)
set(TANDORY_INSTALL_ASSETSDIR ${CMAKE_INSTALL_DATADIR}/tandory/assets)

# The libraries of the tree under `target`, each before those it needs, and
# the packages it needs from outside. Read from the link graph, so the list
# follows however the engine's modules are split.
function(tandory_link_closure target out_libs out_imported)
  set(order "")
  set(imported "")
  set(visiting "")
  function(_tandory_visit t)
    if(t IN_LIST order OR t IN_LIST visiting)
      return()
    endif()
    list(APPEND visiting ${t})
    set(visiting ${visiting} PARENT_SCOPE)
    get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
    if(deps)
      foreach(dep ${deps})
        if(NOT TARGET ${dep})
          continue()
        endif()
        get_target_property(is_imported ${dep} IMPORTED)
        if(is_imported)
          if(NOT dep IN_LIST imported)
            list(APPEND imported ${dep})
          endif()
        else()
          _tandory_visit(${dep})
        endif()
      endforeach()
    endif()
    list(PREPEND order ${t})
    set(order ${order} PARENT_SCOPE)
    set(imported ${imported} PARENT_SCOPE)
  endfunction()
  _tandory_visit(${target})
  set(${out_libs} ${order} PARENT_SCOPE)
  set(${out_imported} ${imported} PARENT_SCOPE)
endfunction()

tandory_link_closure(tandory_embed tandory_installed_libs tandory_imported)

# The packages the imported targets come from, as find_dependency and pkg-config name them.
set(tandory_find_dependencies "")
set(tandory_pc_requires "")
foreach(dep ${tandory_imported})
  if(dep STREQUAL "SQLite::SQLite3")
    string(APPEND tandory_find_dependencies "find_dependency(SQLite3)\n")
    list(APPEND tandory_pc_requires sqlite3)
  elseif(dep STREQUAL "CURL::libcurl")
    string(APPEND tandory_find_dependencies "find_dependency(CURL)\n")
    list(APPEND tandory_pc_requires libcurl)
  elseif(dep STREQUAL "nlohmann_json::nlohmann_json")
    string(APPEND tandory_find_dependencies "find_dependency(nlohmann_json 3)\n")
    list(APPEND tandory_pc_requires nlohmann_json)
  elseif(dep STREQUAL "Threads::Threads")
    string(APPEND tandory_find_dependencies "find_dependency(Threads)\n")
  else()
    message(FATAL_ERROR "Tandory::layer needs ${dep}; say in cmake/TandoryInstall.cmake which package it comes from")
  endif()
endforeach()

# The tree's include folders hold for its own build only; an installed library's users see the installed headers.
foreach(lib ${tandory_installed_libs})
  get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    set(wrapped "")
    foreach(dir ${dirs})
      if(dir MATCHES "^\\$<")
        list(APPEND wrapped "${dir}")
      else()
        list(APPEND wrapped "$<BUILD_INTERFACE:${dir}>")
      endif()
    endforeach()
    set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${wrapped}")
  endif()
endforeach()
set_target_properties(tandory_embed PROPERTIES EXPORT_NAME layer)
target_include_directories(tandory_embed INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_compile_features(tandory_embed INTERFACE cxx_std_20)

# Libraries built with sanitizers need their runtimes wherever they are linked.
string(REGEX MATCHALL "-fsanitize=[^ ]+" tandory_sanitizers "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE}}")
if(tandory_sanitizers)
  target_link_options(tandory_embed INTERFACE "$<INSTALL_INTERFACE:${tandory_sanitizers}>")
endif()

install(TARGETS ${tandory_installed_libs} EXPORT TandoryTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/tandory DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${TANDORY_INSTALL_ASSETSDIR})
install(EXPORT TandoryTargets NAMESPACE Tandory:: DESTINATION ${TANDORY_INSTALL_CMAKEDIR})

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/TandoryConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/TandoryConfig.cmake
                              INSTALL_DESTINATION ${TANDORY_INSTALL_CMAKEDIR}
                              PATH_VARS TANDORY_INSTALL_ASSETSDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/TandoryConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)

# tandory.pc: the libraries in link order, then the sanitizer runtimes; the
# prefix is found from where the file lies, so the install can be moved.
set(tandory_pc_libs "")
foreach(lib ${tandory_installed_libs})
  get_target_property(type ${lib} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    string(APPEND tandory_pc_libs " -l$<TARGET_FILE_BASE_NAME:${lib}>")
  endif()
endforeach()
list(JOIN tandory_sanitizers " " tandory_pc_sanitizers)
file(RELATIVE_PATH tandory_pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" tandory_pc_to_prefix "${tandory_pc_to_prefix}")
list(JOIN tandory_pc_requires " " tandory_pc_requires)
configure_file(${CMAKE_SOURCE_DIR}/cmake/tandory.pc.in ${CMAKE_BINARY_DIR}/tandory.pc.configured @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/tandory.pc INPUT ${CMAKE_BINARY_DIR}/tandory.pc.configured)

install(FILES ${CMAKE_BINARY_DIR}/TandoryConfig.cmake ${CMAKE_BINARY_DIR}/TandoryConfigVersion.cmake
        DESTINATION ${TANDORY_INSTALL_CMAKEDIR})
install(FILES ${CMAKE_BINARY_DIR}/tandory.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
