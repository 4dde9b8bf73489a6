#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An ordered list of form fields, sent as application/x-www-form-urlencoded (UTF-8).
class WebForm {
public:
    struct Field {
        std::string name;
        std::string value;
    };

    WebForm& Add(std::string name, std::string value);
    // Integers are sent in their decimal form.
    WebForm& Add(std::string name, int value);

    const std::vector<Field>& Fields() const { return fields_; }
    bool Empty() const { return fields_.empty(); }
    // "a=1&b=x+y": names and values escaped form-style.
    std::string Encode() const;
    // Form-style URL escaping of UTF-8 text: unreserved bytes kept, space as '+', the rest %XX.
    static std::string Escape(std::string_view text);

private:
    std::vector<Field> fields_;
};

} // namespace engine
