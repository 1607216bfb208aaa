#include "vxControls/vxHost/vxPngRows.h"

#include <SDL3/SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// Everything the read keeps lives here, outside the functions libpng may
// leave by longjmp on an error, so nothing of it is skipped or lost.
struct PngJob {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t at = 0;
  int32_t width = 0, height = 0;  // of the picture kept
  std::vector<uint8_t> row;       // one row of the file's picture as RGBA
  std::vector<uint64_t> sums;     // per kept pixel of the row being made: r*a, g*a, b*a, a, count
  SDL_Surface* out = nullptr;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
  PngJob* job = static_cast<PngJob*>(png_get_io_ptr(png));
  if (job->size - job->at < n) png_error(png, "the file ends early");
  std::memcpy(out, job->data + job->at, n);
  job->at += n;
}

// libpng's warnings are not the user's business, and its errors end the
// read (the caller says why) without a word on the console.
void Quiet(png_structp, png_const_charp) {}
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Writes the kept row `y` from the sums and empties them. A colour is the
// mean weighted by its pixels' alpha, so a transparent pixel's colour does
// not darken its neighbours.
void FlushRow(PngJob* job, int32_t y) {
  uint32_t* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(job->out->pixels) + size_t(y) * job->out->pitch);
  for (int32_t x = 0; x < job->width; ++x) {
    uint64_t* s = &job->sums[size_t(x) * 5];
    uint32_t pixel = 0;
    if (s[3] > 0 && s[4] > 0) {
      const uint32_t r = uint32_t(s[0] / s[3]), g = uint32_t(s[1] / s[3]), b = uint32_t(s[2] / s[3]);
      const uint32_t a = uint32_t(s[3] / s[4]);
      pixel = (a << 24) | (r << 16) | (g << 8) | b;
    }
    line[x] = pixel;
    std::memset(s, 0, 5 * sizeof(uint64_t));
  }
}

// The rows, read after the header; leaves by longjmp on an error.
void ReadRows(png_structp png, png_infop info, PngJob* job) {
  const uint32_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  job->row.resize(size_t(w) * 4);
  job->sums.assign(size_t(job->width) * 5, 0);
  int32_t made = 0;
  for (uint32_t y = 0; y < h; ++y) {
    png_read_row(png, job->row.data(), nullptr);
    const int32_t into = int32_t(uint64_t(y) * uint64_t(job->height) / h);
    if (into != made) {
      FlushRow(job, made);
      made = into;
    }
    // Column x of the file falls into kept column x * width / w.
    const uint8_t* p = job->row.data();
    int32_t column = 0;
    uint64_t next = w;  // (column + 1) * w, compared with x * width
    for (uint32_t x = 0; x < w; ++x, p += 4) {
      while (uint64_t(x) * uint64_t(job->width) >= next) {
        ++column;
        next += w;
      }
      uint64_t* s = &job->sums[size_t(column) * 5];
      const uint64_t a = p[3];
      s[0] += p[0] * a;
      s[1] += p[1] * a;
      s[2] += p[2] * a;
      s[3] += a;
      s[4] += 1;
    }
  }
  FlushRow(job, made);
}

// The whole read; false when libpng gave up, or the picture is one this
// reader leaves to the whole decoding.
bool Read(png_structp png, png_infop info, PngJob* job) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, job, ReadBytes);
  png_read_info(png, info);
  const uint32_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || uint32_t(job->width) > w || uint32_t(job->height) > h) return false;
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return false;
  // Every kind of PNG pixel as 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(w) * 4) return false;
  ReadRows(png, info, job);
  return true;
}

}  // namespace

SDL_Surface* DecodePngReduced(const void* data, size_t size, int32_t width, int32_t height) {
  if (!data || size < 8 || width < 1 || height < 1 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0)
    return nullptr;
  PngJob job;
  job.data = static_cast<const uint8_t*>(data);
  job.size = size;
  job.width = width;
  job.height = height;
  job.out = SDL_CreateSurface(width, height, SDL_PIXELFORMAT_ARGB8888);
  if (!job.out) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info && Read(png, info, &job);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) {
    SDL_DestroySurface(job.out);
    return nullptr;
  }
  return job.out;
}
