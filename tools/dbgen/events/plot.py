from core import *
from persons import P

PLOT = []


def p(zid, jq, *a, **k):
    PLOT.append(zid)
    return ev(zid, jq, *a, **k)


# ---- death: started afresh from the database by every death; no requirement of any kind.
p(11201, ZHU, "魂归轮回", "你已身死，魂归轮回。", TimeI=-1,
  XiaoguoList=["你眼前一黑，只觉魂魄离体，轻飘飘地向上飞去。", "恍惚之间，前尘往事一幕幕浮现眼前。",
               "轮回之门缓缓开启，一切又将重新开始……"])

# ---- the opening, started by a new world: the player guides person 169 against 149.
p(12101, ZHU, "风雨夜", "风雨之夜，一位侠士救下了年少的你。", TimeI=-1, NpcZidList=[169, 149],
  XiaoguoList=["那一年，你还是个不谙世事的少年。", "一个风雨交加的夜晚，一伙黑衣人闯进了你栖身的村子。",
               "危急之际，一位过路的侠士挺身而出……"],
  DuihuaS=[(2, "交出那孩子，饶你不死！"), (1, "对一个孩子下手，幽冥堂的人越来越没出息了。"), (2, "找死！"),
           (-1, "（你将操控这位侠士迎战来敌，点选招式即可出手。）")],
  ZDChufaType="JieshuDH", ZDDiXuhaoS=[149], ToScene="CJYangzhou")
p(12102, ZHU, "拜入师门", "侠士将你带到名门大派的山门前，举荐你拜师学艺。", TimeI=-1, NpcZidList=[169, 148],
  XiaoguoList=["侠士击退了黑衣人，却不肯留下姓名。", "他带着你一路跋涉，来到了一座名门大派的山门前。"],
  DuihuaS=[(1, "此子根骨不凡，只是身世飘零，还望掌门收留。"), (2, "既是你举荐之人，本座自当收下。"),
           (2, "<0>，从今日起，你便是<mp0>门下弟子，须勤练武艺，不可荒废。"),
           (0, "弟子拜见掌门！定当刻苦修习，不负师恩。"),
           (3, "掌门，山下近来常有幽冥堂的探子出没，还请早做提防。"),
           (2, "知道了。<1>，你一路辛苦，不如在山上小住几日？"),
           (1, "不必了，我还要去追查那伙黑衣人的来历。后会有期！")],
  ZhengYinliang=2)

# ---- main plot, listed by the task book in month order (TimeI never decreases in id order)
p(12201, ZHU, "门派小较", "掌门召集弟子，举行一年一度的门派小较。", TimeI=7,
  XiaoguoList=["半年光阴转瞬即逝，你在山上勤学苦练，武艺日渐精进。", "这一日，掌门召集门下弟子……"],
  DuihuaS=[(1, "每年此时，本门都要举行小较，让弟子们切磋技艺，检验所学。"), (1, "<0>，你入门虽晚，也不妨下场一试。"),
           (0, "弟子遵命！")])
p(12301, ZHU, "出师考验", "下山之前，须接下师父十招。师父的认可（友好度100）方能得到真传。", TimeI=24,
  ToScene="CJXiangyang",
  XiaoguoList=["转眼两年过去，你已不再是当年那个懵懂少年。", "这一日，掌门把你叫到了后山……"],
  DuihuaS=[(1, "<0>，你在门中两年，也该下山历练了。"), (1, "出师之前，须接下为师十招。十招之内你若不败，便算出师。"),
           (0, "弟子斗胆，请师父赐教！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1,
  NoDuihuaS=[(1, "<0>，你在门中两年，为师对你却始终放心不下。"), (1, "你的心性尚欠火候，下山去吧，江湖自会教你做人。"),
             (0, "……弟子拜别师父。")])
p(12311, ZHU, "开宗立派", "离开师门之后，寻一处山头，自立门户。（需无门无派）", TimeI=26, NpcZidList=[203, 204],
  PYQList=[("Menpai", 1, 17)], ToScene="CJCuiyushan",
  XiaoguoList=["离开师门之后，你四处漂泊，见识了江湖的险恶与人心的冷暖。", "你渐渐明白，与其寄人篱下，不如自立门户。",
               "你在中原寻得一处青竹叠翠的山头，名曰翠竹山。"],
  DuihuaS=[(0, "就是这里了。从今日起，我要在此开宗立派！"), (1, "好！我们跟着你干！"), (2, "我这就去山下招些弟子来。")])
p(12312, ZHU, "翠竹山", "新的门派在翠竹山落成。", TimeI=-1,
  XiaoguoList=["翠竹山上，新的山门落成。", "门派初立，百废待兴，招收弟子、积攒物资，都要靠你这位掌门了。",
               "从此江湖之上，多了一个新的门派。"])

p(12401, ZHU, "幽冥再现", "黑风寨投靠了幽冥堂，当年的侠士邀你一同捣毁山寨。", TimeI=30, NpcZidList=[169],
  XiaoguoList=["江湖上传来消息，幽冥堂的人又在四处作乱。", "当年救你的那位侠士，正在追查他们的下落……"],
  DuihuaS=[(1, "<0>，多年不见，你已是独当一面的人物了。"), (0, "当年救命之恩，一直未能报答。听说前辈在追查幽冥堂？"),
           (1, "不错，黑风寨已投靠了幽冥堂，山寨就在前面山谷之中。你可愿与我同去？"), (0, "义不容辞！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[118, 117, 114, 115, 116], FuIsDie=1,
  ZhengYinliang=5, ZhengRenGai=[(0, "Exp", 3)])
p(12402, ZHU, "迷魂之术", "山寨之中，幽冥堂的爪牙用迷魂香控制了几位高手。", TimeI=-1, NpcZidList=[169, 149, 151, 150],
  XiaoguoList=["山寨中的喽啰被一扫而空，可就在此时，一阵诡异的香气飘了过来……"],
  DuihuaS=[(2, "哈哈哈，当年让你们逃了，今日可没那么好运！"), (1, "是你……我的头……好痛……"),
           (2, "他们都中了我的迷魂香，如今只听我一人号令！"),
           (-1, "<3>与<4>目光呆滞，举起兵刃，一步步逼了过来。"), (0, "<1>前辈！快醒醒！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[151, 150, 169, 149], ZhengRenGai=[(0, "Exp", 3)])
p(12403, ZHU, "拨云见日", "侠士从迷魂之术中醒来。", TimeI=-1, NpcZidList=[169],
  DuihuaS=[(1, "……我这是怎么了？"), (0, "前辈中了迷魂香，如今总算醒过来了。"), (1, "惭愧，惭愧。这一次，是你救了我。"),
           (1, "幽冥堂的根基远比我们想的要深，日后你千万小心。")],
  ZhengRenGai=[(0, "Exp", 3)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=5)

p(12501, ZHU, "雪夜来客", "大雪之夜，一个冷面人踏雪而来，要与你签下生死状。", TimeI=38, NpcZidList=[146],
  XiaoguoList=["大雪封山的夜里，一个冷面人踏雪而来，在门外立了整整一夜。"],
  DuihuaS=[(1, "听说你年纪轻轻，已在江湖闯出了名头。"), (1, "我只问一句：你敢不敢签下这生死状？"), (0, "有何不敢！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[151, 150, 169, 149, 147], FuIsDie=1,
  ZhengRenGai=[(0, "Exp", 3), (0, "Shengwang", 2)])
p(12502, ZHU, "车轮之战", "冷面人请来与当年血案有关的几个人，要你一一闯过。", TimeI=-1, NpcZidList=[146],
  DuihuaS=[(1, "好身手！不过，这只是开始。"), (1, "这些人都与当年那个风雨夜有关。你若能闯过这一关，我便告诉你那场血案的真相。"),
           (-1, "人群之中，竟有当年那位侠士的身影。"), (0, "那就来吧！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[151, 150, 169, 149, 147], FuIsDie=1,
  ZhengRenGai=[(0, "Exp", 4)])
p(12503, ZHU, "师门之托", "当年的师父传话，一位隐世高人想要见你。", TimeI=-1, ZDDiXuhaoS=[152],
  DuihuaS=[(1, "<0>，你的事为师都听说了。"), (1, "有一位隐世高人想见你，只是他脾气古怪，见面须先过招。"),
           (0, "弟子明白。"), (-1, "话音未落，一道人影已从林中掠出。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1)
p(12504, ZHU, "高人授艺", "隐世高人认可了你，师门的不传之秘终于交到你手中。", TimeI=-1, NpcZidList=[152],
  DuihuaS=[(1, "不错，不错，果然是个可造之材。"), (2, "前辈是本门的长辈，这些年一直在暗中照看你。"),
           (3, "我们几个也是受前辈所托，才与你交手。"), (1, "这几本秘籍，是你师门的不传之秘，今日便交给你了。"),
           (0, "多谢前辈！多谢师父！")],
  ZhengRenGai=[(0, "Exp", 3)])

p(12601, ZHU, "决战幽冥", "你终于查到了幽冥堂总坛的所在。", TimeI=50, NpcZidList=[120],
  XiaoguoList=["幽冥堂势力日渐坐大，各派人心惶惶。", "你终于查到了幽冥堂总坛的所在……"],
  DuihuaS=[(1, "能找到这里，你倒是有些本事。"), (0, "幽冥堂作恶多端，今日便是你们的末日！"), (1, "狂妄！给我拿下！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[121, 120, 119, 118, 117], FuIsDie=1,
  ZhengRenGai=[(0, "Exp", 4)], ZhengTaskwupin=[5])
p(12602, ZHU, "卷土重来", "幽冥堂的埋伏一拥而上。", TimeI=-1, NpcZidList=[120],
  DuihuaS=[(1, "咳……你以为这样就赢了？"), (1, "幽冥堂的人，是杀不尽的！"), (-1, "四周火光骤起，埋伏的幽冥堂众一拥而上。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[121, 120, 119, 118, 117], ZhengRenGai=[(0, "Exp", 4)])
p(12603, ZHU, "最后一战", "隐世高人赶来助阵，与幽冥堂三大魔头决一死战。", TimeI=-1, NpcZidList=[152],
  DuihuaS=[(1, "<0>，老夫来助你一臂之力！"), (0, "前辈！"), (1, "幽冥堂的三个魔头都在此处，今日便一并除了！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[121, 120, 119], ZhengRenGai=[(0, "Exp", 5)])
p(12604, ZHU, "尘埃落定", "幽冥堂覆灭，多年的恩怨终于落下帷幕。", TimeI=-1, NpcZidList=[152],
  XiaoguoList=["幽冥堂总坛化作一片焦土。", "这场延续多年的恩怨，终于落下了帷幕。"],
  DuihuaS=[(1, "幽冥堂已灭，江湖总算可以太平一阵子了。"), (0, "多亏前辈相助。"),
           (1, "哈哈，老夫老了，往后的江湖，是你们年轻人的了。")],
  ZhengRenGai=[(0, "Shengwang", 10), (0, "Exp", 5)])
p(12701, ZHU, "江湖如梦", "多年之后，你与当年的侠士在故地重逢。", TimeI=64, NpcZidList=[169],
  XiaoguoList=["又是一个风雨之夜，你回到了当年那个小村子。", "村口的老槐树下，站着一个熟悉的身影。"],
  DuihuaS=[(1, "当年那个孩子，如今已是名震一方的人物了。"), (0, "若没有前辈那一夜出手，哪有今日的我。"),
           (1, "江湖路远，你我都不过是过客。往后的路，好好走下去。")],
  ZhengRenGai=[(0, "Xiuliandian", 3), (0, "Daode", 5)])
p(12801, ZHU, "梦一场", "回首半生，恍如一梦。", TimeI=108, NpcZidList=[203, 204],
  XiaoguoList=["刀光剑影，恩怨情仇，半生转眼即逝。", "你站在山巅，看云起云落，忽觉一切恍如一梦。"],
  DuihuaS=[(1, "还记得小时候在村口摸鱼吗？那时候哪想得到会有今天。"), (2, "是啊，一晃这么多年了。"),
           (0, "江湖一梦，能与你们同行，便是此生最大的幸事。")],
  ZhengRenGai=[(0, "Shengwang", 10)])

# ---- story events with ids up to 11200 and the 40000s: placed as monthly events of their month
def y(zid, month, scene, name, miaoshu, persons, **k):
    PLOT.append(zid)
    return ev(zid, YIBAN, name, miaoshu, TimeI=month, Scene=scene, DidianType="Shijian",
              NpcZidList=persons, **k)


def chain(zid, name, miaoshu, **k):
    # started only by the event before it; a fixed-spot kind keeps it out of the monthly lists
    PLOT.append(zid)
    return ev(zid, GUDING, name, miaoshu, TimeI=-1, **k)


y(10101, 3, "CJXiangyang", "师门急召", "门中传信，掌门有急事召你回山。", [148],
  DuihuaS=[(1, "可算找到你了！掌门有急事召你回山。"), (0, "出了什么事？"),
           (1, "山下发现了幽冥堂的踪迹，掌门要你速速回去。"), (0, "我这就动身！")],
  ZhengRenGai=[(0, "Exp", 1)])
y(10501, 5, "CJKaifengyl", "并肩作战", "当年的侠士要去剿灭野林中的山贼。", [169],
  DuihuaS=[(1, "<0>，又见面了。这片林子里藏着一伙山贼，专劫过往行人。"), (0, "前辈要去剿灭他们？算我一个！"),
           (1, "好！跟紧我。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[162, 163, 142], ZhengYinliang=3, ZhengRenGai=[(0, "Exp", 2)])
y(10601, 9, "CJLongyagu", "古庙夜雨", "聋哑谷的破庙里，躲着一个身受重伤的人。", [P("wounded/m")],
  DuihuaS=[(-1, "夜雨滂沱，你走进谷中的破庙避雨，却见角落里蜷着一个浑身是血的人。"),
           (1, "少侠……救……救我……有人在追杀我……")],
  JiaXuanzeIndex=1, XuanzeS=["替他包扎伤口", "不惹麻烦"], ZDChufaXuanI=0, ZhengRenGai=[(0, "Daode", 2)])
chain(10701, "破庙追兵", "追杀伤者的人找上门来。", NpcZidList=[142, 223], ZDDiXuhaoS=[142, 223],
      DuihuaS=[(1, "血迹到这里就断了，那人一定躲在庙里！"), (2, "小子，把人交出来，饶你不死！"),
               (0, "想要人，先过我这一关！")],
      ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengYinliang=3, ZhengRenGai=[(0, "Shengwang", 2)])
y(10901, 14, "CJYangzhou", "镖银失窃", "扬州镖局的镖银被盗，一位镖师请你帮忙追查。", [206],
  DuihuaS=[(1, "少侠来得正好！昨夜镖局遭了贼，三千两镖银不翼而飞。"), (0, "可有线索？"),
           (1, "有伙计看见贼人往城外去了，还请少侠帮忙追回！"), (-1, "你循着踪迹追出城外，果然撞上了那伙贼人。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[207, 223], ZhengRenGai=[(0, "Exp", 2)])
chain(11001, "深入贼巢", "一位神秘的老者与你一同深入贼巢。", NpcZidList=[152], ZDDiXuhaoS=[168, 115, 116],
      DuihuaS=[(1, "年轻人，追查这伙贼人，单凭一腔热血可不够。"), (0, "前辈是？"),
               (1, "一个爱管闲事的老头子罢了。贼巢就在前面，一起去吧。")],
      ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 2)])
chain(11101, "物归原主", "镖银失而复得，送回镖局。", NpcZidList=[206],
      DuihuaS=[(1, "镖银失而复得，少侠真是镖局的大恩人！"), (0, "举手之劳，不足挂齿。"),
               (1, "这点心意，还请少侠收下。")],
      ZhengYinliang=5, ZhengYouhaoDuRenI=1, ZhengYouhaoDu=5)
y(40101, 16, "CJGaoshengkz", "黑店", "高升客栈暗藏玄机，有人悄悄提醒你酒里下了药。", [171],
  DuihuaS=[(1, "别喝！这家是黑店，酒里下了蒙汗药。"), (0, "多亏你提醒！"), (1, "店家已经围上来了，一起动手！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[168, 207], ZhengYinliang=3, ZhengYouhaoDuRenI=1,
  ZhengYouhaoDu=3)
y(40102, 20, "CJXijindukou", "故人重逢", "西津渡口，再遇黑店中并肩作战的故人。", [171],
  YQYouhaoRenI=171, YQYouhaoDu=1,
  DuihuaS=[(1, "又见面了！我正被一伙人追得紧，你来得正好。"), (0, "还是老规矩，一起上！")],
  NoDuihuaS=[(1, "你是……？抱歉，我们似乎并不相识。"), (-1, "对方匆匆离去，消失在渡口的人群之中。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[137, 219], ZhengRenGai=[(0, "Exp", 2)],
  ZhengYouhaoDuRenI=1, ZhengYouhaoDu=3)
y(40401, 28, "CJLiaodongdk", "雪中送炭", "辽东风雪之中，一位押送公文的官差被困在渡口。", [180],
  DuihuaS=[(1, "这鬼天气，船家都不肯出船，偏偏又碰上一伙要抢公文的。"), (0, "莫慌，我来助你。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[114, 135], ZhengYinliang=3, ZhengRenGai=[(0, "Daode", 2)])
y(40403, 31, "CJZiyandao", "剑冢", "紫烟岛上有一座剑冢，守冢人只把秘籍传给力能开冢的人。（攻击80）",
  [P("hermit")], PYQList=[("Gong", 1, 80)],
  DuihuaS=[(1, "这座剑冢埋着一位前辈的毕生所学，能推开冢门的人，才配得到它。"), (-1, "你运足内力，缓缓推开了沉重的石门。"),
           (1, "好！这是前辈留下的秘籍，拿去吧。")],
  NoDuihuaS=[(1, "这座剑冢埋着一位前辈的毕生所学，能推开冢门的人，才配得到它。"), (-1, "你用尽全力，石门却纹丝不动。"),
             (1, "力有未逮，回去再练几年吧。")])
y(40502, 33, "CJShangjing", "藏经残卷", "上京的旧书摊上，有人出售一卷武学残卷，要价三百两。", [P("merchant")],
  DuihuaS=[(1, "这卷残书是从一座古寺里收来的，据说记载着一门奇功。三百两，不二价。"), (0, "让我看看……")],
  JiaXuanzeIndex=1, XuanzeS=["买下残卷", "太贵了"], ZDChufaXuanI=0, WPYinliang=300,
  NoDuihuaS=[(1, "三百两，不二价。客官若是手头不便，就别耽误我做生意了。")])
y(40503, 35, "CJKumudao", "血战古道", "枯木岛上，幽冥堂余孽截住了一位义士。", [187],
  DuihuaS=[(1, "幽冥堂的人一路追杀我，想要我手里的东西。"), (0, "有我在，他们休想得逞！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[116, 117], ZhengRenGai=[(0, "Exp", 3)])
y(40601, 40, "CJLiaodongdk", "边塞烽烟", "辽东边塞烽烟四起，人称铁面判官的官府中人请你相助。", [190],
  DuihuaS=[(1, "马贼趁乱劫掠边民，官军迟迟不到，只能靠我们自己了。"), (0, "边民何辜，我与你同去！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[177, 170, 221], ZhengRenGai=[(0, "Shengwang", 2)])
y(40602, 41, "CJLongmenkz", "大漠马贼", "马贼退到龙门一带，铁面判官要追击到底。", [190],
  DuihuaS=[(1, "马贼的老巢就在龙门客栈附近，斩草须除根。"), (0, "走！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[198, 199], ZhengYinliang=4)
y(40603, 42, "CJLongmenkz", "龙门伏击", "马贼伏诛，铁面判官却遭幽冥堂的人伏击。", [190],
  DuihuaS=[(1, "马贼背后竟是幽冥堂在撑腰……小心，他们来了！"), (0, "来得正好，一并收拾！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[173, 177], ZhengRenGai=[(0, "Exp", 3)],
  ZhengYouhaoDuRenI=1, ZhengYouhaoDu=5)
y(40801, 45, "CJQianshedao", "千蛇岛", "千蛇岛上毒蛇遍地，一位宗师要上岛寻药，邀你同行。", [140],
  DuihuaS=[(1, "岛上有一味解毒的奇药，能救我那中毒的徒儿，可惜有恶人占了岛。"), (0, "我陪前辈去。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[198, 177], ZhengRenGai=[(0, "Exp", 2)])
y(40802, 46, "CJQianshedao", "蛇窟", "千蛇岛深处的蛇窟里，藏着占岛的首领。", [140],
  DuihuaS=[(1, "蛇窟里的那人，是幽冥堂的长老！"), (0, "难怪岛上毒瘴弥漫，原来是他在作怪。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[119], ZhengRenGai=[(0, "Exp", 3)])
y(40803, 47, "CJQianshedao", "岛上奇药", "恶人伏诛，宗师终于采到了奇药。", [140],
  DuihuaS=[(1, "找到了！就是这株七星草。"), (1, "此番多亏有你，这些银两和丹药，你一定要收下。"), (0, "那就却之不恭了。")],
  ZhengYinliang=5, ZhengYao=[3, 6], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=5)
y(40902, 52, "CJFenglingdu", "武林秘闻", "风陵渡有位老说书人，只把秘闻讲给有名望的人听。（声望100）",
  [P("storyteller/m")], PYQList=[("Shengwang", 1, 100)],
  DuihuaS=[(1, "原来是你！你的名声老朽早有耳闻。"), (1, "老朽这里有一卷前人留下的秘籍，今日就送给你这样的人物吧。"),
           (0, "多谢老丈。")],
  NoDuihuaS=[(1, "后生，你是哪位？老朽的故事，只讲给名动江湖的人听。")])
y(41001, 55, "CJLingxiaoshan", "凌霄论剑", "凌霄山顶，有人相约论剑。", [150], ZDDiXuhaoS=[150],
  DuihuaS=[(1, "凌霄山顶，天下英雄论剑之地。今日你我，只论胜负，不论生死。"), (0, "请！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Shengwang", 3)])
y(41101, 58, "CJLongyagu", "谷中疫病", "聋哑谷中疫病流行，懂医术的人才帮得上忙。（医术30）", [P("doctor")],
  PYQList=[("Yiliao", 1, 30)],
  DuihuaS=[(1, "谷中疫病流行，我一个人实在忙不过来。"), (-1, "你与郎中日夜诊治，终于控制住了疫情。"),
           (1, "多谢相助！这是家师留下的一门功夫，就当谢礼吧。")],
  NoDuihuaS=[(1, "谷中疫病流行，我一个人实在忙不过来。"), (-1, "你不通医理，只能帮着煎些汤药，却于事无补。")],
  ZhengRenGai=[(0, "Daode", 3)], ZhengTaskwupin=[6])
y(41401, 63, "CJDali", "三侠聚首", "大理城中，一位侠客约你共除恶徒。", [153],
  DuihuaS=[(1, "久仰大名！城外有幽冥堂的余孽作乱，为首的正是血手人屠，可愿同去？"), (0, "正有此意。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[119, 217], ZhengRenGai=[(0, "Exp", 3)])
y(41402, 64, "CJXiangyang", "襄阳夜战", "襄阳城外，第二位侠客与你并肩夜战。", [156],
  DuihuaS=[(1, "听说你在大理除了一伙恶徒，这回轮到我了。"), (0, "走，一起去会会他们。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[120, 194], ZhengRenGai=[(0, "Exp", 3)])
y(41403, 65, "CJShangjing", "上京决战", "上京城中，第三位侠客与你一同迎战幽冥堂最后的高手。", [157],
  DuihuaS=[(1, "幽冥堂余孽中最厉害的两个藏在上京，今日便是了断之时。"), (0, "好，就在今日！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS=[121, 173], ZhengRenGai=[(0, "Shengwang", 3), (0, "Exp", 3)])
