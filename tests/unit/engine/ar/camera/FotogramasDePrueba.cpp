/*
 * Paints grey camera frames for the target detection tests. Desorden makes a cluttered background,
 * Con puts one picture on it at a random slant, and Mover puts several on one background and
 * shifts them frame by frame. Con and Mover work out four corners for each picture and hand them
 * to Pegar, which warps it into place. Random choices come from the one generator in rng_, so a
 * frame depends on the seed and on the calls made before it.
 */
#include "FotogramasDePrueba.h"

#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "engine/ar/camera/TargetDetector.h"

namespace {

// Draws `imagen` into `cuadro` with its corners at `destino`.
void Pegar(cv::Mat& cuadro, const engine::Texture& imagen, const std::vector<cv::Point2f>& destino) {
    const cv::Mat gris = engine::TargetDetector::Gray(imagen);
    const float w = static_cast<float>(gris.cols), h = static_cast<float>(gris.rows);
    // The source corners run top left, top right, bottom right, bottom left, so `destino` must
    // hold four points in that same order or the picture comes out twisted or mirrored.
    const cv::Mat homografia = cv::getPerspectiveTransform(std::vector<cv::Point2f>{{0, 0}, {w, 0}, {w, h}, {0, h}}, destino);
    // The transparent border leaves pixels outside the warped picture as they were, which keeps
    // the clutter around it.
    cv::warpPerspective(gris, cuadro, homografia, cuadro.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
}

} // namespace

cv::Mat FotogramasDePrueba::Desorden() {
    cv::Mat cuadro(kAlto, kAncho, CV_8UC1, cv::Scalar(rng_.uniform(60, 180)));
    // Braces, not parentheses, wherever one expression draws twice: a braced list is evaluated
    // in order, function arguments in an order each compiler picks, which would give every
    // processor a scene of its own.
    for (int i = 0; i < 40; ++i) {
        const cv::Point a{rng_.uniform(0, kAncho), rng_.uniform(0, kAlto)};
        const cv::Point b{rng_.uniform(0, kAncho), rng_.uniform(0, kAlto)};
        const cv::Scalar tono(rng_.uniform(0, 256));
        // The upper bound is exclusive, so the draw gives 0, 1 or 2 and `default` is the line.
        switch (rng_.uniform(0, 3)) {
            case 0: cv::rectangle(cuadro, a, b, tono, cv::FILLED); break;
            case 1: cv::circle(cuadro, a, rng_.uniform(5, 60), tono, cv::FILLED); break;
            default: cv::line(cuadro, a, b, tono, rng_.uniform(1, 6)); break;
        }
    }
    cv::Mat ruido(kAlto, kAncho, CV_8UC1);
    rng_.fill(ruido, cv::RNG::NORMAL, 0, 6);
    // The sum saturates at 255 instead of wrapping, so noise cannot turn a white shape black.
    cuadro += ruido;
    cv::GaussianBlur(cuadro, cuadro, {3, 3}, 0.8);
    return cuadro;
}

cv::Mat FotogramasDePrueba::Con(const engine::Texture& imagen, double parte) {
    cv::Mat cuadro = Desorden();
    // With `parte` at 0.6 the side is 0.6 * 480 = 288 pixels, and the corner jitter of 0.08 moves
    // a corner up to about 23 pixels along each axis.
    const double lado = parte * kAlto;
    const double angulo = rng_.uniform(-0.4, 0.4);
    const cv::Point2f centro{static_cast<float>(kAncho / 2 + rng_.uniform(-60, 60)),
                             static_cast<float>(kAlto / 2 + rng_.uniform(-40, 40))};
    std::vector<cv::Point2f> destino;
    // Unit square corners in the order Pegar expects. The target is square before the jitter,
    // whatever the picture's own proportions.
    for (auto [x, y] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}) {
        // A corner, turned, then pushed around a little: the plaque seen at a slant.
        const double px = lado * (x + rng_.uniform(-0.08, 0.08)), py = lado * (y + rng_.uniform(-0.08, 0.08));
        destino.emplace_back(centro.x + static_cast<float>(px * std::cos(angulo) - py * std::sin(angulo)),
                             centro.y + static_cast<float>(px * std::sin(angulo) + py * std::cos(angulo)));
    }
    Pegar(cuadro, imagen, destino);
    return cuadro;
}

FotogramasDePrueba::Recorrido FotogramasDePrueba::Mover(const std::vector<const engine::Texture*>& imagenes,
                                                       const std::vector<cv::Point2f>& centros, cv::Point2f paso,
                                                       int cuadros, double lado) {
    // Drawn once, and nothing after it is random: between frames only the pictures change.
    const cv::Mat fondo = Desorden();
    Recorrido recorrido;
    for (int i = 0; i < cuadros; ++i) {
        // Copying a cv::Mat shares its pixels, so without the clone each frame would be painted
        // over the previous ones.
        cv::Mat cuadro = fondo.clone();
        // Growth is linear from the first size, not compounded: with `lado` 200, frame 10 is
        // turned 10 degrees and 220 pixels high.
        const double angulo = i * 3.14159265358979 / 180, escala = lado * (1 + 0.01 * i);
        std::vector<std::vector<cv::Point2f>> contornos;
        for (size_t k = 0; k < imagenes.size(); ++k) {
            // `centros` needs an entry for each picture. Frame 0 sits exactly on them.
            const cv::Point2f centro = centros[k] + paso * static_cast<float>(i);
            std::vector<cv::Point2f> destino;
            for (auto [x, y] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}})
                destino.emplace_back(centro.x + static_cast<float>(escala * (x * std::cos(angulo) - y * std::sin(angulo))),
                                     centro.y + static_cast<float>(escala * (x * std::sin(angulo) + y * std::cos(angulo))));
            Pegar(cuadro, *imagenes[k], destino);
            // Moved only after Pegar has read it. The corners are kept unclipped, so they may lie
            // outside the frame.
            contornos.push_back(std::move(destino));
        }
        recorrido.cuadros.push_back(std::move(cuadro));
        recorrido.contornos.push_back(std::move(contornos));
    }
    return recorrido;
}
