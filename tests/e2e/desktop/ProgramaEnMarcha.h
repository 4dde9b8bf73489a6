#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The real `telvarion` program in a process of its own, driven through its automation protocol
// on standard input, one order at a time, its answers read from standard output. Its log goes
// to a file beside the test's other output.
class ProgramaEnMarcha {
public:
    using Json = nlohmann::ordered_json;

    // Starts the program with `argumentos` (after "--script -") and `entorno` added to this
    // process's environment.
    ProgramaEnMarcha(const std::vector<std::string>& argumentos, const std::filesystem::path& registro,
                     const std::map<std::string, std::string>& entorno = {});
    ~ProgramaEnMarcha();
    ProgramaEnMarcha(const ProgramaEnMarcha&) = delete;
    ProgramaEnMarcha& operator=(const ProgramaEnMarcha&) = delete;

    // Sends one order and returns its answer; {"ok": false, "error": ...} when none came within
    // `segundos` (the answer to a wait comes when the wait ends).
    Json Orden(const Json& orden, double segundos = 60);
    // An order that must succeed: a failure is the test's, and after the test's first failure
    // the rest of the journey is skipped (an empty answer), not waited out.
    Json Exigir(const Json& orden);
    // Sends a raw line (a mistake on purpose) and returns the answer.
    Json Linea(const std::string& linea, double segundos = 20);
    // Closes its input (the script ends) and waits for the exit status; -1 when it had to be
    // killed after `segundos`.
    int Terminar(double segundos = 30);
    pid_t Pid() const { return pid_; }

    // Runs the program to its end with `argumentos` and no script; its exit status.
    static int Ejecutar(const std::vector<std::string>& argumentos, const std::filesystem::path& registro,
                        double segundos = 30);
    // The arguments of a headless run against `origen` on screen `perfil`, with its data,
    // screenshots and speech in folders of `carpeta`.
    static std::vector<std::string> SinVentana(const std::string& origen, const std::filesystem::path& carpeta,
                                               const std::string& perfil);
    // An empty folder under the tests' output, named after the test that runs now, for its
    // program's data, screenshots and speech.
    static std::filesystem::path CarpetaDeLaPrueba();

private:
    std::string LeerLinea(double segundos);
    int EsperarFin(double segundos);

    pid_t pid_ = -1;
    int entrada_ = -1;  // the program's standard input
    int salida_ = -1;   // its standard output
    std::string pendiente_;
    int estado_ = -2;
};
