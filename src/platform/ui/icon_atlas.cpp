#include "platform/ui/icon_atlas.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <string>

namespace vm {
namespace {

using namespace sdf;

const Color kWhite{1, 1, 1, 1};

void PaintWhite(IconPainter& g) {
    g.Fill([](Vec2 p) { return Box(p, {0, 0}, {1.2f, 1.2f}); }, kWhite);
}
void PaintPanel(IconPainter& g) {
    g.Fill([](Vec2 p) { return Box(p, {0, 0}, {0.98f, 0.98f}, 0.42f); }, kWhite);
}
void PaintCircle(IconPainter& g) {
    g.Fill([](Vec2 p) { return Circle(p, {0, 0}, 0.97f); }, kWhite);
}
void PaintRing(IconPainter& g) {
    g.Fill([](Vec2 p) { return std::abs(Circle(p, {0, 0}, 0.85f)) - 0.1f; }, kWhite);
}
void PaintGlow(IconPainter& g) {
    g.Soft(1.0f, kWhite);
}

// The shapes the engine's UI is built from. "White" comes first: unknown names
// fall back to the first cell.
constexpr IconDefinition kEngineIcons[] = {{"White", PaintWhite},
                                           {"Panel", PaintPanel, 0.45f},
                                           {"Circle", PaintCircle},
                                           {"Ring", PaintRing},
                                           {"Glow", PaintGlow}};

/// Every icon the process knows, in registration order. The names are kept here
/// so a registrant's table may be temporary.
struct IconTable {
    std::deque<std::string> storage;
    std::vector<std::string_view> names;
    std::vector<IconDefinition> icons;

    IconTable() { Add(kEngineIcons); }

    void Add(std::span<const IconDefinition> more) {
        for (const IconDefinition& icon : more) {
            if (Find(icon.name) != nullptr || icon.name.empty() || icon.paint == nullptr)
                throw std::logic_error("icon \"" + std::string(icon.name) +
                                       "\" is registered twice, without a name or without a "
                                       "painter");
            const std::string_view name = storage.emplace_back(icon.name);
            names.push_back(name);
            icons.push_back({name, icon.paint, icon.sliceBorder});
        }
    }

    const IconDefinition* Find(std::string_view name) const {
        auto it = std::find_if(icons.begin(), icons.end(),
                               [&](const IconDefinition& d) { return d.name == name; });
        return it == icons.end() ? nullptr : &*it;
    }
    size_t IndexOf(std::string_view name) const {
        const IconDefinition* icon = Find(name);
        return icon ? static_cast<size_t>(icon - icons.data()) : 0;
    }
};

IconTable& Table() {
    static IconTable table;
    return table;
}

}  // namespace

bool IconAtlas::Register(std::span<const IconDefinition> icons) {
    Table().Add(icons);
    return true;
}

std::span<const std::string_view> IconAtlas::Names() {
    return Table().names;
}

bool IconAtlas::Has(std::string_view name) {
    return Table().Find(name) != nullptr;
}

namespace {

constexpr size_t kNoCell = static_cast<size_t>(-1);

/// An empty cell's texels. Transparent texels keep a white colour so filtering never
/// darkens edges.
void ClearCell(std::vector<uint8_t>& rgba) {
    rgba.assign(static_cast<size_t>(IconAtlas::kCell) * IconAtlas::kCell * 4, 255);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
}

}  // namespace

IconAtlas::IconAtlas() {
    count_ = Table().icons.size();
    width_ = kColumns * kCell;
    cells_.assign(count_, kNoCell);
    CellOf(0);  // the white cell, which unknown names and flat colours use
}

size_t IconAtlas::CellOf(size_t index) const {
    if (index >= count_) index = 0;  // registered after this atlas was made
    if (cells_[index] != kNoCell) return cells_[index];
    const size_t cell = used_++;
    while (static_cast<int>(cell / kColumns) * kCell >= height_) height_ += kCell;
    cells_[index] = cell;
    icons_.push_back(index);
    if (pixelCell_ == cell) pixelCell_ = kNoCell;
    ++version_;
    return cell;
}

void IconAtlas::PaintCell(size_t cell, std::vector<uint8_t>& rgba) const {
    ClearCell(rgba);
    if (cell >= used_) return;
    IconPainter painter(rgba, kCell, 0, 0, kCell);
    Table().icons[icons_[cell]].paint(painter);
}

const uint8_t* IconAtlas::Pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t cell = static_cast<size_t>(y / kCell * kColumns + x / kCell);
    if (cell != pixelCell_ || pixelCellRgba_.empty()) {
        PaintCell(cell, pixelCellRgba_);
        pixelCell_ = cell;
    }
    return &pixelCellRgba_[(static_cast<size_t>(y % kCell) * kCell + x % kCell) * 4];
}

Vec4 IconAtlas::UvRect(std::string_view name) const {
    const size_t index = Table().IndexOf(name);
    const size_t cell = CellOf(index);
    const float cx = static_cast<float>(cell % kColumns), cy = static_cast<float>(cell / kColumns);
    // Half a texel in from the cell edge, so neighbours never bleed in.
    const float inset = cell == 0 ? 8.0f : 0.5f;
    const auto width = static_cast<float>(width_), height = static_cast<float>(height_);
    const float u0 = (cx * kCell + inset) / width, u1 = ((cx + 1) * kCell - inset) / width;
    // Rows are stored top first; uv v grows upward like the screen.
    const float vTop = (cy * kCell + inset) / height, vBottom = ((cy + 1) * kCell - inset) / height;
    return {u0, vBottom, u1, vTop};
}

float IconAtlas::SliceBorder(std::string_view name) const {
    const IconDefinition* icon = Table().Find(name);
    return icon ? icon->sliceBorder : 0.0f;
}

UiImage IconAtlas::image() const {
    return {width_, height_, 4, nullptr, version_, this};
}

}  // namespace vm
