/*
 * Turns scene JSON into live objects in two stages. The text is first parsed and checked for its
 * "objects" array, and a document that fails creates nothing. Build then runs a temporary
 * SceneAsset over it: Read makes all the objects, adds components and reads their fields, resolves
 * references and finishes the batch. From there on, an unusable entry, component or field is
 * logged and skipped while the rest goes on. Source offers the same stages to the engine
 * separately, parsing first and returning a builder to run later. built_ points into the document,
 * which must outlive the reading.
 */
#include "engine/core/SceneAsset.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>


namespace engine {
namespace {

// The result points into entry and lasts no longer than it does. Null means the key is missing; a
// key holding a JSON null gives a non-null pointer.
const nlohmann::json* Member(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}

// "<folder>/<name>.json", or empty (with an error) for a name that could leave the folder.
std::string SceneFile(const std::string& folder, const std::string& name) {
    // The test for ".." covers the whole name, so "a..b" is refused as well.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        Log::Error("El nombre de escena \"" + name + "\" no es válido: no puede estar vacío ni contener '/' o '..'.");
        return {};
    }
    return (std::filesystem::path(folder) / (name + ".json")).string();
}

} // namespace

// True means that the document could be used, not that every entry was: what Build skips shows
// only in the log.
bool SceneAsset::Load(const std::string& path) {
    const auto document = ReadFile(path);
    if (document) Build(*document, path);
    return document != nullptr;
}

bool SceneAsset::LoadText(std::string_view text, const std::string& fileName) {
    const auto document = Parse(text, fileName);
    if (document) Build(*document, fileName);
    return document != nullptr;
}

std::shared_ptr<const nlohmann::json> SceneAsset::ReadFile(const std::string& path) {
    // Binary mode leaves line endings untranslated, so the byte named in a parse error is a
    // position in the file itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("No se pudo abrir el archivo de escena '" + path + "'.");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.view(), path);
}

std::shared_ptr<const nlohmann::json> SceneAsset::Parse(std::string_view text, const std::string& fileName) {
    auto document = std::make_shared<Json>();
    try {
        *document = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Log::Error("Escena '" + fileName + "': el JSON no es válido cerca del byte " + std::to_string(e.byte) +
                   "; no se carga nada.");
        return nullptr;
    } catch (const Json::exception& e) {  // a number too large for a double
        Log::Error("Escena '" + fileName + "': el JSON no es válido (" + e.what() + "); no se carga nada.");
        return nullptr;
    }
    // Checked before anything is created, which is what lets Build call at("objects") without a
    // test of its own.
    const Json* objects = document->is_object() ? Member(*document, "objects") : nullptr;
    if (!objects || !objects->is_array()) {
        Log::Error("Escena '" + fileName + "': falta la lista \"objects\"; no se carga nada.");
        return nullptr;
    }
    return document;
}

void SceneAsset::Build(const Json& document, const std::string& fileName) {
    // The temporary holds the state of a single load and is gone at the end of this statement.
    SceneAsset(fileName).Read(document.at("objects"));
}

Engine::SceneSource SceneAsset::Source(std::string folder) {
    return {
        [folder](const std::string& name) {
            const std::string file = SceneFile(folder, name);
            // With an error_code, a failing file query gives false instead of throwing.
            std::error_code error;
            return !file.empty() && std::filesystem::is_regular_file(file, error);
        },
        [folder](const std::string& name) -> Engine::SceneBuilder {
            const std::string file = SceneFile(folder, name);
            const auto document = file.empty() ? nullptr : ReadFile(file);
            // An empty builder tells the caller that the scene could not be read; the reason is
            // already in the log.
            if (!document) return {};
            // The builder shares ownership of the document, so the entries stay valid however late
            // it runs.
            return [document, file](Engine&) { Build(*document, file); };
        },
    };
}

SceneAsset::SceneAsset(const std::string& fileName) : fileName_(fileName) {
    // The callback holds this, so the context can be used only while this SceneAsset stays where
    // it is.
    context_.findObject = [this](const std::string& path) { return FindObject(path); };
}

void SceneAsset::Read(const Json& objects) {
    for (size_t i = 0; i < objects.size(); ++i) ReadObject(objects[i], nullptr, i);
    for (const Built& built : built_) {
        if (const Json* components = List(*built.entry, "components", *built.object))
            for (const Json& component : *components) ReadComponent(component, *built.object);
        // Runs after the object's own list has been read, so a needed component that comes later
        // in that list is not added twice.
        AddNeeded(*built.object);
    }
    // Resolving waits for the last component, so a reference can lead to one that comes later in
    // the file, and it precedes Finish so that the creation hooks find references in place.
    context_.ResolveAll();
    batch_.Finish();
}

void SceneAsset::ReadObject(const Json& entry, Object* parent, size_t index) {
    // Returning here also leaves out the entry's children, as the recursion below is not reached.
    // Its siblings are still read.
    if (!entry.is_object()) {
        ReportEntry(index, parent, "no es un objeto; se omite.");
        return;
    }
    const Json* name = Member(entry, "name");
    if (!name || !name->is_string()) {
        ReportEntry(index, parent, "no tiene \"name\" de texto; se omite con sus hijos.");
        return;
    }
    Object& object = Object::Create(name->get<std::string>(), parent);
    const bool active = ReadFlag(entry, "active", object);
    if (parent) {
        object.SetActive(active);  // under a root that is still inactive: no hook runs yet
    } else {
        batch_.HoldRoot(object, active);
        roots_.push_back(&object);
    }
    // Recorded before the children are read, so built_ has parents before children, and components
    // are later added in that order.
    built_.push_back({&entry, &object});
    if (const Json* children = List(entry, "children", object))
        for (size_t i = 0; i < children->size(); ++i) ReadObject((*children)[i], &object, i);
}

void SceneAsset::ReadComponent(const Json& entry, Object& object) {
    const Json* typeName = entry.is_object() ? Member(entry, "type") : nullptr;
    if (!typeName || !typeName->is_string()) {
        Report(LogLevel::Error, object, "un componente sin \"type\" de texto; se omite.");
        return;
    }
    const ComponentType* type = ComponentRegistry::Find(typeName->get_ref<const std::string&>());
    if (!type) {
        Report(LogLevel::Error, object,
               "el tipo de componente '" + typeName->get<std::string>() + "' no está registrado; se omite.");
        return;
    }
    Component& component = batch_.Add(*type, object);
    // Only when the file says so: Awake may have chosen already.
    if (Member(entry, "enabled")) component.SetEnabled(ReadFlag(entry, "enabled", object));
    const Json* fields = Member(entry, "fields");
    // Having no "fields" is valid and leaves the component with its initial values.
    if (!fields) return;
    if (!fields->is_object()) {
        Report(LogLevel::Warning, object, "\"fields\" de '" + type->name + "' no es un objeto; se ignora.");
        return;
    }
    // Set again for each component that has fields, so a message raised while reading them names
    // the right object.
    context_.warn = [this, &object](const std::string& message) { Report(LogLevel::Warning, object, message); };
    ReadFields(*fields, *type, component);
}

void SceneAsset::AddNeeded(Object& object) {
    // The count is read on each turn, so components added below are visited too. If A needs B and
    // B needs C, an object with only A ends up with all three. Types that need each other do not
    // loop, because one already present is passed over.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const ComponentType* type = ComponentRegistry::Find(object.ComponentAt(i));
        if (!type) continue;
        for (const std::string& name : type->needs) {
            const ComponentType* needed = ComponentRegistry::Find(name);
            // A needed name that is not registered is passed over without a message.
            if (!needed || needed->find(object)) continue;
            batch_.Add(*needed, object);
            Report(LogLevel::Warning, object, "'" + type->name + "' necesita '" + name + "', que falta; se añade.");
        }
    }
}

void SceneAsset::ReadFields(const Json& fields, const ComponentType& type, Component& component) {
    size_t known = 0;
    // Goes through the registered fields rather than the file's keys, so fields are read in
    // registration order whatever the order in the file.
    for (const ComponentField& field : type.fields) {
        auto it = fields.find(field.name);
        if (it == fields.end()) continue;
        // Counted before the value is read, so a known field with a bad value is not reported as
        // unknown as well.
        ++known;
        if (!ReadField(field, *it, component))
            Report(LogLevel::Warning, component.GetObject(),
                   "el campo '" + field.name + "' de '" + type.name +
                       "' tiene un valor de forma incorrecta; se ignora.");
    }
    // When each key matched a field, the search for unknown ones is skipped. With three keys of
    // which two are known, the counts differ and the loop below reports the third.
    if (known == fields.size()) return;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const bool registered = std::any_of(type.fields.begin(), type.fields.end(),
                                            [&](const ComponentField& f) { return f.name == it.key(); });
        if (!registered)
            Report(LogLevel::Warning, component.GetObject(), "'" + type.name + "' no tiene el campo '" + it.key() + "'; se ignora.");
    }
}

bool SceneAsset::ReadField(const ComponentField& field, const Json& value, Component& component) {
    // A value type's reader may use the JSON library's throwing accessors: a value it cannot take
    // is a wrong shape like any other, never a failed load.
    try {
        return field.read(component, value, context_);
    } catch (const Json::exception&) {
        return false;
    }
}

bool SceneAsset::ReadFlag(const Json& entry, const char* key, const Object& object) const {
    const Json* flag = Member(entry, key);
    // A missing flag is normal and means true, without a message.
    if (!flag) return true;
    if (flag->is_boolean()) return flag->get<bool>();
    Report(LogLevel::Warning, object, std::string("\"") + key + "\" no es true ni false; se toma true.");
    return true;
}

const nlohmann::json* SceneAsset::List(const Json& entry, const char* key, const Object& object) const {
    const Json* list = Member(entry, key);
    // A missing list gives null silently and a wrong shape gives null with an error, so callers
    // need a single test for both.
    if (!list || list->is_array()) return list;
    Report(LogLevel::Error, object, std::string("\"") + key + "\" no es una lista; se omite.");
    return nullptr;
}

Object* SceneAsset::FindObject(const std::string& path) const {
    // For "Menu/Panel/Title" the slash is at 4: "Menu" selects the root and "Panel/Title" goes to
    // FindPath. Without a slash, substr takes the whole path and the root itself is the answer.
    const size_t slash = path.find('/');
    const std::string_view rootName = std::string_view(path).substr(0, slash);
    auto root = std::find_if(roots_.begin(), roots_.end(), [&](const Object* r) { return r->Name() == rootName; });
    Object* found = nullptr;
    if (root != roots_.end())
        found = slash == std::string::npos ? *root : (*root)->FindPath(path.substr(slash + 1));
    // Persistent roots come second, so an object from this file wins over a persistent one with
    // the same path.
    if (!found) found = FindPersistent(path);
    if (!found)
        Log::Warning("Escena '" + fileName_ + "': la referencia '" + path +
                     "' no lleva a ningún objeto del archivo; queda vacía.");
    return found;
}

Object* SceneAsset::FindPersistent(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    Engine& engine = Engine::Current();
    for (size_t i = 0; i < engine.RootCount(); ++i) {
        Object& root = engine.RootAt(i);
        if (!root.Persistent() || root.Name() != rootName) continue;
        // The first persistent root with the name decides, and the result is null when the rest of
        // the path does not lead on from it.
        return slash == std::string::npos ? &root : root.FindPath(path.substr(slash + 1));
    }
    return nullptr;
}

void SceneAsset::Report(LogLevel level, const Object& object, const std::string& what) const {
    Log::Write(level, "Escena '" + fileName_ + "', objeto '" + object.Path() + "': " + what);
}

// Serves entries that have no object to name yet, so they are identified by their zero-based
// position and the list that holds them.
void SceneAsset::ReportEntry(size_t index, const Object* parent, const std::string& what) const {
    const std::string list = parent ? "los hijos de '" + parent->Path() + "'" : "\"objects\"";
    Log::Error("Escena '" + fileName_ + "': la entrada " + std::to_string(index) + " de " + list + " " + what);
}

} // namespace engine
