/*
 * Defines the surface deleter here, where cairo.h is included, so users of the handle need no
 * cairo header.
 */
#include "engine/render/CairoSurface.h"

#include <cairo.h>

namespace engine {

void CairoSurfaceDeleter::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }

} // namespace engine
