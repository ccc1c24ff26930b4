/*
 * Builds the same UI twice, once in a frame where a large label forces the font atlas to grow and
 * once after it has settled, and compares the texture coordinates vertex by vertex. Nothing
 * changes between the two builds, so any difference comes from the growth.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/scene/template_library.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

// The font's atlas grows as text first needs room, which moves every glyph baked
// before: a frame in which it grew must not show the earlier text from the wrong place.
class AtlasGrowthTest : public EngineTest {
  protected:
    // Returns null if the prefab has no such child or the child has no Text, which the tests
    // assert on before use.
    Text* Label(GameObject* hud) {
        Transform* label = hud->transform().Find("Frame/Label");
        return label ? label->gameObject().GetComponent<Text>() : nullptr;
    }
};

TEST_F(AtlasGrowthTest, AFrameThatGrowsTheFontAtlasDrawsEarlierTextFromItsNewPlace) {
    engine->input().screenSize = {800, 600};
    auto* ui = engine->GetSystem<UiSystem>();
    ASSERT_NE(ui, nullptr);
    GameObject* small = Instantiate(Prefab{"render/Hud"});
    GameObject* big = Instantiate(Prefab{"render/Hud"});
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    engine->Step();
    Text* later = Label(big);
    ASSERT_NE(later, nullptr);
    ASSERT_NE(Label(small), nullptr);
    later->text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789";
    later->fontSize = 90;

    // Coordinates are fractions of the atlas height: a glyph at row 64 is at 0.25 of a 256-row
    // atlas but 0.125 of a 512-row one. Those worked out before the growth must therefore be
    // redone.
    const UiDrawList growing = ui->BuildDrawList({800, 600});
    ASSERT_GT(ui->font()->height(), Font::kFirstHeight) << "the big label made room";
    const UiDrawList settled = ui->BuildDrawList({800, 600});
    ASSERT_EQ(growing.vertices.size(), settled.vertices.size());
    for (size_t i = 0; i < settled.vertices.size(); ++i) {
        EXPECT_EQ(growing.vertices[i].uv, settled.vertices[i].uv) << "vertex " << i;
        // One stale vertex usually means many, so the first mismatch ends the loop.
        if (growing.vertices[i].uv != settled.vertices[i].uv) break;
    }
}

}  // namespace
}  // namespace vm::test
