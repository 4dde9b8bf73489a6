#include "tools/conformance/BuzonManual.h"

#include "engine/text/Unicode.h"

BuzonManual::BuzonManual(std::istream& entrada, std::FILE* pregunta) : entrada_(entrada), pregunta_(pregunta) {}

std::string BuzonManual::Esperar(const std::string& email) {
    std::fprintf(pregunta_, "Escribe el código de 6 números que llegó a %s (vacío si no llegó): ", email.c_str());
    std::fflush(pregunta_);
    std::string linea;
    if (!std::getline(entrada_, linea)) return "";
    return engine::Unicode::Trim(linea);
}
