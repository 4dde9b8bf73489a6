#pragma once

#include <opencv2/core.hpp>

#include "engine/core/Texture.h"

// Camera frames made up for the tests from a fixed seed: clutter (shapes, lines and noise) and,
// when asked, a reference picture seen through a random perspective.
class FotogramasDePrueba {
public:
    static constexpr int kAncho = 640;
    static constexpr int kAlto = 480;

    explicit FotogramasDePrueba(uint64_t semilla) : rng_(semilla) {}

    cv::Mat Desorden();
    // The picture covering about `parte` of the frame's height, turned and tilted a little.
    cv::Mat Con(const engine::Texture& imagen, double parte = 0.6);

private:
    cv::RNG rng_;
};
