#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumFieldMax.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// While a scene file is read: references to objects are resolved once the whole tree exists.
class SceneReadContext {
public:
    // `resolve` runs after every object of the file has been created.
    void Defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }
    // Looks up an object by its path in the file ("Canvas/Panel/Boton"); nullptr when absent.
    std::function<Object*(const std::string&)> findObject;
    // Logs a warning about the object being read, with the file and the object's path. A copy
    // taken while a field is read still names that object when it runs later.
    std::function<void(const std::string&)> warn = [](const std::string& message) { Log::Warning(message); };
    // A resolving step may defer another; those run after the current batch.
    void ResolveAll() {
        while (!deferred_.empty()) {
            auto batch = std::move(deferred_);
            deferred_.clear();
            for (auto& r : batch) r();
        }
    }

private:
    std::vector<std::function<void()>> deferred_;
};

// While a subtree is copied: originals mapped to their copies, so references that point inside
// the copied subtree point inside the copy.
struct CloneContext {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;

    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            auto it = objects.find(original);
            return it == objects.end() ? original : static_cast<T*>(it->second);
        } else {
            auto it = components.find(original);
            return it == components.end() ? original : dynamic_cast<T*>(it->second);
        }
    }
};

// How a field's value is read from a scene file and copied when a template is instantiated.
// Specialise it for a value type (the UI toolkit does for colours and vectors).
template <class V, class Enable = void>
struct FieldCodec;

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_same_v<V, std::string>>> {
    static bool Read(const nlohmann::json& j, V& out, SceneReadContext&) {
        if constexpr (std::is_same_v<V, bool>) {
            if (!j.is_boolean()) return false;
        } else if constexpr (std::is_integral_v<V>) {
            // A fraction or a value out of range is a wrong shape, not something to truncate.
            if (!j.is_number_integer()) return false;
            if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<V>::max())
                                       : !std::in_range<V>(j.get<int64_t>()))
                return false;
        } else if constexpr (std::is_arithmetic_v<V>) {
            // 1e300 does not fit a float: converting it would be undefined.
            if (!j.is_number()) return false;
            const double value = j.get<double>();
            if (!std::isfinite(value) || std::abs(value) > static_cast<double>(std::numeric_limits<V>::max()))
                return false;
        } else {
            if (!j.is_string()) return false;
        }
        out = j.get<V>();
        return true;
    }
    static V Copy(const V& v, const CloneContext&) { return v; }
};

// Enums are written in scene files as their integer value; one out of range is a wrong shape.
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static bool Read(const nlohmann::json& j, V& out, SceneReadContext&) {
        using U = std::underlying_type_t<V>;
        if (!j.is_number_integer()) return false;
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return false;
        const int64_t value = j.get<int64_t>();
        if (kEnumFieldMax<V> ? value < 0 || value > *kEnumFieldMax<V> : !std::in_range<U>(value)) return false;
        out = static_cast<V>(static_cast<U>(value));
        return true;
    }
    static V Copy(const V& v, const CloneContext&) { return v; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    // Items are read in place, because a reference item is resolved later through its address:
    // the storage never moves (moving a vector hands over its buffer). A bad item leaves `out`
    // as it was, and the storage lives on until the references already deferred into it are set.
    static bool Read(const nlohmann::json& j, std::vector<E>& out, SceneReadContext& ctx) {
        if (!j.is_array()) return false;
        auto items = std::make_shared<std::vector<E>>(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<E>::Read(j[i], (*items)[i], ctx)) {
                ctx.Defer([items] {});
                return false;
            }
        }
        out = std::move(*items);
        return true;
    }
    static std::vector<E> Copy(const std::vector<E>& v, const CloneContext& ctx) {
        std::vector<E> out;
        out.reserve(v.size());
        for (const E& e : v) out.push_back(FieldCodec<E>::Copy(e, ctx));
        return out;
    }
};

// A reference is written as the path of the object in the file; a component reference names
// the object that carries the component (its first component of that type).
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, SceneReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!j.is_string()) return false;
        std::string path = j.get<std::string>();
        Ref<T>* target = &out;
        ctx.Defer([target, path, &ctx] {
            Object* o = ctx.findObject(path);
            if constexpr (std::is_same_v<T, Object>) {
                *target = Ref<T>(o);
            } else {
                *target = Ref<T>(o ? o->GetComponent<T>() : nullptr);
            }
        });
        return true;
    }
    static Ref<T> Copy(const Ref<T>& v, const CloneContext& ctx) { return Ref<T>(ctx.Remap(v.Get())); }
};

} // namespace engine
