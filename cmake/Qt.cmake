# Qt 6 Widgets, SerialPort and Test for the windows, and QScintilla for the
# editors. Debian's QScintilla ships no CMake package: its header folder and
# library are looked up and wrapped in the imported target TV::QScintilla.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets SerialPort Test)

find_path(TV_QSCINTILLA_INCLUDE_DIR Qsci/qsciscintilla.h
  PATH_SUFFIXES qt6 x86_64-linux-gnu/qt6 aarch64-linux-gnu/qt6)
find_library(TV_QSCINTILLA_LIBRARY NAMES qscintilla2_qt6)
if(NOT TV_QSCINTILLA_INCLUDE_DIR OR NOT TV_QSCINTILLA_LIBRARY)
  message(FATAL_ERROR "QScintilla fuer Qt 6 fehlt: apt-get install libqscintilla2-qt6-dev")
endif()

add_library(TV::QScintilla UNKNOWN IMPORTED)
set_target_properties(TV::QScintilla PROPERTIES
  IMPORTED_LOCATION "${TV_QSCINTILLA_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${TV_QSCINTILLA_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "Qt6::Widgets")
