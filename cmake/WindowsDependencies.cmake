# The headers a Windows build takes from the build machine's Debian packages: SQLite's API
# (libsqlite3-dev; the library itself is the station's sqlite3.dll, loaded at run time) and
# nlohmann/json for the host tool (nlohmann-json3-dev). They are copied into the build tree so
# that the cross compiler never sees the rest of the machine's /usr/include.
set(DZ_WINDOWS_HEADERS ${CMAKE_BINARY_DIR}/windows-headers)

find_file(DZ_SQLITE3_HEADER sqlite3.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${DZ_SQLITE3_HEADER} ${DZ_WINDOWS_HEADERS}/sqlite/sqlite3.h COPYONLY)
add_library(dz_sqlite_header INTERFACE)
target_include_directories(dz_sqlite_header SYSTEM INTERFACE ${DZ_WINDOWS_HEADERS}/sqlite)

find_path(DZ_NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${DZ_NLOHMANN_JSON_DIR}/nlohmann DESTINATION ${DZ_WINDOWS_HEADERS}/json)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${DZ_WINDOWS_HEADERS}/json)

# A DLL that exports exactly the names of its .def file, undecorated: without the "lib"
# prefix, the stdcall decorations of x86 ("InitReports@16") matched to the plain names and
# stripped, and no import library beside it.
function(dz_windows_exports target def)
  target_sources(${target} PRIVATE ${def})
  set_target_properties(${target} PROPERTIES PREFIX "" LINK_DEPENDS ${def})
  target_link_options(${target} PRIVATE "LINKER:--enable-stdcall-fixup" "LINKER:--kill-at" "LINKER:--no-undefined")
endfunction()
