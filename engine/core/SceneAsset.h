#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

namespace engine {

// Scene files: the objects of a scene as data, read into the current engine.
//
// A file is one JSON object whose "objects" array lists the scene's root objects in order
// (assets/scenes/sample.json is a complete small one):
//
//   {"objects": [
//     {"name": "Canvas", "active": true,
//      "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}],
//      "children": [
//        {"name": "Lista", "components": [{"type": "Buscar", "enabled": true, "fields": {
//          "plantillaFila": "Canvas/FilaPlantilla", "contenedorResultados": "Canvas/Lista"}}]},
//        {"name": "FilaPlantilla", "active": false, "children": [{"name": "Texto"}]}]}]}
//
// - "name" (text) is required; "active" (default true), "components" and "children" (default
//   none) are optional. Children and components keep the file's order.
// - A component names its type as registered in ComponentRegistry; "fields" sets fields by
//   their registered names, in the order the type registered them; "enabled" defaults to what
//   the component's constructor chose. A layout rectangle is a component like any other.
// - A reference to an object is its path of names from the file's root objects
//   ("Canvas/FilaPlantilla"); a reference to a component names the object that carries it; null
//   clears a reference. Paths reach objects of the same file and, when no root of the file has
//   the path's first name, the persistent objects that survive scene loads (the music that
//   plays across scenes); where names repeat, the first match counts.
// - A button's "onClick" lists calls of other components' operations, each
//   {"target": <object path>, "component": <registered type>, "operation": <name>}: the operation
//   registered under that name (ComponentTypeBuilder::Operation) of the target object's first
//   component of that type, called on every click for as long as that component lives. A copy
//   made by Instantiate calls the copy's component when the target lies inside the copied
//   subtree. An unknown type or operation, or a target without such a component, is logged and
//   that call skipped.
// - A row template is an ordinary object stored inactive, copied with Instantiate.
//
// Order of creation (CreationBatch): every object of the file, then every component in hierarchy
// order, then every field and reference, all while the roots are still inactive and before any
// hook runs; then the creation hooks (Awake) in hierarchy order, so a hook sees its own fields and
// finds any component of the file; only then do the roots take their own active flags, so
// OnEnable and Start see the file's values too. An object that a creation hook moves onto a root
// of its own keeps its references and its own active flag from the file.
//
// A file that cannot be read, does not parse, or is not an object with an "objects" array
// creates nothing and fails the load with an error. Anything smaller that is wrong (an
// unregistered type, an unknown field, a value of the wrong shape, a path that leads nowhere, an
// entry that is not what it should be) is logged with the file and the object's path and
// skipped; the rest of the file loads.
class SceneAsset {
public:
    using Json = nlohmann::json;

    // Reads the scene file at `path` into the current engine, beside what is loaded already.
    static bool Load(const std::string& path);
    // As Load, from text; `fileName` names it in the log.
    static bool LoadText(std::string_view text, const std::string& fileName);

    // The two halves of Load, so a scene is known to be readable before the old one goes:
    // reading and checking the file (null, with an error in the log, when it cannot be loaded),
    // and building a document so read, which cannot fail.
    static std::shared_ptr<const Json> ReadFile(const std::string& path);
    static std::shared_ptr<const Json> Parse(std::string_view text, const std::string& fileName);
    static void Build(const Json& document, const std::string& fileName);

    // Scenes as files "<folder>/<scene name>.json". A name holding '/' or ".." is refused, so a
    // name can never reach outside the folder.
    static Engine::SceneSource Source(std::string folder);

private:
    struct Built {
        const Json* entry;
        Object* object;
    };

    // One reading of one file; it lives only for the call to LoadText, like the objects' raw
    // pointers it keeps.
    explicit SceneAsset(const std::string& fileName);
    SceneAsset(const SceneAsset&) = delete;
    SceneAsset& operator=(const SceneAsset&) = delete;

    void Read(const Json& objects);
    void ReadObject(const Json& entry, Object* parent, size_t index);
    void ReadComponent(const Json& entry, Object& object);
    // Adds what the object's components need and the file left out.
    void AddNeeded(Object& object);
    void ReadFields(const Json& fields, const ComponentType& type, Component& component);
    bool ReadField(const ComponentField& field, const Json& value, Component& component);
    bool ReadFlag(const Json& entry, const char* key, const Object& object) const;
    const Json* List(const Json& entry, const char* key, const Object& object) const;
    Object* FindObject(const std::string& path) const;
    // A persistent root of the current engine, or an object under it, by path.
    static Object* FindPersistent(const std::string& path);
    void Report(LogLevel level, const Object& object, const std::string& what) const;
    void ReportEntry(size_t index, const Object* parent, const std::string& what) const;

    const std::string& fileName_;
    SceneReadContext context_;
    CreationBatch batch_;
    std::vector<Built> built_;
    // The file's roots, where its paths start (also once a creation hook has moved one).
    std::vector<Object*> roots_;
};

} // namespace engine
