# The TOML reader: toml++ (Debian's shared build). Only tomlget's .cpp files
# include its header.
find_package(tomlplusplus REQUIRED)
target_link_libraries(${TARGET} PRIVATE tomlplusplus::tomlplusplus)
