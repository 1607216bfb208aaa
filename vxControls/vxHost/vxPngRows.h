// A PNG decoded straight to a smaller size: its rows are read one at a time
// and averaged into the picture that is kept, so a large picture is never
// held whole. Used where an image is drawn smaller than it is.
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Surface;

// The PNG in `data` as an ARGB8888 surface of width x height pixels (each
// no larger than the picture's own), each pixel the mean of the picture's
// pixels it covers. Null when the bytes are no PNG, are damaged, or are an
// interlaced PNG (whose rows come in passes over the whole picture): the
// caller then decodes it whole.
SDL_Surface* DecodePngReduced(const void* data, size_t size, int32_t width, int32_t height);
