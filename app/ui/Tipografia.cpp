/*
 * Shares one font, built on the first call, as the default of both text component kinds.
 */
#include "app/ui/Tipografia.h"

#include "engine/ui/Label.h"
#include "engine/ui/Text.h"

using namespace engine;

std::shared_ptr<const Font> Tipografia::Fuente() {
    static const auto fuente = std::make_shared<const Font>(familias);
    return fuente;
}

void Tipografia::Instalar() {
    Label::SetDefaultFont(Fuente());
    Text::SetDefaultFont(Fuente());
}
