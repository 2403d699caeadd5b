// Writing and reading the save files of the saved world.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>

#include "data/CunD.h"
#include "data/SQLiteHelper.h"
#include "data/ZStringM.h"
#include "engine/ArrivingFile.h"
#include "engine/BackgroundWriter.h"
#include "engine/Log.h"
#include "engine/NrbfDirect.h"
#include "engine/NrbfSnapshot.h"
#include "engine/NrbfStream.h"
#include "engine/NrbfTyped.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace {

constexpr size_t kSaveReserveMin = size_t{1} << 16;
constexpr size_t kSaveReserveMax = size_t{64} << 20;

std::filesystem::path SavePath(const std::string& fileName) { return engine::Paths::DataDir() / fileName; }

// The cipher's configuration is checked once, when the save files are first used.
bool CipherSound() {
    static const bool sound = ZStringM::ConfigIsSound();
    return sound;
}

// The format has no checksum: damage over numbers reads as numbers. What the rules never make and
// the game would trip on later is set right here, each change logged.
constexpr int kMaxJHTime = 100'000'000;  // far beyond any life, far from an overflow
constexpr int kFirstSuijiRenZid = 700;   // newcomers' ids; fixed persons are below
constexpr int kMaxSuijiRenZid = 100'000'000;

void SetRightAfterLoad(const std::string& fileName) {
    auto fix = [&](const std::string& what) { engine::Log::Warn("load {}: {}", fileName, what); };
    if (CunD::JHTime < 1 || CunD::JHTime > kMaxJHTime) {
        int day = std::clamp(CunD::JHTime, 1, kMaxJHTime);
        fix(fmt::format("day counter {} is outside 1..{}; it is {}", CunD::JHTime, kMaxJHTime, day));
        CunD::JHTime = day;
    }
    // The day of the last day upload is a day that has been: a later one stops the uploads.
    if (CunD::LastNetJHTime < 0 || CunD::LastNetJHTime > CunD::JHTime) {
        int day = std::clamp(CunD::LastNetJHTime, 0, CunD::JHTime);
        fix(fmt::format("last upload day {} is outside 0..{}; it is {}", CunD::LastNetJHTime, CunD::JHTime,
                        day));
        CunD::LastNetJHTime = day;
    }
    // The world finds a record by its key and the record names itself by its id: they must agree.
    std::vector<int> emptyRen;
    for (auto& [id, r] : CunD::RenDic) {
        if (!r) {
            emptyRen.push_back(id);
        } else if (r->Zid != id) {
            fix(fmt::format("person {} says it is {}; it is {}", id, r->Zid, id));
            r->Zid = id;
        }
    }
    for (int id : emptyRen) {
        fix(fmt::format("person {} is empty; left out", id));
        CunD::RenDic.Remove(id);
    }
    std::vector<ZEMenpai> emptyMenpai;
    for (auto& [mp, m] : CunD::MenpaiDic) {
        if (!m) {
            emptyMenpai.push_back(mp);
        } else if (m->ZEMenpai != mp) {
            fix(fmt::format("sect {} says it is {}; it is {}", I(mp), I(m->ZEMenpai), I(mp)));
            m->ZEMenpai = mp;
        }
    }
    for (ZEMenpai mp : emptyMenpai) {
        fix(fmt::format("sect {} is empty; left out", I(mp)));
        CunD::MenpaiDic.Remove(mp);
    }
    // The next newcomer is filed under this id: never over a person of the world.
    int next = kFirstSuijiRenZid;
    for (auto& [id, r] : CunD::RenDic)
        if (id >= kFirstSuijiRenZid && id < kMaxSuijiRenZid) next = std::max(next, id + 1);
    if (CunD::SuijiRenZid < next || CunD::SuijiRenZid > kMaxSuijiRenZid) {
        fix(fmt::format("next newcomer id {} names no free id; it is {}", CunD::SuijiRenZid, next));
        CunD::SuijiRenZid = next;
    }
    // A stack holds at least its last pill: the rules remove an entry when it is used up.
    auto pills = [&](std::vector<Sp<DYao>>& list, const std::string& whose) {
        for (auto& y : list)
            if (y && y->Count < 1) {
                fix(fmt::format("medicine {} of {} holds {}; it holds 1", y->Zid, whose, y->Count));
                y->Count = 1;
            }
    };
    pills(CunD::BaoguoYaoList, "the bag");
    for (auto& [id, r] : CunD::RenDic) pills(r->YaoList, "person " + std::to_string(id));
}

}  // namespace

engine::nrbf::Schema CunD::SaveSchema() {
    return {"Orvale.", "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
}

namespace {
/// Whether the world may be saved now; logs why not.
bool MaySave(const std::string& fileName) {
    if (const std::string& problem = SQLiteHelper::PreloadProblem(); !problem.empty()) {
        // the world in memory stands on caches the database could not fill
        engine::Log::Error("save {}: refused, the game database did not load ({}); the file stays as it was",
                           fileName, problem);
        return false;
    }
    if (CunD::SaveHeld) {
        engine::Log::Warn(
            "save {}: held, the title's new-role panel holds a world not made yet; the file stays as it was",
            fileName);
        return false;
    }
    CipherSound();
    if (engine::Prefs::HasKey("LastScene")) {
        std::string scene = engine::Prefs::GetString("LastScene");
        if (!scene.empty()) CunD::LastScene = scene;
    }
    CunD::SaveTime = CunD::Now();
    return true;
}

/// The root's class and member declarations: the same for every save, made once (here, where the
/// cipher runs, never on the writer).
struct RootDeclaration {
    std::string fullName;
    std::vector<engine::nrbf::MemberInfo> members;
};
std::shared_ptr<const RootDeclaration> Declaration() {
    static const auto decl = [] {
        auto d = std::make_shared<RootDeclaration>();
        engine::nrbf::Schema s = CunD::SaveSchema();
        d->fullName = s.classPrefix + CunD::kSaveClass;
        d->members = engine::nrbf::MembersOf(
            s, [](auto& v) { CunD::Fields(v); }, CunD::SaveNames());
        return std::shared_ptr<const RootDeclaration>(d);
    }();
    return decl;
}

// The copies of the world's records the last save took, kept for the next: a day changes few of
// them, and the others are not copied again.
engine::nrbf::Snapshotter& Snapshots() {
    static engine::nrbf::Snapshotter s;
    return s;
}

/// The world as it stands, taken on this thread, and what encodes it on the writer's: the whole
/// world encoded afresh from the snapshot, the bytes a full encoding of the live world gives.
engine::BackgroundWriter::Make TakeWorld() {
    std::shared_ptr<const engine::nrbf::RootSnapshot> snap =
        Snapshots().Take([](auto& v) { CunD::Fields(v); });
    // The copies this snapshot replaced are freed by the writer, after the encoding: in a large
    // world that changed whole (a month) freeing them here cost the main thread as much again.
    auto retired = std::make_shared<std::vector<std::shared_ptr<const void>>>(Snapshots().TakeRetired());
    return [snap, retired, decl = Declaration()](std::string& bytes) {
        // The world changes little from one save to the next: room for the previous save and an
        // eighth more is one buffer, where growing it step by step held twice the file at each step.
        // The buffer is the previous save's, so its pages are in place already.
        static std::atomic<size_t> previous{0};
        size_t p = previous.load();
        size_t reserve = std::clamp<size_t>(p + p / 8, kSaveReserveMin, kSaveReserveMax);
        bytes = engine::nrbf::StreamSnapshot(decl->fullName, decl->members, *snap, CunD::SaveSchema(),
                                             reserve, std::move(bytes));
        previous = bytes.size();
        retired->clear();
        return true;
    };
}
}  // namespace

bool CunD::SaveTo(const std::string& fileName) { return SaveTo(fileName, {}); }

bool CunD::SaveTo(const std::string& fileName, const std::function<void()>& landed) {
    if (!MaySave(fileName)) return false;
    // The snapshot is the save: the world goes on changing while the writer encodes and writes it.
    engine::BackgroundWriter::SubmitMade(SavePath(fileName), TakeWorld(), landed, "save " + fileName);
    return true;
}

bool CunD::SaveWhenFree() {
    if (!MaySave(kSaveFile)) return false;
    engine::BackgroundWriter::SubmitDeferred(
        SavePath(kSaveFile),
        []() -> std::optional<engine::BackgroundWriter::Make> {
            if (!MaySave(kSaveFile)) return std::nullopt;
            return TakeWorld();
        },
        {}, std::string("save ") + kSaveFile);
    return true;
}

bool CunD::WaitForSaves() { return engine::BackgroundWriter::Wait(); }
void CunD::TakeAskedSaves() { engine::BackgroundWriter::TakeDeferred(); }
bool CunD::WaitForSave(const std::string& fileName) {
    return engine::BackgroundWriter::WaitFor(SavePath(fileName));
}

engine::nrbf::NameMap CunD::SaveNames() {
    return [cipher = ZStringM()](std::string_view n) { return cipher.EncryptDES(std::string(n)); };
}

namespace {
/// Decodes a save's bytes into the world, or logs why not (naming `source`) and changes nothing;
/// whether the world was loaded. `arriving`, when given, is the file the bytes are still coming
/// into: nullopt when it did not come whole (then nothing is changed and it must be read again).
std::optional<bool> LoadStream(std::string_view bytes, engine::ArrivingFile* arriving,
                               const std::string& source, const engine::nrbf::NameMap& names) {
    auto fields = [](auto& v) { CunD::Fields(v); };
    // Straight into the records when the stream is one our writer makes; anything else, damage
    // included, by the graph, which gives the reasons.
    std::optional<engine::nrbf::FieldReadResult> direct = engine::nrbf::direct::ReadFieldsDeferred(
        bytes, CunD::kSaveClass, fields, names, CunD::SaveSchema(), {}, nullptr, arriving);
    if (arriving && !arriving->Whole()) return std::nullopt;
    if (!direct)
        engine::Log::Debug("load {}: read through the graph (the direct read gave up at line {})", source,
                           engine::nrbf::direct::GaveUpAt());
    engine::nrbf::FieldReadResult read =
        direct ? std::move(*direct)
               : engine::nrbf::ReadFieldsDeferred(bytes, CunD::kSaveClass, fields, names, CunD::SaveSchema());
    if (!read.ok()) {
        engine::Log::Error("load {}: damaged save file ({}); nothing loaded", source, read.error);
        return false;
    }
    // The format ends with its end record; what follows is no part of the world (a copy that went
    // wrong, an appended file) and is left unread.
    if (read.trailingBytes > 0)
        engine::Log::Warn("load {}: {} bytes after the end of the stream are ignored", source,
                          read.trailingBytes);
    // Every field first takes its load default, then the members the file holds replace them.
    CunD::LoadDefaults();
    read.Commit();
    SetRightAfterLoad(source);
    // The graph's blocks stay with the reader for the next load; trimming the heap here made every
    // load pay for taking its pages back from the system again.
    return true;
}
}  // namespace

bool CunD::LoadFrom(const std::string& fileName) {
    WaitForSaves();  // the file as the last save left it
    CipherSound();
    auto path = SavePath(fileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    // Decoded as it comes from the disk: a first load after start-up waits for the read and the
    // decode together, not one after the other.
    if (auto arriving = engine::ArrivingFile::Open(path)) {
        if (std::optional<bool> loaded = LoadStream(arriving->Bytes(), arriving.get(), fileName, SaveNames()))
            return *loaded;
        // a read error, or a file that changed size while it was read: read it again whole
        engine::Log::Warn("load {}: the file did not read whole as it came; read again", fileName);
    }
    auto bytes = engine::Paths::ReadFile(path);
    if (!bytes) {
        engine::Log::Error("load {}: the file cannot be read; nothing loaded", fileName);
        return false;
    }
    return LoadBytes(*bytes, fileName);
}

bool CunD::LoadBytes(std::string_view bytes, const std::string& source, const engine::nrbf::NameMap& names) {
    return LoadStream(bytes, nullptr, source, names).value_or(false);
}

bool CunD::SaveReadsBack(const std::string& fileName, int& jhTime) {
    WaitForSaves();
    auto bytes = engine::Paths::ReadFile(SavePath(fileName));
    if (!bytes) return false;
    // The whole stream must read under the save's class allow-list; the day is the root member.
    // The check builds no graph: a long run checks every day's save, and a graph of the whole
    // world made only to be thrown away cost more than the save.
    static const auto allowed = [] {
        auto set = std::make_shared<engine::nrbf::NameSet>(engine::nrbf::NameSet{SaveSchema(), {}});
        set->Add(SaveSchema().classPrefix + kSaveClass);
        engine::nrbf::FieldNameVisitor nv{*set};
        Fields(nv);
        return engine::nrbf::OptionsFor(std::shared_ptr<const engine::nrbf::NameSet>(set));
    }();
    static const std::string dayMember = ZStringM().EncryptDES("JHTime");
    auto check = engine::nrbf::Check(*bytes, allowed, dayMember);
    if (!check.ok || !check.rootMember || !check.rootMember->Is(engine::nrbf::PrimitiveType::Int32))
        return false;
    jhTime = check.rootMember->AsInt32();
    return true;
}

void CunD::RemoveInterruptedSaves() {
    WaitForSaves();  // a temporary of a save in flight is no remains
    for (const char* file : {kSaveFile, kSaveFile1, kSaveFile2}) {
        std::filesystem::path tmp = SavePath(file);
        tmp += ".tmp";
        std::error_code ec;
        if (!std::filesystem::exists(tmp, ec)) continue;
        int day = 0;
        if (!SaveReadsBack(file, day)) {
            engine::Log::Warn("{} was left by an interrupted save, and {} does not read back: both are kept",
                              tmp.filename().string(), file);
            continue;
        }
        std::filesystem::remove(tmp, ec);
        engine::Log::Info("removed {}, left by an interrupted save ({} reads back, day {})",
                          tmp.filename().string(), file, day);
    }
}

void CunD::Save() { SaveTo(kSaveFile); }
void CunD::Save1() { SaveTo(kSaveFile1); }
void CunD::Save2() { SaveTo(kSaveFile2); }
bool CunD::Load() { return LoadFrom(kSaveFile); }
bool CunD::Load1() { return LoadFrom(kSaveFile1); }
bool CunD::Load2() { return LoadFrom(kSaveFile2); }

bool CunD::IsYouCundang() {
    WaitForSaves();  // a first save may still be on its way
    std::error_code ec;
    return std::filesystem::exists(SavePath(kSaveFile), ec);
}
bool CunD::IsYouCundang1() {
    WaitForSaves();  // a first save may still be on its way
    std::error_code ec;
    return std::filesystem::exists(SavePath(kSaveFile1), ec);
}
bool CunD::IsYouCundang2() {
    WaitForSaves();  // a first save may still be on its way
    std::error_code ec;
    return std::filesystem::exists(SavePath(kSaveFile2), ec);
}
