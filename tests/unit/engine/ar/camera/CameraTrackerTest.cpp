/*
 * Checks camera tracking from single frames up to a complete camera. TargetDetector finds known
 * pictures in one frame, TargetTracker follows them from frame to frame, and StatusFilter turns
 * the names seen into status changes. CameraTracker reads a FrameSource on a thread of its own and
 * hands results to the scene's targets when the main thread polls, and TrackingCamera adds
 * opening, closing and failure states. Frames come from a seeded generator or from files, and fake
 * sources replace the device, so a test knows what each frame contains.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FotogramasDePrueba.h"
#include "engine/ar/DesktopTracker.h"
#include "engine/ar/ImageTarget.h"
#include "engine/ar/camera/CameraTracker.h"
#include "engine/ar/camera/PictureQuality.h"
#include "engine/ar/camera/StatusFilter.h"
#include "engine/ar/camera/TargetDetector.h"
#include "engine/ar/camera/TargetTracker.h"
#include "engine/ar/camera/TrackingCamera.h"
#include "engine/ar/camera/VideoSource.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/ui/UiAssets.h"

using namespace engine;

namespace {

// The names double as file names under the ra assets folder, and tests use positions here as
// picture numbers. Some also write the name out, as with 1 for "Mohan", 4 for "Llorona" and 7 for
// "Poira", so reordering the list breaks them.
const std::vector<std::string> kPersonajes = {"Patasola", "Mohan",  "Madremonte", "Hojarasquin",
                                              "Llorona",  "Sombreron", "Tunda",     "Poira",
                                              "Candileja", "Silbon", "CuraSinCabeza", "Bruja"};

std::shared_ptr<const Texture> Imagen(const std::string& nombre) {
    return UiAssets::LoadPng(TELVARION_ASSETS_DIR "/ra/" + nombre + ".png");
}

// Keeps the detector's order and any duplicates, so comparing the result with a list also checks
// that nothing extra was found.
std::vector<std::string> Nombres(const std::vector<TargetDetector::Detection>& vistas) {
    std::vector<std::string> nombres;
    for (const auto& d : vistas) nombres.push_back(d.name);
    return nombres;
}

// How far a found outline's corner may lie from the picture's true corner, in pixels: about a
// fiftieth of the side of the pictures these tests move around.
constexpr float kTolerancia = 6.0f;

// The farthest a found outline's corner lies from where the picture's corner truly is.
float Desvio(const std::vector<cv::Point2f>& contorno, const std::vector<cv::Point2f>& verdad) {
    float peor = 0;
    // Corners are compared by index, so both outlines must start at the same corner and run the
    // same way round. contorno needs at least as many points as verdad.
    for (size_t i = 0; i < verdad.size(); ++i) peor = std::max(peor, static_cast<float>(cv::norm(contorno[i] - verdad[i])));
    return peor;
}

// The status changes a tracker's frames cause, each with the number of its frame.
class Estados {
public:
    // Call it once for every frame, even with nothing seen: the filter counts missed frames by its
    // calls, and a skipped call would delay a loss.
    void Cuadro(int i, const std::vector<TargetDetector::Detection>& vistas) {
        for (const auto& cambio : filtro_.Feed(Nombres(vistas))) cambios.emplace_back(i, cambio);
    }
    std::vector<std::pair<int, StatusFilter::Change>> cambios;

private:
    StatusFilter filtro_;
};

// Frames handed over one by one, as a camera would.
class FuenteDePrueba final : public FrameSource {
public:
    // Copying a cv::Mat copies its header and shares the pixels, so the queue refers to the same
    // image data as the vector it was given.
    explicit FuenteDePrueba(std::vector<cv::Mat> cuadros) : cuadros_(cuadros.begin(), cuadros.end()) {}
    std::optional<cv::Mat> Next() override {
        // An empty optional marks the end of the source, and further calls keep returning it.
        if (cuadros_.empty()) return std::nullopt;
        cv::Mat siguiente = cuadros_.front();
        cuadros_.pop_front();
        return siguiente;
    }

private:
    std::deque<cv::Mat> cuadros_;
};

class CameraTrackerTest : public ::testing::Test {
protected:
    CameraTrackerTest() {
        for (const std::string& nombre : kPersonajes) {
            imagenes.push_back(Imagen(nombre));
            // A picture that failed to load stops at the null check before it is dereferenced, and
            // the message names it.
            EXPECT_TRUE(imagenes.back() && detector.AddTarget(nombre, *imagenes.back())) << nombre;
        }
    }

    // A tracker holding every demo picture.
    std::unique_ptr<TargetTracker> Rastreador() const {
        // A new tracker for each call, so no test inherits pictures already being followed.
        // AddTarget goes unchecked here because the constructor has tried the same pictures on the
        // detector.
        auto rastreador = std::make_unique<TargetTracker>();
        for (size_t i = 0; i < kPersonajes.size(); ++i) rastreador->AddTarget(kPersonajes[i], *imagenes[i]);
        return rastreador;
    }

    // Runs parallel to kPersonajes: imagenes[i] is the picture of kPersonajes[i].
    std::vector<std::shared_ptr<const Texture>> imagenes;
    TargetDetector detector;
    // The fixture is rebuilt for each test, so each starts from the same random sequence. Within a
    // test the sequence is shared: one more generated frame changes all those made after it.
    FotogramasDePrueba fotogramas{20261224};
};

TEST_F(CameraTrackerTest, EachDemoPictureIsFoundInClutteredFramesAndNothingElseIs) {
    for (size_t i = 0; i < kPersonajes.size(); ++i)
        for (double parte : {0.5, 0.8}) {
            const auto vistos = Nombres(detector.Detect(fotogramas.Con(*imagenes[i], parte)));
            // A list of exactly one name fails on a miss, on a wrong picture and on a second
            // detection alike.
            EXPECT_EQ(vistos, std::vector<std::string>{kPersonajes[i]}) << kPersonajes[i] << " a " << parte;
        }
}

TEST_F(CameraTrackerTest, FramesWithoutAnyTargetReportNone) {
    int falsos = 0;
    for (int i = 0; i < 20; ++i) falsos += static_cast<int>(detector.Detect(fotogramas.Desorden()).size());
    EXPECT_EQ(falsos, 0);
}

TEST_F(CameraTrackerTest, ATargetAddedAfterDetectionsBeganIsFoundToo) {
    TargetDetector pocos;
    ASSERT_TRUE(pocos.AddTarget(kPersonajes[0], *imagenes[0]));
    // The same frame is searched before and after Llorona is added, so the new target is the one
    // thing that can change the result.
    const cv::Mat cuadro = fotogramas.Con(*imagenes[4]);
    EXPECT_TRUE(pocos.Detect(cuadro).empty());
    ASSERT_TRUE(pocos.AddTarget(kPersonajes[4], *imagenes[4]));
    EXPECT_EQ(Nombres(pocos.Detect(cuadro)), std::vector<std::string>{kPersonajes[4]});
}

TEST_F(CameraTrackerTest, APictureIsFollowedAcrossMovingFramesThenLostOnceItLeaves) {
    const auto rastreador = Rastreador();
    // Fully in view up to frame 8, out of it from frame 25 on.
    const auto recorrido = fotogramas.Mover({imagenes[3].get()}, {{190, 240}}, {30, 0}, 30, 300);
    Estados estados;
    int seguidos = 0;
    for (int i = 0; i < 30; ++i) {
        // Frames must go in sequence, since a picture is followed from where the previous frame
        // left it.
        const auto vistas = rastreador->Process(recorrido.cuadros[i]);
        estados.Cuadro(i, vistas);
        if (i <= 8) {
            ASSERT_EQ(Nombres(vistas), std::vector<std::string>{kPersonajes[3]}) << "cuadro " << i;
            EXPECT_LT(Desvio(vistas[0].outline, recorrido.contornos[i][0]), kTolerancia) << "cuadro " << i;
            // Frame 0 cannot count because nothing is being followed yet. That leaves frames 1 to
            // 8, of which at least five must do without a detection.
            seguidos += i > 0 && !rastreador->Detected() ? 1 : 0;
        }
        // Frames 9 to 24 are not checked one by one, because the moment the tracker gives up on a
        // partly visible picture is not fixed.
        if (i >= 25) {
            EXPECT_TRUE(vistas.empty()) << "cuadro " << i;
        }
    }
    EXPECT_GE(seguidos, 5) << "frames followed by flow without a detection";
    // Exactly one gain and one loss: the picture did not flicker while it was leaving the frame.
    ASSERT_EQ(estados.cambios.size(), 2u);
    EXPECT_EQ(estados.cambios[0], std::pair(0, StatusFilter::Change{kPersonajes[3], TargetStatus::Tracked}));
    EXPECT_EQ(estados.cambios[1].second, (StatusFilter::Change{kPersonajes[3], TargetStatus::NoPose}));
    EXPECT_GT(estados.cambios[1].first, 10);
}

TEST_F(CameraTrackerTest, EveryDemoPlaqueIsFollowedWithoutDetectingAgain) {
    // One tracker serves all the runs, so the first frame of a run must drop the previous picture
    // and find the new one at once.
    const auto rastreador = Rastreador();
    for (size_t k = 0; k < kPersonajes.size(); ++k) {
        const auto recorrido = fotogramas.Mover({imagenes[k].get()}, {{280, 230}}, {12, 6}, 5, 280);
        for (int i = 0; i < 5; ++i) {
            const auto vistas = rastreador->Process(recorrido.cuadros[i]);
            ASSERT_EQ(Nombres(vistas), std::vector<std::string>{kPersonajes[k]}) << "cuadro " << i;
            EXPECT_LT(Desvio(vistas[0].outline, recorrido.contornos[i][0]), kTolerancia) << kPersonajes[k] << ", cuadro " << i;
            // The first frame of a run shows a new picture, which has to be detected; the four
            // after it must be followed without that.
            if (i > 0) {
                EXPECT_FALSE(rastreador->Detected()) << kPersonajes[k] << ", cuadro " << i;
            }
        }
    }
}

TEST_F(CameraTrackerTest, OneFrameWithoutThePictureDoesNotFlickerItsStatus) {
    const cv::Mat gris(FotogramasDePrueba::kAlto, FotogramasDePrueba::kAncho, CV_8UC1, cv::Scalar(128));
    // Two kinds of bad frame: flat grey offers nothing to see, while clutter offers plenty of
    // detail that belongs to no picture.
    for (const auto& [caso, malo] : {std::pair{"gris", gris}, {"otra escena", fotogramas.Desorden()}}) {
        const auto rastreador = Rastreador();
        auto cuadros = fotogramas.Mover({imagenes[9].get()}, {{300, 240}}, {5, 2}, 12, 280).cuadros;
        // Frame 6 is the single miss. The clutter added below becomes frames 12 to 15, where the
        // picture is gone for good.
        cuadros[6] = malo;
        for (int i = 0; i < 4; ++i) cuadros.push_back(fotogramas.Desorden());
        Estados estados;
        for (int i = 0; i < static_cast<int>(cuadros.size()); ++i) {
            const auto vistas = rastreador->Process(cuadros[i]);
            if (i == 6) {
                EXPECT_TRUE(vistas.empty()) << caso;
            }
            estados.Cuadro(i, vistas);
        }
        using Cambio = std::pair<int, StatusFilter::Change>;
        // The last sighting is frame 11, so 12, 13 and 14 are three misses in a row and the loss
        // falls on 14. The miss at frame 6 leaves no trace, because the picture returns before the
        // count is reached.
        EXPECT_EQ(estados.cambios, (std::vector<Cambio>{{0, {kPersonajes[9], TargetStatus::Tracked}},
                                                        {14, {kPersonajes[9], TargetStatus::NoPose}}}))
            << caso;
    }
}

TEST_F(CameraTrackerTest, AFrameOfAnotherSizeIsDetectedAnew) {
    const auto rastreador = Rastreador();
    const auto recorrido = fotogramas.Mover({imagenes[2].get()}, {{320, 240}}, {4, 0}, 2, 300);
    ASSERT_EQ(Nombres(rastreador->Process(recorrido.cuadros[0])), std::vector<std::string>{kPersonajes[2]});
    cv::Mat grande;
    // Enlarges 640 by 480 to 960 by 720. Positions from the smaller frame do not apply there,
    // hence the expectation that a detection ran.
    cv::resize(recorrido.cuadros[1], grande, {}, 1.5, 1.5);
    EXPECT_EQ(Nombres(rastreador->Process(grande)), std::vector<std::string>{kPersonajes[2]});
    EXPECT_TRUE(rastreador->Detected());
}

TEST_F(CameraTrackerTest, SeveralPicturesAreFollowedAtOnce) {
    const auto rastreador = Rastreador();
    const auto recorrido = fotogramas.Mover({imagenes[0].get(), imagenes[5].get()}, {{165, 240}, {475, 240}}, {0, 4}, 8, 250);
    for (int i = 0; i < 8; ++i) {
        const auto vistas = rastreador->Process(recorrido.cuadros[i]);
        // The order matters as well as the names: below, vistas[k] is compared with the true
        // outline of picture k. Being an ASSERT, it also keeps that loop from indexing a list that
        // is too short.
        ASSERT_EQ(Nombres(vistas), (std::vector<std::string>{kPersonajes[0], kPersonajes[5]})) << "cuadro " << i;
        for (size_t k = 0; k < 2; ++k) EXPECT_LT(Desvio(vistas[k].outline, recorrido.contornos[i][k]), kTolerancia) << "cuadro " << i;
    }
}

TEST(StatusFilterTest, OneMissedFrameDoesNotLoseATargetButThreeInARowDo) {
    using C = StatusFilter::Change;
    // A target is lost on its third missed frame in a row, and a sighting resets the count.
    StatusFilter filtro(3);
    struct Paso {
        std::vector<std::string> vistos;
        std::vector<C> cambios;
    };
    // A is missed at step 2, seen at step 3, then missed at 4, 5 and 6, so it is lost at 6. B is
    // last seen at step 5 and lost at 8, in the same call that gains A again; the gain is listed
    // before the loss.
    const std::vector<Paso> pasos = {
        {{}, {}},
        {{"A"}, {{"A", TargetStatus::Tracked}}},
        {{}, {}},
        {{"A", "B"}, {{"B", TargetStatus::Tracked}}},
        {{"B"}, {}},
        {{"B"}, {}},
        {{}, {{"A", TargetStatus::NoPose}}},
        {{}, {}},
        {{"A"}, {{"A", TargetStatus::Tracked}, {"B", TargetStatus::NoPose}}},
    };
    for (size_t i = 0; i < pasos.size(); ++i) EXPECT_EQ(filtro.Feed(pasos[i].vistos), pasos[i].cambios) << "paso " << i;
}

TEST_F(CameraTrackerTest, StatusesReachTheScenesTargetsOnTheMainThreadOnly) {
    Engine motor(std::make_unique<ManualClock>());
    Object& placa = Object::Create("Placa");
    ImageTarget& objetivo = placa.AddComponent<ImageTarget>();
    objetivo.SetTargetName("Mohan");
    objetivo.SetPicture(imagenes[1]);
    std::vector<TargetStatus> estados;
    Weakable dueno;
    // The listener compares its own thread with this one, so a status delivered from the tracker's
    // thread fails the test.
    const auto principal = std::this_thread::get_id();
    objetivo.StatusChanged().AddListener(dueno, [&](ImageTarget&, TargetStatus s) {
        EXPECT_EQ(std::this_thread::get_id(), principal);
        estados.push_back(s);
    });

    // Two frames of clutter, four with the picture and four more of clutter make ten, enough for
    // one gain and one loss.
    std::vector<cv::Mat> cuadros;
    for (int i = 0; i < 2; ++i) cuadros.push_back(fotogramas.Desorden());
    for (int i = 0; i < 4; ++i) cuadros.push_back(fotogramas.Con(*imagenes[1], 0.7));
    for (int i = 0; i < 4; ++i) cuadros.push_back(fotogramas.Desorden());
    CameraTracker rastreador(std::make_unique<FuenteDePrueba>(std::move(cuadros)));
    EXPECT_EQ(rastreador.AddSceneTargets(), 1u);
    // Poll is not called in this test: the hook is what makes motor.Frame() deliver the statuses.
    FrameHook sondeo = rastreador.Attach(motor);
    rastreador.Start();
    while (!rastreador.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // All ten frames have been analysed by now, so both changes exist and are still waiting for
    // the main thread.
    EXPECT_TRUE(estados.empty()) << "nothing reaches a target between frames";
    motor.Frame();
    EXPECT_EQ(rastreador.FramesSeen(), 10u);
    // A single engine frame delivers both changes in the order they happened. Passing on just the
    // latest status would hide that the picture was ever seen.
    EXPECT_EQ(estados, (std::vector<TargetStatus>{TargetStatus::Tracked, TargetStatus::NoPose}));
    EXPECT_EQ(objetivo.Status(), TargetStatus::NoPose);
}

// A frame the vision library refuses (two channels) ends the filming with a logged error on the
// tracker's thread, instead of ending the program; the targets it tracked are lost.
TEST_F(CameraTrackerTest, AFrameTheVisionLibraryRefusesStopsTheCameraNotTheProgram) {
    LogCapture log;
    Engine motor(std::make_unique<ManualClock>());
    ImageTarget& objetivo = Object::Create("Placa").AddComponent<ImageTarget>();
    objetivo.SetTargetName("Mohan");
    objetivo.SetPicture(imagenes[1]);
    std::vector<cv::Mat> cuadros;
    for (int i = 0; i < 2; ++i) cuadros.push_back(fotogramas.Con(*imagenes[1], 0.7));
    // The refused frame sits between good ones: two come before it, and the one after it must not
    // be reached.
    cuadros.push_back(cv::Mat(480, 640, CV_8UC2, cv::Scalar(7, 7)));
    cuadros.push_back(fotogramas.Con(*imagenes[1], 0.7));
    CameraTracker rastreador(std::make_unique<FuenteDePrueba>(std::move(cuadros)));
    EXPECT_EQ(rastreador.AddSceneTargets(), 1u);
    FrameHook sondeo = rastreador.Attach(motor);
    rastreador.Start();
    while (!rastreador.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    motor.Frame();
    // Neither the refused frame nor the one behind it is counted.
    EXPECT_EQ(rastreador.FramesSeen(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "La cámara deja de filmar: no se pudo analizar un cuadro ("));
    EXPECT_EQ(objetivo.Status(), TargetStatus::NoPose);
}

TEST_F(CameraTrackerTest, AFolderOfNumberedPicturesIsReadInOrderUntilItEnds) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto carpeta = std::filesystem::temp_directory_path() / ("arcamera-" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    for (int i = 0; i < 4; ++i) {
        // Adding 1000 and dropping the first digit pads with zeros: 2 becomes "1002" and then
        // "002", which matches the %03d pattern below.
        const std::string archivo = (carpeta / (std::to_string(1000 + i).substr(1) + ".png")).string();
        ASSERT_TRUE(cv::imwrite(archivo, i == 2 ? fotogramas.Con(*imagenes[7]) : fotogramas.Desorden()));
    }
    VideoSource fuente((carpeta / "%03d.png").string());
    ASSERT_TRUE(fuente.Opened());
    std::vector<std::vector<std::string>> vistos;
    while (auto cuadro = fuente.Next()) vistos.push_back(Nombres(detector.Detect(*cuadro)));
    EXPECT_EQ(vistos, (std::vector<std::vector<std::string>>{{}, {}, {"Poira"}, {}}));
    std::filesystem::remove_all(carpeta);

    VideoSource ausente((carpeta / "nada.avi").string());
    EXPECT_FALSE(ausente.Opened());
    // Reading a source that did not open ends at once, as an exhausted one does.
    EXPECT_FALSE(ausente.Next());
}

TEST_F(CameraTrackerTest, AFlatPictureScoresBelowATexturedOne) {
    Texture plana;
    plana.width = plana.height = 256;
    // Four bytes per pixel, all equal, so the picture has no edge or corner anywhere.
    plana.rgba.assign(256 * 256 * 4, 200);
    const int llana = PictureQuality::Score(plana);
    EXPECT_LT(llana, 10);
    EXPECT_FALSE(TargetDetector().AddTarget("plana", plana)) << "a picture with nothing to find is refused";
    for (size_t i = 0; i < kPersonajes.size(); ++i) {
        const int puntaje = PictureQuality::Score(*imagenes[i]);
        // Measured against the flat picture's score, so a demo picture must beat it by more than
        // 30 points on a scale that ends at 100.
        EXPECT_GT(puntaje, llana + 30) << kPersonajes[i];
        EXPECT_LE(puntaje, 100);
    }
}

// Its frames, then no end until the test lets it end.
class FuenteRetenida final : public FrameSource {
public:
    explicit FuenteRetenida(std::vector<cv::Mat> cuadros) : cuadros_(std::move(cuadros)) {}
    std::optional<cv::Mat> Next() override {
        // Hands out the stored frames first. Once they run out, Next blocks the calling thread
        // until the flag is set, which keeps the source open with nothing new to show.
        if (auto cuadro = cuadros_.Next()) return cuadro;
        while (!soltada) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::nullopt;
    }
    // Atomic because the test sets it while the tracker's thread reads it. It must be set before
    // waiting for Finished, or that wait never ends.
    std::atomic<bool> soltada{false};

private:
    FuenteDePrueba cuadros_;
};

TEST_F(CameraTrackerTest, OnlyTheLatestFrameWaitsWithItsOutlinesAndTheSourcesEndLosesTheTargets) {
    Engine motor(std::make_unique<ManualClock>());
    ImageTarget& objetivo = Object::Create("Placa").AddComponent<ImageTarget>();
    objetivo.SetTargetName("Mohan");
    objetivo.SetPicture(imagenes[1]);
    // A flat picture has nothing to find: it is taken, and left out on the tracker's thread.
    auto plana = std::make_shared<Texture>(Texture{64, 64, std::vector<uint8_t>(64 * 64 * 4, 200), {}});
    Object::Create("Lisa").AddComponent<ImageTarget>().SetPicture(plana);
    LogCapture registro;
    std::vector<cv::Mat> cuadros;
    for (int i = 0; i < 3; ++i) cuadros.push_back(fotogramas.Desorden());
    for (int i = 0; i < 2; ++i) cuadros.push_back(fotogramas.Con(*imagenes[1], 0.7));
    // The last frame is turned into three channels with one marked pixel, to follow the channel
    // order through to the texture. OpenCV stores blue first, so (10, 20, 30) should come out as
    // red 30, green 20, blue 10, with an opaque alpha added.
    cv::Mat ultimo;
    cv::cvtColor(cuadros.back(), ultimo, cv::COLOR_GRAY2BGR);
    ultimo.at<cv::Vec3b>(0, 0) = {10, 20, 30};
    cuadros.back() = ultimo;
    auto propia = std::make_unique<FuenteRetenida>(cuadros);
    // Taken before the move: the tracker owns the source from then on, and this reference holds as
    // long as the tracker does.
    FuenteRetenida& fuente = *propia;
    CameraTracker rastreador(std::move(propia));
    // Counts the flat picture too, since it is turned down later, on the other thread.
    EXPECT_EQ(rastreador.AddSceneTargets(), 2u);
    rastreador.Start();
    while (rastreador.FramesSeen() < 5) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(registro.Contains(LogLevel::Warning, "muy pocos rasgos")) << "the flat picture is left out";
    EXPECT_EQ(rastreador.Latest(), nullptr) << "nothing reaches the main thread before it polls";

    rastreador.Poll();
    const CameraFrame* cuadro = rastreador.Latest();
    ASSERT_NE(cuadro, nullptr);
    EXPECT_EQ(cuadro->number, 5u) << "the frames before the last were dropped";
    EXPECT_EQ(objetivo.Status(), TargetStatus::Tracked);
    ASSERT_NE(cuadro->picture, nullptr);
    EXPECT_EQ(cuadro->picture->width, FotogramasDePrueba::kAncho);
    EXPECT_EQ(cuadro->picture->height, FotogramasDePrueba::kAlto);
    EXPECT_EQ(std::vector<uint8_t>(cuadro->picture->rgba.begin(), cuadro->picture->rgba.begin() + 4),
              (std::vector<uint8_t>{30, 20, 10, 255}))
        << "blue, green, red become red, green, blue";
    ASSERT_EQ(cuadro->outlines.size(), 1u);
    EXPECT_EQ(cuadro->outlines[0].target, "Mohan");
    ASSERT_EQ(cuadro->outlines[0].corners.size(), 4u);
    // In the frame's pixels: the picture, about 0.7 of the frame high, lies around its middle.
    Vector2 centro;
    // A quarter of each of the four corners adds up to their average. It must lie within 160
    // pixels of x = 320 and 120 of y = 240.
    for (const Vector2& esquina : cuadro->outlines[0].corners) centro = centro + esquina * 0.25f;
    EXPECT_NEAR(centro.x, FotogramasDePrueba::kAncho / 2.0, FotogramasDePrueba::kAncho / 4.0);
    EXPECT_NEAR(centro.y, FotogramasDePrueba::kAlto / 2.0, FotogramasDePrueba::kAlto / 4.0);
    rastreador.Poll();
    EXPECT_EQ(rastreador.Latest()->number, 5u) << "a poll with nothing new keeps the frame shown";

    // Keeps the picture itself, because the polls below replace the frame that cuadro points to.
    const auto imagen = cuadro->picture;
    fuente.soltada = true;
    while (!rastreador.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    rastreador.Poll();
    EXPECT_EQ(objetivo.Status(), TargetStatus::NoPose) << "nothing is filmed once the source ends";
    ASSERT_NE(rastreador.Latest(), nullptr);
    // The end of the source arrives as one more numbered frame after the five real ones, with the
    // old picture and no outlines.
    EXPECT_EQ(rastreador.Latest()->number, 6u);
    EXPECT_EQ(rastreador.Latest()->picture, imagen) << "the last picture stays";
    EXPECT_TRUE(rastreador.Latest()->outlines.empty());
}

TEST_F(CameraTrackerTest, ATrackingCameraSaysWhyItCannotFilmAndADeviceThatEndsIsGone) {
    Engine motor(std::make_unique<ManualClock>());
    struct Caso {
        const char* nombre;
        bool fuente;
        Camera::State falla;
        bool dispositivo;
        Camera::State alTerminar;
    };
    // With no source, the opening's failure becomes the state. With one, the device flag decides
    // what its end means: a video stays Filming, while a device becomes Missing.
    const Caso casos[] = {
        {"sin permiso", false, Camera::State::Denied, false, Camera::State::Denied},
        {"sin cámara", false, Camera::State::Missing, true, Camera::State::Missing},
        {"un vídeo que termina", true, {}, false, Camera::State::Filming},
        {"una cámara desconectada", true, {}, true, Camera::State::Missing},
    };
    for (const Caso& c : casos) {
        int aperturas = 0;
        TrackingCamera camara([&] {
            ++aperturas;
            TrackingCamera::Opening o;
            // One frame and then the end, so the same short source plays both the finished video
            // and the unplugged device.
            if (c.fuente) o.source = std::make_unique<FuenteDePrueba>(std::vector<cv::Mat>{fotogramas.Desorden()});
            o.failure = c.falla;
            o.device = c.dispositivo;
            return o;
        });
        camara.Open();
        camara.Open();
        // After a failed opening the second Open tries again, hence two calls; with a source in
        // place it does nothing.
        EXPECT_EQ(aperturas, c.fuente ? 1 : 2) << c.nombre << ": an open camera is not opened again";
        // Bounded generously: under emulation one frame's tracking can take a second.
        for (int i = 0; i < 5000 && (camara.GetState() == Camera::State::Filming) && !camara.Latest(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            motor.Frame();
        }
        // Leaves the tracker's thread time to notice the end of the source after its only frame;
        // the engine frame that follows brings the news to the camera.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        motor.Frame();
        EXPECT_EQ(camara.GetState(), c.alTerminar) << c.nombre;
        EXPECT_EQ(camara.Latest() != nullptr, c.fuente) << c.nombre << ": its last frame stays shown";
        camara.Close();
        EXPECT_EQ(camara.Latest(), nullptr) << c.nombre;
    }
}

TEST_F(CameraTrackerTest, AVideoFileIsReadWholeAndNoFasterThanItsFrameRate) {
    const auto archivo = std::filesystem::temp_directory_path() / ("arcamera-" + std::to_string(::getpid()) + ".avi");
    {
        // The writer lives in an inner block so that its destructor finishes the file before
        // VideoSource opens it.
        cv::VideoWriter escritor(archivo.string(), cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25,
                                 {FotogramasDePrueba::kAncho, FotogramasDePrueba::kAlto});
        ASSERT_TRUE(escritor.isOpened());
        for (int i = 0; i < 6; ++i) {
            cv::Mat color;
            // The writer is opened for colour frames, which is its default, and the generated ones
            // are grey.
            cv::cvtColor(i == 3 ? fotogramas.Con(*imagenes[4], 0.8) : fotogramas.Desorden(), color, cv::COLOR_GRAY2BGR);
            escritor.write(color);
        }
    }
    VideoSource fuente(archivo.string());
    ASSERT_TRUE(fuente.Opened());
    const auto inicio = std::chrono::steady_clock::now();
    std::vector<std::vector<std::string>> vistos;
    while (auto cuadro = fuente.Next()) vistos.push_back(Nombres(detector.Detect(*cuadro)));
    // Detection time is included, so the measure can only bound the reading from below.
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::filesystem::remove(archivo);
    EXPECT_EQ(vistos, (std::vector<std::vector<std::string>>{{}, {}, {}, {"Llorona"}, {}, {}}));
    // Six frames have five gaps of 0.04 seconds, 0.2 in all, and 0.01 is allowed for timer error.
    // A source that did not pace itself could finish sooner.
    EXPECT_GE(segundos, 5 / 25.0 - 0.01) << "six frames at 25 per second span at least five periods";
}

} // namespace
