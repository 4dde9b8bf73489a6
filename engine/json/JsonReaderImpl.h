#pragma once

// The templates behind JsonReader (included at the end of JsonReader.h).
//
// The text is read in one pass (nlohmann's SAX parser) straight into the record: no document
// tree is built, so a long list costs its records and nothing besides. The record is filled in a
// copy and handed over only when the whole text parsed.
//
// How a member of the wrong kind reads, beyond "keeps the initial value":
// - Integer fields take JSON integers in their range, and JSON numbers with no fraction (3.0, 1e2)
//   in range: some writers print every number as a float. 3.7, a number out of the field's range,
//   a string such as "3" and a boolean are of the wrong kind.
// - Floating fields take any JSON number, integers included; one out of a float's range is of the
//   wrong kind.
// - bool takes only true and false; std::string only a JSON string. null is of the wrong kind for
//   every field, so an optional list given null stays nullopt.
// - In a list, an element of the wrong kind is skipped and the others are kept in order: a null or
//   a string among records is not a record with empty fields, and a row made of initial values
//   would show as a blank entry.
// - A member named twice counts with its last value: the field is set back to its initial value
//   when the name comes again, so a last value of the wrong kind leaves the initial one.
// - A body with bytes that are not UTF-8 does not parse (JSON text is UTF-8), so it reads as a
//   broken body.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
namespace jsondetail {

// One JSON value that is not an object or an array.
struct Scalar {
    enum class Kind { Null, Boolean, Signed, Unsigned, Floating, String } kind = Kind::Null;
    bool boolean = false;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    double floating = 0;
    std::string* text = nullptr;  // may be moved from
};

class Container;

// Where one JSON value goes: a field, or an element of a list.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Value(const Scalar& value) = 0;
    // The reader of an object (`object`) or an array given to this sink; null skips it.
    virtual std::unique_ptr<Container> Open(bool object) = 0;
};

// An object or an array being read: the sink of each member (by name) or element in turn.
class Container {
public:
    virtual ~Container() = default;
    // `name` is the member's for an object, null for an array's next element; null skips it.
    virtual Sink* Next(std::string* name) = 0;
    virtual void Close() {}
};

// Parses `text` into `root`, which receives the top-level value; logs one warning when the text
// does not parse or is not an object.
bool Parse(std::string_view text, Sink& root);

template <class T>
concept JsonRecord = requires { T::Fields(); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
bool ReadInteger(const Scalar& v, T& out) {
    switch (v.kind) {
    case Scalar::Kind::Unsigned:
        if (!std::in_range<T>(v.unsignedValue)) return false;
        out = static_cast<T>(v.unsignedValue);
        return true;
    case Scalar::Kind::Signed:
        if (!std::in_range<T>(v.signedValue)) return false;
        out = static_cast<T>(v.signedValue);
        return true;
    case Scalar::Kind::Floating: {
        // Both bounds are powers of two, so they are exact as doubles.
        const double lowest = static_cast<double>(std::numeric_limits<T>::min());
        const double pastMax = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double d = v.floating;
        if (std::trunc(d) != d || d < lowest || d >= pastMax) return false;
        out = static_cast<T>(d);
        return true;
    }
    default:
        return false;
    }
}

template <class T>
bool ReadFloating(const Scalar& v, T& out) {
    double d = 0;
    if (v.kind == Scalar::Kind::Floating) d = v.floating;
    else if (v.kind == Scalar::Kind::Signed) d = static_cast<double>(v.signedValue);
    else if (v.kind == Scalar::Kind::Unsigned) d = static_cast<double>(v.unsignedValue);
    else return false;
    // The parser refuses numbers beyond a double, so only a narrower type can overflow here.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
}

template <class T>
class FieldSink;

// The members of one record, by exact name.
template <class Record>
class RecordReader final : public Container {
public:
    explicit RecordReader(Record& record) : record_(record), initial_(record) {}

    Sink* Next(std::string* name) override {
        field_.reset();
        if (!name) return nullptr;
        std::apply([&](const auto&... field) { (Match(field, *name) || ...); }, Record::Fields());
        return field_.get();
    }

private:
    template <class F>
    bool Match(const F& field, const std::string& name) {
        if (field.name != name) return false;
        auto& member = record_.*(field.member);
        member = initial_.*(field.member);  // a name given twice counts with its last value
        field_ = std::make_unique<FieldSink<std::remove_reference_t<decltype(member)>>>(member);
        return true;
    }

    Record& record_;
    const Record initial_;
    std::unique_ptr<Sink> field_;
};

// The elements of one list, those of the wrong kind left out; the list is handed over whole
// when it closes.
template <class T, class Out>
class ListReader final : public Container {
public:
    explicit ListReader(Out& out) : out_(out) {}

    Sink* Next(std::string* name) override {
        Keep();
        if (name) return nullptr;
        element_.emplace();
        sink_ = std::make_unique<FieldSink<T>>(*element_, &accepted_);
        return sink_.get();
    }
    void Close() override {
        Keep();
        out_ = std::move(list_);
    }

private:
    void Keep() {
        if (element_ && accepted_) list_.push_back(std::move(*element_));
        element_.reset();
        accepted_ = false;
    }

    Out& out_;
    std::vector<T> list_;
    std::optional<T> element_;
    std::unique_ptr<Sink> sink_;
    bool accepted_ = false;
};

// Reads a value into `out` when it is of the field's kind; otherwise leaves `out` alone.
template <class T>
class FieldSink final : public Sink {
public:
    explicit FieldSink(T& out, bool* accepted = nullptr) : out_(out), accepted_(accepted) {}

    void Value(const Scalar& v) override {
        bool ok = false;
        if constexpr (std::is_same_v<T, std::string>) {
            ok = v.kind == Scalar::Kind::String;
            if (ok) out_ = std::move(*v.text);
        } else if constexpr (std::is_same_v<T, bool>) {
            ok = v.kind == Scalar::Kind::Boolean;
            if (ok) out_ = v.boolean;
        } else if constexpr (std::is_integral_v<T>) {
            ok = ReadInteger(v, out_);
        } else if constexpr (std::is_floating_point_v<T>) {
            ok = ReadFloating(v, out_);
        } else {
            static_assert(IsVector<T>::value || IsOptional<T>::value || JsonRecord<T>,
                          "Tipo de campo que el lector JSON no sabe leer");
        }
        Accept(ok);
    }

    std::unique_ptr<Container> Open(bool object) override {
        if constexpr (IsVector<T>::value) {
            if (object) return nullptr;
            Accept(true);
            return std::make_unique<ListReader<typename T::value_type, T>>(out_);
        } else if constexpr (IsOptional<T>::value) {
            static_assert(IsVector<typename T::value_type>::value, "Solo las listas pueden ser opcionales");
            if (object) return nullptr;
            Accept(true);
            return std::make_unique<ListReader<typename T::value_type::value_type, T>>(out_);
        } else if constexpr (JsonRecord<T>) {
            if (!object) return nullptr;
            Accept(true);
            return std::make_unique<RecordReader<T>>(out_);
        } else {
            return nullptr;
        }
    }

private:
    void Accept(bool ok) {
        if (accepted_) *accepted_ = ok;
    }

    T& out_;
    bool* accepted_;
};

} // namespace jsondetail

template <class Record>
Record JsonReader::Read(std::string_view text) {
    Record record{};
    TryRead(text, record);
    return record;
}

template <class Record>
bool JsonReader::TryRead(std::string_view text, Record& record) {
    static_assert(jsondetail::JsonRecord<Record>, "Un registro JSON declara static Fields()");
    Record read = record;
    jsondetail::FieldSink<Record> root(read);
    if (!jsondetail::Parse(text, root)) return false;
    record = std::move(read);
    return true;
}

} // namespace engine
