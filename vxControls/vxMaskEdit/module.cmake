# Regex masks match through PCRE2, which can tell a text that may still
# become a match from one that cannot.
pkg_check_modules(VX_PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
target_link_libraries(${TARGET} PUBLIC PkgConfig::VX_PCRE2)
