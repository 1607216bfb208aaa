// The zlib streams of the PDF writer's compressor: exact bytes where the
// format fixes them, the symbols it chooses, and zlib inflating every
// output back to its input.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "vxControls/vxPdf/vxDeflate.h"

namespace deflate_test {

std::string Deflate(const std::string& in) {
  std::string out;
  DeflateZlib(reinterpret_cast<const uint8_t*>(in.data()), in.size(), out);
  return out;
}

// The 16 spare bytes let a slightly too long output come back and differ from the input, instead
// of ending as a buffer error. A zlib failure is returned as text, so the comparison fails and
// prints the code.
std::string Inflate(const std::string& z, size_t expect) {
  std::string out(expect + 16, '\0');
  uLongf len = static_cast<uLongf>(out.size());
  const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(z.data()),
                            static_cast<uLong>(z.size()));
  if (rc != Z_OK) return "<zlib error " + std::to_string(rc) + ">";
  out.resize(len);
  return out;
}

// The symbols of a fixed-code block: literals as themselves, matches as
// (length, distance), enough to see what the compressor chose.
struct Sym {
  int32_t literal;  // -1 for a match
  int32_t length, distance;
  bool operator==(const Sym&) const = default;
};

// Reads deflate's bit order: bytes in sequence, each from its lowest bit up. It keeps a reference,
// so the string must outlive the reader.
class BitReader {
 public:
  explicit BitReader(const std::string& s) : s_(s), pos_(16) {}  // after the zlib header
  // Plain values come lowest bit first. The byte 0x03 read as Bits(1) then Bits(2) gives 1 and 1:
  // final block, fixed codes.
  uint32_t Bits(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i, ++pos_) v |= ((static_cast<uint8_t>(s_[pos_ / 8]) >> (pos_ % 8)) & 1u) << i;
    return v;
  }
  // Huffman codes are packed the other way round from plain values, so they are built bit by bit
  // with a shift.
  uint32_t Code(int n) {  // most significant bit first
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 1) | Bits(1);
    return v;
  }

 private:
  const std::string& s_;
  size_t pos_;
};

// Decodes one block and stops at its end symbol. It expects that block to be final and to use
// fixed codes, which the first two checks state; the checksum after it is not read.
std::vector<Sym> FixedSymbols(const std::string& z) {
  static const int lbase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int lext[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static const int dbase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static const int dext[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  BitReader r(z);
  std::vector<Sym> out;
  EXPECT_EQ(r.Bits(1), 1u);  // final
  EXPECT_EQ(r.Bits(2), 1u);  // fixed codes
  for (;;) {
    // Fixed codes are 7, 8 or 9 bits long, and the value so far tells whether to read on. For 'a'
    // (97) the first 7 bits are 0x48, above 0x17; with the eighth the code is 0x91, and 0x91 -
    // 0x30 = 97.
    uint32_t c = r.Code(7);
    int32_t sym;
    if (c <= 0x17) {
      sym = static_cast<int32_t>(c) + 256;
    } else {
      c = (c << 1) | r.Code(1);
      if (c >= 0x30 && c <= 0xBF) {
        sym = static_cast<int32_t>(c - 0x30);
      } else if (c >= 0xC0 && c <= 0xC7) {
        sym = static_cast<int32_t>(c - 0xC0) + 280;
      } else {
        // What is left are the 9-bit codes from 0x190 up, the literals 144 to 255.
        c = (c << 1) | r.Code(1);
        sym = static_cast<int32_t>(c - 0x190) + 144;
      }
    }
    if (sym == 256) break;
    if (sym < 256) {
      out.push_back({sym, 0, 0});
      continue;
    }
    const int li = sym - 257;
    // Base plus extra bits: length 225 is symbol 283, base 195 and 30 in five extra bits.
    const int length = lbase[li] + static_cast<int>(r.Bits(lext[li]));
    // Distance codes are always 5 bits in a fixed block. The farthest, 32768, is 24577 plus 8191,
    // thirteen extra bits all set.
    const int di = static_cast<int>(r.Code(5));
    const int distance = dbase[di] + static_cast<int>(r.Bits(dext[di]));
    out.push_back({-1, length, distance});
  }
  return out;
}

TEST(Deflate, EmptyInputIsTheSmallestStream) {
  // Two header bytes, then 10 bits of block (final, fixed, the seven zeros of the end symbol)
  // padded to two bytes, then the Adler-32 of nothing, which is 1. The length is given because the
  // literal contains zero bytes.
  EXPECT_EQ(Deflate(""), std::string("\x78\x01\x03\x00\x00\x00\x00\x01", 8));
}

TEST(Deflate, ChoosesLiteralsAndLongestNearestMatches) {
  EXPECT_EQ(FixedSymbols(Deflate("a")), (std::vector<Sym>{{'a', 0, 0}}));
  EXPECT_EQ(FixedSymbols(Deflate("ab")), (std::vector<Sym>{{'a', 0, 0}, {'b', 0, 0}}));
  // One literal, then copies from one byte back that overlap what they write: 1 + 3 * 258 + 225 =
  // 1000.
  EXPECT_EQ(FixedSymbols(Deflate(std::string(1000, 'x'))),
            (std::vector<Sym>{{'x', 0, 0}, {-1, 258, 1}, {-1, 258, 1}, {-1, 258, 1}, {-1, 225, 1}}));
  // The nearer of two equal matches wins.
  const std::vector<Sym> s = FixedSymbols(Deflate("abcXabcYabc"));
  ASSERT_EQ(s.size(), 7u);
  EXPECT_EQ(s[4], (Sym{-1, 3, 4}));
  EXPECT_EQ(s[6], (Sym{-1, 3, 4}));
  // A match exactly a window back is allowed; one byte farther is not.
  std::mt19937 rng(7);
  std::string block(40, '\0');
  for (char& c : block) c = static_cast<char>(rng());
  // The filler makes block and filler together 32768 bytes, so the second block starts exactly one
  // window after the first. Its lowercase letters make a nearer copy of the random block unlikely.
  std::string filler(32768 - block.size(), '\0');
  for (char& c : filler) c = static_cast<char>('a' + rng() % 26);
  bool farthest = false;
  for (const Sym& m : FixedSymbols(Deflate(block + filler + block))) {
    EXPECT_TRUE(m.literal >= 0 || (m.length >= 3 && m.length <= 258 && m.distance <= 32768));
    farthest = farthest || (m.literal < 0 && m.distance == 32768);
  }
  EXPECT_TRUE(farthest);
}

TEST(Deflate, ZlibInflatesEveryOutput) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 rng(1);
  std::string noise(200000, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "BT /F0 12 Tf " + std::to_string(i % 97) + " 0 Td (line) Tj ET\n";
  std::string runs;
  for (int i = 0; i < 3000; ++i) runs += std::string(static_cast<size_t>(rng() % 300), static_cast<char>(rng()));
  // Lengths 0 to 3 lie around the shortest possible match of 3, and the long inputs reach well
  // past the 32768-byte window.
  for (const std::string& in : {std::string(), std::string("x"), std::string("xy"), std::string("xyz"),
                                std::string(1000, 'x'), std::string(70000, '\0'), noise, text, runs}) {
    const std::string z = Deflate(in);
    EXPECT_EQ(Inflate(z, in.size()), in) << in.size();
  }
  // Incompressible data grows by about a ninth, and is still a valid stream.
  EXPECT_LT(Deflate(noise).size(), noise.size() * 9 / 8 + 16);
  // Repetitive page content, the compressor's usual food here, must shrink to less than a quarter.
  EXPECT_LT(Deflate(text).size(), text.size() / 4);
}

}  // namespace deflate_test
