#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Object.h"

using engine::Object;

namespace {

class ObjectListTest : public CoreFixture {
protected:
    Object& parent = Object::Create("Lista");
    std::vector<std::string> expected;  // the children's names in the order they must have
    int created = 0;

    void Add() {
        expected.push_back("fila " + std::to_string(created++));
        Object::Create(expected.back(), &parent);
    }
    void Remove(size_t index) {
        Object::Destroy(parent.Child(index));
        engine.FlushDestroys();
        expected.erase(expected.begin() + static_cast<long>(index));
    }
    void Move(size_t from, size_t to) {
        parent.Child(from).SetSiblingIndex(to);
        const std::string name = expected[from];
        expected.erase(expected.begin() + static_cast<long>(from));
        expected.insert(expected.begin() + static_cast<long>(to), name);
    }
    void ExpectOrder() {
        ASSERT_EQ(parent.ChildCount(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(parent.Child(i).Name(), expected[i]) << "posición " << i;
            EXPECT_EQ(parent.Child(i).SiblingIndex(), i);
            EXPECT_EQ(parent.FindChild(expected[i]), &parent.Child(i));
        }
    }
};

// Children removed from the front, the back or just off either end, with others added in between
// (a list view replacing its rows), keep their order and positions.
TEST_F(ObjectListTest, RemovalsFromEitherSideKeepTheOrder) {
    for (int i = 0; i < 12; ++i) Add();
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 12; ++i) Add();
        for (int i = 0; i < 12; ++i) Remove(0);
        ExpectOrder();
    }
    Remove(1);
    Remove(parent.ChildCount() - 1);
    Remove(parent.ChildCount() - 2);
    Move(5, 0);
    Move(0, 7);
    ExpectOrder();
    while (parent.ChildCount() > 0) Remove(parent.ChildCount() - 1);
    Add();
    Add();
    ExpectOrder();
}

// Random adds, removals and moves against a plain list of names.
TEST_F(ObjectListTest, AnyMixOfAddsRemovalsAndMovesMatchesAPlainList) {
    std::mt19937 random(7);
    for (int i = 0; i < 8; ++i) Add();
    for (int step = 0; step < 400; ++step) {
        const size_t count = parent.ChildCount();
        const auto any = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
        switch (count == 0 ? 0 : any(3)) {
            case 0: Add(); break;
            case 1: Remove(any(count)); break;
            default: Move(any(count), any(count)); break;
        }
        ExpectOrder();
        if (HasFailure()) FAIL() << "paso " << step;
    }
}

// The engine's roots are kept the same way.
TEST_F(ObjectListTest, RootsKeepTheirOrderAsTheFirstGo) {
    std::vector<Object*> roots;
    for (int i = 0; i < 6; ++i) roots.push_back(&Object::Create("raíz " + std::to_string(i)));
    Object::Destroy(*roots[0]);
    Object::Destroy(*roots[1]);
    engine.FlushDestroys();
    ASSERT_EQ(engine.RootCount(), 5u);  // the fixture's list and four of these
    EXPECT_EQ(&engine.RootAt(0), &parent);
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(&engine.RootAt(i), roots[i + 1]);
    EXPECT_EQ(engine.FindRoot("raíz 5"), roots[5]);
}

} // namespace
