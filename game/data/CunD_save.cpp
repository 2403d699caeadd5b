// Writing and reading the save files of the saved world.
#include <algorithm>
#include <filesystem>

#include "data/CunD.h"
#include "data/SQLiteHelper.h"
#include "data/ZStringM.h"
#include "engine/Log.h"
#include "engine/Memory.h"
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

}  // namespace

engine::nrbf::Schema CunD::SaveSchema() {
    return {"Orvale.", "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
}

bool CunD::SaveTo(const std::string& fileName) {
    if (const std::string& problem = SQLiteHelper::PreloadProblem(); !problem.empty()) {
        // the world in memory stands on caches the database could not fill
        engine::Log::Error("save {}: refused, the game database did not load ({}); the file stays as it was",
                           fileName, problem);
        return false;
    }
    CipherSound();
    if (engine::Prefs::HasKey("LastScene")) {
        std::string scene = engine::Prefs::GetString("LastScene");
        if (!scene.empty()) LastScene = scene;
    }
    SaveTime = Now();
    std::string bytes;
    // The world changes little from one save to the next: room for the previous file and an
    // eighth more is one buffer, where growing it step by step held twice the file at each step.
    // (A stray huge file in its place only earns the cap; the buffer grows beyond it if needed.)
    std::error_code ec;
    auto previous = std::filesystem::file_size(SavePath(fileName), ec);
    size_t reserve =
        ec ? kSaveReserveMin : std::clamp<size_t>(previous + previous / 8, kSaveReserveMin, kSaveReserveMax);
    try {
        bytes = engine::nrbf::StreamFields(
            kSaveClass, [](auto& v) { Fields(v); }, SaveNames(), SaveSchema(), reserve);
    } catch (const std::exception& e) {
        engine::Log::Error("save {}: the world could not be written: {}", fileName, e.what());
        return false;
    }
    auto err = engine::Paths::WriteFileAtomic(SavePath(fileName), bytes);
    if (err) {
        engine::Log::Error("save {}: {}; the previous save is kept", fileName, *err);
        return false;
    }
    return true;
}

bool CunD::SaveTo(const std::string& fileName, const std::function<void()>& landed) {
    if (!SaveTo(fileName)) return false;
    if (landed) landed();
    return true;
}

engine::nrbf::NameMap CunD::SaveNames() {
    return [cipher = ZStringM()](std::string_view n) { return cipher.EncryptDES(std::string(n)); };
}

bool CunD::LoadFrom(const std::string& fileName) {
    CipherSound();
    auto path = SavePath(fileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    auto bytes = engine::Paths::ReadFile(path);
    if (!bytes) {
        engine::Log::Error("load {}: the file cannot be read; nothing loaded", fileName);
        return false;
    }
    return LoadBytes(*bytes, fileName);
}

bool CunD::LoadBytes(std::string_view bytes, const std::string& source, const engine::nrbf::NameMap& names) {
    auto read = engine::nrbf::ReadFieldsDeferred(
        bytes, kSaveClass, [](auto& v) { Fields(v); }, names, SaveSchema());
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
    LoadDefaults();
    read.Commit();
    // The graph's blocks stay with the reader for the next load; trimming the heap here made every
    // load pay for taking its pages back from the system again.
    return true;
}

bool CunD::SaveReadsBack(const std::string& fileName, int& jhTime) {
    bool whole = [&] {
        auto bytes = engine::Paths::ReadFile(SavePath(fileName));
        if (!bytes) return false;
        // The whole stream must read under the save's class allow-list; the day is the root member.
        auto set = std::make_shared<engine::nrbf::NameSet>(engine::nrbf::NameSet{SaveSchema(), {}});
        set->Add(SaveSchema().classPrefix + kSaveClass);
        engine::nrbf::FieldNameVisitor nv{*set};
        Fields(nv);
        auto read = engine::nrbf::Read(
            *bytes, engine::nrbf::OptionsFor(std::shared_ptr<const engine::nrbf::NameSet>(set)));
        if (!read.graph) return false;
        const engine::nrbf::Value* day = read.graph->root->Member(ZStringM().EncryptDES("JHTime"));
        if (!day || !day->Is(engine::nrbf::PrimitiveType::Int32)) return false;
        jhTime = day->AsInt32();
        return true;
    }();
    // The graph of a whole world was built only to be checked: a long run checks every day's
    // save, so it must not keep the largest graph it ever read.
    engine::nrbf::ReleaseKeptBlocks();
    engine::Memory::ReleaseFree();
    return whole;
}

void CunD::RemoveInterruptedSaves() {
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
    std::error_code ec;
    return std::filesystem::exists(SavePath(kSaveFile), ec);
}
bool CunD::IsYouCundang1() {
    std::error_code ec;
    return std::filesystem::exists(SavePath(kSaveFile1), ec);
}
bool CunD::IsYouCundang2() {
    std::error_code ec;
    return std::filesystem::exists(SavePath(kSaveFile2), ec);
}
