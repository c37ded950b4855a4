# Debian's CMake predates wxWidgets' imported target: wrap FindwxWidgets' variables.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS xrc html qa adv aui core xml net base)
add_library(wx::wx INTERFACE IMPORTED GLOBAL)
target_include_directories(wx::wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(wx::wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(wx::wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(wx::wx INTERFACE ${wxWidgets_LIBRARIES})

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui)
# wxWidgets and Qt both want the words signals/slots/emit.
add_library(qt::qt INTERFACE IMPORTED GLOBAL)
target_link_libraries(qt::qt INTERFACE Qt5::Core Qt5::Gui)
target_compile_definitions(qt::qt INTERFACE QT_NO_KEYWORDS)

# GTK's text layout, for warming the font caches while the program starts.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)

find_package(Boost 1.74 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(Threads REQUIRED)
# The task packages are unpacked with zlib.
find_package(ZLIB REQUIRED)
