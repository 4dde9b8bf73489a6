#pragma once

#include <optional>
#include <string>

// Lines of an automation script, read without ever blocking the frame loop: from a file, or
// from standard input as they arrive.
class LectorLineas {
public:
    // `ruta` "-" reads standard input. A file that cannot be opened gives a reader that has
    // ended, with `error` saying why.
    explicit LectorLineas(const std::string& ruta);
    ~LectorLineas();
    LectorLineas(const LectorLineas&) = delete;
    LectorLineas& operator=(const LectorLineas&) = delete;

    // The next whole line, without its line break, when one is there.
    std::optional<std::string> Siguiente();
    // Nothing more will come.
    bool Terminado() const { return fin_ && pendiente_.empty(); }
    const std::string& Error() const { return error_; }

private:
    void Leer();

    int fd_ = -1;
    bool propio_ = false;  // the reader opened the file and closes it
    bool fin_ = false;
    std::string pendiente_;
    std::string error_;
};
