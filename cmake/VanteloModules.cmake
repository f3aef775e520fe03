# vantelo_add_modules([EVERY_FOLDER] folder...): adds each listed folder of the current source folder,
# in the order given (bottom floor first). A listed folder that is missing, or has no CMakeLists.txt,
# is a broken checkout rather than an optional part, so configuration stops instead of quietly
# building less. With EVERY_FOLDER, a folder that has a CMakeLists.txt but is not listed stops it too,
# so that a new folder (of tests, say) cannot be left out of the build unnoticed.
function(vantelo_add_modules)
  cmake_parse_arguments(PARSE_ARGV 0 arg "EVERY_FOLDER" "" "")
  foreach(module IN LISTS arg_UNPARSED_ARGUMENTS)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${module}/CMakeLists.txt)
      message(FATAL_ERROR "Listed module folder is missing: ${CMAKE_CURRENT_SOURCE_DIR}/${module}/CMakeLists.txt")
    endif()
  endforeach()
  if(arg_EVERY_FOLDER)
    file(GLOB present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(entry IN LISTS present)
      get_filename_component(folder ${entry} DIRECTORY)
      if(NOT folder IN_LIST arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "Module folder is not listed: ${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
      endif()
    endforeach()
  endif()
  foreach(module IN LISTS arg_UNPARSED_ARGUMENTS)
    add_subdirectory(${module})
  endforeach()
endfunction()
