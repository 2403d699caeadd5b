#include "scenes/Xuanfu.h"

#include "competitions/UILeitai2.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "scenes/SceneMangerFun.h"
#include "ui/character/UIJinengList.h"
#include "world/Shijian.h"
#include "world/ShijianManger.h"

void Xuanfu::Awake() {
    SMF = SceneMangerFun::Find();
    if (SMF) SMF->Xuanfu = engine::Ref<Xuanfu>(this);
}

void Xuanfu::Update() {
    float dt = engine::Time::deltaTime();
    if (_tiaoguoDayF > 0) _tiaoguoDayF -= dt;
    if (_jiaohuHold > 0) _jiaohuHold -= dt;
}

void Xuanfu::RefreshMain() {
    ++RefreshMainCount;
    if (const Sp<DRen>* p = CunD::RenDic.Find(0)) {
        if ((*p)->HP < 0) (*p)->HP = 0;
        if ((*p)->Neili < 0) (*p)->Neili = 0;
    }
    DateText = ZFun::GO().GetTimeString();
}

void Xuanfu::ReAndShowXuanfu() { ++ReAndShowCount; }

void Xuanfu::UIAddDay() { DateText = ZFun::GO().GetTimeString(); }

void Xuanfu::BtnTiaoguoDay() {
    engine::Sound::Play("Button1", "UI");
    if (_tiaoguoDayF > 0) {
        if (SMF) SMF->Tishi("大侠请慢点", ZETishiType::Cuowu);
        return;
    }
    _tiaoguoDayF = 2;
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->AddDay(true);
    UIAddDay();
}

void Xuanfu::KJTiaoguoDay() {
    if (!LinS::DD().IsCanKuaijie) return;
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->AddDay(true);
    UIAddDay();
}

void Xuanfu::BtnZDDay(int days) {
    engine::Sound::Play("Button1", "UI");
    if (_tiaoguoDayF > 0) {
        if (SMF) SMF->Tishi("大侠请慢点", ZETishiType::Cuowu);
        return;
    }
    _tiaoguoDayF = 2;
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->AddDayMap(days);
}

void Xuanfu::JieshouJiaohuRen(engine::GameObject* ob) {
    JiaohuOB = engine::Ref<engine::GameObject>(ob);
    _jiaohuHold = 1.2f;
    KGDuihua(true);
}

void Xuanfu::ClearJiaohu() {
    if (_jiaohuHold > 0) return;
    JiaohuOB.reset();
    GDShijian = std::make_shared<Shijian>();
    KGDuihua(false);
    IsGudingPrompt = false;
}

void Xuanfu::KGDuihua(bool open) {
    IsDuihuaPrompt = open;
    if (!open) JiaohuOB.reset();
}

void Xuanfu::KGGDJiaohu(bool open) {
    IsGudingPrompt = open;
    GDShijian = std::make_shared<Shijian>();
}

void Xuanfu::JieshouGuding(const Sp<Shijian>& shijian) {
    GDShijian = shijian;
    _jiaohuHold = 1.2f;
}

void Xuanfu::BtnGudingYes() {
    engine::Sound::Play("Button1", "UI");
    if (!GDShijian || GDShijian->Zid <= 0) return;
    if (GDShijian->Zid == 80102) {
        KGGDJiaohu(false);
        LinS::DD().XYXOldDay = CunD::JHTime;
        if (SMF) SMF->LoadScene("XYXDuo");
        return;
    }
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->DoShijian(GDShijian, -1);
}

void Xuanfu::JieshouBtnJiaohu(const Sp<Shijian>& shijian) {
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->DoShijian(shijian, -1);
}

void Xuanfu::JieshouWanchengNewbie(int step) {
    if (step == CunD::NewbieI) {
        CunD::NewbieI += 1;
        if (CunD::NewbieI > 11) CunD::NewbieI = 999;
    }
    ReAndShowXuanfu();
}

void Xuanfu::ShowJinengListBuy(const std::vector<Sp<DJineng>>& list) {
    JinengListBuy = list;
    if (!UIJinengListOB) return;
    UIJinengListOB->SetActive(true);
    if (auto* p = UIJinengListOB->GetComponent<UIJinengList>()) p->ZInit(list);
}

void Xuanfu::ShowLeitai(const std::vector<int>& renZids, bool isShouye) {
    ++ShowLeitaiCount;
    LeitaiRenList = renZids;
    LeitaiIsShouye = isShouye;
    if (!UILeitaiOB) return;
    UILeitaiOB->SetActive(true);
    if (auto* p = UILeitaiOB->GetComponent<UILeitai2>()) p->ZInit(renZids, isShouye);
}

void Xuanfu::ShowLeitai(const std::vector<ZEMenpai>& menpais) {
    if (!CunD::MenpaiDic.ContainsKey(ZEMenpai::Player)) return;
    ++ShowLeitaiCount;
    LeitaiMenpaiList = menpais;
    if (!UILeitaiOB) return;
    UILeitaiOB->SetActive(true);
    if (auto* p = UILeitaiOB->GetComponent<UILeitai2>()) p->ZInit(menpais);
}

void Xuanfu::ShowErHuoban() {
    if (CunD::IsErHuobanOK) return;
    ++ShowErHuobanCount;
}
