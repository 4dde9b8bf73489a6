/*
 * Gives a cairo context a single owner whose destruction releases its reference through
 * cairo_destroy.
 */
#pragma once

#include <memory>

#include <cairo.h>

#include "engine/render/CairoSurface.h"

namespace engine {

struct CairoContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

using CairoContext = std::unique_ptr<cairo_t, CairoContextDeleter>;

} // namespace engine
