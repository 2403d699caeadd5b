// Stand-in for the save files until the object-graph writer lands: each save writes the day
// counter only, as "JHTime=<n>", atomically into its file in the data folder, so the clock's
// saves and backups can be followed. Replace this file with the real writer.
#include <string>

#include "data/CunD.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {
void Write(const char* name) {
    auto err = engine::Paths::WriteFileAtomic(engine::Paths::DataDir() / name,
                                              "JHTime=" + std::to_string(CunD::JHTime));
    if (err) engine::Log::Error("CunD: {} was not written: {}", name, *err);
}
}  // namespace

void CunD::Save() { Write("VantoSave.sav"); }
void CunD::Save1() { Write("VantoSave1.sav"); }
void CunD::Save2() { Write("VantoSave2.sav"); }

#include "data/CunD_save_stub.h"

bool cundsave::ReadsBack(const std::string& fileName, int& jhTime) {
    auto text = engine::Paths::ReadFile(engine::Paths::DataDir() / fileName);
    if (!text || text->rfind("JHTime=", 0) != 0) return false;
    try {
        jhTime = std::stoi(text->substr(7));
    } catch (...) {
        return false;
    }
    return true;
}
