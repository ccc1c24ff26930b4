#pragma once
#include "mechanisms/tile_slider.h"

/// A stone door that rises (or sinks) to `finalPointCoordY` while a hero holds
/// its tile.
class SlidingTileDoor : public TileSlider {
  public:
    float finalPointCoordY = 3;
    static void Reflect(vm::FieldList<SlidingTileDoor>& f) {
        f.Add("finalPointCoordY", &SlidingTileDoor::finalPointCoordY);
    }

  protected:
    vm::Vec3 OpenPoint(vm::Vec3 p) const override { return {p.x, finalPointCoordY, p.z}; }
    vm::AudioClipRef SoundManager::*Sound() const override {
        return &SoundManager::upDownDoorSound;
    }
};
