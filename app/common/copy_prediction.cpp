// Copying the day's sentence, or saving its card, once the user can read them.
#include "common/copy_prediction.h"

#include "platform/app.h"
#include "platform/date.h"
#include "platform/input.h"
#include "platform/services.h"

namespace app {

// Answers the copy and save shortcuts each frame, but only when all three bound texts pass the
// same visibility test; otherwise the key press is ignored.
void CopyPrediction::describe(platform::FieldTable<CopyPrediction>& f) {
    f.bind("create", &CopyPrediction::create)
        .bind("DATE", &CopyPrediction::DATE)
        .bind("TOMORROW", &CopyPrediction::TOMORROW);
}

bool CopyPrediction::shown(const platform::UIText* text) {
    // The null test comes first, guarding the rest. The Ball screen's reveal adds 0.01 a frame, so
    // it reaches 0.5 after about 50 frames.
    return text && text->gameObject().activeInHierarchy() && text->color.a >= 0.5f && !text->text.empty();
}

void CopyPrediction::update() {
    const platform::Input& input = services().input;
    bool copy = input.getKeyDownModified(platform::key_code::C), save = input.getKeyDownModified(platform::key_code::S);
    if (!copy && !save) return;
    if (!shown(create) || !shown(DATE) || !shown(TOMORROW)) return;
    // What a person pastes into a diary or a chat: the day and its sentence, in one line; the
    // screen's greeting and come-back lines stay behind.
    if (copy) services().app.copyToClipboard(services().clock.today().format() + ": " + create->text);
    if (save) services().app.saveCard();
}

}  // namespace app
