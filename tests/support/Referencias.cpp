/*
 * Compares what a renderer has drawn with a stored PNG, allowing small differences per channel and
 * a limited share of differing pixels. Comparar first saves the capture, then either makes it the
 * new reference, when the environment asks for that, or checks it. The checks run from cause to
 * effect: installed fonts, presence of the reference, size and at last the pixels. Only when too
 * many pixels differ is a picture of the differences written beside the capture.
 */
#include "Referencias.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/render/CairoSurface.h"
#include "engine/render/Renderer.h"

namespace fs = std::filesystem;

namespace {

// The families the screens and the dialogs' tests draw with, regular and bold.
constexpr const char* patronesFijados[] = {"Roboto", "Roboto:bold", "DejaVu Sans", "DejaVu Sans:bold",
                                           "DejaVu Serif", "DejaVu Serif:bold"};

// Fontconfig patterns are released by their own function, so unique_ptr needs this deleter in
// place of delete.
struct Patron {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

// Asks fontconfig which file it would really use for a pattern. The match falls back to the
// nearest font, so a missing family shows up as the path of some other font and not as an error.
std::string ArchivoDe(const char* patron) {
    std::unique_ptr<FcPattern, Patron> pedido(FcNameParse(reinterpret_cast<const FcChar8*>(patron)));
    // Both substitutions must come before FcFontMatch, which expects a pattern completed with the
    // configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, pedido.get(), FcMatchPattern);
    FcDefaultSubstitute(pedido.get());
    FcResult resultado;
    std::unique_ptr<FcPattern, Patron> hallado(FcFontMatch(nullptr, pedido.get(), &resultado));
    FcChar8* archivo = nullptr;
    if (!hallado || FcPatternGetString(hallado.get(), FC_FILE, 0, &archivo) != FcResultMatch) return "(ninguna)";
    // The text belongs to `hallado`; the returned std::string copies it before the pattern is
    // destroyed.
    return reinterpret_cast<const char*>(archivo);
}

// A missing file reads as "", so a font list that was never written differs from the one in use
// and is reported as such.
std::string Leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

bool Escribir(const fs::path& ruta, const std::string& texto) {
    fs::create_directories(ruta.parent_path());
    std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
    salida << texto;
    // The stream is also false when the file could not be opened, so one test covers opening and
    // writing.
    return static_cast<bool>(salida);
}

fs::path CarpetaReferencias() { return TELVARION_REFERENCES_DIR; }

// The differing pixels in red over a faded grey copy of `captura`.
bool GuardarDiferencia(cairo_surface_t* captura, cairo_surface_t* referencia, const fs::path& ruta) {
    // Both images must have the same size, as only the capture's is read; Comparar has checked
    // this before calling.
    const int ancho = cairo_image_surface_get_width(captura);
    const int alto = cairo_image_surface_get_height(captura);
    engine::CairoSurface salida(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ancho, alto));
    // Strides are in bytes and a row may be longer than its pixels. That is why the row offset is
    // added to the byte pointer and `x` only after the cast to 32-bit pixels.
    const int sa = cairo_image_surface_get_stride(captura), sb = cairo_image_surface_get_stride(referencia);
    const int so = cairo_image_surface_get_stride(salida.get());
    const unsigned char* a = cairo_image_surface_get_data(captura);
    const unsigned char* b = cairo_image_surface_get_data(referencia);
    unsigned char* o = cairo_image_surface_get_data(salida.get());
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            const auto* pa = reinterpret_cast<const uint32_t*>(a + y * sa) + x;
            const auto* pb = reinterpret_cast<const uint32_t*>(b + y * sb) + x;
            auto* po = reinterpret_cast<uint32_t*>(o + y * so) + x;
            // Calls the counting function on a 1 x 1 image, so the red pixels are exactly those
            // that were counted, under the same tolerance.
            const long distinto = Referencias::PixelesDistintos(reinterpret_cast<const unsigned char*>(pa), 4,
                                                                reinterpret_cast<const unsigned char*>(pb), 4, 1, 1);
            // Squeezes the mean of the three colours into 160 to 255 to keep the background pale:
            // black gives 160, a mean of 128 gives 160 + 47 = 207, and white gives 255.
            const uint32_t gris = 160 + (((*pa >> 16 & 0xff) + (*pa >> 8 & 0xff) + (*pa & 0xff)) / 3) * 95 / 255;
            *po = distinto ? 0xffff0000u : 0xff000000u | gris << 16 | gris << 8 | gris;
        }
    // The pixels were written directly into memory, so cairo has to be told before it uses the
    // surface again.
    cairo_surface_mark_dirty(salida.get());
    return cairo_surface_write_to_png(salida.get(), ruta.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

bool Referencias::Actualizando() {
    const char* valor = std::getenv("TELVARION_ACTUALIZAR_REFERENCIAS");
    // Only the exact value "1" turns updating on; "true", "0" or an empty value still compare.
    return valor && std::string(valor) == "1";
}

std::string Referencias::FuentesEnUso() {
    std::string lineas;
    for (const char* patron : patronesFijados) {
        const std::string archivo = ArchivoDe(patron);
        std::error_code error;
        // The error_code form does not throw, so a pattern without a file gets "?" as its size and
        // still has a line in the list.
        const auto bytes = fs::file_size(archivo, error);
        lineas += std::string(patron) + " = " + archivo + " (" + (error ? "?" : std::to_string(bytes)) + " bytes)\n";
    }
    return lineas;
}

// Expects 32-bit pixels and two images of at least `ancho` x `alto`, with each stride in bytes.
// The strides may differ between the images.
long Referencias::PixelesDistintos(const unsigned char* a, int strideA, const unsigned char* b, int strideB, int ancho,
                                   int alto) {
    long distintos = 0;
    for (int y = 0; y < alto; ++y) {
        // The cast makes the offset a ptrdiff_t product, so a large image does not overflow int.
        const auto* fa = reinterpret_cast<const uint32_t*>(a + static_cast<ptrdiff_t>(y) * strideA);
        const auto* fb = reinterpret_cast<const uint32_t*>(b + static_cast<ptrdiff_t>(y) * strideB);
        for (int x = 0; x < ancho; ++x)
            for (int canal = 0; canal < 32; canal += 8) {
                // Each byte becomes an int before subtracting, so 10 against 12 gives -2; in
                // unsigned arithmetic it would wrap to a huge number. The fourth byte, alpha or
                // padding, is compared too.
                const int da = static_cast<int>(fa[x] >> canal & 0xff) - static_cast<int>(fb[x] >> canal & 0xff);
                if (da > diferenciaCanal || -da > diferenciaCanal) {
                    ++distintos;
                    // Leaves only the channel loop, so a pixel that differs in several channels
                    // counts once.
                    break;
                }
            }
    }
    return distintos;
}

::testing::AssertionResult Referencias::Comparar(engine::Renderer& renderer, const std::string& carpeta,
                                                 const std::string& nombre, const std::string& nombreSalida) {
    // A separate output name lets two captures be checked against one reference without
    // overwriting each other's files.
    const std::string guardada = nombreSalida.empty() ? nombre : nombreSalida;
    const fs::path salida = fs::path(TELVARION_TEST_OUTPUT_DIR) / carpeta;
    fs::create_directories(salida);
    const fs::path captura = salida / (guardada + ".png");
    // Saved before any check, so the picture is there to look at when a later check fails.
    if (!renderer.SavePng(captura.string())) return ::testing::AssertionFailure() << "no se pudo guardar " << captura;
    const fs::path referencia = CarpetaReferencias() / carpeta / (nombre + ".png");
    const fs::path listaFuentes = CarpetaReferencias() / "fuentes.txt";

    // In this mode nothing is compared: the capture replaces the reference and the font list is
    // rewritten with it, since the two are only valid together.
    if (Actualizando()) {
        fs::create_directories(referencia.parent_path());
        fs::copy_file(captura, referencia, fs::copy_options::overwrite_existing);
        if (!Escribir(listaFuentes, FuentesEnUso())) return ::testing::AssertionFailure() << "no se pudo escribir " << listaFuentes;
        return ::testing::AssertionSuccess();
    }
    // Checked before the pixels because other fonts change the drawn text, and the pixel count
    // alone would not tell why.
    if (Leer(listaFuentes) != FuentesEnUso())
        return ::testing::AssertionFailure() << "las fuentes instaladas no son aquellas con que se dibujaron las referencias;\n"
                                             << "fijadas:\n" << Leer(listaFuentes) << "en uso:\n" << FuentesEnUso();
    if (!fs::exists(referencia))
        return ::testing::AssertionFailure() << "no hay referencia " << referencia
                                             << "; se crea con scripts/update-references.sh";

    // A file that cannot be read still gives a surface, with an error status in place of a null
    // pointer, so the status is what must be checked.
    engine::CairoSurface esperada(cairo_image_surface_create_from_png(referencia.c_str()));
    if (cairo_surface_status(esperada.get()) != CAIRO_STATUS_SUCCESS)
        return ::testing::AssertionFailure() << "no se pudo leer " << referencia;
    const int ancho = cairo_image_surface_get_width(esperada.get());
    const int alto = cairo_image_surface_get_height(esperada.get());
    // PixelesDistintos walks both images with one width and height, so a smaller image would be
    // read past its end without this check.
    if (ancho != renderer.Width() || alto != renderer.Height())
        return ::testing::AssertionFailure() << nombre << ": la captura mide " << renderer.Width() << " x "
                                             << renderer.Height() << " y la referencia " << ancho << " x " << alto;
    // Written PNGs are read back the same way, so both sides went through the same rounding.
    engine::CairoSurface vista(cairo_image_surface_create_from_png(captura.c_str()));
    const long distintos = PixelesDistintos(cairo_image_surface_get_data(vista.get()),
                                            cairo_image_surface_get_stride(vista.get()),
                                            cairo_image_surface_get_data(esperada.get()),
                                            cairo_image_surface_get_stride(esperada.get()), ancho, alto);
    // The cast drops the fraction: a product of 207.36 allows 207 pixels. Reaching the limit
    // exactly still passes.
    const long permitidos = static_cast<long>(fraccionPixeles * ancho * alto);
    if (distintos <= permitidos) return ::testing::AssertionSuccess();
    // Named after the output name, like the capture, so the two sit side by side in the same
    // folder.
    const fs::path diferencia = salida / (guardada + "-diferencia.png");
    GuardarDiferencia(vista.get(), esperada.get(), diferencia);
    return ::testing::AssertionFailure() << nombre << ": " << distintos << " píxeles distintos de la referencia (se admiten "
                                         << permitidos << "); diferencia en " << diferencia;
}
