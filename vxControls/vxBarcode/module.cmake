# Barcodes are encoded by the zint library. Debian's zint ships no
# pkg-config file, so the header and library are looked up directly.
find_path(VX_ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(VX_ZINT_LIBRARY zint REQUIRED)
target_include_directories(${TARGET} PRIVATE ${VX_ZINT_INCLUDE_DIR})
target_link_libraries(${TARGET} PUBLIC ${VX_ZINT_LIBRARY})
