/*
 * Supplies one shared font, built on first request and reused afterwards, as the default for text.
 */
#include "app/font/Tipografia.h"

#include "engine/ui/TextGraphic.h"

using namespace engine;

std::shared_ptr<const Font> Tipografia::Fuente() {
    static const auto fuente = std::make_shared<const Font>(familias);
    return fuente;
}

void Tipografia::Instalar() {
    TextGraphic::SetDefaultFont(Fuente());
}
