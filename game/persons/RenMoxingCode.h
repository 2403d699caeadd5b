#pragma once
// The 9-character appearance code of a person: sex letter "M" or "F", two digits each for the
// head, body and legs part, a height digit and a head-size digit. "M01999911" is a man with
// head MT1, body MS99, legs MX99, height 1 and head size 1.
#include <optional>
#include <string>

struct RenMoxingCode {
    std::string sex;               ///< "M" or "F" (any letter other than "M" builds a woman's skeleton)
    std::string tou, shenti, xia;  ///< part names: "MT1", "MS99", "MX99"
    int shengao = 0;               ///< height digit
    int toudaxiao = 0;             ///< head-size digit

    /// Reads a code; none when it is not 9 characters of a letter and eight digits.
    static std::optional<RenMoxingCode> Parse(const std::string& code);
    /// Whether a code can be read (the same test as Parse, for outside texts).
    static bool IsValid(const std::string& code);
    /// The part name of a part number: sex letter + "T", "S" or "X" + the number without
    /// leading zeros ("M", 'T', "05" gives "MT5").
    static std::string PartName(const std::string& sex, char kind, const std::string& twoDigits);
    /// The two digits of a part name: its first two characters dropped and "0" put in front
    /// when one character remains ("MT5" gives "05", "FS13" gives "13").
    static std::string PartDigits(const std::string& partName);
    /// A random code: one uniformly drawn entry of each of the sex's part lists, then a height
    /// and a head-size digit each drawn 0 .. maxDigit. Draws run head, body, legs, height, head.
    static std::string Suiji(bool isMan, int maxDigit);

    /// Height bone scale 1 + 0.035 x h.
    static float ShengaoScale(int h) { return 1.0f + 0.035f * static_cast<float>(h); }
    /// Head bone scale 1 + 0.042 x s.
    static float ToudaxiaoScale(int s) { return 1.0f + 0.042f * static_cast<float>(s); }
};
