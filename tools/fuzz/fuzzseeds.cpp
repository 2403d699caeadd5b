// Makes the fuzzers' seed corpora with the game's own writers, so they start from real files:
//   fuzzseeds OUT
// writes OUT/save (save files as the game writes them: an empty world, a few persons, the starter
// world, the starter world grown to the size of a long game), OUT/save_graph (the same worlds
// with plain root member names), OUT/netren (online person texts of fresh and real persons) and
// OUT/prefs (settings files).
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzGame.h"
#include "data/CunD.h"
#include "data/DMenpai.h"
#include "engine/Log.h"
#include "engine/NrbfStream.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "persons/FRen.h"
#include "world/StarterWorld.h"

namespace fs = std::filesystem;

namespace {

fs::path out;

void Put(const std::string& corpus, const std::string& name, const std::string& bytes) {
    fs::create_directories(out / corpus);
    std::ofstream f(out / corpus / name, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) fuzzgame::Fail("cannot write " + (out / corpus / name).string());
}

/// The world as it stands, as a save file and as its plain-named graph.
void PutWorld(const std::string& name) {
    if (!CunD::SaveTo(CunD::kSaveFile)) fuzzgame::Fail("the world does not save");
    // the writer thread puts the file in place; the seed is what lands
    if (!CunD::WaitForSave(CunD::kSaveFile)) fuzzgame::Fail("the save did not land");
    auto file = engine::Paths::ReadFile(engine::Paths::DataDir() / CunD::kSaveFile);
    if (!file) fuzzgame::Fail("the save cannot be read");
    Put("save", name + ".sav", *file);
    auto plain = [](std::string_view n) { return std::string(n); };
    Put("save_graph", name + ".plain",
        engine::nrbf::StreamFields(
            CunD::kSaveClass, [](auto& v) { CunD::Fields(v); }, plain, CunD::SaveSchema(), file->size()));
    std::printf("fuzzseeds: save %s: %zu bytes, %d persons\n", name.c_str(), file->size(),
                CunD::RenDic.Count());
}

/// Keeps the player and the first `sects` sects with at most `members` members each.
void Shrink(int sects, size_t members) {
    engine::Dic<int, Sp<DRen>> persons;
    persons.Set(0, CunD::RenDic.At(0));
    engine::Dic<ZEMenpai, Sp<DMenpai>> kept;
    for (auto& [id, mp] : CunD::MenpaiDic) {
        if (!mp || static_cast<int>(kept.Count()) >= sects) continue;
        if (mp->RenList.size() > members) mp->RenList.resize(members);
        mp->RenZidList.clear();
        for (auto& r : mp->RenList)
            if (r) {
                mp->RenZidList.push_back(r->Zid);
                persons.Set(r->Zid, r);
            }
        kept.Set(id, mp);
    }
    CunD::RenDic = persons;
    CunD::MenpaiDic = kept;
}

/// Random persons spread over the sects until the world has `count`, as years of play make them.
void Grow(int count) {
    int star = 1;
    while (CunD::RenDic.Count() < count) {
        auto r =
            FRen::GO().SCSuiji(star, star % 3 != 0, static_cast<ZEZhaoshi>(star % 9), ZEShenfen::Baixing);
        r->Exp = 100 * (10 + star * 3) * (10 + star * 3);
        if (const Sp<DMenpai>* m = CunD::MenpaiDic.Find(static_cast<ZEMenpai>(r->Zid % 16)); m && *m) {
            r->Menpai = (*m)->ZEMenpai;
            (*m)->RenList.push_back(r);
            (*m)->RenZidList.push_back(r->Zid);
        }
        CunD::RenDic.Set(r->Zid, r);
        star = star % 10 + 1;
    }
}

void PutPersons() {
    int n = 0;
    auto put = [&](DRen& r) { Put("netren", fmt::format("person{:02}.txt", n++), FRen::GO().SCNetS(r)); };
    DRen fresh;  // no name, no appearance code, nothing equipped
    put(fresh);
    size_t i = 0;
    for (auto& [id, r] : CunD::RenDic)
        if (r && i++ % 23 == 0) put(*r);
}

void PutPrefs() {
    using engine::Prefs;
    Prefs::DeleteAll();
    Prefs::Flush();
    Put("prefs", "empty.json", *engine::Paths::ReadFile(engine::Paths::DataDir() / Prefs::kFileName));
    Prefs::SetString("LastScene", "CJShaolin");
    Prefs::SetString("BtnShangc", "少侠");
    Prefs::SetFloat("VoBG", 0.75f);
    Prefs::SetFloat("VoUI", 1.0f / 3.0f);
    Prefs::SetInt("FightJiasu", 2);
    Prefs::SetInt("EnterDie", 1);
    Prefs::SetInt("YueJisha", -1);
    Prefs::Flush();
    Put("prefs", "played.json", *engine::Paths::ReadFile(engine::Paths::DataDir() / Prefs::kFileName));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzzseeds OUT\n");
        return 2;
    }
    out = argv[1];
    fuzzgame::Start();
    engine::Log::SetLevel(engine::Log::Level::Warn);
    engine::Random::Seed(11);
    PutPrefs();
    PutWorld("empty");
    worldstart::FileStarterWorld();
    PutPersons();
    PutWorld("starter");
    Grow(340);
    PutWorld("grown");
    worldstart::FileStarterWorld();
    Shrink(2, 3);
    PutWorld("few");
    return 0;
}
