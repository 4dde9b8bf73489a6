/*
 * Fills the store with a fixed three-level tree of places: countries, their departments and the
 * municipalities of each. The tree is a constant table in memory, and seeding walks it from the
 * top down, because each row is added under the id its parent's insertion returned. Nothing here
 * checks whether the places are already stored. That is left to the caller: PrimerArranque runs
 * the seeding inside an exclusive block, after finding the store unseeded and before marking it
 * seeded.
 */
#include "service/src/demo/LugaresDemo.h"

#include <vector>

#include "service/src/park/Lugares.h"

namespace servicio {

namespace {

// The names point to string literals, which live as long as the program, so copying these structs
// while the table is built is harmless.
struct Departamento {
    const char* nombre;
    std::vector<const char*> municipios;  // the capital first
};

struct Pais {
    const char* nombre;
    std::vector<Departamento> departamentos;
};

const std::vector<Pais>& Paises() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Entries are inserted in the order written here.
    static const std::vector<Pais> paises = {
        {"Colombia",
         {
             {"Amazonas", {"Leticia", "Puerto Nariño"}},
             {"Antioquia",
              {"Medellín", "Bello", "Envigado", "Itagüí", "Rionegro", "Santa Fe de Antioquia", "Jardín"}},
             {"Arauca", {"Arauca", "Saravena", "Tame"}},
             {"Atlántico", {"Barranquilla", "Soledad", "Puerto Colombia"}},
             {"Bogotá, D.C.", {"Bogotá, D.C."}},
             {"Bolívar", {"Cartagena de Indias", "Magangué", "Mompox"}},
             {"Boyacá", {"Tunja", "Duitama", "Sogamoso", "Villa de Leyva", "Chiquinquirá"}},
             {"Caldas", {"Manizales", "La Dorada", "Riosucio"}},
             {"Caquetá", {"Florencia", "San Vicente del Caguán"}},
             {"Casanare", {"Yopal", "Aguazul", "Paz de Ariporo"}},
             {"Cauca", {"Popayán", "Santander de Quilichao", "Silvia"}},
             {"Cesar", {"Valledupar", "Aguachica", "Pueblo Bello"}},
             {"Chocó", {"Quibdó", "Istmina", "Nuquí", "Bahía Solano"}},
             {"Córdoba", {"Montería", "Lorica", "Cereté", "Sahagún"}},
             {"Cundinamarca", {"Zipaquirá", "Soacha", "Chía", "Fusagasugá", "Girardot", "Facatativá"}},
             {"Guainía", {"Inírida"}},
             {"Guaviare", {"San José del Guaviare"}},
             {"Huila", {"Neiva", "Pitalito", "Garzón", "San Agustín", "Villavieja"}},
             {"La Guajira", {"Riohacha", "Maicao", "Uribia"}},
             {"Magdalena", {"Santa Marta", "Ciénaga", "Aracataca"}},
             {"Meta", {"Villavicencio", "Acacías", "Puerto López", "Granada"}},
             {"Nariño", {"San Juan de Pasto", "Tumaco", "Ipiales"}},
             {"Norte de Santander", {"San José de Cúcuta", "Ocaña", "Pamplona"}},
             {"Putumayo", {"Mocoa", "Puerto Asís", "Sibundoy"}},
             {"Quindío", {"Armenia", "Calarcá", "Salento", "Filandia"}},
             {"Risaralda", {"Pereira", "Dosquebradas", "Santa Rosa de Cabal"}},
             {"San Andrés, Providencia y Santa Catalina", {"San Andrés", "Providencia"}},
             {"Santander", {"Bucaramanga", "Floridablanca", "Barichara", "San Gil", "Socorro"}},
             {"Sucre", {"Sincelejo", "Corozal", "Tolú"}},
             {"Tolima", {"Ibagué", "Honda", "Espinal", "Mariquita", "Ambalema"}},
             {"Valle del Cauca", {"Santiago de Cali", "Buenaventura", "Palmira", "Tuluá", "Buga"}},
             {"Vaupés", {"Mitú"}},
             {"Vichada", {"Puerto Carreño", "Cumaribo"}},
         }},
        {"Ecuador",
         {
             {"Pichincha", {"Quito", "Cayambe"}},
             {"Guayas", {"Guayaquil", "Durán"}},
             {"Azuay", {"Cuenca", "Gualaceo"}},
             {"Imbabura", {"Ibarra", "Otavalo"}},
         }},
        {"Perú",
         {
             {"Lima", {"Lima", "Huacho"}},
             {"Cusco", {"Cusco", "Urubamba"}},
             {"Arequipa", {"Arequipa", "Camaná"}},
             {"Loreto", {"Iquitos", "Nauta"}},
         }},
    };
    return paises;
}

}  // namespace

// Makes one insertion per name. Ecuador, with four departments of two municipalities each, takes 1
// + 4 + 8 = 13 calls.
void LugaresDemo::Sembrar(Conexion& conexion) {
    for (const Pais& pais : Paises()) {
        const std::int64_t idPais = Lugares::AgregarPais(conexion, pais.nombre);
        for (const Departamento& departamento : pais.departamentos) {
            // Levels are linked by id and not by name, so a name may repeat between them: "Lima"
            // is both a department of Perú and a municipality within it.
            const std::int64_t idDepartamento = Lugares::AgregarDepartamento(conexion, idPais, departamento.nombre);
            for (const char* municipio : departamento.municipios) {
                // Municipalities are the leaves of the tree, so no id is kept from this call.
                Lugares::AgregarMunicipio(conexion, idDepartamento, municipio);
            }
        }
    }
}

}  // namespace servicio
