# The application's layers, lowest first, each a library of its own folders.
# Headers are named by their path from the repository root, but a library
# publishes only its own folders (links to them under layers/NAME in the build
# folder): a file sees the headers of its layer and of the layers it links, and
# an include that points upward does not compile.
#
# ambrix_add_layer(NAME [FOLDERS ...] [FLAT_FOLDERS ...] [EXCLUDE ...] [LIBS ...])
# FOLDERS take every .cpp beneath them, FLAT_FOLDERS those of the folder itself.
function(ambrix_add_layer name)
  cmake_parse_arguments(L "" "" "FOLDERS;FLAT_FOLDERS;EXCLUDE;LIBS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  set(sources)
  foreach(folder IN LISTS L_FOLDERS L_FLAT_FOLDERS)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  foreach(folder IN LISTS L_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(folder IN LISTS L_FLAT_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(excluded IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# The toolkit: logging and file helpers, widgets and dialog bases.
ambrix_add_layer(UserInterface
  FOLDERS UserInterface
  EXCLUDE UserInterface/UtilityClasses/UserQuestionDialogs.cpp
  LIBS QVCore QVPlugInCommon Platform wx::wx qt::qt Boost::boost)

# The model's questions as the toolkit's message boxes, installed when the
# toolkit starts: linked whole into every program with the application's windows.
add_library(UserQuestionDialogs STATIC ${CMAKE_SOURCE_DIR}/UserInterface/UtilityClasses/UserQuestionDialogs.cpp)
target_link_libraries(UserQuestionDialogs PUBLIC QVCore wx::wx)

# The cloud REST client, the task files, the participant road's rules and the
# SMTP mailer; no windows.
ambrix_add_layer(AmbrixCloud
  FLAT_FOLDERS Cloud Mail
  LIBS UserInterface QVPlugInCommon HalvornNetworking wx::wx qt::qt ZLIB::ZLIB)

# The views, editors, dialogs and panels, the task wizard among them.
ambrix_add_layer(GuiViewClasses
  FOLDERS GuiViewClasses NonPersistentHelpers PICommon
  LIBS AmbrixCloud UserInterface AmbrixResources QVCore QVRuntime QVPlugInCommon wx::wx qt::qt Boost::boost
       "$<LINK_LIBRARY:WHOLE_ARCHIVE,UserQuestionDialogs>")

# The shell: the application object, its start-up and frames. Built once; each
# executable's main tells it which configuration it runs.
ambrix_add_layer(ambrix-app
  FLAT_FOLDERS AppMain
  EXCLUDE AppMain/main.cpp AppMain/RemoteMain.cpp AppMain/ProgramEntry.cpp
  LIBS GuiViewClasses AmbrixSimpleMapiMail HalvornThreads HalvornNetworking Platform
       PkgConfig::PANGOCAIRO CurlOnFirstUse Threads::Threads)

# wxWidgets' application factory lives beside the entry, out of the library
# the tests link, which make applications of their own.
add_library(ambrix-entry STATIC ${CMAKE_SOURCE_DIR}/AppMain/ProgramEntry.cpp)
target_link_libraries(ambrix-entry PUBLIC ambrix-app)
add_executable(ambrix ${CMAKE_SOURCE_DIR}/AppMain/main.cpp)
add_executable(ambrix-remote ${CMAKE_SOURCE_DIR}/AppMain/RemoteMain.cpp)
foreach(program ambrix ambrix-remote)
  target_link_libraries(${program} PRIVATE ambrix-entry)
  install(TARGETS ${program} RUNTIME DESTINATION bin)
endforeach()

install(DIRECTORY ${AMBRIX_BIN_DIR}/plug-ins DESTINATION bin OPTIONAL)
# ambrix-remote reads config/QVRemoteSettings.ini beside its own folder; the
# package maker puts the file there.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/config)
install(DIRECTORY DESTINATION config)
