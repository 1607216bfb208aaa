# Unicode case mapping comes from ICU. Its library is opened when a text that
# is not plain ASCII is first cased (loading it at start-up cost every start
# several milliseconds), so only its headers are used at build time.
pkg_check_modules(VX_ICU REQUIRED IMPORTED_TARGET icu-uc)
target_include_directories(${TARGET} PUBLIC ${VX_ICU_INCLUDE_DIRS})
