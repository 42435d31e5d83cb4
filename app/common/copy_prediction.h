// The revealed day leaves the window: Ctrl+C (Cmd+C) copies the day's date and the prediction
// ("01.01.2027: sentence"); Ctrl+S saves the day's card, a picture of them to share.
#pragma once

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace app {

class CopyPrediction : public platform::Component {
public:
    platform::UIText* create = nullptr;
    platform::UIText* DATE = nullptr;
    platform::UIText* TOMORROW = nullptr;

    static void describe(platform::FieldTable<CopyPrediction>& f);
    void update() override;

private:
    // A text counts as shown once it is live on screen and at least half opaque.
    static bool shown(const platform::UIText* text);
};

}  // namespace app
