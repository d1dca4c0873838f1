# SPDX-License-Identifier: GPL-3.0-or-later
# Settings every target of the project shares: language level and warnings.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_library(tirvald_settings INTERFACE)
target_compile_features(tirvald_settings INTERFACE cxx_std_20)
# MSVC (a native Windows build with Qt's MSVC kit) reads the sources as UTF-8 only when told.
target_compile_options(tirvald_settings INTERFACE
    $<IF:$<CXX_COMPILER_ID:MSVC>,/W4;/utf-8;/permissive-,-Wall;-Wextra;-Wpedantic>)

# Qt code states the encoding of every literal and connects only with a context object.
add_library(tirvald_qt_settings INTERFACE)
target_link_libraries(tirvald_qt_settings INTERFACE tirvald_settings)
target_compile_definitions(tirvald_qt_settings INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT)
