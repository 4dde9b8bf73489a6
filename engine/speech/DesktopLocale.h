#pragma once

#include <string>

#include "engine/speech/DesktopJavaObject.h"

namespace engine {

// java.util.Locale: a language and a country, either of which may be "".
class DesktopLocale : public DesktopJavaObject {
public:
    DesktopLocale(std::string language, std::string country)
        : DesktopJavaObject("java.util.Locale"), language_(std::move(language)), country_(std::move(country)) {}

    const std::string& Language() const { return language_; }
    const std::string& Country() const { return country_; }
    // "es_CO", or "es" without a country, as Locale.toString gives it.
    std::string Tag() const { return country_.empty() ? language_ : language_ + "_" + country_; }

private:
    std::string language_;
    std::string country_;
};

} // namespace engine
