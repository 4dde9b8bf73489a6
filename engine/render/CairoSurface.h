#pragma once

#include <memory>

// Cairo's opaque surface type, declared as cairo.h declares it, so that holding a surface needs
// no cairo header.
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const;
};

// A cairo surface with one owner.
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

} // namespace engine
