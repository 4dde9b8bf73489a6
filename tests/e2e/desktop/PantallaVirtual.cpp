/*
 * Starts an Xvfb server as a child process and works on it as an X client: finds windows by title,
 * reads pixels back and sends pointer events. The constructor looks for a free display number,
 * launches the server and connects; the destructor undoes this in reverse. The searches, pictures
 * and clicks all go through that one connection, so they need Lista() to be true first.
 */
#include "tests/e2e/desktop/PantallaVirtual.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A window with no name makes XFetchName return 0 and counts as not matching. The name is Xlib's
// allocation and goes back through XFree.
bool Titulado(Display* d, ::Window w, const std::string& titulo) {
    char* nombre = nullptr;
    const bool igual = XFetchName(d, w, &nombre) && nombre && titulo == nombre;
    if (nombre) XFree(nombre);
    return igual;
}

// The window titled `titulo` among `w` and its descendants.
::Window Hallar(Display* d, ::Window w, const std::string& titulo) {
    // The window itself is tested before its children, so the outermost match on a branch wins. 0
    // is not a valid window id and means nothing was found.
    if (Titulado(d, w, titulo)) return w;
    ::Window raiz, padre, *hijos = nullptr;
    unsigned cuantos = 0;
    ::Window hallada = 0;
    if (XQueryTree(d, w, &raiz, &padre, &hijos, &cuantos)) {
        // XQueryTree lists children from the bottom of the stack up, so of two siblings with the
        // same title the lower one is returned.
        for (unsigned i = 0; i < cuantos && !hallada; ++i) hallada = Hallar(d, hijos[i], titulo);
        if (hijos) XFree(hijos);
    }
    return hallada;
}

} // namespace

// The first number depends on the process id, so test processes running side by side tend to start
// apart: pid 1234 tries 124, then 131, 138 and so on below 400.
PantallaVirtual::PantallaVirtual(const std::string& pantalla) {
    // A display number nobody else is using on this machine.
    for (int n = 90 + static_cast<int>(getpid() % 100); n < 400 && !display_; n += 7) {
        // An X server holds its number with this lock file. Another server can still take the
        // number between this check and the launch; the waitpid below notices that.
        if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0) continue;
        nombre_ = ":" + std::to_string(n);
        std::vector<std::string> textos{"/usr/bin/Xvfb", nombre_, "-screen", "0", pantalla, "-nolisten", "tcp"};
        std::vector<char*> argv;
        // argv points into the strings of `textos`, which must stay unchanged until posix_spawn
        // has returned.
        for (auto& t : textos) argv.push_back(t.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_addopen(&acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool lanzado = posix_spawn(&servidor_, argv[0], &acciones, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&acciones);
        if (!lanzado) return;
        // Up to 100 tries 50 ms apart, about five seconds for the server to accept connections.
        for (int intento = 0; intento < 100 && !display_; ++intento) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            int estado = 0;
            // This waitpid also reaps the child, so the pid is forgotten and the destructor cannot
            // signal an unrelated process that received it later.
            if (waitpid(servidor_, &estado, WNOHANG) == servidor_) {
                servidor_ = -1;  // that number was taken after all: try the next one
                break;
            }
            display_ = XOpenDisplay(nombre_.c_str());
        }
    }
    // The program's windows come and go while the test walks the tree; Xlib's default handler
    // would end the test on the BadWindow of one that vanished between two requests.
    if (display_) XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

PantallaVirtual::~PantallaVirtual() {
    // The connection closes while the server is still alive; the blocking waitpid then keeps it
    // from staying behind as a zombie.
    if (display_) XCloseDisplay(display_);
    if (servidor_ > 0) {
        kill(servidor_, SIGTERM);
        int estado = 0;
        waitpid(servidor_, &estado, 0);
    }
}

std::optional<PantallaVirtual::Ventana> PantallaVirtual::Buscar(const std::string& titulo, double segundos) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(segundos * 1000));
    // With `segundos` at zero the limit has already passed and the result is nullopt without a
    // search.
    while (std::chrono::steady_clock::now() < limite) {
        const ::Window raiz = DefaultRootWindow(display_);
        if (const ::Window w = Hallar(display_, raiz, titulo)) {
            XWindowAttributes a;
            int x = 0, y = 0;
            ::Window hijo;
            // IsViewable also requires every ancestor to be mapped. The attributes' own x and y
            // are relative to the parent, hence the translation to the root. A window that
            // vanishes here just costs another round.
            if (XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable &&
                XTranslateCoordinates(display_, w, raiz, 0, 0, &x, &y, &hijo))
                return Ventana{x, y, a.width, a.height};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

unsigned long PantallaVirtual::Pixel(int x, int y) {
    XImage* imagen = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    // A failed read gives 0, the same value as a black pixel.
    if (!imagen) return 0;
    const unsigned long pixel = XGetPixel(imagen, 0, 0) & 0xFFFFFF;
    XDestroyImage(imagen);
    return pixel;
}

bool PantallaVirtual::Fotografiar(const Ventana& v, const std::filesystem::path& png) {
    // The whole rectangle must lie on the screen, otherwise the server refuses the request and the
    // result is false.
    XImage* imagen = XGetImage(display_, DefaultRootWindow(display_), v.x, v.y, static_cast<unsigned>(v.ancho),
                               static_cast<unsigned>(v.alto), AllPlanes, ZPixmap);
    if (!imagen) return false;
    cairo_surface_t* superficie = cairo_image_surface_create(CAIRO_FORMAT_RGB24, v.ancho, v.alto);
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards.
    cairo_surface_flush(superficie);
    unsigned char* datos = cairo_image_surface_get_data(superficie);
    // The stride is in bytes and may exceed four per pixel, so each row's start is computed in
    // bytes before the cast to 32-bit pixels.
    const int paso = cairo_image_surface_get_stride(superficie);
    for (int y = 0; y < v.alto; ++y)
        for (int x = 0; x < v.ancho; ++x)
            reinterpret_cast<uint32_t*>(datos + y * paso)[x] = static_cast<uint32_t>(XGetPixel(imagen, x, y) & 0xFFFFFF);
    cairo_surface_mark_dirty(superficie);
    const bool escrita = cairo_surface_write_to_png(superficie, png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(superficie);
    XDestroyImage(imagen);
    return escrita;
}

void PantallaVirtual::Clic(int x, int y) {
    // Screen -1 means the one the pointer is on. Each XSync waits until the server has processed
    // the event, and the pauses let the program see move, press and release apart.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}
