#pragma once

#include <cstdio>
#include <istream>
#include <string>

#include "tools/conformance/Buzon.h"

// Codes typed by the operator when asked, read from `entrada`; the question goes to `pregunta`
// (standard error), so the report on standard output stays one line per check.
class BuzonManual final : public Buzon {
public:
    BuzonManual(std::istream& entrada, std::FILE* pregunta);

    void Marcar(const std::string&) override {}
    std::string Esperar(const std::string& email) override;
    std::string Descripcion() const override { return "lo que escribiste"; }

private:
    std::istream& entrada_;
    std::FILE* pregunta_;
};
