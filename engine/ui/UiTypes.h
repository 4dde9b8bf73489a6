#pragma once

namespace engine {

// Registers every UI component type, with its fields, in the binding table, so scene files can
// create them and Instantiate can copy them. Programs and tests call it once at start-up
// (calling it again does no harm). Value formats: see UiFieldCodecs.h.
void RegisterUiTypes();

} // namespace engine
