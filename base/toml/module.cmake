# The TOML reader: toml++ (Debian's package). Only tomlget's .cpp files
# include its header. Its headers carry the whole implementation, so it is
# compiled in rather than linked as a shared library: loading that library
# cost every start of the program a few milliseconds.
find_package(tomlplusplus REQUIRED)
get_target_property(vx_toml_include tomlplusplus::tomlplusplus INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(${TARGET} PRIVATE ${vx_toml_include})
target_compile_definitions(${TARGET} PRIVATE TOML_HEADER_ONLY=1)
