/*
 * Checks how component types are registered under a name and found again, either by that name or
 * from a live component. Both lookups must lead to the same entry, so the tests compare pointers
 * and not just contents. The tests register under different names, so neither replaces an entry
 * the other relies on.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

class First : public Component {
public:
    int value = 0;
};
// Has no fields, so an entry that now names it must show none.
class Second : public Component {};
class Derived : public First {};

TEST(ComponentRegistryTest, FindsTypesByNameAndByExactDynamicType) {
    Engine engine(std::make_unique<ManualClock>());
    ComponentRegistry::Register<First>("RegistryFirst").Field("value", &First::value);
    Object& o = Object::Create("o");
    const Component& first = o.AddComponent<First>();
    const Component& derived = o.AddComponent<Derived>();

    const ComponentType* type = ComponentRegistry::Find("RegistryFirst");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "RegistryFirst");
    ASSERT_EQ(type->fields.size(), 1u);
    EXPECT_EQ(type->fields[0].name, "value");
    EXPECT_EQ(ComponentRegistry::Find(first), type);
    // A subclass is not its base: rebuilt from the base's entry it would lose what it adds.
    EXPECT_EQ(ComponentRegistry::Find(derived), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("Nada"), nullptr);
    const Component& added = type->add(o);
    // `o` already holds First at 0 and Derived at 1, so the component built by the entry lands at
    // 2.
    EXPECT_EQ(&added, &o.ComponentAt(2));
    EXPECT_EQ(ComponentRegistry::Find(added), type);
}

TEST(ComponentRegistryTest, RegisteringANameAgainReplacesItsEntry) {
    Engine engine(std::make_unique<ManualClock>());
    Object& o = Object::Create("o");
    const Component& first = o.AddComponent<First>();
    const Component& second = o.AddComponent<Second>();

    ComponentRegistry::Register<First>("ReplacedA");
    ComponentRegistry::Register<First>("ReplacedB").Field("value", &First::value);
    // Of two names for one type, the one registered last answers for a component.
    EXPECT_EQ(ComponentRegistry::Find(first), ComponentRegistry::Find("ReplacedB"));

    // "ReplacedB" now names Second; First is still known by its other name.
    ComponentRegistry::Register<Second>("ReplacedB");
    const ComponentType* replaced = ComponentRegistry::Find("ReplacedB");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->type, typeid(Second));
    // The "value" field pointed into First and must not remain in an entry that now builds Second.
    EXPECT_TRUE(replaced->fields.empty());
    EXPECT_EQ(ComponentRegistry::Find(second), replaced);
    // With "ReplacedB" taken away, First falls back to the name it still has.
    EXPECT_EQ(ComponentRegistry::Find(first), ComponentRegistry::Find("ReplacedA"));
}

} // namespace
