#pragma once
// The sect skill exchange: the skills on offer as rows priced in sect contribution
// (ZFun::JSJinengMG); an exchange takes the contribution and gives the skill's manual.
// OneSkillGet is one row of it.
#include <vector>

#include "data/DJineng.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "scenes/Services.h"

class UIJinengList : public IUIJinengList {
  public:
    std::vector<Sp<DJineng>> MeList;  ///< the skills on offer, in list order
    Sp<DJineng> NowShowJN;            ///< the skill last shown
    engine::Ref<engine::GameObject> ListParent, OneJinengGet, TMengong;

    void Awake() override;
    /// Fills the exchange with one row per offered skill.
    void ZInit(const std::vector<Sp<DJineng>>& jl) override;
    void BtnClose();
    void JieshouJineng(const Sp<DJineng>& jn);
    /// The exchange itself, once the row has checked contribution and known skills.
    void JieshouBuyJineng(const Sp<DJineng>& jn, int value);
    void ReMengong();
};

class OneSkillGet : public engine::Component {
  public:
    Sp<DJineng> MeJineng;
    engine::Ref<UIJinengList> MeJinengList;
    int MeJiazhi = 0;  ///< the price in sect contribution

    void ZInit(const Sp<DJineng>& jn, UIJinengList& jl);
    void BtnShow();
    void BtnBuy();
};
