# The sqlite data sources of reports: Debian's libsqlite3.
find_package(SQLite3 REQUIRED)
target_link_libraries(${TARGET} PUBLIC SQLite::SQLite3)
