# cJSON (Debian's libcjson-dev) reads the debug adapter's messages.
find_package(cJSON REQUIRED)
target_link_libraries(${TARGET} PUBLIC ${CJSON_LIBRARIES})
target_include_directories(${TARGET} PRIVATE ${CJSON_INCLUDE_DIRS})
