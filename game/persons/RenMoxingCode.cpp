/*
 * Converts between the nine-character code and part names by fixed positions: letter at 0, head at
 * 1, body at 3, legs at 5, height at 7, head size at 8. Parse slices only after IsValid has passed
 * the text, and Suiji goes the other way, turning drawn part names back into digits through
 * PartDigits.
 */
#include "persons/RenMoxingCode.h"

#include <cctype>

#include "data/LinS.h"
#include "engine/Random.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The empty string is static so that the returned reference stays valid. An empty list adds no
// digits to Suiji's code.
const std::string& PickEntry(const std::vector<std::string>& list) {
    static const std::string none;
    if (list.empty()) return none;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

bool RenMoxingCode::IsValid(const std::string& code) {
    if (code.size() != 9) return false;
    // The cast matters because std::isalpha is undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(code[0]))) return false;
    for (size_t i = 1; i < 9; ++i)
        if (!IsDigit(code[i])) return false;
    return true;
}

std::optional<RenMoxingCode> RenMoxingCode::Parse(const std::string& code) {
    if (!IsValid(code)) return std::nullopt;
    RenMoxingCode c;
    c.sex = code.substr(0, 1);
    c.tou = PartName(c.sex, 'T', code.substr(1, 2));
    c.shenti = PartName(c.sex, 'S', code.substr(3, 2));
    c.xia = PartName(c.sex, 'X', code.substr(5, 2));
    c.shengao = code[7] - '0';
    c.toudaxiao = code[8] - '0';
    return c;
}

std::string RenMoxingCode::PartName(const std::string& sex, char kind, const std::string& twoDigits) {
    // Stopping before the last character keeps one digit, so "00" gives "0".
    size_t i = 0;
    while (i + 1 < twoDigits.size() && twoDigits[i] == '0') ++i;  // "05" and "5" name one part
    return sex + kind + twoDigits.substr(i);
}

std::string RenMoxingCode::PartDigits(const std::string& partName) {
    std::string d = partName.size() > 2 ? partName.substr(2) : std::string();
    if (d.size() == 1) d = "0" + d;
    return d;
}

std::string RenMoxingCode::Suiji(bool isMan, int maxDigit) {
    auto& dd = LinS::DD();
    std::string code = isMan ? "M" : "F";
    code += PartDigits(PickEntry(isMan ? dd.MTouList : dd.FTouList));
    code += PartDigits(PickEntry(isMan ? dd.MShentiList : dd.FShentiList));
    code += PartDigits(PickEntry(isMan ? dd.MXiaList : dd.FXiaList));
    // maxDigit must be at most 9, or a draw could take two characters.
    code += std::to_string(engine::Random::Closed(0, maxDigit));
    code += std::to_string(engine::Random::Closed(0, maxDigit));
    return code;
}
