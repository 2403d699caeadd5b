// The saved world's save files: member defaults, sharing, the enciphered root, damaged and
// missing files, and Mono's serialiser reading and writing our saves.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "data/CunD.h"
#include "data/ZStringM.h"
#include "engine/Log.h"
#include "engine/NrbfDirect.h"
#include "engine/NrbfTyped.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "support/GameTest.h"
#include "support/MonoPeer.h"
#include "support/NrbfDump.h"

namespace {

using namespace engine::nrbf;

std::string Cipher(std::string_view n) { return ZStringM().EncryptDES(std::string(n)); }
std::filesystem::path SaveFile() { return engine::Paths::DataDir() / CunD::kSaveFile; }
/// The save file's bytes once the saves handed over have landed.
std::string SavedBytes() {
    CunD::WaitForSaves();
    return engine::Paths::ReadFile(SaveFile()).value_or("<no save file>");
}

class CunDSaveTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::WallClock::SetFixed({2026, 12, 26, 9, 30, 15, 6});
    }

    // A small world: the player and a companion who shares a skill record with the world's
    // skill list and the Wudang sect.
    void MakeWorld() {
        auto skill = std::make_shared<DJineng>();
        skill->Zid = 301;
        skill->Name = "太极拳";
        skill->PuBuffList = {ZEJueBuff::Guiyuan};
        auto player = std::make_shared<DRen>();
        player->Zid = 0;
        player->Name = "少侠";
        player->AllJinengList = {skill};
        player->ZBNeigong = skill;
        player->ZhaoshiDic.Set(ZEZhaoshi::Kuai, 30);
        auto mate = std::make_shared<DRen>();
        mate->Zid = 701;
        CunD::RenDic.Set(0, player);
        CunD::RenDic.Set(701, mate);
        CunD::SuijiRenZid = 702;  // the next newcomer's id
        auto sect = std::make_shared<DMenpai>();
        sect->ZEMenpai = ZEMenpai::Wudang;
        sect->RenList = {mate};
        sect->JinengList = {skill};
        CunD::MenpaiDic.Set(ZEMenpai::Wudang, sect);
        CunD::JHJinengList = {skill};
        CunD::JHTime = 435;
        CunD::PYinliang = 1234;
        CunD::ChushiXuanMenpai = ZEMenpai::Emei;
        CunD::YueJHMenpaiL = {ZEMenpai::Kunlun};
        CunD::ShijianZidDic.Set(12101, true);
        CunD::YueJuqing.Set(3, {1, 2});
        CunD::VerisionHaveList = {"1.03"};
        CunD::LastScene = "CJDali";
    }

    // Writes the save file with the root's members as `fields` lists them.
    template <class FieldsFn>
    void WriteSave(FieldsFn&& fields, const Schema& schema = CunD::SaveSchema()) {
        ASSERT_FALSE(engine::Paths::WriteFileAtomic(SaveFile(), WriteFields("CunD", fields, Cipher, schema)));
    }
    void WriteSaveWithout(const std::string& skip) {
        WriteSave([&](auto& v) {
            auto filtered = [&](std::string_view n, auto& field, const auto&... def) {
                if (n != skip) v(n, field, def...);
            };
            CunD::Fields(filtered);
        });
    }
    static std::string GraphDump(const std::string& bytes) {
        auto r = Read(bytes);
        return r.graph ? nrbftest::DumpGraph(*r.graph, true) : "unreadable: " + r.error;
    }
};

TEST_F(CunDSaveTest, SaveAndLoadKeepTheWorldAndItsSharing) {
    MakeWorld();
    CunD::Save();
    ASSERT_TRUE(CunD::IsYouCundang());
    EXPECT_FALSE(CunD::IsYouCundang1());
    CunD::ResetToStart();
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::JHTime, 435);
    EXPECT_EQ(CunD::PYinliang, 1234);
    EXPECT_EQ(CunD::ChushiXuanMenpai, ZEMenpai::Emei);
    EXPECT_EQ(CunD::YueJHMenpaiL, std::vector<ZEMenpai>{ZEMenpai::Kunlun});
    EXPECT_EQ(CunD::YueJuqing.At(3), (std::vector<int>{1, 2}));
    EXPECT_EQ(CunD::VerisionHaveList, std::vector<engine::Text>{"1.03"});
    EXPECT_EQ(CunD::SaveTime, ToDateTime({2026, 12, 26, 9, 30, 15, 6}));
    auto& player = CunD::RenDic.At(0);
    EXPECT_EQ(player->Name, "少侠");
    EXPECT_EQ(player->ZhaoshiDic.Keys(), std::vector<ZEZhaoshi>{ZEZhaoshi::Kuai});
    // One skill record again: a change through one holder shows through the others.
    EXPECT_EQ(player->ZBNeigong, player->AllJinengList[0]);
    EXPECT_EQ(CunD::JHJinengList[0], player->ZBNeigong);
    EXPECT_EQ(CunD::MenpaiDic.At(ZEMenpai::Wudang)->JinengList[0], player->ZBNeigong);
    EXPECT_EQ(CunD::MenpaiDic.At(ZEMenpai::Wudang)->RenList[0], CunD::RenDic.At(701));
    player->ZBNeigong->Level = 9;
    EXPECT_EQ(CunD::JHJinengList[0]->Level, 9);

    // The backups are files of their own.
    CunD::Save1();
    CunD::Save2();
    EXPECT_TRUE(CunD::IsYouCundang1());
    EXPECT_TRUE(CunD::IsYouCundang2());
    CunD::JHTime = 1;
    ASSERT_TRUE(CunD::Load2());
    EXPECT_EQ(CunD::JHTime, 435);
}

TEST_F(CunDSaveTest, ALoadFreesTheWorldItReplacesWholeAndLeavesWhatOthersHoldAlone) {
    MakeWorld();
    CunD::Save();
    ASSERT_TRUE(CunD::WaitForSaves());
    // what only the world held goes; what the game still holds stays as it was
    std::weak_ptr<DRen> mate = CunD::RenDic.At(701);
    std::weak_ptr<DMenpai> sect = CunD::MenpaiDic.At(ZEMenpai::Wudang);
    std::weak_ptr<DJineng> skill = CunD::JHJinengList[0];
    Sp<DRen> held = CunD::RenDic.At(0);
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(CunD::Load());
        ASSERT_TRUE(CunD::WaitForSaves());
        EXPECT_TRUE(mate.expired()) << load;
        EXPECT_TRUE(sect.expired()) << load;
        EXPECT_EQ(skill.expired(), load > 0) << load;  // the first world's is the held player's too
        EXPECT_NE(CunD::RenDic.At(0), held);
        EXPECT_EQ(held->Name, "少侠");
        EXPECT_EQ(CunD::RenDic.At(0)->Name, "少侠");
        EXPECT_EQ(CunD::MenpaiDic.At(ZEMenpai::Wudang)->RenList[0], CunD::RenDic.At(701));
        mate = CunD::RenDic.At(701);
        sect = CunD::MenpaiDic.At(ZEMenpai::Wudang);
        skill = CunD::JHJinengList[0];
    }
    held.reset();
    CunD::ResetToStart();  // a new game lets go of the loaded world the same way
    ASSERT_TRUE(CunD::WaitForSaves());
    EXPECT_TRUE(mate.expired());
    EXPECT_TRUE(CunD::RenDic.Count() == 0);
}

TEST_F(CunDSaveTest, RootMemberNamesAreEncipheredAndStable) {
    MakeWorld();
    CunD::Save();
    std::string first = SavedBytes();
    CunD::Save();
    EXPECT_EQ(SavedBytes(), first);  // same world, same clock: same bytes
    auto g = Read(first);
    ASSERT_TRUE(g.graph) << g.error;
    const ClassInfo& root = *g.graph->root->cls;
    EXPECT_EQ(root.name, "Orvale.CunD");
    ASSERT_EQ(root.members.size(), 61u);
    EXPECT_EQ(root.members[0].name, Cipher("XSJHTime"));
    EXPECT_EQ(root.members[1].name, Cipher("XSDay"));
    EXPECT_EQ(root.members[1].name.size(), 12u);
    EXPECT_EQ(root.IndexOf(Cipher("BaoguoZhuangbeiList")), 18);
    EXPECT_EQ(Cipher("BaoguoZhuangbeiList").size(), 32u);
    EXPECT_EQ(first.find("BaoguoZhuangbeiList"), std::string::npos);
    EXPECT_EQ(root.IndexOf(Cipher("PMenpaiExpUp")), -1);
    EXPECT_EQ(root.members[root.IndexOf(Cipher("SaveTime"))].type.prim, PrimitiveType::DateTime);
}

TEST_F(CunDSaveTest, MissingMembersTakeTheirLoadDefaults) {
    struct Case {
        const char* member;
        std::function<void()> check;
    } cases[] = {
        {"LastScene", [] { EXPECT_EQ(CunD::LastScene, "Xinshoucun"); }},
        {"JHTime", [] { EXPECT_EQ(CunD::JHTime, 2); }},
        {"ChushiXuanMenpai", [] { EXPECT_EQ(CunD::ChushiXuanMenpai, ZEMenpai::Qingcheng); }},
        {"PYinliang", [] { EXPECT_EQ(CunD::PYinliang, 100); }},
        {"RenDic", [] { EXPECT_TRUE(CunD::RenDic.Empty()); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.member);
        CunD::ResetToStart();
        MakeWorld();
        WriteSaveWithout(c.member);
        CunD::JHTime = 77;
        ASSERT_TRUE(CunD::Load());
        c.check();
        if (std::string(c.member) != "PYinliang") {
            EXPECT_EQ(CunD::PYinliang, 1234);
        }
    }
    // Without SaveTime, the time of the load.
    MakeWorld();
    WriteSaveWithout("SaveTime");
    engine::WallClock::SetFixed({2027, 1, 5, 8, 0, 0, 2});
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::SaveTime, ToDateTime({2027, 1, 5, 8, 0, 0, 2}));
}

TEST_F(CunDSaveTest, NotSavedMarkAndLastSceneSetting) {
    MakeWorld();
    CunD::PMenpaiExpUp = 5;
    CunD::Save();
    CunD::PMenpaiExpUp = 9;
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::PMenpaiExpUp, 9);

    engine::Prefs::SetString("LastScene", "");
    CunD::LastScene = "Damap";
    CunD::Save();
    EXPECT_EQ(CunD::LastScene, "Damap");
    engine::Prefs::SetString("LastScene", "CJDali");
    CunD::Save();
    CunD::LastScene = "x";
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::LastScene, "CJDali");
}

TEST_F(CunDSaveTest, MembersInAnotherOrderAndAnotherLibraryLoadTheSame) {
    MakeWorld();
    CunD::Save();
    std::string bytes = SavedBytes();
    auto g = Read(bytes);
    ASSERT_TRUE(g.graph);
    auto& cls = const_cast<ClassInfo&>(*g.graph->root->cls);
    std::reverse(cls.members.begin(), cls.members.end());
    std::reverse(g.graph->root->values.begin(), g.graph->root->values.end());
    ASSERT_FALSE(engine::Paths::WriteFileAtomic(SaveFile(), Write(*g.graph)));
    CunD::ResetToStart();
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::JHTime, 435);
    EXPECT_EQ(CunD::RenDic.At(0)->ZBNeigong, CunD::JHJinengList[0]);

    WriteSave([](auto& v) { CunD::Fields(v); },
              {"Orvale.", "Vanto, Version=2.4.0.0, Culture=neutral, PublicKeyToken=null"});
    CunD::ResetToStart();
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::ChushiXuanMenpai, ZEMenpai::Emei);
}

TEST_F(CunDSaveTest, MissingOrDamagedFilesChangeNothing) {
    MakeWorld();
    EXPECT_FALSE(CunD::Load());  // no file yet
    EXPECT_EQ(CunD::JHTime, 435);
    CunD::Save();
    std::string good = SavedBytes();
    CunD::JHTime = 500;
    auto world = CunD::RenDic.At(0);
    int errors = engine::Log::ErrorCount();
    for (std::string bad : {good.substr(0, good.size() / 2), std::string("garbage"), std::string()}) {
        ASSERT_FALSE(engine::Paths::WriteFileAtomic(SaveFile(), bad));
        EXPECT_FALSE(CunD::Load());
        EXPECT_EQ(CunD::JHTime, 500);
        EXPECT_EQ(CunD::RenDic.At(0), world);
    }
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 3);
    // A save whose root is another class, or that names a class the game does not have.
    std::string alien = good;
    alien.replace(alien.find("Orvale.CunD"), 11, "Orvale.CunX");
    ASSERT_FALSE(engine::Paths::WriteFileAtomic(SaveFile(), alien));
    EXPECT_FALSE(CunD::Load());
    alien = good;
    alien.replace(alien.find("Orvale.DRen"), 11, "Orvale.DRem");
    ASSERT_FALSE(engine::Paths::WriteFileAtomic(SaveFile(), alien));
    EXPECT_FALSE(CunD::Load());
    EXPECT_EQ(CunD::JHTime, 500);
}

TEST_F(CunDSaveTest, BytesAfterTheEndOfTheStreamAreLoggedAndTheSaveLoads) {
    MakeWorld();
    CunD::Save();
    std::string good = SavedBytes();
    ASSERT_FALSE(engine::Paths::WriteFileAtomic(SaveFile(), good + std::string(64, '\x5a')));
    CunD::ResetToStart();
    int warns = engine::Log::WarnCount();
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::JHTime, 435);
    EXPECT_EQ(engine::Log::WarnCount(), warns + 1);
    EXPECT_NE(engine::Log::LastProblem().find("64 bytes after the end"), std::string::npos)
        << engine::Log::LastProblem();
}

TEST_F(CunDSaveTest, ValuesNoRuleMakesAreSetRightAtLoadAndLogged) {
    // What a damaged file can hold that the game would trip on later; the format cannot tell.
    auto yao = [](int count) {
        auto y = std::make_shared<DYao>();
        y->Zid = 3;
        y->Count = count;
        return y;
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::function<void()> check;
        const char* logged;
    } cases[] = {
        {"a day counter before the first day", [] { CunD::JHTime = -5; }, [] { EXPECT_EQ(CunD::JHTime, 1); },
         "day counter -5"},
        {"a day counter the next day would overflow", [] { CunD::JHTime = 2147483647; },
         [] { EXPECT_EQ(CunD::JHTime, 100000000); }, "day counter 2147483647"},
        // the day counter of the last day upload: after today, no day would be uploaded again
        {"a last upload day after today", [] { CunD::LastNetJHTime = 2147483647; },
         [] { EXPECT_EQ(CunD::LastNetJHTime, 435); }, "last upload day 2147483647"},
        {"a last upload day before the first day", [] { CunD::LastNetJHTime = -8; },
         [] { EXPECT_EQ(CunD::LastNetJHTime, 0); }, "last upload day -8"},
        // the next newcomer would be filed over a person of the world
        {"a newcomer counter naming a person", [] { CunD::SuijiRenZid = 701; },
         [] { EXPECT_EQ(CunD::SuijiRenZid, 702); }, "next newcomer id 701"},
        {"a newcomer counter below the newcomers' ids", [] { CunD::SuijiRenZid = 5; },
         [] { EXPECT_EQ(CunD::SuijiRenZid, 702); }, "next newcomer id 5"},
        {"a newcomer counter the next newcomer would overflow", [] { CunD::SuijiRenZid = 2147483647; },
         [] { EXPECT_EQ(CunD::SuijiRenZid, 702); }, "next newcomer id 2147483647"},
        {"a person filed under another id", [] { CunD::RenDic.At(701)->Zid = 3; },
         [] { EXPECT_EQ(CunD::RenDic.At(701)->Zid, 701); }, "person 701 says it is 3"},
        {"a sect filed under another sect",
         [] { CunD::MenpaiDic.At(ZEMenpai::Wudang)->ZEMenpai = ZEMenpai::Emei; },
         [] { EXPECT_EQ(CunD::MenpaiDic.At(ZEMenpai::Wudang)->ZEMenpai, ZEMenpai::Wudang); },
         "sect 1 says it is 2"},
        {"an id with no person", [] { CunD::RenDic.Set(9, nullptr); },
         [] {
             EXPECT_FALSE(CunD::RenDic.ContainsKey(9));
             EXPECT_EQ(CunD::RenDic.Count(), 2);
         },
         "person 9 is empty"},
        {"a sect key with no sect", [] { CunD::MenpaiDic.Set(ZEMenpai::Dali, nullptr); },
         [] { EXPECT_FALSE(CunD::MenpaiDic.ContainsKey(ZEMenpai::Dali)); }, "sect 8 is empty"},
        {"a medicine stack of no pills", [&] { CunD::BaoguoYaoList = {yao(-3)}; },
         [] { EXPECT_EQ(CunD::BaoguoYaoList[0]->Count, 1); }, "medicine 3 of the bag holds -3"},
        {"a person's medicine stack of no pills", [&] { CunD::RenDic.At(0)->YaoList = {yao(0)}; },
         [] { EXPECT_EQ(CunD::RenDic.At(0)->YaoList[0]->Count, 1); }, "medicine 3 of person 0 holds 0"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        CunD::ResetToStart();
        MakeWorld();
        c.damage();
        CunD::Save();
        CunD::ResetToStart();
        int warns = engine::Log::WarnCount();
        ASSERT_TRUE(CunD::Load());
        c.check();
        EXPECT_EQ(engine::Log::WarnCount(), warns + 1);
        EXPECT_NE(engine::Log::LastProblem().find(c.logged), std::string::npos) << engine::Log::LastProblem();
        EXPECT_EQ(CunD::PYinliang, 1234);  // the rest of the world as it was
    }
    // A sound world loads without a word.
    CunD::ResetToStart();
    MakeWorld();
    CunD::BaoguoYaoList = {yao(4)};
    CunD::Save();
    int warns = engine::Log::WarnCount();
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(engine::Log::WarnCount(), warns);
}

TEST_F(CunDSaveTest, FailedWriteIsLoggedAndReported) {
    // A folder where the save file should be: the rename fails, the folder stays as it was.
    MakeWorld();
    std::filesystem::create_directories(engine::Paths::DataDir() / CunD::kSaveFile1 / "keep");
    int errors = engine::Log::ErrorCount();
    EXPECT_TRUE(CunD::SaveTo(CunD::kSaveFile1));  // handed over to the writer
    EXPECT_FALSE(CunD::WaitForSaves());
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    EXPECT_TRUE(std::filesystem::exists(engine::Paths::DataDir() / CunD::kSaveFile1 / "keep"));
    EXPECT_FALSE(CunD::Load1());
    EXPECT_EQ(CunD::JHTime, 435);
}

TEST_F(CunDSaveTest, LoadsAndChecksWaitForTheSaveOnItsWay) {
    // Every write is slowed at its rename, so that the save is still on its way when it is asked for.
    struct Restore {
        ~Restore() { engine::Paths::SetWriteFault({}); }
    } restore;
    engine::Paths::SetWriteFault([](engine::Paths::WriteStep step, const std::filesystem::path&) {
        if (step == engine::Paths::WriteStep::Rename)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return 0;
    });
    MakeWorld();
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile));
    EXPECT_TRUE(CunD::IsYouCundang());  // the first save of a world
    CunD::JHTime = 500;
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile));
    CunD::JHTime = 1;
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::JHTime, 500);
    CunD::JHTime = 501;
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile2));
    int day = 0;
    EXPECT_TRUE(CunD::SaveReadsBack(CunD::kSaveFile2, day));
    EXPECT_EQ(day, 501);
    CunD::JHTime = 502;
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile1));
    ASSERT_TRUE(CunD::Load1());
    EXPECT_EQ(CunD::JHTime, 502);
}

// Random changes to the world of MakeWorld: persons, their skills (records shared with the sect and
// the world's list, changed in place as the rules change them), talents, the sect's members and
// the root's own values.
class ChangingWorld {
  public:
    explicit ChangingWorld(unsigned seed) : rng_(seed) { pool_ = {CunD::JHJinengList[0]}; }

    void Change() { changes_[static_cast<size_t>(Pick(static_cast<int>(changes_.size())))](); }

  private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    DRen& Anyone() {
        auto keys = CunD::RenDic.Keys();
        return *CunD::RenDic.At(keys[static_cast<size_t>(Pick(static_cast<int>(keys.size())))]);
    }
    Sp<DJineng>& AnySkill() { return pool_[static_cast<size_t>(Pick(static_cast<int>(pool_.size())))]; }

    std::mt19937 rng_;
    std::vector<Sp<DJineng>> pool_;
    const std::vector<std::function<void()>> changes_ = {
        [this] { Anyone().HP = Pick(1000); },
        // a name longer than fits inside the record, of the same length each time: written over in place
        [this] {
            const std::string name = "江湖侠客第" + std::to_string(Pick(10)) + "位";
            Anyone().Name = name;  // a copy: into the buffer the name has
        },
        [this] { Anyone().Shifu = engine::Text::Null(); },
        [this] { Anyone().Shifu = ""; },  // empty, no longer null: another record in the file
        [this] { Anyone().Mianshang = Pick(2) ? -0.0f : 0.0f; },  // equal numbers, other bits
        [this] {                                                  // a new skill record
            auto j = std::make_shared<DJineng>();
            j->Zid = 400 + Pick(50);
            j->Name = "剑法";
            j->PuBuffList = {static_cast<ZEJueBuff>(Pick(3))};
            pool_.push_back(j);
            Anyone().AllJinengList.push_back(j);
        },
        [this] { Anyone().AllJinengList.push_back(AnySkill()); },
        [this] {
            auto& l = Anyone().AllJinengList;
            if (!l.empty()) l.erase(l.begin() + Pick(static_cast<int>(l.size())));
        },
        [this] { Anyone().ZBNeigong = Pick(2) ? nullptr : AnySkill(); },
        // a shared skill changed where it lies: every holder's save shows it
        [this] { AnySkill()->Level = 1 + Pick(10); },
        [this] { AnySkill()->PuBuffList.push_back(static_cast<ZEJueBuff>(Pick(5))); },
        [this] {
            auto t = std::make_shared<DTexiao>();
            t->Zid = Pick(20);
            t->Name = "破甲";
            AnySkill()->TexiaoL = {t};
        },
        [this] {
            auto t = std::make_shared<DTianfu>();
            t->Zid = Pick(30);
            Anyone().TianfuList.push_back(t);
        },
        [this] { Anyone().ZhaoshiDic.Set(static_cast<ZEZhaoshi>(Pick(9)), Pick(100)); },
        [] {  // a newcomer, who joins the sect
            auto r = std::make_shared<DRen>();
            r->Zid = CunD::SuijiRenZid++;
            r->Name = "新人";
            CunD::RenDic.Set(r->Zid, r);
            CunD::MenpaiDic.At(ZEMenpai::Wudang)->RenList.push_back(r);
        },
        [] {  // someone who is not the player leaves the world (the sect may keep its record)
            auto keys = CunD::RenDic.Keys();
            if (keys.size() > 2) CunD::RenDic.Remove(keys.back());
        },
        [this] { CunD::PYinliang = Pick(5000); },
        [this] { CunD::TiantiDL.push_back(Pick(800)); },
        [this] { CunD::VerisionHaveList.push_back(Pick(2) ? engine::Text::Null() : engine::Text("1.04")); },
    };
};

std::string FullEncoding() {
    return WriteFields(
        "CunD", [](auto& v) { CunD::Fields(v); }, Cipher, CunD::SaveSchema());
}

// Loads a stream into a fresh world straight into the records (`direct`) or through the graph,
// and gives the full encoding of the world then, or "" when nothing loaded.
std::string LoadedBy(bool direct, const std::string& bytes) {
    CunD::ResetToStart();
    auto fields = [](auto& v) { CunD::Fields(v); };
    FieldReadResult read;
    if (direct) {
        auto d = engine::nrbf::direct::ReadFieldsDeferred(bytes, "CunD", fields, Cipher, CunD::SaveSchema());
        if (!d) return "";
        read = std::move(*d);
    } else {
        read = ReadFieldsDeferred(bytes, "CunD", fields, Cipher, CunD::SaveSchema());
        if (!read.ok()) return "";
    }
    CunD::LoadDefaults();
    read.Commit();
    return FullEncoding();
}

TEST_F(CunDSaveTest, ALoadStraightIntoTheRecordsGivesTheWorldTheGraphGives) {
    // Worlds of shared records, texts null and empty, enumeration lists with spare room, maps of
    // lists, and the random changes of the byte-for-byte test: our writer's streams all load
    // without the graph, and into the same world.
    struct Case {
        const char* what;
        unsigned seed;
        int changes;
    };
    const Case cases[] = {{"the small world", 0, 0},
                          {"a few changes", 3, 12},
                          {"many changes", 11, 90},
                          {"many changes, another run", 29, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CunD::ResetToStart();
        MakeWorld();
        ChangingWorld world(c.seed);
        for (int i = 0; i < c.changes; ++i) world.Change();
        const std::string bytes = FullEncoding();
        std::string byGraph = LoadedBy(false, bytes);
        std::string direct = LoadedBy(true, bytes);
        ASSERT_FALSE(byGraph.empty());
        ASSERT_FALSE(direct.empty()) << "our own stream went through the graph (line "
                                     << engine::nrbf::direct::GaveUpAt() << ")";
        EXPECT_TRUE(direct == bytes);
        EXPECT_TRUE(direct == byGraph);
    }
}

TEST_F(CunDSaveTest, ADamagedStreamLoadsStraightOnlyWhereTheGraphLoadsTheSame) {
    // Cut short anywhere, or one byte changed: the direct load gives up (and the game reads by the
    // graph, which refuses or reads it) or gives exactly the graph's world.
    MakeWorld();
    ChangingWorld world(5);
    for (int i = 0; i < 20; ++i) world.Change();
    const std::string bytes = FullEncoding();
    std::mt19937 rng(17);
    int direct = 0, refused = 0;
    for (int i = 0; i < 400; ++i) {
        std::string damaged = bytes;
        if (i % 4 == 0) {
            damaged.resize(rng() % bytes.size());
        } else {
            size_t at = rng() % bytes.size();
            damaged[at] = static_cast<char>(i % 4 == 1 ? damaged[at] ^ (1 << (rng() % 8)) : rng() % 256);
        }
        std::string byDirect = LoadedBy(true, damaged);
        std::string byGraph = LoadedBy(false, damaged);
        if (i % 4 == 0) {
            EXPECT_TRUE(byDirect.empty()) << "a stream cut at " << damaged.size() << " loaded";
        }
        if (!byDirect.empty()) {
            ++direct;
            ASSERT_TRUE(byDirect == byGraph) << "damage at step " << i << " loads another world";
        }
        if (byGraph.empty()) ++refused;
    }
    EXPECT_GT(direct, 0);  // most changed bytes fall in numbers and texts
    EXPECT_GT(refused, 100);
}

TEST_F(CunDSaveTest, EverySaveOfAChangingWorldHoldsTheBytesOfAFullEncoding) {
    // A run of random changes to the world, each followed by a save: the file must be what the
    // graph writer, encoding the whole world afresh, gives (object ids and shared records included).
    MakeWorld();
    ChangingWorld world(7);
    for (int step = 0; step < 120; ++step) {
        SCOPED_TRACE(step);
        world.Change();
        ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile));
        ASSERT_TRUE(CunD::WaitForSaves());
        std::string full = FullEncoding();
        std::string saved = SavedBytes();
        ASSERT_EQ(saved.size(), full.size());
        ASSERT_TRUE(saved == full) << "the save differs from a full encoding";
    }
}

TEST_F(CunDSaveTest, ASaveHoldsTheWorldAsItStoodWhenSavedWhateverChangesWhileItIsWritten) {
    // The writer encodes and writes while the world goes on changing; a save handed over while an
    // older one still waits replaces it. The file is the full encoding of the world at the last save.
    MakeWorld();
    ChangingWorld world(11);
    std::mt19937 rng(3);
    for (int step = 0; step < 80; ++step) {
        SCOPED_TRACE(step);
        std::string full;
        for (int saves = 1 + static_cast<int>(rng() % 3); saves > 0; --saves) {
            world.Change();
            ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile));
            full = FullEncoding();
        }
        for (int later = 1 + static_cast<int>(rng() % 4); later > 0; --later) world.Change();
        std::string saved = SavedBytes();
        ASSERT_EQ(saved.size(), full.size());
        ASSERT_TRUE(saved == full) << "the save differs from a full encoding of the world it was taken from";
    }
}

TEST_F(CunDSaveTest, SavesAskedForWhileTheWriterIsBusyLandTheWorldOfTheLastOne) {
    // Every write is slowed at its rename, so that saves asked for meanwhile wait untaken; each
    // burst's file must still be the full encoding of the world at its last save, and a backup
    // asked for meanwhile holds the world of its own day.
    struct Restore {
        ~Restore() { engine::Paths::SetWriteFault({}); }
    } restore;
    engine::Paths::SetWriteFault([](engine::Paths::WriteStep step, const std::filesystem::path&) {
        if (step == engine::Paths::WriteStep::Rename)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 0;
    });
    MakeWorld();
    ChangingWorld world(5);
    std::mt19937 rng(9);
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(step);
        std::string full, backup;
        for (int saves = 2 + static_cast<int>(rng() % 4); saves > 0; --saves) {
            world.Change();
            ASSERT_TRUE(CunD::SaveWhenFree());
            if (saves == 2) {
                ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile1));
                backup = FullEncoding();
            }
        }
        full = FullEncoding();
        std::string saved = SavedBytes();
        ASSERT_EQ(saved.size(), full.size());
        ASSERT_TRUE(saved == full) << "the save differs from a full encoding of the world at the last save";
        std::string one = engine::Paths::ReadFile(engine::Paths::DataDir() / CunD::kSaveFile1).value_or("");
        ASSERT_TRUE(one == backup) << "the backup differs from a full encoding of the world it was asked on";
    }
}

TEST_F(CunDSaveTest, DiskFullMidSaveKeepsTheLastSaveLoadable) {
    MakeWorld();
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile));
    ASSERT_TRUE(CunD::WaitForSaves());
    CunD::JHTime = 500;
    struct Restore {
        ~Restore() { engine::Paths::SetWriteFault({}); }
    } restore;
    engine::Paths::SetWriteFault([](engine::Paths::WriteStep step, const std::filesystem::path&) {
        return step == engine::Paths::WriteStep::Write ? ENOSPC : 0;
    });
    int errors = engine::Log::ErrorCount();
    EXPECT_TRUE(CunD::SaveTo(CunD::kSaveFile));
    EXPECT_FALSE(CunD::WaitForSaves());
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    EXPECT_NE(engine::Log::LastProblem().find("previous file is kept"), std::string::npos)
        << engine::Log::LastProblem();
    engine::Paths::SetWriteFault({});
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::JHTime, 435);
}

TEST_F(CunDSaveTest, AnInterruptedSavesTemporaryFileGoesAtStartUpOnceTheSaveReads) {
    MakeWorld();
    CunD::Save();
    CunD::Save1();
    auto tmp = [](const char* f) { return engine::Paths::DataDir() / (std::string(f) + ".tmp"); };
    std::string good = SavedBytes();
    ASSERT_FALSE(engine::Paths::WriteFileAtomic(engine::Paths::DataDir() / CunD::kSaveFile1, "damaged"));
    for (const char* f : {CunD::kSaveFile, CunD::kSaveFile1, CunD::kSaveFile2})
        ASSERT_FALSE(engine::Paths::WriteFileAtomic(tmp(f), good.substr(0, 100)));  // cut off
    CunD::RemoveInterruptedSaves();
    EXPECT_FALSE(std::filesystem::exists(tmp(CunD::kSaveFile)));
    EXPECT_TRUE(std::filesystem::exists(tmp(CunD::kSaveFile1)));  // its save does not read: kept
    EXPECT_TRUE(std::filesystem::exists(tmp(CunD::kSaveFile2)));  // no save beside it: kept
    EXPECT_EQ(SavedBytes(), good);
}

TEST_F(CunDSaveTest, ReadBackRefusesWhatALoadRefuses) {
    MakeWorld();
    CunD::JHTime = 812;
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile));
    const std::string good = SavedBytes();
    const std::string person = CunD::SaveSchema().classPrefix + "DRen";
    std::string foreign = good;
    size_t at = foreign.find(person);
    ASSERT_NE(at, std::string::npos);
    foreign[at + person.size() - 1] = 'X';  // a class no save holds
    struct Case {
        const char* what;
        std::string bytes;
        bool reads;
    };
    const Case cases[] = {
        {"as written", good, true},
        {"with bytes after its end", good + "junk", true},
        {"cut before its end record", good.substr(0, good.size() - 1), false},
        {"cut in half", good.substr(0, good.size() / 2), false},
        {"a class outside the save's", foreign, false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(engine::Paths::WriteFileAtomic(SaveFile(), c.bytes));
        int day = -1;
        EXPECT_EQ(CunD::SaveReadsBack(CunD::kSaveFile, day), c.reads) << c.what;
        EXPECT_EQ(day, c.reads ? 812 : -1) << c.what;
        EXPECT_EQ(CunD::LoadBytes(c.bytes, c.what), c.reads) << c.what;
    }
}

TEST_F(CunDSaveTest, SaveReplacesAStrayHugeFile) {
    // The save sizes its buffer from the file it replaces; a file of a terabyte (sparse) in its
    // place must not make the save ask for a terabyte.
    MakeWorld();
    ASSERT_FALSE(engine::Paths::WriteFileAtomic(SaveFile(), ""));
    std::error_code ec;
    std::filesystem::resize_file(SaveFile(), std::uintmax_t{1} << 40, ec);
    if (ec) GTEST_SKIP() << "no sparse file of that size here: " << ec.message();
    int errors = engine::Log::ErrorCount();
    EXPECT_TRUE(CunD::SaveTo(CunD::kSaveFile));
    EXPECT_TRUE(CunD::WaitForSaves());
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    EXPECT_LT(std::filesystem::file_size(SaveFile()), std::uintmax_t{1} << 20);
    int day = 0;
    EXPECT_TRUE(CunD::SaveReadsBack(CunD::kSaveFile, day));
    EXPECT_EQ(day, 435);
}

TEST_F(CunDSaveTest, MonoReadsOurSaveAndWeReadMonos) {
    // The C# classes of every record the world can hold, from the same field lists.
    CSharpDecls decls{CunD::SaveSchema(), {}, {}};
    auto collect = [&](std::string_view, auto& field, const auto&...) {
        CollectCSharp<std::remove_reference_t<decltype(field)>>(decls);
    };
    CunD::Fields(collect);
    std::filesystem::create_directories(dataDir->path() / "peer");
    nrbftest::MonoPeer mono(dataDir->path() / "peer",
                            decls.text + nrbftest::MonoPeer::PassthroughRoot("CunD"));
    if (!mono.Available()) GTEST_SKIP() << mono.Problem();

    MakeWorld();
    CunD::Save();
    std::string ours = SavedBytes();
    auto r = mono.RoundTrip(ours);
    ASSERT_TRUE(r.ok) << r.log;
    EXPECT_EQ(r.dump, GraphDump(ours));

    ASSERT_FALSE(engine::Paths::WriteFileAtomic(SaveFile(), r.rewritten));
    CunD::ResetToStart();
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::RenDic.At(0)->ZBNeigong, CunD::JHJinengList[0]);
    CunD::Save();  // same clock, same world: the same save as before
    EXPECT_EQ(GraphDump(SavedBytes()), GraphDump(ours));
}

// The saved world's root as the game's own .NET class writes and reads it: its fields, a reading
// constructor that takes each by its enciphered name, and GetObjectData adding them in the order
// of the member table, as Mono's serialiser then writes them.
std::string MonoRootClass() {
    std::string fields, reads, writes;
    auto member = [&](std::string_view name, auto& field, const auto&...) {
        using F = std::remove_reference_t<decltype(field)>;
        std::string type = Codec<F>::CSharp(CunD::SaveSchema()), n(name), stored = Cipher(name);
        fields += "    public " + type + " " + n + ";\n";
        reads +=
            "        " + n + " = (" + type + ")info.GetValue(\"" + stored + "\", typeof(" + type + "));\n";
        writes += "        info.AddValue(\"" + stored + "\", " + n + ");\n";
    };
    CunD::Fields(member);
    return "[Serializable] public class CunD : ISerializable {\n" + fields +
           "    public CunD() {}\n"
           "    protected CunD(SerializationInfo info, StreamingContext c) {\n" +
           reads +
           "    }\n"
           "    public void GetObjectData(SerializationInfo info, StreamingContext c) {\n" +
           writes + "    }\n}\n";
}

TEST_F(CunDSaveTest, AWorldMonoWroteLoadsAndSavesBackToTheSameGraph) {
    CSharpDecls decls{CunD::SaveSchema(), {}, {}};
    auto collect = [&](std::string_view, auto& field, const auto&...) {
        CollectCSharp<std::remove_reference_t<decltype(field)>>(decls);
    };
    CunD::Fields(collect);
    std::filesystem::create_directories(dataDir->path() / "peer");
    nrbftest::MonoPeer mono(dataDir->path() / "peer", decls.text + MonoRootClass());
    if (!mono.Available()) GTEST_SKIP() << mono.Problem();

    // The reference world: texts a .NET game leaves null (a master never named, a description
    // never set, a version slot) beside empty and repeated ones, and lists of enumerations with
    // spare capacity. Mono reads it into the game's classes and writes it itself.
    MakeWorld();
    auto& player = CunD::RenDic.At(0);
    player->Shifu = engine::Text::Null();
    player->ZBNeigong->Miaoshu = engine::Text::Null();
    player->ZBNeigong->PuBuffList = {ZEJueBuff::Guiyuan, ZEJueBuff::Baoji, ZEJueBuff::Xixue};
    CunD::RenDic.At(701)->Name = "少侠";  // the same text as the player's name
    CunD::VerisionHaveList = {"1.03", engine::Text::Null(), ""};
    CunD::YueJHMenpaiL = {ZEMenpai::Kunlun, ZEMenpai::Shaolin, ZEMenpai::Emei, ZEMenpai::Dali,
                          ZEMenpai::Mizong};
    CunD::Save();
    const std::string ours = SavedBytes();
    auto r = mono.RoundTrip(ours);
    ASSERT_TRUE(r.ok) << r.log;
    const std::string& reference = r.rewritten;
    // Mono's own stream (its id numbers, repeated texts referenced) loads the same world straight
    // into the records as through the graph.
    {
        std::string byGraph = LoadedBy(false, reference);
        ASSERT_FALSE(byGraph.empty());
        EXPECT_TRUE(LoadedBy(true, reference) == byGraph)
            << "gave up at line " << engine::nrbf::direct::GaveUpAt();
        CunD::ResetToStart();
    }

    ASSERT_FALSE(engine::Paths::WriteFileAtomic(SaveFile(), reference));
    CunD::ResetToStart();
    ASSERT_TRUE(CunD::Load());
    EXPECT_TRUE(CunD::RenDic.At(0)->Shifu.IsNull());
    EXPECT_TRUE(CunD::VerisionHaveList[1].IsNull());
    EXPECT_FALSE(CunD::VerisionHaveList[2].IsNull());
    CunD::Save();  // the same clock: nothing but the world decides the bytes
    const std::string back = SavedBytes();

    // A load and a save give back what we wrote before the world went through Mono, byte for
    // byte: nothing was lost or added on the way.
    EXPECT_TRUE(back == ours);
    // Against Mono's own bytes: the same records in the same order, with the same classes,
    // members, values, null texts and spare capacity. Two things differ, both the writer's own
    // choice: the numbers of object ids (Mono numbers some objects it never writes, so its ids
    // skip), and repeated texts (Mono writes an equal text once and refers to it after, where we
    // write it again) -- which accounts for every byte by which the two differ in size.
    auto mine = Read(back), theirs = Read(reference);
    ASSERT_TRUE(mine.graph && theirs.graph);
    EXPECT_TRUE(nrbftest::OutlineGraph(*mine.graph) == nrbftest::OutlineGraph(*theirs.graph));
    EXPECT_EQ(nrbftest::BytesOfRepeatedTexts(*mine.graph), 0u);
    EXPECT_GT(nrbftest::BytesOfRepeatedTexts(*theirs.graph), 0u);
    EXPECT_EQ(back.size(), reference.size() + nrbftest::BytesOfRepeatedTexts(*theirs.graph));
    EXPECT_NE(back, reference);
}

}  // namespace
