#pragma once
// A manual that teaches one skill.
#include <string>

#include "data/DJineng.h"
#include "data/Sp.h"

struct DMiji {
    int JinengZid = 0;
    std::string Name;
    std::string Miaoshu;
    Sp<DJineng> Jineng = std::make_shared<DJineng>();
};
