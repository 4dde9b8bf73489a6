#pragma once

#include <vector>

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

    // Pictures `lado` pixels high moving together over one clutter background, as a camera
    // panning past plaques: `paso` pixels a frame, turning a degree and growing 1 % a frame.
    struct Recorrido {
        std::vector<cv::Mat> cuadros;
        std::vector<std::vector<std::vector<cv::Point2f>>> contornos;  // per frame, per picture
    };
    Recorrido Mover(const std::vector<const engine::Texture*>& imagenes, const std::vector<cv::Point2f>& centros,
                    cv::Point2f paso, int cuadros, double lado = 200);

private:
    cv::RNG rng_;
};
