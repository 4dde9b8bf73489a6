/*
 * Builds small object trees from the sample components, copies them with Instantiate and inspects
 * the result. The copy is judged through its children, through where its references point and
 * through the hook notes it causes. SceneFixture owns the engine, registers the sample types and
 * aims their journal at notes_, so a test clears notes_ right before copying to see the copy's
 * hooks alone. Since the sample hooks write down field values, the notes also tell whether a field
 * was filled before its hook ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "SampleTypes.h"

using namespace engine;
using namespace sample;

namespace {

class Unlisted : public Component {};

class InstantiateTest : public ::testing::Test, public SceneFixture {};

// A row template: "Plantilla" (inactive) with a label child, an inactive picture child and a
// button child whose link points inside the template and outside it.
TEST_F(InstantiateTest, CopiesTheSubtreeAndRemapsReferencesInsideIt) {
    Object& outside = Object::Create("Fuera");
    Object& container = Object::Create("Contenedor");
    // Takes index 0 in the container, so the copy has to be appended at index 1.
    Object::Create("FilaVieja", &container);
    Object& original = Object::Create("Plantilla");
    original.SetActive(false);
    auto& text = Object::Create("Texto", &original).AddComponent<SampleLabel>();
    text.text = "nombre";
    text.fontSize = 30;
    text.align = Align::Center;
    Object& image = Object::Create("Image", &original);
    image.SetActive(false);
    Object& button = Object::Create("Button", &original);
    auto& link = button.AddComponent<SampleLink>();
    link.label = text;
    link.target = outside;
    // One entry for each outcome: a reference inside the template is remapped to the copy, one
    // outside is kept, and an empty one stays empty.
    link.extras = {original, outside, nullptr};
    link.widths = {4, 5};
    button.AddComponent<SampleLabel>().SetEnabled(false);
    auto& anchor = original.AddComponent<SampleAnchor>();
    // The anchor and scale are private and registered as properties, so these two values can reach
    // the copy only through the getter and setter.
    anchor.SetAnchor(image);
    anchor.SetScale(3);

    Object& copy = Instantiate(original, &container);

    EXPECT_EQ(copy.Parent(), &container);
    EXPECT_EQ(copy.SiblingIndex(), 1u);
    EXPECT_EQ(copy.Name(), "Plantilla");
    EXPECT_NE(copy.InstanceId(), original.InstanceId());
    EXPECT_FALSE(copy.ActiveSelf());
    ASSERT_EQ(copy.ChildCount(), 3u);
    EXPECT_EQ(copy.Child(0).Name(), "Texto");
    EXPECT_EQ(copy.Child(1).Name(), "Image");
    EXPECT_EQ(copy.Child(2).Name(), "Button");
    EXPECT_TRUE(copy.Child(0).ActiveSelf());
    EXPECT_FALSE(copy.Child(1).ActiveSelf());

    auto* copiedText = copy.Child(0).GetComponent<SampleLabel>();
    ASSERT_NE(copiedText, nullptr);
    EXPECT_NE(copiedText, &text);
    EXPECT_EQ(copiedText->text, "nombre");
    EXPECT_EQ(copiedText->fontSize, 30);
    EXPECT_EQ(copiedText->align, Align::Center);

    auto* copiedLink = copy.Child(2).GetComponent<SampleLink>();
    ASSERT_NE(copiedLink, nullptr);
    EXPECT_EQ(copiedLink->label.Get(), copiedText);
    EXPECT_EQ(copiedLink->target.Get(), &outside);
    ASSERT_EQ(copiedLink->extras.size(), 3u);
    EXPECT_EQ(copiedLink->extras[0].Get(), &copy);
    EXPECT_EQ(copiedLink->extras[1].Get(), &outside);
    EXPECT_FALSE(copiedLink->extras[2]);
    EXPECT_EQ(copiedLink->widths, (std::vector<int>{4, 5}));
    EXPECT_FALSE(copy.Child(2).GetComponent<SampleLabel>()->Enabled());

    auto* copiedAnchor = copy.GetComponent<SampleAnchor>();
    ASSERT_NE(copiedAnchor, nullptr);
    EXPECT_EQ(copiedAnchor->Anchor().Get(), &copy.Child(1));
    EXPECT_FLOAT_EQ(copiedAnchor->Scale(), 3);

    // The original is untouched.
    EXPECT_EQ(link.label.Get(), &text);
    EXPECT_EQ(link.extras[0].Get(), &original);
    EXPECT_EQ(original.ChildCount(), 3u);
}

TEST_F(InstantiateTest, EveryHookSeesTheCopiedFields) {
    Object& original = Object::Create("Fila");
    Object::Create("Hijo", &original);
    original.AddComponent<SampleLink>().target = original.Child(0);
    // Lets the original's own Start run now; otherwise its note would turn up among the copy's
    // after the next frame.
    engine_.Frame();
    notes_.clear();

    Object& copy = Instantiate(original, nullptr);
    EXPECT_TRUE(copy.ActiveSelf());
    // The notes give only a name, and both children are called Hijo, so the pointer is what proves
    // the link was remapped.
    EXPECT_EQ(copy.GetComponent<SampleLink>()->target.Get(), &copy.Child(0));
    EXPECT_EQ(notes_, (std::vector<std::string>{"awake Hijo", "enable Hijo"}));
    engine_.Frame();
    EXPECT_EQ(notes_.back(), "start Hijo");

    // A copy of an inactive template waits for its caller to activate it.
    original.SetActive(false);
    notes_.clear();
    Object& row = Instantiate(original, nullptr);
    engine_.Frame();
    // Awake runs even on an inactive copy, while enable and start wait for SetActive(true).
    EXPECT_EQ(notes_, (std::vector<std::string>{"awake Hijo"}));
    row.SetActive(true);
    engine_.Frame();
    EXPECT_EQ(notes_, (std::vector<std::string>{"awake Hijo", "enable Hijo", "start Hijo"}));

    // A creation hook finds a component added after its own, with its copied value.
    Object& labelled = Object::Create("Rotulo");
    // The finder is added first, so on the original its Awake found no label and noted "found -";
    // that note is cleared before the copy is made.
    labelled.AddComponent<SampleFinder>();
    labelled.AddComponent<SampleLabel>().text = "hola";
    notes_.clear();
    Instantiate(labelled, nullptr);
    EXPECT_EQ(notes_, (std::vector<std::string>{"found hola"}));
}

TEST_F(InstantiateTest, LeavesOutUnregisteredComponentsWithAWarning) {
    LogCapture log;
    Object& original = Object::Create("Plantilla");
    Object& child = Object::Create("Hijo", &original);
    // RegisterSampleTypes does not register this type, so the copy drops it, keeps the label
    // beside it and logs the path of the object that held it.
    child.AddComponent<Unlisted>();
    child.AddComponent<SampleLabel>().text = "queda";

    Object& copy = Instantiate(original, nullptr);
    ASSERT_EQ(copy.Child(0).ComponentCount(), 1u);
    EXPECT_EQ(copy.Child(0).GetComponent<SampleLabel>()->text, "queda");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unlisted"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Plantilla/Hijo' no está registrado"));
}

TEST_F(InstantiateTest, ACopyPlacedInsideItsOriginalCopiesOnlyWhatWasThere) {
    Object& original = Object::Create("Arbol");
    Object& branch = Object::Create("Rama", &original);
    Object::Create("Hoja", &branch);

    Object& copy = Instantiate(original, &branch);
    EXPECT_EQ(copy.Parent(), &branch);
    ASSERT_EQ(copy.ChildCount(), 1u);
    ASSERT_EQ(copy.Child(0).ChildCount(), 1u);
    EXPECT_EQ(copy.Child(0).Child(0).Name(), "Hoja");
    EXPECT_EQ(copy.Child(0).Child(0).ChildCount(), 0u);
    // Three originals and three copies. A copy that followed the branch while it grew would take
    // in its own new objects and exceed six.
    EXPECT_EQ(engine_.LiveObjectCount(), 6u);
}

} // namespace
