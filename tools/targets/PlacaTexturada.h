#pragma once

#include <string>

#include <opencv2/core.hpp>

// The plaque a sculpture's picture is printed on: the character's drawing framed by a mosaic of
// small folk motifs in the drawing's own colours. A camera finds a plaque by its corners and
// their neighbourhoods; the drawings alone are broad, flat night scenes, so the mosaic gives
// every plaque many corners at several scales, spread over the whole picture, and laid out from
// the character's name so that no two plaques share them.
class PlacaTexturada {
public:
    static constexpr int kLado = 512;

    // `dibujo` is the character's drawing (8-bit BGR); the plaque is kLado x kLado, BGR.
    static cv::Mat Dibujar(const cv::Mat& dibujo, const std::string& nombre);

private:
    static void Mosaico(cv::Mat& placa, const cv::Mat& dibujo, cv::RNG& rng, cv::Rect celda, int nivel);
    static void Motivo(cv::Mat& placa, cv::Rect celda, cv::Scalar fondo, cv::Scalar figura, int tipo);
};
