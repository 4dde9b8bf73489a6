#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/Renderer.h"

// Where two renderers' pictures of the same size differ by more than `tolerance` in a channel.
//
// A frame drawn in part equals the whole drawing byte for byte where it has fills and texts,
// but not always where it has scaled pictures: cairo samples a picture through a fixed-point
// transform whose rounding it centres on the area being painted, and rasterises a picture's
// unaligned edges differently under a clip, so the same picture painted under another clip, or
// moved, may come out a few levels apart in some pixels (seen: 1 to 5). The tolerance is the
// reference pictures' own per channel; a missed repaint differs far beyond it.
struct PixelDifference {
    static constexpr int PictureRounding = 8;

    int count = 0;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    static PixelDifference Between(const engine::Renderer& a, const engine::Renderer& b,
                                   int tolerance = PictureRounding) {
        PixelDifference d{0, a.Width(), a.Height(), 0, 0};
        for (int y = 0; y < a.Height(); ++y) {
            const unsigned char* p = a.Pixels() + static_cast<ptrdiff_t>(y) * a.Stride();
            const unsigned char* q = b.Pixels() + static_cast<ptrdiff_t>(y) * b.Stride();
            for (int x = 0; x < a.Width(); ++x)
                for (int c = 0; c < 4; ++c)
                    if (std::abs(p[x * 4 + c] - q[x * 4 + c]) > tolerance) {
                        d.Include(x, y);
                        break;
                    }
        }
        return d;
    }

    std::string Describe() const {
        return std::to_string(count) + " pixels differ, columns " + std::to_string(x0) + " to " + std::to_string(x1) +
               ", rows " + std::to_string(y0) + " to " + std::to_string(y1);
    }

private:
    void Include(int x, int y) {
        ++count;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
    }
};
