#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/conformance/Buzon.h"

// Codes from a folder of .eml files, one message each, as a service's outbox writes them.
// Only reads the folder.
class BuzonCarpeta final : public Buzon {
public:
    explicit BuzonCarpeta(std::filesystem::path carpeta);

    void Marcar(const std::string& email) override;
    std::string Esperar(const std::string& email) override;
    std::string Descripcion() const override;

private:
    // The messages to `email`, oldest first (by the time they were written, then by name).
    std::vector<std::filesystem::path> MensajesPara(const std::string& email) const;

    std::filesystem::path carpeta_;
    std::map<std::string, size_t> vistos_;
};
