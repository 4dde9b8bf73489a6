#pragma once

#include <cstdint>
#include <vector>

#include <opencv2/core.hpp>

// Camera sequences made up from a fixed seed to measure the tracker: a reference picture seen
// through a random perspective (tilted up to 60 degrees, covering 10 % to 90 % of the frame)
// that moves from one pose to another over a cluttered background, with blur, noise, lighting
// changes and JPEG compression; and sequences with no picture at all.
class ConjuntoDeEvaluacion {
public:
    static constexpr int kAncho = 640;
    static constexpr int kAlto = 480;
    // Frames of clutter before the picture shows up, and frames with it.
    static constexpr int kAntes = 2;
    static constexpr int kConObjetivo = 8;

    // One frame, JPEG-compressed, and the truth about it.
    struct Fotograma {
        std::vector<uchar> jpeg;
        bool conObjetivo = false;
        double cobertura = 0;    // part of the frame the picture covers
        double inclinacion = 0;  // degrees between the picture's plane and the camera's
    };
    using Secuencia = std::vector<Fotograma>;

    explicit ConjuntoDeEvaluacion(uint64_t semilla) : rng_(semilla) {}

    Secuencia ConObjetivo(const cv::Mat& gris);
    Secuencia SinObjetivo(int cuadros);
    // A richly textured grey picture, unlike any other seed's: a distractor target.
    static cv::Mat Textura(uint64_t semilla, int lado = 512);

private:
    struct Pose {
        double inclinacion, direccion, giro, cobertura;
        cv::Point2d centro;
    };

    Pose PoseAlAzar();
    static Pose Entre(const Pose& a, const Pose& b, double t);
    static std::vector<cv::Point2f> Contorno(const Pose& pose, cv::Size imagen);
    static double Cubierto(const std::vector<cv::Point2f>& contorno);
    static void Dibujar(cv::Mat& desorden, cv::RNG& rng, int figuras);
    cv::Mat Fondo();
    cv::Mat Recorte(const cv::Mat& fondo, int cuadro);
    Fotograma Degradado(cv::Mat cuadro);

    cv::RNG rng_;
    cv::Point2d paneo_;
};
