from core import *
from persons import P

MONTHLY = []
STORY_MONTHS = {3, 5, 9, 14, 16, 20, 28, 31, 33, 35, 40, 41, 42, 45, 46, 47, 52, 55, 58, 63, 64, 65}
MONTHS = [m for m in range(1, 108) if m not in STORY_MONTHS]
_next = iter(MONTHS)

# robbers and villains of the world, by level: the weakest in the first year
POOLS = [
    (12, [[162], [163], [162, 163], [202], [139, 175], [142]]),
    (30, [[168], [149], [142, 223], [115], [116], [207], [137], [219]]),
    (60, [[114, 115], [117], [118], [135, 192], [221], [170], [177], [198], [199]]),
    (1 << 30, [[198, 199], [173], [119], [120], [121], [217], [194], [177, 170]]),
]


def foes(month, i):
    pool = next(p for last, p in POOLS if month <= last)
    return pool[i % len(pool)]


def m(scene, name, miaoshu, roles, **k):
    month = next(_next)
    zid = 70000 + month
    MONTHLY.append(zid)
    persons = [P(r) if isinstance(r, str) else r for r in roles]
    if k.get("ZDDiXuhaoS") == "second":
        k["ZDDiXuhaoS"] = [persons[1]]
    if k.get("ZDDiXuhaoS") == "foes":
        k["ZDDiXuhaoS"] = foes(month, len(MONTHLY))
    return ev(zid, YIBAN, name, miaoshu, TimeI=month, Scene=scene, DidianType="Shijian", NpcZidList=persons, **k)


FIGHT = dict(ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS="foes")

# year 1
m("CJYangzhou", "初到扬州", "扬州城里热闹非凡，一位老者在街口招呼初来乍到的年轻人。", ["villager"],
  DuihuaS=[(1, "后生，初来扬州吧？这里是江南最繁华的地方，也是江湖人最多的地方。"), (0, "老丈好眼力。"),
           (1, "城中有药铺、铁匠铺，还有镖局。缺了什么，尽管去看看。"), (0, "多谢老丈指点。")],
  ZhengRenGai=[(0, "Exp", 1)])
m("CJXiangyang", "城门告示", "襄阳城门贴出告示，悬赏捉拿城外的山贼。", ["official"],
  DuihuaS=[(1, "城外山贼猖獗，官府悬赏捉拿，可有壮士愿往？"), (0, "在下愿往。"),
           (-1, "你出了城门，果然在官道旁撞见了几个鬼鬼祟祟的身影。")],
  ZhengYinliang=2, **FIGHT)
m("CJYoujiankz", "落魄书生", "有间客栈里，一个书生付不起饭钱，正被店家刁难。", ["scholar/m"],
  DuihuaS=[(-1, "店小二揪着一个书生的衣领，嚷着要他赔饭钱。"), (1, "小生……小生实在囊中羞涩……"),
           (0, "他的饭钱，我替他付了。")],
  JiaXuanzeIndex=2, XuanzeS=["替他付账（五十两）", "袖手旁观"], ZDChufaXuanI=0, WPYinliang=50,
  NoDuihuaS=[(-1, "你摸了摸钱袋，里面只剩几个铜板，只好作罢。")],
  ZhengRenGai=[(0, "Daode", 2), (0, "Shengwang", 1)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=5)
m("CJKaifengyl", "林中猎户", "野林里，一位猎户的陷阱被人动了手脚。", ["villager"],
  DuihuaS=[(1, "我在林子里下的套子，接连几日都被人偷了猎物。"), (0, "我帮你守一夜，看看是谁。"),
           (-1, "夜半时分，果然有人摸了过来。")],
  ZhengYinliang=1, ZhengRenGai=[(0, "Exp", 1)], **FIGHT)
m("CJXijindukou", "渡口船家", "西津渡口的船家说起江上的奇闻。", ["villager"],
  DuihuaS=[(1, "客官要过江？这几日江上可不太平。"), (0, "怎么说？"),
           (1, "前几夜有人看见江心有一道白影踏水而过，怕不是什么绝世高手。"), (0, "天下竟有这般轻功？"),
           (-1, "你望着江面，心中对轻功一道多了几分向往。")],
  ZhengRenGai=[(0, "Xiuliandian", 1)])
m("CJLongmenkz", "大漠商队", "龙门客栈外，一支商队正在招募护卫。", ["escort"],
  DuihuaS=[(1, "商队要穿过大漠，缺几个身手好的护卫，工钱从优。"), (0, "我来试试。"),
           (1, "好！先让我看看你的身手。")],
  JiaXuanzeIndex=2, XuanzeS=["露两手", "另寻他事"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0, ZDIsOnlyP=1,
  ZDDiXuhaoS="foes", ZhengYinliang=3)
m("CJShangjing", "京城庙会", "上京正逢庙会，人山人海，热闹非凡。", ["merchant"],
  DuihuaS=[(1, "客官，来看看这些小玩意儿！"), (-1, "你在庙会上逛了半日，看杂耍、听评书，心情大好。"),
           (0, "偶尔偷得浮生半日闲，倒也不错。")],
  ZhengRenGai=[(0, "Daode", 1)])
m("CJGaoshengdk", "江上劫船", "高升渡口，一条客船被水贼劫了。", ["villager"],
  DuihuaS=[(1, "不好了！水贼把船劫了，船上还有好多乘客！"), (0, "水贼在哪？"), (1, "就在前面的芦苇荡里！")],
  ZhengYinliang=2, ZhengRenGai=[(0, "Shengwang", 1)], **FIGHT)
m("CJDali", "苍山茶农", "大理城外，一位茶农请你帮忙收茶。", ["villager"],
  DuihuaS=[(1, "今年的春茶长得好，可惜人手不够，少侠能不能搭把手？"), (0, "举手之劳。"),
           (-1, "你在茶山上忙了一整天，腰酸背痛，却也觉得踏实。"), (1, "辛苦了，这点茶钱你收下。")],
  ZhengYinliang=1, ZhengRenGai=[(0, "Daode", 1), (0, "Exp", 1)])
m("CJGaoshengkz", "江湖郎中", "高升客栈里，一位郎中在给人看病，顺便讲些医理。", ["doctor"],
  DuihuaS=[(1, "习武之人，难免磕磕碰碰。懂些医理，关键时刻能救自己一命。"), (0, "请先生赐教。"),
           (-1, "郎中细细讲解了几种草药的用法，你听得津津有味。")],
  ZhengRenGai=[(0, "Yiliao", 1)])
m("CJFenglingdu", "风陵渡口", "风陵渡口风大浪急，一位老艄公在等最后一班客人。", ["villager/m"],
  DuihuaS=[(1, "风陵渡口，自古便是兵家必争之地。"), (1, "老汉在这里摆了四十年渡，见过的英雄好汉，数都数不清。"),
           (0, "老人家可还记得哪位最了不起？"), (1, "最了不起的，都是那些没留下名字的人喽。")],
  ZhengRenGai=[(0, "Daode", 1), (0, "Xiuliandian", 1)])
m("CJLongyagu", "谷中怪客", "聋哑谷里住着一个怪人，只跟打得过他的人说话。", ["eccentric"],
  DuihuaS=[(1, "……"), (-1, "那怪人一言不发，忽然挥拳向你打来！")],
  ZhengRenGai=[(0, "Exp", 2)], ZDChufaType="JieshuDH", ZDIsOnlyP=1)
m("CJYangzhou", "扬州夜市", "扬州夜市灯火通明，有人在暗处打量你的钱袋。", ["thief"],
  DuihuaS=[(-1, "你在夜市里闲逛，忽觉腰间一轻。"), (0, "站住！"), (1, "嘿，被发现了，那就别怪我不客气！")],
  ZhengYinliang=2, ZDChufaType="JieshuDH", ZDIsOnlyP=1)
# year 2
m("CJXiangyang", "襄阳城头", "襄阳城头，守城的老兵讲起当年守城的往事。", ["official"],
  DuihuaS=[(1, "当年敌军围城数月，城中粮尽，全靠江湖义士舍命守住了城门。"), (0, "为国为民，侠之大者。"),
           (1, "说得好！你这年轻人，将来必有出息。")],
  ZhengRenGai=[(0, "Daode", 2), (0, "Shengwang", 1)])
m("CJKumudao", "枯木岛上", "枯木岛上有人比试轻功，以先登上崖顶者为胜。", ["hero"],
  DuihuaS=[(1, "这座崖壁高百丈，能一口气登顶的，才算得上轻功好手。"), (0, "我来试试。")],
  PYQList=[("Qing", 1, 40)],
  NoDuihuaS=[(1, "这座崖壁高百丈，能一口气登顶的，才算得上轻功好手。"), (-1, "你爬到一半便力气不济，只得悻悻而返。（身法40）")],
  ZhengRenGai=[(0, "Shengwang", 2)])
m("CJYoujiankz", "说书先生", "客栈里的说书先生正讲到精彩处。", ["storyteller"],
  DuihuaS=[(1, "话说那位大侠一剑西来，剑光过处，群魔辟易……"), (-1, "满堂喝彩声中，你也听得心潮澎湃。"),
           (0, "好！赏！")],
  JiaXuanzeIndex=2, XuanzeS=["打赏二十两", "只听不赏"], ZDChufaXuanI=0, WPYinliang=20,
  NoDuihuaS=[(1, "……欲知后事如何，且听下回分解。")], ZhengRenGai=[(0, "Shengwang", 1)])
m("CJLiaodongdk", "关外来客", "辽东渡口来了一位关外的刀客。", ["hero"],
  DuihuaS=[(1, "中原武林的人，都说自己的功夫天下第一。"), (1, "今日我倒要看看，中原的功夫有几斤几两！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 2), (0, "Shengwang", 1)])
m("CJQianshedao", "蛇毒", "千蛇岛上有人被毒蛇咬伤。", ["villager"],
  DuihuaS=[(1, "救命……我被蛇咬了……"), (-1, "你撕下衣襟扎住伤口，又用内力将毒血逼了出来。"),
           (1, "多谢恩人救命之恩！")],
  ZhengRenGai=[(0, "Daode", 2), (0, "Dushu", 1)])
m("CJGaochangmg", "迷宫探路", "高昌迷宫的入口处，有人在招募同伴探路。", ["eccentric"],
  DuihuaS=[(1, "迷宫里机关重重，一个人进去凶多吉少，不如结伴而行？"), (0, "也好。"),
           (-1, "你们在迷宫里转了半日，终于找到了出口，还顺手捡到几块碎银。")],
  ZhengYinliang=2, ZhengRenGai=[(0, "Exp", 1)])
m("CJShangjing", "京城比武", "上京城中举办比武大会，胜者可得赏银。", ["hero"],
  DuihuaS=[(1, "比武大会，点到为止，生死自负。报名费二十两。"), (0, "我报名。")],
  JiaXuanzeIndex=1, XuanzeS=["交费报名", "不去了"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0, ZDIsOnlyP=1,
  WPYinliang=20, NoDuihuaS=[(1, "连二十两报名费都拿不出来？走走走！")], ZhengYinliang=4)
m("CJDali", "洱海泛舟", "大理洱海边，一位隐士邀你泛舟。", ["hermit"],
  DuihuaS=[(1, "风花雪月，皆在此间。年轻人，何必来去匆匆？"), (-1, "你随他泛舟湖上，看苍山洱海，心境渐渐平和。"),
           (0, "多谢前辈，晚辈受教了。")],
  ZhengRenGai=[(0, "Xiuliandian", 2)])
m("CJXijindukou", "私盐贩子", "西津渡口有人贩卖私盐，欺压脚夫。", ["villain"],
  DuihuaS=[(1, "都给我快点搬！谁敢偷懒，工钱一文不给！"), (0, "欺压脚夫，算什么东西？"),
           (1, "哪来的多管闲事的，给我打！")],
  ZhengRenGai=[(0, "Daode", 2)], **FIGHT)
m("CJGaoshengkz", "客栈夜谈", "高升客栈的掌柜讲起江湖上的门派恩怨。", ["merchant"],
  DuihuaS=[(1, "这江湖啊，说到底就是人情世故。门派之间，今日是朋友，明日便可能是仇家。"), (0, "掌柜见多识广。"),
           (1, "客官若想在江湖上立足，多交朋友，少结仇家。")],
  ZhengRenGai=[(0, "Xiuliandian", 1)])
m("CJLingxiaoshan", "凌霄云海", "凌霄山上云海翻腾，一位宗师在此练功。", ["master"],
  DuihuaS=[(1, "云海翻腾，变化无穷，武学之道亦是如此。"), (1, "你来接我一掌，且看你能领悟几分。")],
  JiaXuanzeIndex=1, XuanzeS=["接掌", "不敢"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0, ZDIsOnlyP=1,
  ZhengRenGai=[(0, "Exp", 3), (0, "Xiuliandian", 1)])
m("CJYangzhou", "盐商寿宴", "扬州盐商大摆寿宴，请了不少江湖人物。", ["merchant"],
  DuihuaS=[(1, "今日是家父寿辰，能请到少侠，真是蓬荜生辉！"), (-1, "席间觥筹交错，你结识了几位江湖朋友。"),
           (1, "一点薄礼，不成敬意。")],
  ZhengYinliang=3, ZhengRenGai=[(0, "Shengwang", 1)])
# year 3
m("CJXiangyang", "乱世流民", "襄阳城外涌来大批流民，有人趁乱抢粮。", ["villain"],
  DuihuaS=[(-1, "城外的粥棚前挤满了流民，几个恶汉正在抢夺救济粮。"), (0, "放下粮食！")],
  ZhengRenGai=[(0, "Daode", 3), (0, "Shengwang", 1)], **FIGHT)
m("CJFenglingdu", "兵荒马乱", "风陵渡口挤满了逃难的人，有人求你护送一程。", ["villager"],
  DuihuaS=[(1, "少侠，兵荒马乱的，我一家老小想去南边投亲，能否护送一程？"), (0, "好，我送你们。"),
           (-1, "一路上果然遇到了拦路的散兵游勇。")],
  ZhengRenGai=[(0, "Daode", 2)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=4, **FIGHT)
m("CJZiyandao", "紫烟奇景", "紫烟岛上紫雾缭绕，传说雾中藏着前人的武学心得。", ["hermit"],
  DuihuaS=[(1, "这紫雾每隔三年才散一次，雾散之时，岩壁上的刻字便会显露出来。"), (-1, "你凝神细看岩壁上的刻字，若有所悟。")],
  PYQList=[("Zizhi", 1, 30)],
  NoDuihuaS=[(-1, "你盯着岩壁上的刻字看了半天，却怎么也看不明白。（资质30）")],
  ZhengRenGai=[(0, "Xiuliandian", 3)])
m("CJLongmenkz", "龙门镖局", "龙门客栈里，一位镖师被人下了战书。", ["escort"],
  DuihuaS=[(1, "有人给我下了战书，可我伤还没好……少侠能替我应战吗？"), (0, "包在我身上。")],
  ZhengYinliang=3, ZhengYouhaoDuRenI=1, ZhengYouhaoDu=3, **FIGHT)
m("CJShangjing", "朝中来人", "上京城里，有官府中人想招揽江湖好手。", ["official"],
  DuihuaS=[(1, "朝廷正用人之际，以你的身手，入了官府，前途无量。"), (0, "在下闲散惯了，只怕受不得拘束。"),
           (1, "也罢，人各有志。这点盘缠，权当交个朋友。")],
  ZhengYinliang=3)
m("CJKaifengyl", "野林迷踪", "野林中有人迷了路，已经困了三天。", ["villager"],
  DuihuaS=[(1, "谢天谢地，总算遇着人了……"), (-1, "你凭着记下的路标，领着他走出了林子，眼前已是一望无际的原野。")],
  ZhengRenGai=[(0, "Daode", 2)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=4, ToScene="Damap")
m("CJGaoshengdk", "江心决斗", "高升渡口，有人约你在江心小舟上决斗。", ["hero"],
  DuihuaS=[(1, "江心小舟，方寸之地，退一步便是江水。敢不敢来？"), (0, "有何不敢！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 3), (0, "Shengwang", 2)])
m("CJDali", "南诏古墓", "大理城外发现一座古墓，盗墓贼蜂拥而至。", ["thief"],
  DuihuaS=[(1, "这古墓里的宝贝，先到先得！你也想分一杯羹？"), (0, "惊扰古人安息，实在不该。"),
           (1, "假清高！挡我财路者死！")],
  ZhengRenGai=[(0, "Daode", 2)], ZhengYinliang=3, ZhengTaskwupin=[4], ZDChufaType="JieshuDH", ZDIsOnlyP=1)
m("CJYoujiankz", "醉侠", "有间客栈里，一个醉汉自称天下无敌。", ["eccentric/m"],
  DuihuaS=[(1, "嗝……天下英雄，谁是我的对手？你？你也想试试？"), (0, "前辈醉了。"),
           (1, "醉？我越醉，拳越快！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 3)])
m("CJQianshedao", "蛇岛寻药", "千蛇岛上生着一种罕见的药草，可惜守在蛇群之中。", ["doctor"],
  DuihuaS=[(1, "那株药草能解百毒，只是周围全是毒蛇……"), (0, "我去取来。"),
           (-1, "你屏住呼吸，施展身法穿过蛇群，摘下了药草。")],
  PYQList=[("Qing", 1, 60)],
  NoDuihuaS=[(1, "那株药草能解百毒，只是周围全是毒蛇……"), (-1, "你刚靠近，蛇群便躁动起来，只得退了回来。（身法60）")],
  ZhengYao=[7], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=4)
m("CJLiaodongdk", "雪原狼群", "辽东雪原上，狼群围住了一队商旅。", ["escort"],
  DuihuaS=[(-1, "风雪之中，传来阵阵狼嚎。一队商旅被困在雪原上，护卫已经倒下了好几个。"), (1, "少侠，帮帮我们！")],
  ZhengYinliang=3, ZhengRenGai=[(0, "Exp", 2)], **FIGHT)
m("CJYangzhou", "扬州烟雨", "扬州城连日烟雨，一位侠客在桥头等人。", ["hero"],
  DuihuaS=[(1, "我在等一个十年前约好比剑的人，他大概是不会来了。"), (0, "十年之约，难得。"),
           (1, "不如你陪我比一场，也算了却一桩心事。")],
  JiaXuanzeIndex=2, XuanzeS=["拔剑相陪", "婉言谢绝"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0, ZDIsOnlyP=1,
  ZhengRenGai=[(0, "Exp", 3)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=5)
m("CJXiangyang", "义军招兵", "襄阳城里，义军正在招募壮士。", ["official"],
  DuihuaS=[(1, "国难当头，匹夫有责！壮士可愿为义军出一份力？"), (0, "愿尽绵薄之力。"),
           (-1, "你随义军出城，截住了一队劫掠百姓的乱兵。")],
  ZhengRenGai=[(0, "Daode", 3), (0, "Shengwang", 2)], **FIGHT)
# year 4
m("CJFenglingdu", "群雄并起", "风陵渡口，各派的探子往来穿梭，争锋在即。", ["hero"],
  DuihuaS=[(1, "各派都在争夺地盘，这渡口眼看就要成为战场了。"), (0, "江湖之争，苦的总是百姓。"),
           (1, "所以才需要有人站出来。")],
  ZhengRenGai=[(0, "Shengwang", 2)])
m("CJKumudao", "枯木逢春", "枯木岛上一棵枯死多年的古树，竟发出了新芽。", ["monk"],
  DuihuaS=[(1, "枯木逢春，绝处逢生。施主可从中悟到什么？"), (0, "再艰难的境地，也有转机。"),
           (1, "善哉。施主慧根不浅。")],
  ZhengRenGai=[(0, "Xiuliandian", 3), (0, "Daode", 2)])
m("CJShangjing", "京城夜袭", "上京城中，有刺客夜袭朝中重臣。", ["assassin"],
  DuihuaS=[(-1, "夜半时分，几道黑影翻过了高墙。"), (1, "多管闲事，一并杀了！")],
  ZhengYinliang=4, ZhengRenGai=[(0, "Shengwang", 2)], ZDChufaType="JieshuDH", ZDIsOnlyP=1)
m("CJGaochangmg", "迷宫之谜", "高昌迷宫里有一道石门，刻着一道难解的谜题。", ["scholar"],
  DuihuaS=[(1, "这道谜题我参详了三年，依然不得其解。"), (-1, "你看了半晌，忽然想通了其中的关窍，伸手一推，石门应声而开。"),
           (1, "妙！妙啊！")],
  PYQList=[("Zizhi", 1, 50)],
  NoDuihuaS=[(1, "这道谜题我参详了三年，依然不得其解。"), (-1, "你也看不出什么名堂。（资质50）")],
  ZhengJinyuan=2, ZhengRenGai=[(0, "Xiuliandian", 2)])
m("CJGaoshengkz", "客栈风波", "高升客栈里两派弟子剑拔弩张。", ["hero", "villain"],
  DuihuaS=[(1, "他先动的手，今日非讨个公道不可！"), (2, "哼，要打便打，谁怕谁？"), (0, "两位且慢，有话好说。"),
           (2, "你是哪来的？想拉偏架？先吃我一拳！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZDDiXuhaoS="second", ZhengRenGai=[(0, "Shengwang", 2)],
  ZhengYouhaoDuRenI=1, ZhengYouhaoDu=3)
m("CJLongyagu", "哑谷剑痕", "聋哑谷的石壁上，留着一道深深的剑痕。", ["master"],
  DuihuaS=[(1, "这道剑痕，是百年前一位剑客留下的。能看懂它的人，寥寥无几。"), (-1, "你对着剑痕凝视良久，体内真气随之流转。")],
  PYQList=[("XiJian", 1, 60)],
  NoDuihuaS=[(1, "这道剑痕，是百年前一位剑客留下的。能看懂它的人，寥寥无几。"), (-1, "你看了半天，只觉得这不过是一道划痕。（剑系60）")],
  ZhengRenGai=[(0, "Xiuliandian", 4)])
m("CJDali", "点苍夜雨", "大理点苍山下，有人冒雨求见。", ["wounded"],
  DuihuaS=[(1, "终于找到你了……有人在追杀我，我只能来投奔你。"), (0, "放心，有我在。"),
           (-1, "话音未落，追兵已至。")],
  ZhengRenGai=[(0, "Daode", 2)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=5, **FIGHT)
m("CJXijindukou", "江上夜宴", "西津渡口的画舫上，有人设宴款待江湖豪杰。", ["beauty"],
  DuihuaS=[(1, "久闻少侠大名，特备薄酒，还望赏光。"), (-1, "画舫之上丝竹悠扬，宾主尽欢。"),
           (1, "今后若有用得着的地方，尽管开口。")],
  ZhengRenGai=[(0, "Shengwang", 2)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=5)
m("CJYangzhou", "扬州大侠", "扬州城里有人冒充你的名号招摇撞骗。", ["villain"],
  DuihuaS=[(-1, "你听说城里有人打着你的名号四处行骗，便寻了过去。"), (1, "你……你是谁？"), (0, "你冒充的那个人。")],
  ZhengRenGai=[(0, "Shengwang", 3)], ZDChufaType="JieshuDH", ZDIsOnlyP=1)
m("CJZiyandao", "紫烟论剑", "紫烟岛上，几位高手相约论剑，邀你入席。", ["master"],
  DuihuaS=[(1, "论剑之会，只论剑理，不论胜负。你也来说说？"), (0, "晚辈以为，剑随心动，心正则剑正。"),
           (1, "说得好！来，与我过几招，印证一番。")],
  JiaXuanzeIndex=2, XuanzeS=["拔剑", "只论不战"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0, ZDIsOnlyP=1,
  ZhengRenGai=[(0, "Exp", 4), (0, "Shengwang", 2)])
m("CJXiangyang", "城破之危", "襄阳城告急，守军请江湖义士助阵。", ["official"],
  DuihuaS=[(1, "敌军夜袭西门，兵力不足，请少侠助我们守住城门！"), (0, "城在人在！")],
  ZhengRenGai=[(0, "Daode", 3), (0, "Shengwang", 3)], **FIGHT)
# year 5
m("CJLingxiaoshan", "凌霄问道", "凌霄山巅，一位宗师在等待有缘人。", ["master"],
  DuihuaS=[(1, "武学的尽头是什么？你可想过？"), (0, "晚辈以为，是无招胜有招。"), (1, "那便让我看看你的招。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 4), (0, "Xiuliandian", 2)])
m("CJLongmenkz", "大漠孤烟", "龙门客栈外，一位独行的刀客望着落日。", ["hero"],
  DuihuaS=[(1, "大漠孤烟直，长河落日圆。这般景色，一个人看，未免可惜。"), (0, "那我陪你看。"),
           (1, "哈哈，好！今日不谈刀剑，只谈风月。")],
  ZhengYouhaoDuRenI=1, ZhengYouhaoDu=6, ZhengRenGai=[(0, "Xiuliandian", 2)])
m("CJGaoshengdk", "水寨来人", "高升渡口，水寨的人要收过路钱。", ["robber"],
  DuihuaS=[(1, "此江是我开，此渡是我管。要过去，留下买路钱！"), (0, "我若不给呢？"), (1, "那就留下你的命！")],
  ZhengYinliang=4, **FIGHT)
m("CJShangjing", "御街夜雪", "上京御街上下着大雪，有人在雪中独自练剑。", ["hero"],
  DuihuaS=[(1, "雪落无声，剑亦无声。"), (-1, "那人收剑而立，雪地上竟无一个脚印。"), (0, "好俊的轻功！"),
           (1, "你若有意，我便将心得说与你听。")],
  PYQList=[("Qing", 1, 100)],
  NoDuihuaS=[(1, "雪落无声，剑亦无声。"), (1, "你的身法还差得远，等你能踏雪无痕时再来吧。（身法100）")],
  ZhengRenGai=[(0, "Xiuliandian", 4)])
m("CJKaifengyl", "林中血案", "野林中发生血案，死者身上留着奇怪的掌印。", ["official"],
  DuihuaS=[(1, "这掌印，像是失传已久的毒掌……凶手还在附近。"), (0, "我去把他找出来。"), (-1, "你循着血迹追去。")],
  ZhengRenGai=[(0, "Shengwang", 3)], **FIGHT)
m("CJYoujiankz", "故人来信", "有间客栈的掌柜交给你一封信。", ["merchant"],
  DuihuaS=[(1, "客官，有人托我把这封信交给你。"), (-1, "信上只写着几个字：江湖路远，各自珍重。"),
           (0, "……是谁写的呢？")],
  ZhengRenGai=[(0, "Daode", 2), (0, "Xiuliandian", 1)])
m("CJDali", "天南奇人", "大理来了一位奇人，据说能看透人的前世今生。", ["eccentric"],
  DuihuaS=[(1, "你的前世，也是个习武之人，可惜……"), (0, "可惜什么？"), (1, "天机不可泄露。哈哈哈！"),
           (-1, "奇人大笑而去，你却怔在原地，若有所思。")],
  ZhengRenGai=[(0, "Xiuliandian", 3)])
m("CJXijindukou", "江湖夜雨", "西津渡口夜雨连绵，一位老侠客在檐下独饮。", ["hero"],
  DuihuaS=[(1, "桃李春风一杯酒，江湖夜雨十年灯。年轻人，陪我喝一杯。"), (0, "前辈请。"),
           (1, "我年轻时也像你这般意气风发，如今老了，只剩一壶酒了。")],
  ZhengRenGai=[(0, "Xiuliandian", 3), (0, "Daode", 2)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=5)
m("CJQianshedao", "蛇岛魔影", "千蛇岛上出现了一个以毒练功的魔头。", ["villain"],
  DuihuaS=[(1, "嘿嘿，又一个送上门的，正好拿来试我的新毒功！"), (0, "以人试毒，天理难容！")],
  ZhengRenGai=[(0, "Daode", 3), (0, "Shengwang", 3)], **FIGHT)
m("CJFenglingdu", "渡口送别", "风陵渡口，一位老友要远行。", ["hero"],
  DuihuaS=[(1, "此去关外，不知何年才能再见。"), (0, "山高水长，后会有期。"), (1, "保重！")],
  ZhengRenGai=[(0, "Xiuliandian", 2)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=6)
m("CJGaochangmg", "迷宫深处", "高昌迷宫深处，有人设下了机关阵。", ["eccentric"],
  DuihuaS=[(1, "能破我机关阵的，世上还没几个。你要试试？"), (0, "请。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengJinyuan=2, ZhengRenGai=[(0, "Exp", 4)])
m("CJYangzhou", "烟花三月", "烟花三月下扬州，城中的故人邀你一聚。", ["beauty"],
  DuihuaS=[(1, "好久不见，你倒是越发有侠客的样子了。"), (0, "你也还是老样子。"),
           (-1, "两人在瘦西湖畔漫步，说起这些年的往事。")],
  ZhengYouhaoDuRenI=1, ZhengYouhaoDu=6, ZhengRenGai=[(0, "Daode", 2)])
# year 6
m("CJXiangyang", "英雄迟暮", "襄阳城里，一位昔日名震江湖的老英雄卧病在床。", ["hero/m"],
  DuihuaS=[(1, "咳咳……老夫一生征战，临了却只能躺在这床上。"), (0, "前辈安心养病。"),
           (1, "我这一身功夫，总不能带进棺材里……你过来，我把心得说与你听。")],
  ZhengRenGai=[(0, "Xiuliandian", 5)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=5)
m("CJLiaodongdk", "关外风雪", "辽东渡口，关外的马帮带来了消息。", ["robber"],
  DuihuaS=[(1, "关外的地盘，早就被我们马帮占了。你们中原人，少来插手！"), (0, "那便手底下见分晓。")],
  ZhengYinliang=5, ZhengRenGai=[(0, "Shengwang", 3)], **FIGHT)
m("CJShangjing", "天下第一", "上京城中，有人张榜自称天下第一。", ["master"],
  DuihuaS=[(1, "天下第一的名号，我坐了三年，还没人能拿走。"), (0, "今日我来拿。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Shengwang", 5), (0, "Exp", 5)])
m("CJKumudao", "孤岛隐者", "枯木岛上住着一位看破红尘的隐者。", ["hermit"],
  DuihuaS=[(1, "江湖上的名利，不过过眼云烟。你来此地，所求为何？"), (0, "我也不知道。也许只是想找个地方，静一静。"),
           (1, "能说出这句话，你已经比大多数人走得远了。")],
  ZhengRenGai=[(0, "Xiuliandian", 4), (0, "Daode", 3)])
m("CJLongyagu", "谷中故人", "聋哑谷里，一位旧日的对手在等你。", ["villain"],
  DuihuaS=[(1, "当年败在你手下，我苦练多年，就为了今天。"), (0, "那便再来一次。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 5)])
m("CJGaoshengkz", "客栈旧事", "高升客栈的老掌柜要关门歇业了。", ["merchant"],
  DuihuaS=[(1, "开了一辈子客栈，迎来送往，见过太多江湖人。"), (1, "如今老了，也该歇歇了。这坛酒，送给你。"),
           (0, "多谢掌柜。")],
  ZhengRenGai=[(0, "Daode", 2)], ZhengYao=[2])
m("CJZiyandao", "紫雾散尽", "紫烟岛上紫雾散尽，岩壁上露出了完整的武学图谱。", ["hermit"],
  DuihuaS=[(-1, "紫雾散尽，岩壁上的图谱完整地显露了出来。"), (1, "三十年一遇，你运气不错。"),
           (-1, "你对着图谱参悟了整整一夜。")],
  ZhengRenGai=[(0, "Xiuliandian", 5)])
m("CJDali", "南疆蛊师", "大理城中出现一位南疆蛊师，以蛊毒害人。", ["villain"],
  DuihuaS=[(1, "我的蛊虫正缺一个好宿主，你来得正好。"), (0, "害人的东西，今日便毁了它！")],
  ZhengRenGai=[(0, "Daode", 3), (0, "Dushu", 2)], **FIGHT)
m("CJGaoshengdk", "江湖渐老", "高升渡口，当年的船家已经换成了他的儿子。", ["villager/m"],
  DuihuaS=[(1, "客官，您是我爹常说的那位大侠吧？"), (0, "你爹他……"), (1, "他去年走了，临走前还念叨着您呢。"),
           (-1, "你望着江水，久久无言。")],
  ZhengRenGai=[(0, "Daode", 2), (0, "Xiuliandian", 2)])
m("CJYangzhou", "扬州旧梦", "扬州城里，当年初到此地时遇见的那位老者已经不在了。", ["villager"],
  DuihuaS=[(1, "您找的那位老人家？前年冬天就过世了。"), (0, "……是吗。"), (-1, "街口依旧热闹，只是物是人非。")],
  ZhengRenGai=[(0, "Xiuliandian", 3)])
m("CJFenglingdu", "风陵夜渡", "风陵渡口，有人趁夜渡河，形迹可疑。", ["assassin"],
  DuihuaS=[(-1, "月黑风高，一条小舟悄无声息地靠了岸。"), (1, "被你看见了，那就留下吧！")],
  ZhengRenGai=[(0, "Shengwang", 3)], ZhengYinliang=4, ZDChufaType="JieshuDH", ZDIsOnlyP=1)
m("CJLingxiaoshan", "山巅独坐", "凌霄山巅，你独坐云海之上。", ["monk"],
  DuihuaS=[(-1, "云海之上，万籁俱寂。"), (1, "施主，山上风大。"), (0, "大师也是来看云的？"),
           (1, "老衲是来看人的。看一个人，何时放下。")],
  ZhengRenGai=[(0, "Xiuliandian", 5), (0, "Daode", 3)])
# year 7
m("CJXiangyang", "少年来访", "襄阳城里，一个少年慕名来拜访你。", ["hero"],
  DuihuaS=[(1, "晚辈从小就听着您的故事长大，今日终于见到了！"), (0, "我哪有那么了不起。"),
           (1, "请您指点晚辈几招！")],
  JiaXuanzeIndex=2, XuanzeS=["指点他几招", "让他自己去闯"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZDIsOnlyP=1, ZhengRenGai=[(0, "Shengwang", 3)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=6)
m("CJShangjing", "京城风云", "上京城中风云变幻，各方势力暗流涌动。", ["official"],
  DuihuaS=[(1, "朝局动荡，江湖也不会太平。阁下这样的人物，各方都想拉拢。"), (0, "我只做自己认为对的事。"),
           (1, "但愿如此。")],
  ZhengRenGai=[(0, "Shengwang", 2), (0, "Daode", 2)])
m("CJLongmenkz", "龙门夜话", "龙门客栈里，几个老江湖在谈论当年的往事。", ["storyteller"],
  DuihuaS=[(1, "说起当年剿灭幽冥堂那一战，啧啧，真是惊天动地！"), (-1, "众人说得眉飞色舞，却没人认出坐在角落里的你。"),
           (0, "（微微一笑，饮尽杯中酒。）")],
  ZhengRenGai=[(0, "Shengwang", 3)])
m("CJQianshedao", "蛇岛新主", "千蛇岛来了一伙新的恶人。", ["villain"],
  DuihuaS=[(1, "这岛，从今往后归我们了！"), (0, "恶人总是杀不完。也罢，来一个，收拾一个。")],
  ZhengRenGai=[(0, "Daode", 3)], **FIGHT)
m("CJKaifengyl", "野林旧径", "野林里，当年的小径已经长满了野草。", ["villager"],
  DuihuaS=[(1, "这条路啊，好多年没人走了。"), (0, "当年我常从这里经过。"),
           (-1, "你拨开野草，沿着旧径慢慢走去，往事一幕幕浮上心头。")],
  ZhengRenGai=[(0, "Xiuliandian", 3)])
m("CJGaochangmg", "迷宫终点", "高昌迷宫的最深处，据说从没有人走到过。", ["master"],
  DuihuaS=[(1, "能走到这里的人，你是第一个。"), (1, "出手吧，让我看看你配不配得上迷宫的终点。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengJinyuan=3, ZhengRenGai=[(0, "Exp", 5)])
m("CJXijindukou", "渡口重逢", "西津渡口，与多年未见的老友重逢。", ["hero"],
  DuihuaS=[(1, "是你！一别多年，你都成了名动江湖的人物了。"), (0, "你也一点没变。"),
           (1, "走，喝酒去，今日不醉不归！")],
  ZhengYouhaoDuRenI=1, ZhengYouhaoDu=6, ZhengRenGai=[(0, "Daode", 1)])
m("CJDali", "大理月色", "大理城的月色下，有人弹奏一曲古琴。", ["beauty"],
  DuihuaS=[(-1, "琴声悠扬，如泣如诉。"), (1, "这首曲子，叫做《江湖》。听懂了吗？"), (0, "听懂了一半。"),
           (1, "另一半，要用一生去听。")],
  ZhengRenGai=[(0, "Xiuliandian", 4)])
m("CJYoujiankz", "客栈新人", "有间客栈里，一群初出茅庐的年轻人在吹嘘自己的武功。", ["hero"],
  DuihuaS=[(1, "我这一手剑法，放眼江湖，能接住的不超过十个！"), (0, "年轻人，江湖很大。"),
           (1, "你是谁？敢小看我？来比划比划！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Shengwang", 2)])
m("CJZiyandao", "紫烟归隐", "紫烟岛上，有人劝你归隐山林。", ["hermit"],
  DuihuaS=[(1, "你这一生，打了太多的仗。何不像我一样，在这岛上种花养鱼？"), (0, "等我做完该做的事。"),
           (1, "哈哈，每个人都这么说。")],
  ZhengRenGai=[(0, "Xiuliandian", 4), (0, "Daode", 2)])
m("CJLiaodongdk", "关外豪杰", "辽东渡口，关外的豪杰前来挑战中原第一高手。", ["master"],
  DuihuaS=[(1, "听说中原出了个了不起的人物，我从关外赶来，就为与你一战！"), (0, "请。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Shengwang", 5), (0, "Exp", 5)])
m("CJYangzhou", "江湖一梦", "扬州城里，你又回到了故事开始的地方。", ["villager"],
  DuihuaS=[(1, "客官，初来扬州吧？"), (0, "不，我来过很多次了。"),
           (-1, "你望着熙熙攘攘的街市，想起了许多年前那个懵懂的自己。")],
  ZhengRenGai=[(0, "Xiuliandian", 5), (0, "Shengwang", 2)])
