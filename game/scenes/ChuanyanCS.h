#pragma once
// The rumour ticker of the first scene: one line at a time on a bar, each for 10 s in the order
// the lines arrive; the first line of a run fades in over 2 s, the next ones replace the text at
// once, and the bar is cut off (no fade-out) after the last.
#include <string>
#include <vector>

#include "data/Tuple.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class UiText;
}

class ChuanyanCS : public engine::Component {
  public:
    static constexpr float kLineSeconds = 10;
    static constexpr float kFadeSeconds = 2;

    engine::Ref<engine::GameObject> ShowOB;                        ///< the bar, carrying a transparency group
    engine::Ref<engine::UiText> TShow;                             ///< the line shown
    std::vector<TupleTwo<std::string, engine::Color>> XiaoxiList;  ///< lines waiting
    bool IsShowIng = false;  ///< a line is on the bar and its 10 s have not passed
    bool IsNewShow = true;   ///< the next line starts a new run and fades in

    void Awake() override;
    void AddtoList(const std::string& cos, engine::Color color);
    void Show(std::string cos, engine::Color color);  ///< by value: the line may be the list's own
    void CloseShow();
    engine::Routine IENext();

  private:
    void setAlpha(float a);
};
