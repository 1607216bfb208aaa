// A small, fast zlib stream writer for the PDF filter /FlateDecode: one
// deflate block with the fixed Huffman codes, matches found greedily over
// hash chains. Small and quick rather than strong; it has no options.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Appends one complete zlib stream that inflates to exactly the input.
void DeflateZlib(const uint8_t* data, size_t length, std::string& out);
