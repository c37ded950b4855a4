# The application's code is gathered from its folders, then built twice: once
# for the Ambrix configuration (the task wizard) and once for the
# remote-package configuration. The switch is a compile definition.
set_property(GLOBAL PROPERTY AMBRIX_APP_SOURCES "")
set_property(GLOBAL PROPERTY AMBRIX_APP_LIBRARIES "")

# Every .cpp of the calling folder (and its subfolders) is application code.
function(ambrix_add_app_folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # main() belongs to the executables, so tests can link the application code.
  list(FILTER found EXCLUDE REGEX "/AppMain/main\\.cpp$")
  ambrix_add_app_sources(${found})
endfunction()

function(ambrix_add_app_sources)
  foreach(src IN LISTS ARGN)
    get_filename_component(abs ${src} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY AMBRIX_APP_SOURCES ${abs})
  endforeach()
endfunction()

function(ambrix_link_app_libraries)
  set_property(GLOBAL APPEND PROPERTY AMBRIX_APP_LIBRARIES ${ARGN})
endfunction()

function(ambrix_finish_app)
  get_property(sources GLOBAL PROPERTY AMBRIX_APP_SOURCES)
  get_property(libs GLOBAL PROPERTY AMBRIX_APP_LIBRARIES)
  foreach(config ambrix ambrix-remote)
    set(lib ${config}-app)
    add_library(${lib} STATIC ${sources})
    target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${lib} PUBLIC
      QVCore QVRuntime QVPlugInCommon HalvornThreads HalvornNetworking Platform
      ${libs} wx::wx qt::qt PkgConfig::PANGOCAIRO Boost::boost CurlOnFirstUse Threads::Threads)
    add_executable(${config} ${CMAKE_SOURCE_DIR}/AppMain/main.cpp)
    target_link_libraries(${config} PRIVATE ${lib})
    install(TARGETS ${config} RUNTIME DESTINATION bin)
  endforeach()
  target_compile_definitions(ambrix-remote-app PUBLIC QV_REMOTE_PACKAGE_CONFIGURATION=1)
  install(DIRECTORY ${AMBRIX_BIN_DIR}/plug-ins DESTINATION bin OPTIONAL)
  # ambrix-remote reads config/QVRemoteSettings.ini beside its own folder; the
  # package maker puts the file there.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/config)
  install(DIRECTORY DESTINATION config)
endfunction()
