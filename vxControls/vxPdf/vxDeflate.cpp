#include "vxControls/vxPdf/vxDeflate.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kWindow = 32768;
constexpr int32_t kMaxMatch = 258;
// How far back along a hash chain a match is looked for. Page content
// repeats itself so much that nearly every position has a long chain of
// real matches; walking 64 of them took half the time of writing a long
// report's PDF for a file 10% smaller than walking 8 (a chain of 8 is what
// zlib walks at its fast levels).
constexpr int32_t kMaxCandidates = 8;

// Base lengths and extra bits of the length symbols 257-285.
constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  // Value bits least significant first.
  void Bits(uint32_t value, int count) {
    buffer_ |= value << bits_;
    bits_ += count;
    while (bits_ >= 8) {
      out_.push_back(static_cast<char>(buffer_ & 0xFF));
      buffer_ >>= 8;
      bits_ -= 8;
    }
  }
  void Flush() {
    if (bits_ > 0) out_.push_back(static_cast<char>(buffer_ & 0xFF));
    buffer_ = 0;
    bits_ = 0;
  }

 private:
  std::string& out_;
  uint32_t buffer_ = 0;
  int bits_ = 0;
};

// The fixed Huffman code of every literal/length symbol, its bits already
// reversed for the least-significant-first writer.
struct FixedCode {
  uint16_t Bits;
  uint8_t Length;
};

constexpr uint32_t Reverse(uint32_t code, int length) {
  uint32_t reversed = 0;
  for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
  return reversed;
}

struct FixedCodes {
  FixedCode Codes[288]{};
  constexpr FixedCodes() {
    for (uint32_t sym = 0; sym < 288; ++sym) {
      uint32_t code = 0;
      int length = 0;
      if (sym <= 143) {
        code = 0x30 + sym, length = 8;
      } else if (sym <= 255) {
        code = 0x190 + (sym - 144), length = 9;
      } else if (sym <= 279) {
        code = sym - 256, length = 7;
      } else {
        code = 0xC0 + (sym - 280), length = 8;
      }
      Codes[sym] = FixedCode{static_cast<uint16_t>(Reverse(code, length)), static_cast<uint8_t>(length)};
    }
  }
};
constexpr FixedCodes kFixed;

void Symbol(BitWriter& w, int32_t sym) {
  const FixedCode& c = kFixed.Codes[sym];
  w.Bits(c.Bits, c.Length);
}

// The length code of each match length and the distance code of each
// distance, looked up rather than searched for every match.
struct MatchCodes {
  uint8_t Length[kMaxMatch + 1]{};
  uint8_t Distance[kWindow + 1]{};
  constexpr MatchCodes() {
    for (int32_t length = 3, l = 0; length <= kMaxMatch; ++length) {
      while (l < 28 && kLengthBase[l + 1] <= length) ++l;
      Length[length] = static_cast<uint8_t>(l);
    }
    for (int32_t distance = 1, d = 0; distance <= kWindow; ++distance) {
      while (d < 29 && kDistBase[d + 1] <= distance) ++d;
      Distance[distance] = static_cast<uint8_t>(d);
    }
  }
};
// Built by the compiler: every program start would otherwise fill them.
constexpr MatchCodes kMatchCodes;

void Match(BitWriter& w, int32_t length, int32_t distance) {
  const int32_t l = kMatchCodes.Length[length];
  Symbol(w, 257 + l);
  w.Bits(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  const int32_t d = kMatchCodes.Distance[distance];
  w.Bits(Reverse(static_cast<uint32_t>(d), 5), 5);  // distance codes go in most significant bit first
  w.Bits(static_cast<uint32_t>(distance - kDistBase[d]), kDistExtra[d]);
}

uint32_t Adler32(const uint8_t* data, size_t n) {
  uint32_t s1 = 1, s2 = 0;
  while (n > 0) {
    // 5552 bytes are the most that cannot overflow the sums before the modulo.
    const size_t block = std::min<size_t>(n, 5552);
    for (size_t i = 0; i < block; ++i) {
      s1 += data[i];
      s2 += s1;
    }
    s1 %= 65521;
    s2 %= 65521;
    data += block;
    n -= block;
  }
  return (s2 << 16) | s1;
}

// How many leading bytes of a and b agree, at most m; eight at a time, as
// the match search spends most of its time here.
int32_t CommonLength(const uint8_t* a, const uint8_t* b, int32_t m) {
  int32_t i = 0;
  while (i + 8 <= m) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little) return i + __builtin_ctzll(x ^ y) / 8;
      while (a[i] == b[i]) ++i;
      return i;
    }
    i += 8;
  }
  while (i < m && a[i] == b[i]) ++i;
  return i;
}

// The hash chains, kept between calls: a document deflates a stream per
// page, and clearing two fresh 128 KiB tables for each cost more than
// small pages take to compress. Only the heads need clearing; every chain
// link read was written by the same call.
struct Chains {
  std::vector<int32_t> Head = std::vector<int32_t>(kWindow);
  std::vector<int32_t> Prev = std::vector<int32_t>(kWindow);
};

}  // namespace

void DeflateZlib(const uint8_t* data, size_t length, std::string& out) {
  if (out.capacity() < out.size() + 4096) out.reserve(std::max(out.size() + 4096, out.capacity() * 2));
  out.push_back(static_cast<char>(0x78));
  out.push_back(static_cast<char>(0x01));
  BitWriter w(out);
  w.Bits(1, 1);  // BFINAL
  w.Bits(1, 2);  // fixed Huffman codes
  const int64_t n = static_cast<int64_t>(length);
  thread_local Chains chains;
  int32_t* head = chains.Head.data();
  int32_t* prev = chains.Prev.data();
  std::fill(head, head + kWindow, -1);
  auto hash = [&](int64_t p) {
    return ((data[p] & 0x1F) << 10) ^ (data[p + 1] << 5) ^ data[p + 2];
  };
  auto insert = [&](int64_t p, int32_t h) {
    prev[p & (kWindow - 1)] = head[h];
    head[h] = static_cast<int32_t>(p);
  };
  int64_t p = 0;
  while (p < n) {
    if (p + 2 >= n) {
      Symbol(w, data[p]);
      p += 1;
      continue;
    }
    const int32_t h = hash(p);
    int64_t c = head[h];
    if (c < 0 || p - c > kWindow) {
      insert(p, h);
      Symbol(w, data[p]);
      p += 1;
      continue;
    }
    const int32_t m = static_cast<int32_t>(std::min<int64_t>(kMaxMatch, n - p));
    int32_t best = 0, bestDist = 0;
    for (int32_t tries = 0; tries < kMaxCandidates; ++tries) {
      if (data[c + best] == data[p + best]) {
        const int32_t i = CommonLength(data + c, data + p, m);
        if (i > best) {
          best = i;
          bestDist = static_cast<int32_t>(p - c);
        }
        if (i == m) break;
      }
      const int64_t next = prev[c & (kWindow - 1)];
      if (next < 0 || p - next > kWindow || next >= c) break;
      c = next;
    }
    insert(p, h);
    if (best < 3) {
      Symbol(w, data[p]);
      p += 1;
      continue;
    }
    Match(w, best, bestDist);
    for (int64_t q = p + 1; q < p + best; ++q)
      if (q + 2 < n) insert(q, hash(q));
    p += best;
  }
  Symbol(w, 256);
  w.Flush();
  const uint32_t a = Adler32(data, length);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((a >> shift) & 0xFF));
}
