/*
 * Builds a small game world from SQL rows and fills it with people and sects. StartWorld prepares
 * the database, the hub and the player; the add helpers then file shared objects in the static
 * CunD dictionaries and return references, so a test can adjust them further. The other helpers
 * read back the saved day and the notices logged by the hub.
 */
#include "support/WorldTest.h"

#include <filesystem>

#include "data/ZStringM.h"
#include "engine/Nrbf.h"
#include "engine/Paths.h"
#include "start/WorldHub.h"

namespace testsupport {

void WorldTest::StartWorld(const std::string& rowsSql, bool sceneFiles) {
    db_ = std::make_unique<FixtureDb>(rowsSql);
    std::error_code ec;
    const std::filesystem::path built = std::filesystem::path(VANTO_BINARY_DIR) / "assets" / "scenes";
    if (sceneFiles) {
        std::filesystem::create_directory_symlink(built, db_->folder() / "scenes", ec);
    } else {
        // the places hold only their controllers, but the ferries still cross
        std::filesystem::create_directory(db_->folder() / "scenes", ec);
        std::filesystem::create_symlink(built / "UIDukou.json", db_->folder() / "scenes" / "UIDukou.json",
                                        ec);
    }
    Preload(*db_);
    smf_ = worldhub::Build();
    Frames(1);
    auto p = std::make_shared<DRen>();
    p->Zid = 0;
    p->IsPlayer = true;
    p->Name = "玩家";
    p->HPUP = p->NeiliUP = 1000;
    p->HP = p->Neili = 1000;
    p->Level = 10;
    CunD::RenDic.Set(0, p);
    CunD::IsErHuobanOK = true;  // tests that want the companion event clear it
}

DRen& WorldTest::AddRen(int zid, const std::string& name, int level) {
    auto r = std::make_shared<DRen>();
    r->Zid = zid;
    r->Name = name;
    r->Level = level;
    // Experience grows with the square of the level: level 5 gives 5 * 5 * 100 = 2500.
    r->Exp = level * level * 100;
    r->HPUP = r->NeiliUP = 500;
    CunD::RenDic.Set(zid, r);
    return *r;
}

DMenpai& WorldTest::AddMenpai(ZEMenpai mp, const std::vector<int>& members) {
    auto m = std::make_shared<DMenpai>();
    m->ZEMenpai = mp;
    m->Name = "门派" + std::to_string(I(mp));
    m->Zhangmen = -1;
    // -1 stands for nobody in these posts, whereas 0 would be the player's id.
    m->ZuoHufa = m->Youhufa = m->ZhifaZL = m->ChuangongZL = m->WaishiZL = m->GongdeZL = -1;
    for (int id : members) {
        m->RenZidList.push_back(id);
        // An id without a person in RenDic stays in RenZidList but is left out of RenList, so add
        // the persons before their sect.
        if (const Sp<DRen>* r = CunD::RenDic.Find(id)) {
            m->RenList.push_back(*r);
            (*r)->Menpai = mp;
        }
    }
    CunD::MenpaiDic.Set(mp, m);
    return *m;
}

int WorldTest::SavedJHTime(const std::string& file) const {
    // The day counter as the save file holds it: the root member under its enciphered name, once
    // the saves on their way have landed.
    CunD::WaitForSaves();
    auto bytes = engine::Paths::ReadFile(engine::Paths::DataDir() / file);
    // -1 is returned alike for an unreadable file, data that yields no graph, and a day that is
    // absent or not an Int32.
    if (!bytes) return -1;
    auto r = engine::nrbf::Read(*bytes);
    if (!r.graph) return -1;
    const engine::nrbf::Value* day = r.graph->root->Member(ZStringM().EncryptDES("JHTime"));
    return day && day->Is(engine::nrbf::PrimitiveType::Int32) ? day->AsInt32() : -1;
}

bool WorldTest::Told(const std::string& text) const {
    for (const auto& l : smf_->TishiLog)
        if (l.text == text) return true;
    return false;
}

// Searches JLTishiLog, a separate log from the one Told reads; the whole text must match.
bool WorldTest::JLTold(const std::string& text) const {
    for (const auto& l : smf_->JLTishiLog)
        if (l.text == text) return true;
    return false;
}

}  // namespace testsupport
