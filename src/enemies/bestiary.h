#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class GameObject;
class Text;
}  // namespace vm

/// The roster on parade: every kind of enemy stands in rows facing the camera,
/// still and idle, with its name written above it, and the three heroes stand in
/// a row of their own to be compared with. Nobody senses, walks or fights here.
class Bestiary : public vm::Component {
  public:
    // ---- configuration
    /// The kinds to show, in the order of the rows.
    std::vector<vm::Prefab> kinds;
    /// Shown after the kinds, on a row of their own.
    std::vector<vm::Prefab> heroes;
    int perRow = 11;
    /// Between the feet of neighbours in a row, and between rows.
    float spacing = 3.4f;
    float rowSpacing = 4.5f;
    /// Which way the figures face, in degrees about the vertical: 180 faces a
    /// camera looking along +z; a little less shows a four-legged kind's flank.
    float facing = 145;
    /// The controller every figure shows instead of its own conduct.
    std::string displayController = "Controllers/Idle";
    /// The canvas the names are written on.
    vm::Ref<vm::GameObject> labels;
    float labelSize = 18;
    vm::Color labelColour{1, 1, 1, 1};
    /// How far above the top of a figure its name floats, in metres.
    float labelGap = 0.35f;

    // ---- state
    /// Every figure on show, kinds first, then heroes.
    std::vector<vm::Ref<vm::GameObject>> figures;

    /// Where a figure stands: its slot in the rows, around this object.
    vm::Vec3 SlotPosition(int index) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    static constexpr const char* kLabelPrefix = "Bestiary";
    static void Reflect(vm::FieldList<Bestiary>& f);

  private:
    struct Label {
        vm::Ref<vm::GameObject> figure;
        vm::Ref<vm::Text> text;
        float height = 0;
    };
    void Stand(const vm::Prefab& prefab, int slot);
    /// Takes away a figure's senses, legs and conduct, so it stands and idles.
    void Still(vm::GameObject& figure) const;
    void WriteName(vm::GameObject& figure);
    void PlaceLabel(const Label& label) const;
    std::vector<Label> labels_;
};
