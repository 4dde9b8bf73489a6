// What a first start on an empty folder puts in place.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ServicioDePrueba.h"

using prueba::Contestacion;
using prueba::ServicioDePrueba;

TEST(Arranque, ContenidoDeDemostracion) {
    ServicioDePrueba s;
    const Contestacion catalogo = s.Get("personajes");
    ASSERT_EQ(catalogo.Status(), "OK");
    const auto& personajes = catalogo.cuerpo["personajes"];
    ASSERT_EQ(personajes.size(), 12u);
    bool hayLarga = false;
    std::set<std::string> tipos;
    for (const auto& p : personajes) {
        EXPECT_TRUE(p["Id"].is_number_integer());
        tipos.insert(p["Tipo"].get<std::string>());
        hayLarga = hayLarga || p["Historia"].get<std::string>().size() > 3000;
        EXPECT_FALSE(p["Modelo_3d"].get<std::string>().empty());
        // Every picture named by the catalogue is served, and is a PNG.
        const auto imagen = s.Descargar("/Images/" + p["Imagen"].get<std::string>());
        ASSERT_TRUE(imagen);
        EXPECT_EQ(imagen->status, 200) << p["Imagen"];
        EXPECT_EQ(imagen->body.substr(1, 3), "PNG");
    }
    EXPECT_TRUE(hayLarga) << "one story is long enough to be read in pieces";
    EXPECT_EQ(tipos, (std::set<std::string>{"Leyenda", "Mito"}));
    const auto icono = s.Descargar("/Images/Icono.png");
    ASSERT_TRUE(icono);
    EXPECT_EQ(icono->status, 200);
}

TEST(Arranque, ColombiaConSusDepartamentosYCapitales) {
    ServicioDePrueba s;
    std::string colombia;
    const auto paises = s.Get("paises").cuerpo["opciones"];
    for (const auto& p : paises) {
        if (p["nombre"] == "Colombia") colombia = p["id"];
    }
    ASSERT_FALSE(colombia.empty());
    const auto departamentos = s.Get("departamentos?id_pais=" + colombia).cuerpo["opciones"];
    EXPECT_EQ(departamentos.size(), 33u) << "32 departments and the capital district";
    std::set<std::string> capitales;
    for (const auto& d : departamentos) {
        ASSERT_TRUE(d["id"].is_string());
        const auto municipios = s.Get("municipios?id_departamento=" + d["id"].get<std::string>()).cuerpo["opciones"];
        EXPECT_FALSE(municipios.empty()) << d["nombre"];
        for (const auto& m : municipios) capitales.insert(m["nombre"].get<std::string>());
    }
    for (const char* capital :
         {"Bogotá, D.C.", "Medellín", "Leticia", "Mitú", "Quibdó", "San Andrés", "Puerto Carreño"}) {
        EXPECT_TRUE(capitales.count(capital)) << capital;
    }
}

TEST(Arranque, UnaCarpetaConDatosNoSeSiembraDeNuevo) {
    ServicioDePrueba s;
    const std::string admin = s.SesionAdmin();
    const int id = s.Get("personajes").cuerpo["personajes"].at(0)["Id"];
    ASSERT_EQ(s.Post("admin/personajes/" + std::to_string(id), {{"_method", "DELETE"}}, admin).Status(), "OK");
    // A picture an administrator replaced stays as it is.
    { std::ofstream(s.Carpeta() / "images" / "Mohan.png", std::ios::trunc) << "propia"; }
    s.Reiniciar();
    EXPECT_EQ(s.Get("personajes").cuerpo["personajes"].size(), 11u);
    EXPECT_EQ(s.Descargar("/Images/Mohan.png")->body, "propia");
}

TEST(Arranque, UnPuertoOcupadoSeRechaza) {
    ServicioDePrueba s;
    servicio::Configuracion otra;
    otra.http.puerto = s.Puerto();
    otra.carpetaDatos = s.Carpeta().string() + "-otra";
    otra.contrasenaAdministrador = ServicioDePrueba::kContrasenaAdmin;
    otra.costeHash = servicio::CosteHash::Minimo;
    otra.registro = [](const std::string&) {};
    {
        servicio::Servicio segundo(otra);
        EXPECT_THROW(segundo.Iniciar(), std::runtime_error) << "two services must never share a port";
    }
    std::filesystem::remove_all(otra.carpetaDatos);
    EXPECT_EQ(s.Get("paises").Status(), "OK");
}
