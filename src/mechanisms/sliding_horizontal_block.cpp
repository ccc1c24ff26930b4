/*
 * Slides a block between its starting place and `finalPoint`, one step a frame in a sequence. Both
 * tile callbacks go through Drive, which starts a new sequence from wherever the block is, so a
 * change mid-way turns it round without a jump.
 */
#include "mechanisms/sliding_horizontal_block.h"

#include "mechanisms/mechanism_support.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SlidingHorizontalBlock, vm::Component)

void SlidingHorizontalBlock::Reflect(vm::FieldList<SlidingHorizontalBlock>& f) {
    f.Add("finalPoint", &SlidingHorizontalBlock::finalPoint);
    f.Add("speed", &SlidingHorizontalBlock::speed);
    f.Add("startPoint", &SlidingHorizontalBlock::startPoint);
    f.Add("destinationPoint", &SlidingHorizontalBlock::destinationPoint);
    f.Add("isHeroOnButton", &SlidingHorizontalBlock::isHeroOnButton);
}

void SlidingHorizontalBlock::Awake() {
    startPoint = transform().position();
    destinationPoint = startPoint;
}

void SlidingHorizontalBlock::Drive(bool heroOnButton) {
    // Two live sequences would each step the block in the same frame and so double its speed.
    StopSequence(travelSequence);
    // Set before the sequence starts, because Travel picks its destination from this flag.
    isHeroOnButton = heroOnButton;
    travelSequence = StartSequence(Travel());
}

vm::Sequence SlidingHorizontalBlock::Travel() {
    destinationPoint = isHeroOnButton ? finalPoint : startPoint;
    while (!StepToward(transform(), destinationPoint, speed)) co_await vm::NextFrame();
}

nlohmann::json SlidingHorizontalBlock::MechanismState() const {
    const float progress = TravelProgress(startPoint, finalPoint, transform().position());
    return {{"open", progress >= 1}, {"progress", progress}};
}
