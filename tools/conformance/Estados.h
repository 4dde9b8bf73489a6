#pragma once

// The status values the app's screens compare with, exactly and case-sensitively.
struct Estados {
    static constexpr const char* Ok = "OK";
    static constexpr const char* Error = "ERROR";
    static constexpr const char* NoVerificado = "NO_VERIFICADO";
    static constexpr const char* RegistroPendiente = "REGISTRO_PENDIENTE";
    static constexpr const char* DatosInvalidos = "DATOS_INVALIDOS";
    static constexpr const char* NoAutenticado = "NO_AUTENTICADO";
};
