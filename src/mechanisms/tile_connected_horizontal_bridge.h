#pragma once
#include "mechanisms/tile_slider.h"

/// A bridge that slides out along z to `finalPointCoordZ` while a hero holds its tile.
class TileConnectedHorizontalBridge : public TileSlider {
  public:
    float finalPointCoordZ = 0;
    static void Reflect(vm::FieldList<TileConnectedHorizontalBridge>& f) {
        f.Add("finalPointCoordZ", &TileConnectedHorizontalBridge::finalPointCoordZ);
    }

  protected:
    vm::Vec3 OpenPoint(vm::Vec3 p) const override { return {p.x, p.y, finalPointCoordZ}; }
    vm::AudioClipRef SoundManager::*Sound() const override { return &SoundManager::tileSound; }
};
