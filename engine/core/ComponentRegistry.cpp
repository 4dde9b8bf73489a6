#include "engine/core/ComponentRegistry.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {

// Entries live behind unique_ptr so the pointers Find hands out, and the entry a builder is
// still filling, stay valid while more types are registered.
struct Table {
    std::vector<std::unique_ptr<ComponentType>> entries;
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

// Built on first use: areas register their types from start-up code that may run before
// this file's statics would have been initialised.
Table& Types() {
    static Table table;
    return table;
}

} // namespace

ComponentType& ComponentRegistry::Add(ComponentType type) {
    Table& table = Types();
    ComponentType* entry = nullptr;
    if (auto it = table.byName.find(type.name); it != table.byName.end()) {
        entry = it->second;
        const std::type_index oldType = entry->type;
        *entry = std::move(type);
        // The class that lost this name may still be known under another one.
        if (auto old = table.byType.find(oldType); old != table.byType.end() && old->second == entry) {
            table.byType.erase(old);
            for (const auto& other : table.entries)
                if (other.get() != entry && other->type == oldType) table.byType[oldType] = other.get();
        }
    } else {
        entry = table.entries.emplace_back(std::make_unique<ComponentType>(std::move(type))).get();
        table.byName.emplace(entry->name, entry);
    }
    // A class registered under a second name is copied with the fields of the latest one.
    table.byType[entry->type] = entry;
    return *entry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const Table& table = Types();
    auto it = table.byName.find(name);
    return it == table.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(const Component& component) {
    // The exact dynamic type: a subclass that was not registered itself could not be rebuilt
    // from its base's entry without losing what it adds.
    const Table& table = Types();
    auto it = table.byType.find(std::type_index(typeid(component)));
    return it == table.byType.end() ? nullptr : it->second;
}

} // namespace engine
