/*
 * Sets the slider's range once, then holds each new value within 0..200 and writes that same
 * number to the text and the slider, whichever are bound.
 */
#include "battle/OneQishiSlider.h"

#include <algorithm>
#include <string>

void OneQishiSlider::Awake() {
    if (auto* t = TZhi.get())
        t->text = std::to_string(0);  // not a literal: GCC 12 warns falsely on that assignment
    if (auto* s = MeSlider.get()) {
        s->setMinValue(0);
        s->setMaxValue(200);
    }
}

void OneQishiSlider::SetZhi(int zhi) {
    Zhi = std::clamp(zhi, 0, 200);
    if (auto* t = TZhi.get()) t->text = std::to_string(Zhi);
    if (auto* s = MeSlider.get()) s->SetValueWithoutNotify(static_cast<float>(Zhi));
}
