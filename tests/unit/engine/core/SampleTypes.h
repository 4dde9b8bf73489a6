#pragma once

// Small component types that the scene tests register, with a journal of their hooks so a test
// can tell what a hook saw of the fields.

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace sample {

inline std::vector<std::string>* journal = nullptr;

inline void Note(const std::string& line) {
    if (journal) journal->push_back(line);
}

enum class Align { Left, Center, Right };

class SampleLabel : public engine::Component {
public:
    std::string text;
    int fontSize = 14;
    bool bold = false;
    Align align = Align::Left;
};

// References of every kind a field can hold; its hooks note the target they see.
class SampleLink : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    engine::Ref<SampleLabel> label;
    std::vector<engine::Ref<engine::Object>> extras;
    std::vector<int> widths;

protected:
    void Awake() override { Note("awake " + Seen()); }
    void OnEnable() override { Note("enable " + Seen()); }
    void Start() override { Note("start " + Seen()); }

private:
    std::string Seen() const { return target ? target->Name() : "-"; }
};

// Uses its label and its link unchecked, as a screen uses its fields: both are required.
class SampleNeedy : public engine::Component {
public:
    engine::Ref<SampleLabel> label;
    engine::Ref<engine::Object> extra;  // optional

protected:
    void Awake() override { Note("awake " + label->text); }
    void Start() override { Note("start " + label->text); }
    void OnDestroy() override { Note("destroy " + label->text); }
};

// Relies on another component of the file.
class SampleNeedsNeedy : public engine::Component {
public:
    engine::Ref<SampleNeedy> needy;

protected:
    void Awake() override { Note("awake after " + needy->label->text); }
};

// Values behind a getter and a setter; counts the setter's calls.
class SampleAnchor : public engine::Component {
public:
    engine::Ref<engine::Object> Anchor() const { return anchor_; }
    void SetAnchor(engine::Ref<engine::Object> anchor) {
        anchor_ = anchor;
        ++sets_;
    }
    float Scale() const { return scale_; }
    void SetScale(float scale) {
        scale_ = scale;
        ++sets_;
    }
    int Sets() const { return sets_; }

private:
    engine::Ref<engine::Object> anchor_;
    float scale_ = 1;
    int sets_ = 0;
};

// Its creation hook notes the text of its object's label, wherever the label is listed.
class SampleFinder : public engine::Component {
protected:
    void Awake() override {
        const SampleLabel* label = GetComponent<SampleLabel>();
        Note("found " + (label ? label->text : "-"));
    }
};

// Its creation hook moves its object onto a root of its own, as a persistent screen part does.
class SampleMover : public engine::Component {
protected:
    void Awake() override { GetObject().SetParent(nullptr); }
};

inline void RegisterSampleTypes() {
    engine::ComponentRegistry::Register<SampleFinder>("SampleFinder");
    engine::ComponentRegistry::Register<SampleMover>("SampleMover");
    engine::ComponentRegistry::Register<SampleLabel>("SampleLabel")
        .Field("text", &SampleLabel::text)
        .Field("fontSize", &SampleLabel::fontSize)
        .Field("bold", &SampleLabel::bold)
        .Field("align", &SampleLabel::align);
    engine::ComponentRegistry::Register<SampleLink>("SampleLink")
        .Field("target", &SampleLink::target)
        .Optional()
        .Field("label", &SampleLink::label)
        .Optional()
        .Field("extras", &SampleLink::extras)
        .Field("widths", &SampleLink::widths);
    engine::ComponentRegistry::Register<SampleNeedy>("SampleNeedy")
        .Field("label", &SampleNeedy::label)
        .Field("extra", &SampleNeedy::extra)
        .Optional();
    engine::ComponentRegistry::Register<SampleNeedsNeedy>("SampleNeedsNeedy").Field("needy", &SampleNeedsNeedy::needy);
    engine::ComponentRegistry::Register<SampleAnchor>("SampleAnchor")
        .Property<engine::Ref<engine::Object>>("anchor", &SampleAnchor::Anchor, &SampleAnchor::SetAnchor)
        .Property<float>("scale", &SampleAnchor::Scale, &SampleAnchor::SetScale);
}

// An engine on a manual clock, the sample types registered and the journal recording.
class SceneFixture {
public:
    SceneFixture() : engine_(std::make_unique<engine::ManualClock>()) {
        RegisterSampleTypes();
        journal = &notes_;
    }
    ~SceneFixture() { journal = nullptr; }

protected:
    engine::Engine engine_;
    std::vector<std::string> notes_;
};

} // namespace sample
