#pragma once
// The timed progress overlay: a title, a text and a bar that fills over the given seconds;
// pending markers (YanshiWanL) are carried out when the bar is full.
#include <string>
#include <vector>

#include "engine/Component.h"

class YanshiCS : public engine::Component {
  public:
    std::string Title, Text;
    float Seconds = 0;
    float Jindu = 0;  ///< bar, 0..1
    bool IsRunning = false;
    std::vector<std::string> YanshiWanL;  ///< pending overlay work, e.g. "SY" (the teaching meeting)
    int ShouyeCount = 0;                  ///< teaching meetings carried out

    void Awake() override;
    void ZInit(const std::string& title, const std::string& text, float seconds);
    void Update() override;

  private:
    void finish();
};
