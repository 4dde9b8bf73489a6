/*
 * Feeds small JSON scenes to SceneAsset::LoadText, and one file on disk to SceneAsset::Load, then
 * checks the objects, fields, references, hook order and log lines that come out. The engine_ and
 * notes_ used throughout come with the fixture's base, while log_ captures what the loader
 * reports. Sample components write into notes_ from their hooks, so comparing the whole vector
 * pins both which hooks ran and in what order. LoadText adds to what already stands in the engine,
 * so the table of broken files destroys its roots and flushes after each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/SceneAsset.h"
#include "SampleTypes.h"

using namespace engine;
using namespace sample;

namespace {

class SceneAssetTest : public ::testing::Test, public SceneFixture {
protected:
    // Looks a component up by object path. The path must exist and carry a T: the checks are
    // EXPECT because ASSERT returns with no value, which a function returning a reference cannot
    // do, and they name the path when they fail.
    template <class T>
    T& Get(const std::string& path) {
        Object* o = engine_.Find(path);
        EXPECT_NE(o, nullptr) << path;
        T* t = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }

    // Built anew with the fixture for each test, so a check that it is empty covers everything
    // logged since the test began.
    LogCapture log_;
};

// Two roots; "Lista/Fila" is referenced before it is read, so resolution waits for the tree.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas",
   "components": [{"type": "SampleLabel", "fields": {"text": "Hola", "fontSize": 28, "bold": true, "align": 2}}],
   "children": [
     {"name": "Panel", "active": false, "children": [
       {"name": "BotonEntrar", "components": [{"type": "SampleLink", "fields": {
         "target": "Canvas/Panel", "label": "Canvas",
         "extras": ["Lista/Fila", "Canvas/Panel/BotonEntrar", null], "widths": [3, 1, 2]}}]}]},
     {"name": "Pie", "components": [{"type": "SampleLabel", "enabled": false}]}]},
  {"name": "Lista",
   "components": [{"type": "SampleAnchor", "fields": {"anchor": "Canvas/Pie", "scale": 2.5}}],
   "children": [
     {"name": "Fila", "active": false, "components": [{"type": "SampleLabel", "fields": {"text": "fila"}}]}]}]})";

// Walks one scene from roots to fields. Paths are written from a root down, with the object names
// joined by slashes, both in the file and in Find.
TEST_F(SceneAssetTest, ReadsTheTreeComponentsFieldsAndReferences) {
    ASSERT_TRUE(SceneAsset::LoadText(kScene, "prueba.json"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log_.Entries().empty()) << log_.Entries().front().message;

    ASSERT_EQ(engine_.RootCount(), 2u);
    Object& canvas = engine_.RootAt(0);
    EXPECT_EQ(canvas.Name(), "Canvas");
    EXPECT_EQ(engine_.RootAt(1).Name(), "Lista");
    ASSERT_EQ(canvas.ChildCount(), 2u);
    EXPECT_EQ(canvas.Child(0).Name(), "Panel");
    EXPECT_EQ(canvas.Child(1).Name(), "Pie");
    // Canvas has no "active" entry in the file: an absent flag reads as true.
    EXPECT_TRUE(canvas.ActiveSelf());
    // Find reaches inactive objects too; both lookups here would be null otherwise.
    EXPECT_FALSE(engine_.Find("Canvas/Panel")->ActiveSelf());
    EXPECT_FALSE(engine_.Find("Lista/Fila")->ActiveSelf());

    auto& title = Get<SampleLabel>("Canvas");
    EXPECT_EQ(title.text, "Hola");
    EXPECT_EQ(title.fontSize, 28);
    EXPECT_TRUE(title.bold);
    // The file gives the enum as its number, 2.
    EXPECT_EQ(title.align, Align::Right);
    // "enabled" sits beside "type" and not inside "fields": it belongs to the component itself and
    // is read even when no fields are given.
    EXPECT_FALSE(Get<SampleLabel>("Canvas/Pie").Enabled());
    EXPECT_EQ(Get<SampleLabel>("Lista/Fila").text, "fila");

    auto& link = Get<SampleLink>("Canvas/Panel/BotonEntrar");
    EXPECT_EQ(link.target.Get(), engine_.Find("Canvas/Panel"));
    // The file names only the object, "Canvas"; since label refers to a component, the path
    // resolves to the SampleLabel found on that object.
    EXPECT_EQ(link.label.Get(), &title);
    // The null entry keeps its place as an empty reference, so three items in the file give three
    // here and the positions still match.
    ASSERT_EQ(link.extras.size(), 3u);
    EXPECT_EQ(link.extras[0].Get(), engine_.Find("Lista/Fila"));
    // An object may refer to itself by its full path, though it is still being read when the path
    // is met.
    EXPECT_EQ(link.extras[1].Get(), &link.GetObject());
    EXPECT_FALSE(link.extras[2]);
    // Items keep the order of the file; 3, 1, 2 would reveal any sorting.
    EXPECT_EQ(link.widths, (std::vector<int>{3, 1, 2}));

    auto& anchor = Get<SampleAnchor>("Lista");
    EXPECT_EQ(anchor.Anchor().Get(), engine_.Find("Canvas/Pie"));
    EXPECT_FLOAT_EQ(anchor.Scale(), 2.5f);
    // The file gives this component two fields, anchor and scale, and the count expected is two.
    EXPECT_EQ(anchor.Sets(), 2);
}

// B's link names C, which comes later in the file. C has no components, so the notes that carry
// its name can only come from B's link, and they carry it only if the reference was resolved
// before the first hook ran.
TEST_F(SceneAssetTest, EveryHookSeesTheFileValues) {
    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [
        {"name": "A", "children": [{"name": "B", "components": [{"type": "SampleLink", "fields": {"target": "C"}}]}]},
        {"name": "C"}]})",
                                     "orden.json"));
    // Awake and enable have already run when LoadText returns; start waits for the next frame.
    EXPECT_EQ(notes_, (std::vector<std::string>{"awake C", "enable C"}));
    engine_.Frame();
    EXPECT_EQ(notes_, (std::vector<std::string>{"awake C", "enable C", "start C"}));
}

// Creation hooks run once the whole file is set, in file order, before anything is enabled: one
// finds a component listed after it; objects moved onto roots of their own by their hooks keep
// their references and the file's active flags.
TEST_F(SceneAssetTest, CreationHooksRunAfterEveryFieldAndBeforeAnyEnable) {
    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [{"name": "A", "children": [
        {"name": "B", "components": [{"type": "SampleFinder"}, {"type": "SampleLabel", "fields": {"text": "hola"}}]},
        {"name": "M", "active": false, "components": [{"type": "SampleMover"},
                                                      {"type": "SampleLink", "fields": {"target": "A/B"}}]},
        {"name": "N", "components": [{"type": "SampleMover"}, {"type": "SampleLink", "fields": {"target": "A/N"}}]}]}]})",
                                     "creacion.json"));
    EXPECT_TRUE(log_.Entries().empty()) << log_.Entries().front().message;
    // "found hola" is B's finder reading the label listed after it. "awake B" comes from M's link,
    // whose target is A/B: an inactive object still gets its creation hook but no "enable B". N is
    // active, so its link notes both, and its target still holds although the path "A/N" stops
    // leading there once N has left A.
    EXPECT_EQ(notes_, (std::vector<std::string>{"found hola", "awake B", "awake N", "enable N"}));
    // M is written as a child of A; finding it among the roots shows that its mover ran although
    // the object is inactive.
    Object* moved = engine_.FindRoot("M");
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(moved->ActiveSelf());
    EXPECT_EQ(moved->GetComponent<SampleLink>()->target.Get(), engine_.Find("A/B"));
    ASSERT_NE(engine_.FindRoot("N"), nullptr);
    // Being a root now, N depends on no parent for this, only on its own flag.
    EXPECT_TRUE(engine_.FindRoot("N")->ActiveInHierarchy());
}

TEST_F(SceneAssetTest, TheSampleFileLoadsCleanly) {
    ASSERT_TRUE(SceneAsset::Load(TELVARION_ASSETS_DIR "/scenes/sample.json"));
    // Each captured line becomes a failure of its own, whatever its level, so one run lists
    // everything wrong with the file.
    for (const auto& entry : log_.Entries()) ADD_FAILURE() << entry.message;
    Object* row = engine_.Find("Canvas/FilaPlantilla");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->ActiveSelf());
}

// One expected log line: its level and a fragment of its text, matched with LogCapture::Contains.
struct Logged {
    LogLevel level;
    const char* part;
};

// One row of the table of broken files. The logged list must be complete, since the test compares
// its size with the number of captured lines, and check looks at what survived in the engine.
struct BrokenCase {
    const char* label;
    const char* text;
    // What LoadText must return. It is false when the text as a whole cannot be used (bad JSON, or
    // no "objects" list) and true when only parts inside are wrong: those are logged and skipped.
    bool loads;
    std::vector<Logged> logged;
    size_t roots;
    // Rows that leave nothing to inspect omit it; an empty function tests as false and is not
    // called.
    std::function<void(Engine&)> check = nullptr;
};

// Null when the object or its label is missing. The check lambdas capture nothing, so they cannot
// use the fixture's Get and call this with the engine they are given.
SampleLabel* LabelAt(Engine& engine, const std::string& path) {
    Object* o = engine.Find(path);
    return o ? o->GetComponent<SampleLabel>() : nullptr;
}

// A component whose required reference is empty, or names a component left out itself, never
// runs a hook; the rest of the file loads and runs.
TEST_F(SceneAssetTest, AComponentMissingARequiredReferenceIsLeftOutAndTheRestRuns) {
    // Three ways to lack a reference: Falta names an object that does not exist, Sigue names
    // Falta, whose component has just been left out, and Vacio gives no field at all. Only Bien is
    // complete.
    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [
        {"name": "Bien", "components": [{"type": "SampleLabel", "fields": {"text": "bien"}},
                                        {"type": "SampleNeedy", "fields": {"label": "Bien"}}]},
        {"name": "Falta", "components": [{"type": "SampleNeedy", "fields": {"label": "Nadie", "extra": "Bien"}}]},
        {"name": "Sigue", "components": [{"type": "SampleNeedsNeedy", "fields": {"needy": "Falta"}}]},
        {"name": "Vacio", "components": [{"type": "SampleNeedy"}]}]})",
                                     "incompleto.json"));
    for (const char* part : {"'Falta' (SampleNeedy): la referencia \"label\"",
                             "'Sigue' (SampleNeedsNeedy): la referencia \"needy\"",
                             "'Vacio' (SampleNeedy): la referencia \"label\""})
        EXPECT_TRUE(log_.Contains(LogLevel::Error, part)) << part;
    engine_.Frame();
    // The index loop relies on Destroy leaving the root list alone until FlushDestroys; if roots
    // went at once, every second one would be skipped.
    for (size_t i = 0; i < engine_.RootCount(); ++i) Object::Destroy(engine_.RootAt(i));
    engine_.FlushDestroys();
    // The components left out add no "destroy" note either, although their objects are destroyed
    // here along with Bien.
    EXPECT_EQ(notes_, (std::vector<std::string>{"awake bien", "start bien", "destroy bien"}));
}

TEST_F(SceneAssetTest, BrokenFilesAreLoggedAndSurvived) {
    // Rows go from text that cannot be used at all to single bad values. 666e6066 is well-formed
    // JSON but lies far beyond the largest double, about 1.8e308, and is refused like a syntax
    // error. An entry without a name is dropped with its children, so only B is left of that file.
    const std::vector<BrokenCase> cases = {
        {"bad JSON", R"({"objects": [{"name": "A"})", false,
         {{LogLevel::Error, "'roto.json': el JSON no es válido"}}, 0},
        {"number beyond a double", R"({"objects": [{"name": "A", "x": 666e6066}]})", false,
         {{LogLevel::Error, "'roto.json': el JSON no es válido"}}, 0},
        {"not an object", "[1, 2]", false, {{LogLevel::Error, "falta la lista \"objects\""}}, 0},
        {"objects not a list", R"({"objects": {"name": "A"}})", false, {{LogLevel::Error, "\"objects\""}}, 0},
        {"unknown type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
             {"type": "Nada"}, {"type": "SampleLabel", "fields": {"text": "sigue"}}]}]}]})",
         true, {{LogLevel::Error, "'roto.json', objeto 'A/B': el tipo de componente 'Nada' no está registrado"}}, 1,
         [](Engine& e) {
             // ASSERT returns from this lambda only, so the loop still cleans up and goes on to
             // the next row.
             ASSERT_NE(LabelAt(e, "A/B"), nullptr);
             EXPECT_EQ(LabelAt(e, "A/B")->text, "sigue");
             // The unknown type leaves no placeholder behind: of the two entries, only the label
             // counts.
             EXPECT_EQ(e.Find("A/B")->ComponentCount(), 1u);
         }},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "SampleLabel", "fields": {
             "txt": "x", "text": "y"}}]}]})",
         true, {{LogLevel::Warning, "objeto 'A': 'SampleLabel' no tiene el campo 'txt'"}}, 1,
         [](Engine& e) { EXPECT_EQ(LabelAt(e, "A")->text, "y"); }},
        {"wrong shape",
         R"({"objects": [{"name": "A", "components": [{"type": "SampleLabel", "fields": {
             "fontSize": "grande", "bold": 1, "text": "t"}}]}]})",
         true, {{LogLevel::Warning, "el campo 'fontSize' de 'SampleLabel' tiene un valor de forma incorrecta"},
          {LogLevel::Warning, "el campo 'bold' de 'SampleLabel'"}}, 1,
         [](Engine& e) {
             // A refused value leaves the field as the component was created, here 14, and the
             // fields after it are still read.
             EXPECT_EQ(LabelAt(e, "A")->fontSize, 14);
             // The number 1 does not pass for true; a bool field takes only a JSON bool.
             EXPECT_FALSE(LabelAt(e, "A")->bold);
             EXPECT_EQ(LabelAt(e, "A")->text, "t");
         }},
        // The good items before the bad one must not stay behind, and the references already
        // read from it must still resolve into storage that exists.
        {"list with a bad item",
         R"({"objects": [{"name": "A", "components": [{"type": "SampleLink", "fields": {
             "widths": [1, "dos"], "extras": ["A", "A", 3], "target": "A"}}]}]})",
         true,
         {{LogLevel::Warning, "el campo 'widths' de 'SampleLink'"},
          {LogLevel::Warning, "el campo 'extras' de 'SampleLink'"}},
         1,
         [](Engine& e) {
             auto* link = e.Find("A")->GetComponent<SampleLink>();
             EXPECT_TRUE(link->widths.empty());
             EXPECT_TRUE(link->extras.empty());
             EXPECT_EQ(link->target.Get(), e.Find("A"));
         }},
        {"path that leads nowhere",
         R"({"objects": [{"name": "A", "components": [{"type": "SampleLink", "fields": {"target": "A/Nadie"}}]}]})",
         true, {{LogLevel::Warning, "la referencia 'A/Nadie' no lleva a ningún objeto"}}, 1,
         [](Engine& e) { EXPECT_FALSE(e.Find("A")->GetComponent<SampleLink>()->target); }},
        {"object without a name", R"({"objects": [{"active": true, "children": [{"name": "Hijo"}]}, {"name": "B"}]})",
         true, {{LogLevel::Error, "la entrada 0 de \"objects\" no tiene \"name\""}}, 1,
         [](Engine& e) { EXPECT_NE(e.FindRoot("B"), nullptr); }},
        {"flags and lists of the wrong shape",
         R"({"objects": [{"name": "A", "active": "si", "children": {"name": "B"},
             "components": [{"type": "SampleLabel", "enabled": 0, "fields": []}, 7]}]})",
         true, {{LogLevel::Warning, "objeto 'A': \"active\" no es true ni false"},
          {LogLevel::Error, "objeto 'A': \"children\" no es una lista"},
          {LogLevel::Warning, "objeto 'A': \"enabled\" no es true ni false"},
          {LogLevel::Warning, "\"fields\" de 'SampleLabel' no es un objeto"},
          {LogLevel::Error, "objeto 'A': un componente sin \"type\""}}, 1,
         [](Engine& e) {
             // A flag of the wrong type leaves the object active, as if it had not been given.
             EXPECT_TRUE(e.Find("A")->ActiveSelf());
             // "children" holds a single object instead of a list, so B is not created.
             EXPECT_EQ(e.Find("A")->ChildCount(), 0u);
             ASSERT_NE(LabelAt(e, "A"), nullptr);
             EXPECT_TRUE(LabelAt(e, "A")->Enabled());
         }},
    };
    // The checks in this loop are EXPECT, so a failing row still reaches the cleanup at the end
    // and cannot upset the root count of the next one.
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.label);
        log_.Clear();
        EXPECT_EQ(SceneAsset::LoadText(c.text, "roto.json"), c.loads);
        for (const Logged& l : c.logged) EXPECT_TRUE(log_.Contains(l.level, l.part)) << l.part;
        // Together with the loop above, this makes any extra line a failure, not just a missing
        // one.
        EXPECT_EQ(log_.Entries().size(), c.logged.size());
        EXPECT_EQ(engine_.RootCount(), c.roots);
        if (c.check) c.check(engine_);
        for (size_t i = 0; i < engine_.RootCount(); ++i) Object::Destroy(engine_.RootAt(i));
        engine_.FlushDestroys();
    }
}

} // namespace

namespace {

// A scene file may point at an object that outlives scene loads (the music that plays across
// scenes); an object of the file with the same root name still comes first, and an object that
// is not persistent is never reached from another file.
TEST_F(SceneAssetTest, ReferencesReachPersistentObjectsWhenTheFileHasNoSuchRoot) {
    Object& musica = Object::Create("Musica");
    Object& pista = Object::Create("Pista", &musica);
    // Only the root is marked; Pista is reached below it by path.
    musica.MarkPersistent();
    // Alive during the load but not persistent, so the file's "Suelto" must stay unresolved.
    Object::Create("Suelto");
    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [
      {"name": "Pantalla", "components": [{"type": "SampleLink", "fields": {
        "target": "Musica", "extras": ["Musica/Pista", "Suelto", "Musica/Nada"]}}]},
      {"name": "Otra", "components": [{"type": "SampleLink", "fields": {"target": "Pantalla"}}]}]})",
                                     "persistentes.json"));
    auto& enlace = *engine_.Find("Pantalla")->GetComponent<SampleLink>();
    EXPECT_EQ(enlace.target.Get(), &musica);
    // Paths that lead nowhere keep their place as empty references, so the indexes below match the
    // file.
    ASSERT_EQ(enlace.extras.size(), 3u);
    EXPECT_EQ(enlace.extras[0].Get(), &pista);
    EXPECT_EQ(enlace.extras[1].Get(), nullptr);
    EXPECT_EQ(enlace.extras[2].Get(), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "'Suelto' no lleva a ningún objeto"));

    // A root of the file named like the persistent one wins.
    ASSERT_TRUE(SceneAsset::LoadText(R"({"objects": [
      {"name": "Musica", "components": [{"type": "SampleLink", "fields": {"target": "Musica"}}]}]})",
                                     "sombra.json"));
    Object* propia = nullptr;
    // Two roots are now called "Musica", so a lookup by name could return either; comparing
    // addresses picks the one that came from the file.
    for (size_t i = 0; i < engine_.RootCount(); ++i)
        if (&engine_.RootAt(i) != &musica && engine_.RootAt(i).Name() == "Musica") propia = &engine_.RootAt(i);
    ASSERT_NE(propia, nullptr);
    EXPECT_EQ(propia->GetComponent<SampleLink>()->target.Get(), propia);
}

} // namespace
