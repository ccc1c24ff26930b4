#include "platform/render/scatter_copies.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/registry.h"
#include "platform/core/transform.h"

namespace vm {
namespace {

/// A repeatable value in 0..1 for a copy and one of its properties.
float Hash01(int index, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(index) * 747796405u + salt * 2891336453u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

}  // namespace

void ScatterCopies::Reflect(FieldList<ScatterCopies>& f) {
    f.Add("copyPrefab", &ScatterCopies::copyPrefab);
    f.Add("spacing", &ScatterCopies::spacing);
    f.Add("jitter", &ScatterCopies::jitter);
    f.Add("sizeVariation", &ScatterCopies::sizeVariation);
    f.Add("height", &ScatterCopies::height);
}

int ScatterCopies::CountAlong(float length, float spacing) {
    if (!(spacing > 0) || !(length > 0)) return 0;
    return std::max(1, static_cast<int>(std::floor(length / spacing)));
}

void ScatterCopies::Start() {
    if (!copyPrefab) return;
    const Vec3 stretch = transform().lossyScale();
    const int nx = CountAlong(std::abs(stretch.x), spacing);
    const int nz = CountAlong(std::abs(stretch.z), spacing);
    // Undo the stretch so each copy keeps its own size in metres. Copies are not
    // turned: a turn inside a stretched parent would shear them.
    const Vec3 unstretch{1 / std::max(std::abs(stretch.x), 1e-3f),
                         1 / std::max(std::abs(stretch.y), 1e-3f),
                         1 / std::max(std::abs(stretch.z), 1e-3f)};
    const float wander = std::clamp(jitter, 0.0f, 0.5f);
    for (int iz = 0; iz < nz; ++iz) {
        for (int ix = 0; ix < nx; ++ix) {
            const int i = iz * nx + ix;
            const float u = (ix + 0.5f + (Hash01(i, 1) * 2 - 1) * wander) / nx - 0.5f;
            const float v = (iz + 0.5f + (Hash01(i, 2) * 2 - 1) * wander) / nz - 0.5f;
            GameObject* copy = Instantiate(copyPrefab, &transform());
            if (!copy) return;
            Transform& t = copy->transform();
            const float size = 1 + (Hash01(i, 3) * 2 - 1) * sizeVariation;
            // The template's own offset (a spike standing on its base) stays in metres too.
            t.SetLocalPosition(Vec3(u, height, v) + t.localPosition() * unstretch * size);
            t.SetLocalScale(t.localScale() * unstretch * size);
        }
    }
}

VM_REGISTER_COMPONENT(ScatterCopies, Component)

}  // namespace vm
