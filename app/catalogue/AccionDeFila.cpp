/*
 * Swaps a button's click listener: the previous one is removed before the next is added.
 */
#include "app/catalogue/AccionDeFila.h"

void AccionDeFila::Asignar(engine::Button& boton, const engine::Weakable& owner, std::function<void()> accion) {
    if (escucha != 0) boton.OnClick().RemoveListener(escucha);
    escucha = boton.OnClick().AddListener(owner, std::move(accion));
}
