#include "engine/json/JsonReader.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::jsondetail {
namespace {

using Json = nlohmann::json;

// Hands each event of the parser to the sink of the value it belongs to. Skipped containers are
// null entries of the stack, so everything inside them goes nowhere.
class Handler final : public nlohmann::json_sax<Json> {
public:
    explicit Handler(Sink& root) : root_(&root) {}

    const char* TopLevel() const { return topLevel_; }

    bool null() override { return Put({}); }
    bool boolean(bool b) override { return Put({Scalar::Kind::Boolean, b}); }
    bool number_integer(number_integer_t i) override { return Put({Scalar::Kind::Signed, false, i}); }
    bool number_unsigned(number_unsigned_t u) override { return Put({Scalar::Kind::Unsigned, false, 0, u}); }
    bool number_float(number_float_t d, const string_t&) override {
        return Put({Scalar::Kind::Floating, false, 0, 0, d});
    }
    bool string(string_t& s) override { return Put({Scalar::Kind::String, false, 0, 0, 0, &s}); }
    bool binary(binary_t&) override { return Put({}); }

    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& name) override {
        pending_ = stack_.back() ? stack_.back()->Next(&name) : nullptr;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // The sink of the value that starts now: the root's, a member's (named by the last key), or
    // the next element's of the array being read.
    Sink* Take(const char* kind) {
        if (root_) {
            topLevel_ = kind;
            return std::exchange(root_, nullptr);
        }
        Container* top = stack_.back().get();
        if (inArray_.back()) return top ? top->Next(nullptr) : nullptr;
        return std::exchange(pending_, nullptr);
    }
    bool Put(const Scalar& value) {
        const bool atRoot = root_ != nullptr;
        if (Sink* sink = Take(KindName(value.kind)); sink && !atRoot) sink->Value(value);
        return true;
    }
    bool Open(bool object) {
        const bool atRoot = root_ != nullptr;
        Sink* sink = Take(object ? "object" : "array");
        stack_.push_back(sink && (object || !atRoot) ? sink->Open(object) : nullptr);
        inArray_.push_back(!object);
        return true;
    }
    bool Close() {
        if (stack_.back()) stack_.back()->Close();
        stack_.pop_back();
        inArray_.pop_back();
        return true;
    }
    static const char* KindName(Scalar::Kind kind) {
        switch (kind) {
        case Scalar::Kind::Null: return "null";
        case Scalar::Kind::Boolean: return "boolean";
        case Scalar::Kind::String: return "string";
        default: return "number";
        }
    }

    Sink* root_;
    Sink* pending_ = nullptr;
    const char* topLevel_ = "discarded";
    std::vector<std::unique_ptr<Container>> stack_;
    std::vector<bool> inArray_;
};

} // namespace

bool Parse(std::string_view text, Sink& root) {
    // The body itself is never logged: an answer may carry a session token.
    Handler handler(root);
    if (!Json::sax_parse(text, &handler, nlohmann::detail::input_format_t::json, /*strict=*/true)) {
        Log::Warning("JSON ilegible (" + std::to_string(text.size()) + " bytes); se usan los valores iniciales");
        return false;
    }
    if (std::string_view(handler.TopLevel()) != "object") {
        Log::Warning(std::string("El JSON no es un objeto sino ") + handler.TopLevel() +
                     "; se usan los valores iniciales");
        return false;
    }
    return true;
}

} // namespace engine::jsondetail
