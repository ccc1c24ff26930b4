/*
 * Reads materials and sprites from JSON through their field codecs, covering good values and bad
 * ones. A material may be an asset's name or an object that changes a base, and what is written
 * must read back the same. Bad input throws a FieldError whose text has to help whoever wrote the
 * asset.
 */
#include <gtest/gtest.h>

#include "platform/core/registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/sprite.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

class MaterialTest : public EngineTest {
  protected:
    // Turns a FieldError into false plus its message, so tests can check both outcomes alike.
    // Other exceptions pass through and fail the test.
    bool Read(Material& m, const nlohmann::json& j, std::string* error) {
        FieldContext ctx;
        try {
            FieldCodec<Material>::Read(m, j, ctx);
            return true;
        } catch (const FieldError& e) {
            *error = e.what();
            return false;
        }
    }
};

TEST_F(MaterialTest, ReadsAssetsInlineValuesAndChangesToABase) {
    Material m;
    std::string error;
    ASSERT_TRUE(Read(m, "render/Rust", &error)) << error;
    EXPECT_EQ(m.name, "render/Rust");
    EXPECT_FLOAT_EQ(m.color.r, 0.7f);
    EXPECT_EQ(m.mode, BlendMode::Opaque);

    ASSERT_TRUE(Read(
        m, {{"base", "render/Rust"}, {"mode", "SeeThrough"}, {"floats", {{"_Dissolve", 0.25}}}},
        &error))
        << error;
    EXPECT_FLOAT_EQ(m.color.r, 0.7f) << "kept from the base";
    EXPECT_EQ(m.mode, BlendMode::SeeThrough);
    EXPECT_FLOAT_EQ(m.dissolve(), 0.25f);
    EXPECT_TRUE(m.transparent());

    // The written form is read into a fresh material, so a value missing from it cannot survive
    // from the earlier reads.
    const nlohmann::json written = FieldCodec<Material>::Write(m);
    Material again;
    ASSERT_TRUE(Read(again, written, &error)) << error;
    EXPECT_EQ(again.mode, m.mode);
    EXPECT_FLOAT_EQ(again.dissolve(), 0.25f);
}

TEST_F(MaterialTest, BadValuesNameWhatWasExpected) {
    struct Case {
        nlohmann::json value;
        std::string mentions;
    };
    // In order: a misspelt key, an unknown mode, a missing base, a missing asset and a value of
    // the wrong type. The unknown mode must be answered with the allowed names, hence "Opaque".
    const Case cases[] = {
        {{{"colour", {1, 0, 0, 1}}}, "colour"},
        {{{"mode", "Shiny"}}, "Opaque"},
        {{{"base", "render/Missing"}}, "render/Missing"},
        {"render/Missing", "render/Missing"},
        {42, "Materials/Name"},
    };
    for (const Case& c : cases) {
        Material m;
        std::string error;
        EXPECT_FALSE(Read(m, c.value, &error)) << c.value.dump();
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST_F(MaterialTest, SpritesMustNameAnIconOfTheAtlas) {
    Sprite s;
    FieldContext ctx;
    FieldCodec<Sprite>::Read(s, "Ring", ctx);
    EXPECT_EQ(s.name, "Ring");
    try {
        // One letter too many must be refused, with a message that lists real icons such as
        // "Panel".
        FieldCodec<Sprite>::Read(s, "Rings", ctx);
        FAIL() << "an unknown sprite was accepted";
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("Panel"), std::string::npos);
    }
    EXPECT_EQ(ComponentRegistry::Instance().Find("MeshRenderer")->FindField("material")->kind,
              FieldKind::Material);
}

}  // namespace
}  // namespace vm::test
