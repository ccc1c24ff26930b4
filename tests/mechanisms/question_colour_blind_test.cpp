// The three heroes' question marks as a colour-blind player sees them. The
// close-up is passed through a protanopia and a deuteranopia simulation (the
// usual full-strength matrices, applied in linear RGB); red and green then look
// much alike, so what must still tell the marks apart is the symbol under each:
// leaf, hammer and star. The pictures are kept in build/screens/.

#include <array>
#include <cmath>

#include "mechanisms/workshop_fixture.h"
#include "platform/render/orbit_motion.h"
#include "support/outline.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

using Matrix = std::array<std::array<float, 3>, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

const Vision kVisions[] = {
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
};

float ToLinear(uint8_t c) {
    const float s = c / 255.0f;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

uint8_t ToSrgb(float l) {
    l = std::clamp(l, 0.0f, 1.0f);
    const float s = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::lround(s * 255));
}

Picture Simulate(const Picture& p, const Matrix& m) {
    Picture out = p;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const float rgb[3] = {ToLinear(p.rgba[i]), ToLinear(p.rgba[i + 1]),
                              ToLinear(p.rgba[i + 2])};
        for (int c = 0; c < 3; ++c)
            out.rgba[i + c] = ToSrgb(m[c][0] * rgb[0] + m[c][1] * rgb[1] + m[c][2] * rgb[2]);
    }
    return out;
}

/// What of a mark the eye makes out against what stands behind it.
struct Shape {
    int pixels = 0;
    Outline outline;
};

Shape ShapeIn(const ScreenRect& box, const Picture& shown, const Picture& behind) {
    Shape s;
    ScreenRect covered;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, shown.height); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, shown.width); ++x) {
            if (!Differs(shown.At(x, y), behind.At(x, y))) continue;
            ++s.pixels;
            covered = {std::min(covered.x0, x), std::min(covered.y0, y),
                       std::max(covered.x1, x + 1), std::max(covered.y1, y + 1)};
        }
    }
    if (covered.empty()) return s;
    s.outline = OutlineOver(covered.x0, covered.y0, covered.x1, covered.y1,
                            [&](int x, int y) { return Differs(shown.At(x, y), behind.At(x, y)); });
    return s;
}

struct Mark {
    const char* piece;
    const char* look;
    Ref<GameObject> sign, symbol;
    ScreenRect signBox, symbolBox;
};

class QuestionColourBlindTest : public WorkshopTest {
  protected:
    void SetUp() override {
        WorkshopTest::SetUp();
        for (Mark& mark : marks) {
            GameObject* question = Piece(mark.piece);
            ASSERT_NE(question, nullptr) << mark.piece;
            // Held still and facing the camera, so each is seen the same way.
            if (auto* spin = question->GetComponent<OrbitMotion>()) spin->SetEnabled(false);
            question->transform().SetRotation(Quat{1, 0, 0, 0});
            Transform* look = question->transform().Find(std::string("Looks/") + mark.look);
            ASSERT_NE(look, nullptr) << mark.piece << " has no " << mark.look << " look";
            ASSERT_TRUE(look->gameObject().activeInHierarchy())
                << mark.piece << " wears " << mark.look;
            mark.sign = &look->Find("Sign")->gameObject();
            mark.symbol = &look->Find("Symbol")->gameObject();
        }
        // A close-up of the three alone, as near as a player's camera comes.
        for (Transform* piece : engine->FindObjectByPath("Pieces")->transform().children()) {
            const bool mark = std::any_of(marks.begin(), marks.end(), [&](const Mark& m) {
                return piece->gameObject().name() == m.piece;
            });
            piece->gameObject().SetActive(mark);
        }
        engine->FindObjectByPath("Labels")->SetActive(false);
        const Vec3 middle = Piece(marks[1].piece)->transform().position();
        Camera* camera = Camera::main();
        camera->transform().SetPositionAndRotation(middle + Vec3{0, 1.1f, -12}, Quat{1, 0, 0, 0});
        camera->fieldOfView = 45;
        engine->Step();
        for (Mark& mark : marks) {
            mark.signBox = ScreenRectOf(mark.sign->GetComponentsInChildren<MeshRenderer>());
            mark.symbolBox = ScreenRectOf(mark.symbol->GetComponentsInChildren<MeshRenderer>());
        }
    }
    /// The close-up with the signs and symbols shown or hidden.
    Picture Shot(bool signs, bool symbols, const fs::path& file) {
        for (Mark& mark : marks) {
            mark.sign->SetActive(signs);
            mark.symbol->SetActive(symbols);
        }
        engine->Step();
        return Shoot(file);
    }
    std::array<Mark, 3> marks{
        {{"QuestionGreen", "Green"}, {"QuestionRed", "Red"}, {"QuestionBlue", "Blue"}}};
};

TEST_F(QuestionColourBlindTest, TheThreeMarksStayApartByTheirSymbols) {
    const fs::path screens = VASSENMOOR_SCREENS_DIR;
    const fs::path temp = fs::temp_directory_path();
    const Picture whole = Shot(true, true, screens / "questions.png");
    const Picture symbolsOnly = Shot(false, true, temp / "vassenmoor-questions-symbols.png");
    const Picture bare = Shot(false, false, temp / "vassenmoor-questions-bare.png");
    ASSERT_EQ(whole.width, kWorkshopWidth);

    for (const Vision& vision : kVisions) {
        SCOPED_TRACE(vision.name);
        const Picture seen = Simulate(whole, vision.m);
        WritePng(seen, screens / (std::string("questions-") + vision.name + ".png"));
        const Picture seenSymbols = Simulate(symbolsOnly, vision.m);
        const Picture seenBare = Simulate(bare, vision.m);

        std::array<Shape, 3> symbols, signs;
        for (size_t i = 0; i < marks.size(); ++i) {
            SCOPED_TRACE(marks[i].piece);
            ASSERT_TRUE(marks[i].symbolBox.inside(whole.width, whole.height)) << "symbol in view";
            symbols[i] = ShapeIn(marks[i].symbolBox, seenSymbols, seenBare);
            signs[i] = ShapeIn(marks[i].signBox, seen, seenSymbols);
            // Still stands out from the ground behind it without its colour.
            EXPECT_GT(symbols[i].pixels, 400) << "symbol made out";
            EXPECT_GT(signs[i].pixels, 400) << "question sign made out";
        }
        for (size_t i = 0; i < marks.size(); ++i) {
            for (size_t j = i + 1; j < marks.size(); ++j) {
                const double symbol = OutlineLikeness(symbols[i].outline, symbols[j].outline);
                const double sign = OutlineLikeness(signs[i].outline, signs[j].outline);
                // The signs are one shape: that the measure finds them alike
                // shows it would find alike symbols alike too.
                EXPECT_GT(sign, 0.8) << marks[i].piece << " and " << marks[j].piece << " signs";
                EXPECT_LT(symbol, 0.6)
                    << marks[i].piece << " and " << marks[j].piece << " symbols look nearly alike";
            }
        }
    }
}

}  // namespace
}  // namespace vm::test
