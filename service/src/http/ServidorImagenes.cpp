/*
 * Turns a picture name into its bytes and MIME type, or into a refusal. Leer checks the name
 * before touching the disk, opens the file inside carpeta_, and inspects it through the open
 * descriptor. A refusal is set in rechazo together with an empty return, and a successful read
 * leaves rechazo untouched.
 */
#include "service/src/http/ServidorImagenes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "service/src/common/DescriptorArchivo.h"
#include "service/src/accounts/Reglas.h"
#include "service/src/common/Texto.h"

namespace servicio {

namespace {

constexpr off_t kTamanoMaximo = 16 * 1024 * 1024;

}  // namespace

ServidorImagenes::ServidorImagenes(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {}

// Only the last extension counts, in either case: "foto.JPG" gives image/jpeg, "foto.png.txt" the
// generic type. A name that is just ".png" has no extension for std::filesystem, so it is generic
// too.
std::string ServidorImagenes::TipoDe(const std::string& nombre) {
    const std::string extension = Texto::MinusculasAscii(std::filesystem::path(nombre).extension().string());
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".webp") return "image/webp";
    if (extension == ".gif") return "image/gif";
    return "application/octet-stream";
}

std::optional<ServidorImagenes::Archivo> ServidorImagenes::Leer(const std::string& nombre,
                                                                std::optional<Respuesta>& rechazo) const {
    if (!Reglas::EsNombreArchivo(nombre)) {
        rechazo = Respuesta::DatosInvalidos("El nombre de la imagen no es válido.");
        return std::nullopt;
    }
    // One answer for a missing file, a folder, an oversized file or a failed read, so callers
    // cannot tell them apart.
    const Respuesta noExiste = Respuesta::NoEncontrado("No existe esa imagen.");
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer; S_ISREG then turns it
    // away.
    DescriptorArchivo archivo(::open((carpeta_ / nombre).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat datos {};
    const bool legible = archivo.Valido() && ::fstat(archivo.Fd(), &datos) == 0 && S_ISREG(datos.st_mode);
    // Exactly 16 MiB (16777216 bytes) still passes.
    if (!legible || datos.st_size > kTamanoMaximo) {
        rechazo = noExiste;
        return std::nullopt;
    }
    Archivo resultado{TipoDe(nombre), std::string(static_cast<std::size_t>(datos.st_size), '\0')};
    std::size_t leidos = 0;
    // read may return less than asked, so the loop continues from leidos. A file that shrinks
    // after fstat yields 0 and is refused; bytes added later are ignored.
    while (leidos < resultado.contenido.size()) {
        char* destino = resultado.contenido.data() + leidos;
        const ssize_t n = ::read(archivo.Fd(), destino, resultado.contenido.size() - leidos);
        if (n <= 0) {
            rechazo = noExiste;
            return std::nullopt;
        }
        leidos += static_cast<std::size_t>(n);
    }
    return resultado;
}

}  // namespace servicio
