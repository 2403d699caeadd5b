#pragma once
// The result of one action of a battle (an attack, a heal or a counter-attack), carried from its
// calculation to the hit frame that applies it. A new record is made for every action.
#include "data/Enums.h"
#include "engine/Dic.h"

struct FightD {
    int XiaohaoMP = 0;   ///< inner force the action costs its user
    int Value = 0;       ///< damage, or the amount healed
    int FanValue = 0;    ///< damage reflected onto the attacker
    int XiXueValue = 0;  ///< health the attacker steals
    int ZhenShang = 0;   ///< true damage
    int MPShang = 0;     ///< damage to inner force
    int NeiliShang = 0;  ///< shock damage
    int Zhongdu = 0;     ///< poison added to the target
    int Neishang = 0;    ///< inner injury added to the target
    bool IsPugong = false;
    bool IsYiliao = false;
    bool IsMingzhong = false;
    bool IsLianji = false;
    // every attack is multiplied by 0.7 x this count, so 2 is the plain strike (x1.4)
    int LianjiCount = 2;
    bool IsBaoji = false;
    bool IsQuanti = false;  ///< strikes every opponent on the field
    bool IsZhaojia = false;
    bool IsShanbi = false;
    bool IsFanji = false;
    bool IsFanzhen = false;
    ZEZhaoshi KZZhaoshi = ZEZhaoshi::Gang;  ///< the move style the attacking skill breaks
    // kept with the record; nothing in the battle fills or reads them
    engine::Dic<ZEJueBuff, int> MeBuffDic, DeBuffDic;
};
