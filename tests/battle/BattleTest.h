#pragma once
// A battle scene for the rules' tests: the controller, fighters put straight on the field of
// either side (actor with its nine empty momentum stores, person record, status box with its
// row and label templates), and the scripted random source of the engine fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/FightHH.h"
#include "battle/OneUIStatus.h"
#include "data/DRen.h"
#include "data/LinS.h"
#include "data/Sp.h"
#include "engine/Figure.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "persons/ZRen.h"
#include "support/GameTest.h"

namespace battletest {

using engine::GameObject;

/// The next float above x: the first draw past a threshold.
inline float Above(float x) { return std::nextafter(x, 2.0f); }

class BattleTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        fight = GameObject::Create("FightHH")->AddComponent<FightHH>();
    }

    /// A person with plain fighting values: attack, defence and lightness 100, 100 and 50,
    /// health and inner force 1000 of 1000, mean power 500, every rate 0.
    static Sp<DRen> Ren(const std::string& name = "甲") {
        auto r = std::make_shared<DRen>();
        r->Name = name;
        r->Gong = 100;
        r->Fang = 100;
        r->Qing = 50;
        r->HP = r->HPUP = r->F_HPUP = 1000;
        r->Neili = r->NeiliUP = r->F_NeiliUP = 1000;
        r->Jiqi = r->F_Jiqi = 100;
        r->F_PinjunWeili = 500;
        r->Level = 10;
        return r;
    }

    /// Puts a fighter on the field of a side with the next fight id and a status box.
    ZRen* Place(bool isPside, Sp<DRen> ren = nullptr) {
        if (!ren) ren = Ren();
        ren->IsPSide = isPside;
        int id = nextId++;
        GameObject* ob = GameObject::Create("Fighter" + std::to_string(id));
        ZRen* z = ob->AddComponent<ZRen>();
        z->Ren = ren;
        z->FightNum = id;
        z->WuqiType = ren->Wuqi ? ren->Wuqi->Type : ZEWQType::None;
        for (int s = 0; s <= I(ZEZhaoshi::Sha); ++s) z->ZhaoshiDic.Set(static_cast<ZEZhaoshi>(s), 0);
        (isPside ? fight->PRenDic : fight->DRenDic).Set(id, engine::Ref<GameObject>(ob));
        OneUIStatus* box = Box(id);
        fight->StatusDic.Set(id, engine::Ref<GameObject>(box->gameObject()));
        box->TiInit(id, fight, isPside);
        return z;
    }

    /// The acting fighter and its main target, as the AI or a command leaves them.
    void Act(ZRen* a, ZRen* t) {
        fight->AiZRen = engine::Ref<ZRen>(a);
        fight->AiOB = engine::Ref<GameObject>(a->gameObject());
        fight->NowId = a->FightNum;
        fight->AiMubiaoId = t ? t->FightNum : -1;
        fight->AiMubiaoZRen = engine::Ref<ZRen>(t);
        fight->AiMubiaoOB = engine::Ref<GameObject>(t ? t->gameObject() : nullptr);
    }

    static Sp<DJineng> Skill(ZEJNType type, ZEZhaoshi zs, int weili, ZEPinzhi pz = ZEPinzhi::White) {
        auto jn = std::make_shared<DJineng>();
        jn->Zid = 1;
        jn->Name = "招";
        jn->Type = type;
        jn->Zhaoshi = zs;
        jn->Weili = weili;
        jn->Pinzhi = pz;
        jn->NeedMP = 130;
        return jn;
    }

    static void Give(ZRen* z, ZEJueBuff b, bool isTe = false, int turns = 3) {
        z->BuffDic.Set(b, MakeTupleTwo(turns, isTe));
    }

    OneUIStatus* BoxOf(const ZRen* z) const { return fight->GetStatusFromId(z->FightNum); }

    /// Texts shown so far, oldest first.
    static std::vector<engine::FloatingText> Texts() {
        GameObject* root = GameObject::Find("HUDRoot");
        if (!root) return {};
        return root->GetComponent<engine::FloatingTextRoot>()->texts;
    }
    static std::string LastText() {
        auto t = Texts();
        return t.empty() ? std::string() : t.back().text;
    }

    FightHH* fight = nullptr;
    int nextId = 0;

  private:
    /// A status box with its bars, texts and templates, as the battle screen lays it out.
    static OneUIStatus* Box(int id) {
        GameObject* ob = GameObject::Create("Status" + std::to_string(id));
        OneUIStatus* box = ob->AddComponent<OneUIStatus>();
        auto text = [&](const char* name) {
            return engine::Ref<engine::UiText>(GameObject::Create(name, ob)->AddComponent<engine::UiText>());
        };
        box->Name = text("Name");
        box->THp = text("THp");
        box->TMp = text("TMp");
        box->TZhaoshi = text("TZhaoshi");
        box->HPSlider =
            engine::Ref<engine::UiSlider>(GameObject::Create("HP", ob)->AddComponent<engine::UiSlider>());
        box->MPSlider =
            engine::Ref<engine::UiSlider>(GameObject::Create("MP", ob)->AddComponent<engine::UiSlider>());
        box->ZhaoshiIMG =
            engine::Ref<engine::UiImage>(GameObject::Create("Zhaoshi", ob)->AddComponent<engine::UiImage>());
        box->BaguaParent = engine::Ref<GameObject>(GameObject::Create("Bagua", ob));
        GameObject* row = GameObject::Create("OneBagua", ob);
        GameObject::Create("Name", row)->AddComponent<engine::UiText>();
        GameObject::Create("Zhi", row)->AddComponent<engine::UiText>();
        row->SetActive(false);
        box->OneBagua = engine::Ref<GameObject>(row);
        box->BuffParent = engine::Ref<GameObject>(GameObject::Create("Buff", ob));
        for (auto* slot : {&box->OneBuffYang, &box->OneBuffYin}) {
            GameObject* label = GameObject::Create(slot == &box->OneBuffYang ? "Yang" : "Yin", ob);
            GameObject::Create("T", label)->AddComponent<engine::UiText>();
            label->SetActive(false);
            *slot = engine::Ref<GameObject>(label);
        }
        box->BianXingdong = engine::Ref<GameObject>(GameObject::Create("BianXingdong", ob));
        box->BianRed = engine::Ref<GameObject>(GameObject::Create("BianRed", ob));
        return box;
    }
};

}  // namespace battletest
