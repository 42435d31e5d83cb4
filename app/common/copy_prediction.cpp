// Copying the day's three lines to the clipboard once the user can read them.
#include "common/copy_prediction.h"

#include "platform/engine.h"

void CopyPrediction::describe(platform::FieldTable<CopyPrediction>& f) {
    f.bind("create", &CopyPrediction::create).bind("DATE", &CopyPrediction::DATE).bind("TOMORROW", &CopyPrediction::TOMORROW);
}

bool CopyPrediction::shown(const platform::UIText* text) {
    return text && text->gameObject().activeInHierarchy() && text->color.a >= 0.5f && !text->text.empty();
}

void CopyPrediction::update() {
    if (!engine().input().getKeyDownModified(platform::KeyCode::C)) return;
    if (!shown(create) || !shown(DATE) || !shown(TOMORROW)) return;
    engine().app().copyToClipboard(DATE->text + "\n" + create->text + "\n" + TOMORROW->text);
}
