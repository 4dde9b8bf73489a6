/*
 * Synthesises sequences of grey camera frames, with or without a known picture in view, as
 * labelled input for evaluating recognition. A sequence starts with a random background that the
 * camera pans over; ConObjetivo then warps the picture in along a path between two random poses,
 * and Degradado spoils each frame and encodes it as JPEG. Both kinds of sequence draw from the
 * shared generator `rng_`, so adding, removing or reordering a draw or a call changes everything
 * generated after it. Textura has a generator of its own and depends only on its arguments.
 */
#include "ConjuntoDeEvaluacion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

constexpr double kGrado = 3.14159265358979323846 / 180;
// The camera looks at the picture from this many picture sides away (a focal length of one).
constexpr double kDistancia = 2.0;
// The background is larger than a frame, so the camera can pan over it.
constexpr int kMargenFondo = 160;

} // namespace

// Figures are drawn over one another. Upper bounds of the integer draws are exclusive, so tones
// run from 0 to 255. The canvas should be at least 32 pixels wide, or w / 8 falls below the
// smallest circle radius of 4.
void ConjuntoDeEvaluacion::Dibujar(cv::Mat& lienzo, cv::RNG& rng, int figuras) {
    const int w = lienzo.cols, h = lienzo.rows;
    for (int i = 0; i < figuras; ++i) {
        const cv::Point a(rng.uniform(0, w), rng.uniform(0, h));
        const cv::Point b(rng.uniform(0, w), rng.uniform(0, h));
        const cv::Scalar tono(rng.uniform(0, 256));
        switch (rng.uniform(0, 5)) {
            case 0: cv::rectangle(lienzo, a, b, tono, rng.uniform(0, 2) ? cv::FILLED : rng.uniform(1, 5)); break;
            case 1: cv::circle(lienzo, a, rng.uniform(4, w / 8), tono, rng.uniform(0, 2) ? cv::FILLED : rng.uniform(1, 5)); break;
            case 2:
                cv::ellipse(lienzo, a, {rng.uniform(4, w / 6), rng.uniform(4, h / 6)}, rng.uniform(0, 180), 0, 360, tono,
                            cv::FILLED);
                break;
            case 3: {
                std::string letras;
                for (int n = rng.uniform(2, 8); n > 0; --n) letras += static_cast<char>('A' + rng.uniform(0, 26));
                cv::putText(lienzo, letras, a, rng.uniform(0, 8), rng.uniform(0.5, 2.5), tono, rng.uniform(1, 4));
                break;
            }
            default: cv::line(lienzo, a, b, tono, rng.uniform(1, 6)); break;
        }
    }
}

cv::Mat ConjuntoDeEvaluacion::Textura(uint64_t semilla, int lado) {
    cv::RNG rng(semilla);
    cv::Mat lienzo(lado, lado, CV_8UC1, cv::Scalar(rng.uniform(40, 220)));
    Dibujar(lienzo, rng, 150);
    return lienzo;
}

// Besides painting, this draws the pan direction that Recorte reads, so it has to run before the
// first crop of each sequence.
cv::Mat ConjuntoDeEvaluacion::Fondo() {
    cv::Mat fondo(kAlto + kMargenFondo, kAncho + kMargenFondo, CV_8UC1, cv::Scalar(rng_.uniform(50, 200)));
    Dibujar(fondo, rng_, 70);
    paneo_ = {rng_.uniform(-1.0, 1.0), rng_.uniform(-1.0, 1.0)};
    return fondo;
}

// The part of the background the camera sees at `cuadro`, panning steadily across it.
cv::Mat ConjuntoDeEvaluacion::Recorte(const cv::Mat& fondo, int cuadro) {
    // The view starts at offset 80 and moves up to 6 pixels a frame on each axis. At full speed,
    // frame 13 is at 80 + 78 = 158 and frame 14 is clamped to 160, where the pan stops.
    const double paso = static_cast<double>(cuadro) * 6;
    const int x = std::clamp(static_cast<int>(kMargenFondo / 2 + paneo_.x * paso), 0, kMargenFondo);
    const int y = std::clamp(static_cast<int>(kMargenFondo / 2 + paneo_.y * paso), 0, kMargenFondo);
    // Cloned because ConObjetivo warps the picture straight into the crop; a shared view would
    // leave it painted on the background for later frames.
    return fondo(cv::Rect(x, y, kAncho, kAlto)).clone();
}

// Angles are in degrees and the coverage is a fraction of the frame. The centre stays in the
// middle 30 percent of each axis, though a large picture can still run past the edges.
ConjuntoDeEvaluacion::Pose ConjuntoDeEvaluacion::PoseAlAzar() {
    return {rng_.uniform(0.0, 60.0), rng_.uniform(0.0, 180.0), rng_.uniform(-30.0, 30.0), rng_.uniform(0.10, 0.90),
            {kAncho * rng_.uniform(0.35, 0.65), kAlto * rng_.uniform(0.35, 0.65)}};
}

ConjuntoDeEvaluacion::Pose ConjuntoDeEvaluacion::Entre(const Pose& a, const Pose& b, double t) {
    const auto mezcla = [t](double x, double y) { return x + (y - x) * t; };
    return {mezcla(a.inclinacion, b.inclinacion), mezcla(a.direccion, b.direccion), mezcla(a.giro, b.giro),
            mezcla(a.cobertura, b.cobertura), a.centro + (b.centro - a.centro) * t};
}

// Only the part of the outline inside the frame counts, so the fraction does not exceed 1. The
// intersection needs a convex outline, which Contorno provides.
double ConjuntoDeEvaluacion::Cubierto(const std::vector<cv::Point2f>& contorno) {
    const std::vector<cv::Point2f> marco{{0, 0}, {kAncho, 0}, {kAncho, kAlto}, {0, kAlto}};
    std::vector<cv::Point2f> comun;
    return cv::intersectConvexConvex(contorno, marco, comun) / (kAncho * kAlto);
}

// The picture's corners in the frame: turned in its plane, tilted about an axis in that plane,
// projected by a pinhole camera, then scaled about `centro` until it covers the pose's part of
// the frame (scaling the image is a change of focal length, so the tilt stays what it was).
std::vector<cv::Point2f> ConjuntoDeEvaluacion::Contorno(const Pose& pose, cv::Size imagen) {
    // The longer side becomes 1, so no corner is more than about 0.71 from the centre. At a
    // distance of 2 the depth stays above 1.29, and the perspective division never meets zero.
    const double lado = std::max(imagen.width, imagen.height);
    const cv::Vec3d eje(std::cos(pose.direccion * kGrado), std::sin(pose.direccion * kGrado), 0);
    cv::Matx33d inclinar;
    cv::Rodrigues(eje * (pose.inclinacion * kGrado), inclinar);
    const double c = std::cos(pose.giro * kGrado), s = std::sin(pose.giro * kGrado);
    const cv::Matx33d rotar = inclinar * cv::Matx33d(c, -s, 0, s, c, 0, 0, 0, 1);
    std::vector<cv::Point2d> proyectado;
    cv::Point2d centroide;
    // The corners go round from the top left through the top right; ConObjetivo lists the source
    // corners in this same order, and the homography depends on the match.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
        const cv::Vec3d p = rotar * cv::Vec3d((x - 0.5) * imagen.width / lado, (y - 0.5) * imagen.height / lado, 0);
        proyectado.emplace_back(p[0] / (p[2] + kDistancia), p[1] / (p[2] + kDistancia));
        centroide += proyectado.back() / 4;
    }
    const auto escalado = [&](double k) {
        std::vector<cv::Point2f> contorno;
        for (const auto& p : proyectado) contorno.emplace_back(pose.centro + (p - centroide) * k);
        return contorno;
    };
    // Bisection on the scale: `centro` lies inside the outline, so a larger k always covers at
    // least as much of the frame. Too little coverage raises `poco`, otherwise `mucho` drops, and
    // forty halvings leave a negligible gap.
    double poco = 0, mucho = 20 * kAncho;
    for (int i = 0; i < 40; ++i) {
        const double k = (poco + mucho) / 2;
        (Cubierto(escalado(k)) < pose.cobertura ? poco : mucho) = k;
    }
    return escalado(mucho);
}

// Lighting that changes across the frame, blur (out of focus or shaken), sensor noise, then
// JPEG compression.
ConjuntoDeEvaluacion::Fotograma ConjuntoDeEvaluacion::Degradado(cv::Mat cuadro) {
    // Worked in floating point so that light, blur and noise can leave the 0 to 255 range; values
    // are clipped once, in the conversion back to 8 bits.
    cv::Mat luz;
    cuadro.convertTo(luz, CV_32F, rng_.uniform(0.6, 1.4), rng_.uniform(-30.0, 30.0));
    // The ramp adds nothing at the centre. With rampa = 40 and an angle of 0, the left edge loses
    // 20 levels and the right edge gains almost 20.
    const double angulo = rng_.uniform(0.0, 360.0) * kGrado, rampa = rng_.uniform(-40.0, 40.0);
    for (int y = 0; y < kAlto; ++y) {
        float* fila = luz.ptr<float>(y);
        for (int x = 0; x < kAncho; ++x)
            fila[x] += static_cast<float>(rampa * ((x - kAncho / 2) * std::cos(angulo) + (y - kAlto / 2) * std::sin(angulo)) / kAncho);
    }
    // About three frames in ten get motion blur along a random direction. The rest get Gaussian
    // blur, skipped when sigma is 0.3 or less, which leaves about a sixth of them sharp.
    if (rng_.uniform(0.0, 1.0) < 0.3) {
        const int largo = rng_.uniform(3, 10);
        cv::Mat nucleo = cv::Mat::zeros(largo, largo, CV_32F);
        const double giro = rng_.uniform(0.0, 180.0) * kGrado;
        const cv::Point2d medio((largo - 1) / 2.0, (largo - 1) / 2.0), paso(std::cos(giro), std::sin(giro));
        cv::line(nucleo, medio - paso * (largo / 2.0), medio + paso * (largo / 2.0), cv::Scalar(1));
        // Dividing by the sum makes the weights add up to 1, so the blur does not change the
        // overall brightness.
        cv::filter2D(luz, luz, -1, nucleo / cv::sum(nucleo)[0]);
    } else {
        const double sigma = rng_.uniform(0.0, 1.8);
        if (sigma > 0.3) cv::GaussianBlur(luz, luz, {0, 0}, sigma);
    }
    cv::Mat ruido(kAlto, kAncho, CV_32F);
    // Added after the blur, which would otherwise smooth the noise away.
    rng_.fill(ruido, cv::RNG::NORMAL, 0, rng_.uniform(2.0, 8.0));
    luz += ruido;
    // `cuadro` shares its pixels with the caller's Mat, so this can overwrite the caller's frame;
    // the callers here do not use it afterwards.
    luz.convertTo(cuadro, CV_8U);
    Fotograma fotograma;
    cv::imencode(".jpg", cuadro, fotograma.jpeg, {cv::IMWRITE_JPEG_QUALITY, rng_.uniform(40, 91)});
    return fotograma;
}

ConjuntoDeEvaluacion::Secuencia ConjuntoDeEvaluacion::ConObjetivo(const cv::Mat& gris) {
    const cv::Mat fondo = Fondo();
    const Pose desde = PoseAlAzar(), hasta = PoseAlAzar();
    Secuencia secuencia;
    for (int i = 0; i < kAntes; ++i) secuencia.push_back(Degradado(Recorte(fondo, i)));
    const float w = static_cast<float>(gris.cols), h = static_cast<float>(gris.rows);
    for (int i = 0; i < kConObjetivo; ++i) {
        // t runs from exactly 0 to exactly 1, which needs kConObjetivo to be greater than 1.
        const Pose pose = Entre(desde, hasta, i / (kConObjetivo - 1.0));
        const auto contorno = Contorno(pose, gris.size());
        const cv::Mat homografia = cv::getPerspectiveTransform(std::vector<cv::Point2f>{{0, 0}, {w, 0}, {w, h}, {0, h}}, contorno);
        // The frame index continues from kAntes, so the background does not jump when the picture
        // appears.
        cv::Mat cuadro = Recorte(fondo, kAntes + i);
        // The transparent border mode leaves pixels outside the picture untouched, which keeps the
        // background around it.
        cv::warpPerspective(gris, cuadro, homografia, cuadro.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
        Fotograma fotograma = Degradado(cuadro);
        fotograma.conObjetivo = true;
        // Measured on the outline actually drawn, not copied from the pose.
        fotograma.cobertura = Cubierto(contorno);
        fotograma.inclinacion = pose.inclinacion;
        secuencia.push_back(std::move(fotograma));
    }
    return secuencia;
}

// In a long sequence the pan can reach the margin and stop; later frames then differ only in their
// degradation.
ConjuntoDeEvaluacion::Secuencia ConjuntoDeEvaluacion::SinObjetivo(int cuadros) {
    const cv::Mat fondo = Fondo();
    Secuencia secuencia;
    for (int i = 0; i < cuadros; ++i) secuencia.push_back(Degradado(Recorte(fondo, i)));
    return secuencia;
}
