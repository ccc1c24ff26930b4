#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The keys a desktop player expects of the level's windows. Esc (or the pad's
/// Start) pauses and resumes; while a help screen or the minimap is open it closes
/// that instead, so two windows never stack. Enter is a help screen's OK, and
/// the end panels' main answer: AGAIN after a loss, NEXT after a win.
class PanelKeys : public vm::Component {
  public:
    /// Whether a help screen or the minimap covers the level.
    static bool OverlayOpen();

    void Update() override;

    static void Reflect(vm::FieldList<PanelKeys>&) {}

  private:
    static bool CloseHelp(bool back);
    static bool CloseMinimap();
    static bool CloseShopWindow();
    static void TogglePause();
    static void AnswerEndPanel();
};
