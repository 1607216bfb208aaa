# Unicode case mapping comes from ICU.
pkg_check_modules(VX_ICU REQUIRED IMPORTED_TARGET icu-uc)
target_link_libraries(${TARGET} PUBLIC PkgConfig::VX_ICU)
