#include "PlacaTexturada.h"

#include <cstdint>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace {

// Width of the mosaic around the drawing, and its largest tile.
constexpr int kMarco = 80;
constexpr int kTesela = 40;

uint64_t Semilla(const std::string& nombre) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a: the same layout on every machine
    for (unsigned char c : nombre) h = (h ^ c) * 1099511628211ull;
    return h;
}

double Luz(cv::Scalar c) { return 0.114 * c[0] + 0.587 * c[1] + 0.299 * c[2]; }

// A colour of the drawing, brightened or darkened so that it stands off `otro` by a clear step
// of grey, which is all the camera sees.
cv::Scalar Contraste(cv::Scalar c, cv::Scalar otro) {
    const double paso = Luz(otro) < 128 ? 1 : -1;
    for (int i = 0; i < 8 && std::abs(Luz(c) - Luz(otro)) < 90; ++i) c = c + cv::Scalar::all(paso * 30);
    return c;
}

} // namespace

cv::Mat PlacaTexturada::Dibujar(const cv::Mat& dibujo, const std::string& nombre) {
    cv::RNG rng(Semilla(nombre));
    cv::Mat placa(kLado, kLado, CV_8UC3);
    for (int y = 0; y < kLado; y += kTesela)
        for (int x = 0; x < kLado; x += kTesela) Mosaico(placa, dibujo, rng, {x, y, kTesela, kTesela}, 0);
    cv::Mat centro;
    const int lado = kLado - 2 * kMarco;
    cv::resize(dibujo, centro, {lado, lado}, 0, 0, cv::INTER_AREA);
    centro.copyTo(placa(cv::Rect(kMarco, kMarco, lado, lado)));
    cv::rectangle(placa, {kMarco - 4, kMarco - 4}, {kLado - kMarco + 3, kLado - kMarco + 3}, cv::Scalar::all(245), 4);
    return placa;
}

// One tile of the mosaic, sometimes split in four smaller ones, coloured from a random spot of
// the drawing.
void PlacaTexturada::Mosaico(cv::Mat& placa, const cv::Mat& dibujo, cv::RNG& rng, cv::Rect celda, int nivel) {
    if (nivel < 2 && rng.uniform(0, 3) == 0) {
        const int m = celda.width / 2;
        for (auto [x, y] : {std::pair{0, 0}, {m, 0}, {0, m}, {m, m}})
            Mosaico(placa, dibujo, rng, {celda.x + x, celda.y + y, m, m}, nivel + 1);
        return;
    }
    const auto muestra = [&] {
        const cv::Vec3b p = dibujo.at<cv::Vec3b>(rng.uniform(0, dibujo.rows), rng.uniform(0, dibujo.cols));
        return cv::Scalar(p[0], p[1], p[2]);
    };
    const cv::Scalar fondo = muestra();
    Motivo(placa, celda, fondo, Contraste(muestra(), fondo), rng.uniform(0, 6));
}

void PlacaTexturada::Motivo(cv::Mat& placa, cv::Rect celda, cv::Scalar fondo, cv::Scalar figura, int tipo) {
    cv::rectangle(placa, celda, fondo, cv::FILLED);
    const int x = celda.x, y = celda.y, s = celda.width;
    const cv::Point centro(x + s / 2, y + s / 2);
    const auto poligono = [&](std::vector<cv::Point> puntos) { cv::fillPoly(placa, std::vector{puntos}, figura, cv::LINE_AA); };
    switch (tipo) {
        case 0: poligono({{x + s / 2, y + 1}, {x + s - 1, y + s / 2}, {x + s / 2, y + s - 1}, {x + 1, y + s / 2}}); break;
        case 1: poligono({{x, y}, {x + s, y}, {x, y + s}}); break;
        case 2: cv::circle(placa, centro, s / 3, figura, cv::FILLED, cv::LINE_AA); break;
        case 3:
            cv::rectangle(placa, {x + s / 4, y}, {x + s / 2, y + s}, figura, cv::FILLED);
            cv::rectangle(placa, {x, y + s / 4}, {x + s, y + s / 2}, figura, cv::FILLED);
            break;
        case 4: poligono({{x, y + s}, {x + s / 2, y + s / 4}, {x + s, y + s}}); break;
        default: cv::rectangle(placa, {x + s / 4, y + s / 4}, {x + 3 * s / 4, y + 3 * s / 4}, figura, cv::FILLED); break;
    }
}
