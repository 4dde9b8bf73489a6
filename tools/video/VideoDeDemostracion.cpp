/*
 * Builds the demo video frame by frame: wall first, then the plaque warped onto it, then noise,
 * then the writer. Escribir loads the pictures, opens the output and hands Grabacion a writer,
 * options and generator that it keeps by reference. One seeded generator feeds the wall, each
 * stretch's phases and each frame's noise, so adding, removing or reordering a draw changes
 * everything drawn after it.
 */
#include "tools/video/VideoDeDemostracion.h"

#include <cmath>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

namespace {

// A wall of shapes and lines in muted colours, larger than the frame so the camera can sway.
cv::Mat Pared(cv::RNG& rng, cv::Size tamano) {
    const cv::Scalar tono(rng.uniform(110, 160), rng.uniform(110, 160), rng.uniform(110, 160));
    cv::Mat pared(tamano, CV_8UC3, tono);
    for (int i = 0; i < 160; ++i) {
        // One shift shared by the three channels sets the brightness, and the smaller ones vary
        // the hue. Upper bounds are exclusive, so channels run from 110 - 70 - 25 = 15 to 159 + 69
        // + 24 = 252 and never clip.
        const int luz = rng.uniform(-70, 70);
        const cv::Scalar color(tono[0] + luz + rng.uniform(-25, 25), tono[1] + luz + rng.uniform(-25, 25),
                               tono[2] + luz + rng.uniform(-25, 25));
        const cv::Point a(rng.uniform(0, tamano.width), rng.uniform(0, tamano.height));
        switch (i % 3) {
            case 0: cv::circle(pared, a, rng.uniform(4, 40), color, cv::FILLED, cv::LINE_AA); break;
            case 1: cv::rectangle(pared, a, a + cv::Point(rng.uniform(8, 80), rng.uniform(8, 80)), color, cv::FILLED); break;
            default:
                cv::line(pared, a, {rng.uniform(0, tamano.width), rng.uniform(0, tamano.height)}, color,
                         rng.uniform(1, 4), cv::LINE_AA);
        }
    }
    cv::GaussianBlur(pared, pared, {5, 5}, 1.2);
    return pared;
}

// The plaque's corners in the frame at time `t` (seconds into its stretch): a little over a
// third of the frame wide, in its upper part where the app's viewfinder is, tilted and turning
// slowly.
std::vector<cv::Point2f> Esquinas(const cv::Size& cuadro, const cv::Size& placa, double t, const cv::Vec4d& rasgos) {
    const double ancho = cuadro.width * (0.42 + 0.03 * std::sin(1.3 * t + rasgos[0]));
    const double alto = ancho * placa.height / placa.width;
    const double angulo = 0.12 * std::sin(0.9 * t + rasgos[1]);
    const double inclinacion = 0.10 * std::sin(0.7 * t + rasgos[2]);  // nearer at one side than the other
    const cv::Point2d centro(cuadro.width * (0.5 + 0.03 * std::sin(1.1 * t + rasgos[3])), cuadro.height * 0.31);
    std::vector<cv::Point2f> esquinas;
    for (auto [x, y] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}) {
        const double px = ancho * x;
        // Scales the height by 1 - inclinacion on the left and 1 + inclinacion on the right: at
        // 0.10, a plaque 200 high is 180 on one side and 220 on the other, a trapezoid that reads
        // as perspective.
        const double py = alto * y * (1 + inclinacion * 2 * x);
        esquinas.emplace_back(static_cast<float>(centro.x + px * std::cos(angulo) - py * std::sin(angulo)),
                              static_cast<float>(centro.y + px * std::sin(angulo) + py * std::cos(angulo)));
    }
    return esquinas;
}

// Holds references, so the writer, options and generator must outlive it. The wall is drawn once,
// 80 pixels larger than the frame each way, and every frame is a window cut from it.
class Grabacion {
public:
    Grabacion(cv::VideoWriter& escritor, const VideoDeDemostracion::Opciones& o, cv::RNG& rng)
        : escritor_(escritor), opciones_(o), rng_(rng), pared_(Pared(rng, {o.ancho + 80, o.alto + 80})) {}

    // `segundos` of the wall, with `placa` on it unless it is empty.
    void Tramo(const cv::Mat& placa, double segundos) {
        // Random phases, spanning about one full turn, give each stretch its own movement; they
        // stay fixed within it so the motion is smooth.
        const cv::Vec4d rasgos(rng_.uniform(0.0, 6.3), rng_.uniform(0.0, 6.3), rng_.uniform(0.0, 6.3), rng_.uniform(0.0, 6.3));
        const int cuadros = static_cast<int>(std::lround(segundos * opciones_.fps));
        for (int i = 0; i < cuadros; ++i) Cuadro(placa, i / opciones_.fps, rasgos);
    }

private:
    void Cuadro(const cv::Mat& placa, double t, const cv::Vec4d& rasgos) {
        // Counts across stretches, unlike `t`, so the wall doesn't jump when a plaque appears or
        // goes. The offsets below stay between 10 and 70, inside the 80 spare pixels.
        ++numero_;
        // The hand sways the camera over the wall.
        const cv::Point desvio(static_cast<int>(40 + 30 * std::sin(0.8 * numero_ / opciones_.fps)),
                               static_cast<int>(40 + 30 * std::cos(0.6 * numero_ / opciones_.fps)));
        // Cloned because a region shares pixels with the wall: without the copy, plaques and noise
        // would stay painted on it.
        cv::Mat cuadro = pared_(cv::Rect(desvio, cv::Size(opciones_.ancho, opciones_.alto))).clone();
        if (!placa.empty()) {
            const float w = static_cast<float>(placa.cols), h = static_cast<float>(placa.rows);
            const cv::Mat h2 = cv::getPerspectiveTransform(std::vector<cv::Point2f>{{0, 0}, {w, 0}, {w, h}, {0, h}},
                                                           Esquinas(cuadro.size(), placa.size(), t, rasgos));
            // The transparent border leaves the wall untouched outside the plaque. This relies on
            // the frame already having the plaque's type, 8-bit with three channels.
            cv::warpPerspective(placa, cuadro, h2, cuadro.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
        }
        // Signed 16-bit, since noise can be negative; converting back saturates, so 2 - 5 becomes
        // 0 and 252 + 6 becomes 255.
        cv::Mat ruido(cuadro.size(), CV_16SC3);
        rng_.fill(ruido, cv::RNG::NORMAL, 0, 4);
        cv::Mat conRuido;
        cuadro.convertTo(conRuido, CV_16SC3);
        conRuido += ruido;
        conRuido.convertTo(cuadro, CV_8UC3);
        escritor_.write(cuadro);
    }

    cv::VideoWriter& escritor_;
    const VideoDeDemostracion::Opciones& opciones_;
    cv::RNG& rng_;
    cv::Mat pared_;
    int numero_ = 0;
};

} // namespace

bool VideoDeDemostracion::Escribir(const std::vector<std::string>& placas, const std::string& archivo,
                                   const Opciones& opciones, std::string& error) {
    std::vector<cv::Mat> imagenes;
    for (const std::string& placa : placas) {
        // All pictures are read before the output is opened, so an unreadable one leaves no
        // partial video.
        imagenes.push_back(cv::imread(placa, cv::IMREAD_COLOR));
        if (imagenes.back().empty()) {
            error = "no se pudo leer la imagen " + placa;
            return false;
        }
    }
    cv::VideoWriter escritor(archivo, cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), opciones.fps,
                             {opciones.ancho, opciones.alto});
    if (!escritor.isOpened()) {
        error = "no se pudo escribir el vídeo " + archivo;
        return false;
    }
    cv::RNG rng(opciones.semilla);
    Grabacion grabacion(escritor, opciones, rng);
    // An empty picture means bare wall. With the default options, three plaques take 1 + 3 * (2 +
    // 1) = 10 seconds, or 100 frames.
    grabacion.Tramo({}, opciones.segundosEntre);
    for (const cv::Mat& imagen : imagenes) {
        grabacion.Tramo(imagen, opciones.segundosPorPlaca);
        grabacion.Tramo({}, opciones.segundosEntre);
    }
    return true;
}
