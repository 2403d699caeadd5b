from core import *

ENC = []


def e(zid, *a, **k):
    ENC.append(zid)
    return ev(zid, NPC, *a, **k)


# ---- talk encounters 10..28: one row each, shared by every person; several are rewritten in code.
e(10, "闲聊", "与对方寒暄几句，或许能结下交情。",
  DuihuaS=[(1, "幸会幸会。"), (0, "<dc>客气了。")])
e(11, "打听", "向对方打听江湖上的消息。",
  DuihuaS=[(0, "<dc>，近来江湖上可有什么新鲜事？"),
           (1, "听说城外常有强人出没，专劫独行的客商，你出门在外，可要多加小心。"),
           (0, "多谢提醒，在下记下了。")],
  ZhengRenGai=[(0, "Exp", 1)])
e(12, "请教", "向对方请教武学，关系够好才肯传授。",
  DuihuaS=[(0, "在下近日练武颇为不顺，特来向阁下请教武学，望不吝赐教。"), (1, "你且仔细看着。")])
e(13, "邀请", "邀请对方与你结伴闯荡江湖。",
  DuihuaS=[(0, "近日里深感不安，可否愿意和我一起闯荡江湖？"), (1, "容我想想。")])
e(14, "切磋", "与对方比武切磋，点到为止。",
  DuihuaS=[(0, "武学最为重要的就是演武切磋。这位<dc>可愿意与我切磋？"), (1, "正有此意，点到为止。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1)
e(15, "击杀", "与对方以死相搏，胜者为王。",
  DuihuaS=[(0, "<1>，你我之间的账，今日便做个了断！"), (1, "好大的口气，那便手底下见真章！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, FuIsDie=1)
e(16, "劫财", "拦下对方，强索钱财。",
  DuihuaS=[(0, "<1>，识相的把盘缠留下，免得伤了和气。"), (1, "光天化日之下竟敢行抢，看招！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1,
  ZhengRenGai=[(0, "Daode", -2)], FuRenGai=[(0, "Daode", -3), (0, "Shengwang", -5)])
e(17, "借钱", "手头拮据时，向交情深厚的朋友借些盘缠。",
  DuihuaS=[(0, "<dc>，最近手头颇紧，可否支援一二？"), (1, "这个……")])
e(18, "同修", "与知己一同参悟武学。",
  DuihuaS=[(0, "<1>，武学之道在于感悟。"), (1, "是也。")])
e(19, "敬酒", "与对方对饮几杯，拉近交情。",
  DuihuaS=[(0, "<dc>，相逢即是有缘，在下敬你一杯。"), (1, "好！江湖儿女，何须拘礼，干了！"),
           (-1, "两人举杯对饮，谈天说地，颇为投缘。")],
  ZhengYouhaoDuRenI=1, ZhengYouhaoDu=2)
e(20, "论武", "与功力相当之人谈论武学，互相印证。",
  DuihuaS=[(0, "<dc>，在下对武学之道略有心得，想与你论上一论。"),
           (1, "你我功力相当，正好互相印证一番。"), (-1, "两人从拳脚说到兵刃，从内功说到身法，各有所得。")],
  NoDuihuaS=[(0, "<dc>，在下对武学之道略有心得，想与你论上一论。"),
             (1, "你我功力相差太远，论不到一处去，还是改日吧。")],
  ZhengRenGai=[(0, "Xiuliandian", 1)])
e(21, "募捐", "请对方为你的门派捐些物资。",
  DuihuaS=[(0, "<dc>，敝派近来用度紧张，不知可否慷慨相助？"), (1, "扶危济困本是应当，这些你拿去吧。")],
  NoDuihuaS=[(0, "<dc>，敝派近来用度紧张，不知可否慷慨相助？"), (1, "哼，与我何干？请回吧。")])
e(22, "顺手牵羊", "趁对方不备，摸走些财物。身法越好越容易得手。",
  DuihuaS=[(-1, "你趁<1>不备，悄悄摸向其腰间的钱袋……"), (-1, "得手之后，你不动声色地退入了人群。")],
  NoDuihuaS=[(-1, "你趁<1>不备，悄悄摸向其腰间的钱袋……"), (1, "好个小贼，竟敢在我身上动手脚！"),
             (0, "（你见势不妙，赶紧溜之大吉。）")])
e(23, "激将", "出言相激，试探对方的心性。",
  DuihuaS=[(0, "久闻<1>大名，今日一见，也不过如此嘛。"), (1, "你……哼，懒得与你这等人计较！")])
e(24, "游说", "游说对方扶持你的门派。",
  DuihuaS=[(0, "<dc>，敝派正值用人之际，还望多多扶持。"), (1, "也罢，看在你一片诚心，我便帮衬一二。")],
  NoDuihuaS=[(0, "<dc>，敝派正值用人之际，还望多多扶持。"), (1, "道不同不相为谋，恕难从命。")])
e(25, "问路", "向对方问问路。",
  DuihuaS=[(0, "请问<dc>，前方可是去往渡口的路？"), (1, "正是，一直往前走便到了。"), (0, "多谢指点。")])
e(26, "劝善", "劝对方放下恩怨，与人为善。",
  DuihuaS=[(0, "<dc>，冤冤相报何时了，不如放下心中恩怨。"), (1, "你说得有理，是我一时糊涂了。")],
  NoDuihuaS=[(0, "<dc>，冤冤相报何时了，不如放下心中恩怨。"), (1, "少在这里说教，我的事用不着你管！")])
e(27, "指点", "掌门指点本门弟子的武功。",
  DuihuaS=[(0, "<1>，你的招式还欠些火候，我来指点你一二。"), (1, "多谢掌门！弟子定当用心领会。")],
  NoDuihuaS=[(1, "今日便不劳烦了，改日再来请教。")])
e(28, "讨教秘传", "向身怀秘传武学之人讨教。",
  DuihuaS=[(1, "我可没有什么秘传武学值得你来讨教的。")])

# ---- encounter slots of the place scenes; the scene fills persons, opponents and momentum.
# sect seats
e(101, "护镖求援", "一位镖师在门派附近被劫匪盯上，前来求援。",
  DuihuaS=[(1, "这位少侠请留步！在下押镖路过此地，被一伙劫匪盯上了，能否拔刀相助？"),
           (0, "路见不平，自当相助。"), (1, "多谢少侠！那伙贼人就在前面！")],
  JiaXuanzeIndex=2, XuanzeS=["随他去会会劫匪", "爱莫能助"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZhengYinliang=2, ZhengMenpaiGai=[(16, "Exp", 1)], ZhengRenGai=[(0, "Shengwang", 1)])
e(1101, "维护师门", "有人在山门前出言不逊，辱及门派声誉。",
  DuihuaS=[(1, "什么名门大派，依我看不过是一群浪得虚名之辈！"), (0, "阁下在山门前出言不逊，未免欺人太甚。"),
           (1, "怎么，不服气？有本事便手底下见真章！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengMenpaiGai=[(16, "Exp", 1)], ZhengRenGai=[(0, "Shengwang", 1)])
e(201, "同门求助", "一位同门弟子遇上了麻烦，前来求助。",
  DuihuaS=[(1, "请留步！山下有人屡次寻我麻烦，我一人应付不来……"), (0, "竟有此事？带我去看看。"),
           (-1, "你随同门来到山下，果然见一人拦在路中。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 1)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=3)
e(301, "同门演武", "两位同门邀你一同演武。",
  DuihuaS=[(1, "听说你近来武功大进，我二人想讨教几招，可敢以一敌二？"), (2, "点到为止，莫伤了和气。")],
  JiaXuanzeIndex=1, XuanzeS=["奉陪到底", "改日再说"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 2)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=1)
e(601, "木桩陪练", "正在木桩前苦练的弟子，请你陪他过几招。",
  DuihuaS=[(1, "整日对着木桩，总不得要领，能否陪我练上几招？"), (0, "好，你尽管出招。")],
  JiaXuanzeIndex=1, XuanzeS=["陪他练练", "下次吧"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 1)], ZhengYouhaoDuRenI=1, ZhengYouhaoDu=1)
# wild places and mazes
e(2501, "刺客伏击", "荒野之中，有刺客暗中尾随。",
  DuihuaS=[(-1, "林中寒光一闪，一道黑影拦住了你的去路。"), (1, "有人出重金买你的人头，得罪了！"),
           (0, "想取我性命，先问问我手中的兵刃！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 2)])
e(2601, "郎中遇险", "一位郎中被恶人纠缠，脱身不得。",
  DuihuaS=[(1, "少侠救命！这恶人逼我交出祖传的药方……"), (2, "少管闲事，不然连你一块收拾！"),
           (0, "欺负一个郎中，算什么本事？")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Shengwang", 1)])
e(2701, "宗师指点", "一位武学宗师在此驻足，愿意指点后辈。",
  DuihuaS=[(1, "年轻人，老夫观你根骨不错，可愿接我几招？"), (0, "晚辈求之不得。")],
  JiaXuanzeIndex=1, XuanzeS=["请前辈赐教", "晚辈不敢"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 3), (0, "Xiuliandian", 1)])
e(2801, "山间论道", "山间有出家人静坐，似有禅机相授。",
  DuihuaS=[(1, "施主行色匆匆，可是心中有所执念？"), (0, "大师慧眼，弟子近来心绪难平。"),
           (1, "武学如水，急则浊，静则清。施主且放慢脚步。"), (-1, "你细细体会这番话，心中豁然开朗。")],
  ZhengRenGai=[(0, "Daode", 2), (0, "Xiuliandian", 1)])
e(2901, "隐士之危", "一位隐士被恶徒找上门来。",
  DuihuaS=[(1, "老朽隐居于此，不问世事，这人却要强占我的草庐。"), (2, "老东西，识相的赶紧滚！"),
           (0, "住手！欺凌老人，好不要脸。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Daode", 1), (0, "Exp", 1)])
e(3101, "慕名而来", "有人听闻你的名声，特来拜会。",
  DuihuaS=[(2, "久闻大名，今日得见，果然名不虚传！"), (0, "过奖了。"), (2, "在下愿与你交个朋友。")],
  NoDuihuaS=[(2, "听说这一带有位少年英雄……莫非就是阁下？看着倒也平常。"), (0, "……")],
  ZhengRenGai=[(0, "Shengwang", 1)], ZhengYouhaoDuRenI=2, ZhengYouhaoDu=2)
e(3401, "狭路相逢", "荒野小道，与人狭路相逢，互不相让。",
  DuihuaS=[(1, "此路是我先走的，你让开！"), (0, "天下的路，谁都走得。"), (1, "那就看看谁的拳头硬！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1)
# ferries
e(2101, "渡口劫镖", "渡口边，劫匪正在拦截镖车。",
  DuihuaS=[(1, "少侠救命！这伙劫匪要抢我的镖！"), (2, "弟兄们，连这个多管闲事的一起收拾了！"),
           (0, "渡口之上也敢明抢，今日叫你们有来无回！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengYinliang=3, ZhengMenpaiGai=[(16, "Shiwu", 1)])
e(2201, "是非难辨", "渡口有两人争执不下，各执一词。",
  DuihuaS=[(2, "少侠来得正好！此人抢了我的货物，还要杀人灭口！"), (1, "休要血口喷人，明明是你……"),
           (2, "少侠，快帮我拿下他！")],
  JiaXuanzeIndex=2, XuanzeS=["出手相助", "不蹚浑水"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZDIsOnlyP=1, ZhengYinliang=2, ZhengRenGai=[(0, "Daode", -1)])
e(2301, "协助官差", "官差正在缉拿一名逃犯。",
  DuihuaS=[(1, "奉命缉拿要犯，这位少侠可愿助官府一臂之力？"), (2, "想抓我？没那么容易！"),
           (0, "为民除害，义不容辞。")],
  ZDChufaType="JieshuDH", ZhengYinliang=2, ZhengRenGai=[(0, "Daode", 1)])
e(2401, "怪客挑衅", "一个古怪的客人在渡口拦住了你。",
  DuihuaS=[(1, "嘿嘿，你这娃娃背着兵刃，想必会两手功夫，陪老子玩玩！"), (0, "前辈好兴致，晚辈奉陪。")],
  JiaXuanzeIndex=1, XuanzeS=["奉陪", "绕道而行"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 2)])
e(3301, "渡口寻仇", "两个江湖客在渡口等候多时，指名要找你。",
  DuihuaS=[(1, "总算等到你了！上回的梁子，今日一并了结。"), (2, "少跟他废话，动手！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1)
# cities and towns
e(1201, "恶霸欺民", "街头恶霸正在欺压百姓。",
  DuihuaS=[(-1, "街角传来一阵哭喊，几个泼皮正围着一个卖菜的老汉拳打脚踢。"), (1, "交不出保护费，就砸了你的摊子！"),
           (0, "住手！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Daode", 1), (0, "Shengwang", 1)])
e(1401, "武馆踢馆", "有人在武馆前叫阵，扬言要砸了招牌。",
  DuihuaS=[(1, "这城里的武馆都是些花架子，谁敢出来与我一战？"), (0, "口气倒是不小，我来领教。")],
  JiaXuanzeIndex=1, XuanzeS=["上前应战", "看看热闹"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZDIsOnlyP=1, ZhengYinliang=2, ZhengRenGai=[(0, "Shengwang", 1)])
e(1501, "路见不平", "有登徒子当街调戏女子。",
  DuihuaS=[(1, "小娘子，陪大爷喝两杯如何？"), (2, "放开我！来人啊！"), (0, "光天化日，成何体统！")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Daode", 2)], ZhengYouhaoDuRenI=2, ZhengYouhaoDu=3)
e(1601, "擂台赌约", "有人设下赌约，请你与一位侠客比试。",
  DuihuaS=[(1, "这位朋友已在擂台上连胜三场，无人敢应。你若能胜他，这份彩头便归你了。"), (2, "请赐教。"),
           (0, "好，我来试试。")],
  JiaXuanzeIndex=2, XuanzeS=["下场比试", "算了"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZDIsOnlyP=1, ZhengYinliang=3, ZhengMenpaiGai=[(16, "Shiwu", 1), (16, "Tiekuang", 1), (16, "Mucai", 1)])
e(1701, "客栈同桌", "客栈里有人独自饮酒，不妨过去搭个话。",
  DuihuaS=[(1, "这位朋友，一个人喝酒没意思，不如同坐一桌？"), (0, "正合我意。"),
           (-1, "两人推杯换盏，聊起各地的风土人情，不觉已是深夜。")],
  ZhengYouhaoDuRenI=1, ZhengYouhaoDu=2)
e(1801, "店铺较力", "店铺门口，有人在比试力气，邀你也来试试。",
  DuihuaS=[(1, "来来来，谁能把我推出这条线，这坛酒就归谁！"), (0, "那我便试试。")],
  JiaXuanzeIndex=1, XuanzeS=["上前比试", "不凑热闹"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 1)])
e(1901, "酒楼闹事", "有人在酒楼里借酒闹事。",
  DuihuaS=[(1, "小二！这酒里掺了水，今日不给个说法，我拆了你这店！"), (0, "喝醉了便回去歇着，何必为难店家。"),
           (1, "哪来的愣头青，也敢管老子的闲事？")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Shengwang", 1)])
e(2001, "施舍乞丐", "一个乞丐向你讨要几文钱。",
  DuihuaS=[(1, "行行好吧，赏口饭吃……"), (0, "拿去，买些吃的吧。"), (1, "多谢恩公！好人一生平安！")],
  ZhengRenGai=[(0, "Daode", 1)])
e(3201, "武馆较技", "武馆中正有人在较量技艺。",
  DuihuaS=[(1, "武馆之中以武会友，可愿下场一试？"), (0, "正想活动活动筋骨。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1)

# ---- fixed persons of the place scenes
e(1301, "武师挑战", "一位落魄武师终日守候，等待值得一战的对手。",
  DuihuaS=[(1, "我在此等候多时，只为寻一个值得一战的对手。你可敢与我过招？"), (0, "有何不敢！")],
  JiaXuanzeIndex=1, XuanzeS=["接下挑战", "改日再来"], ZDChufaType="Xuanxiang", ZDChufaXuanI=0,
  ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 2), (0, "Shengwang", 1)])
e(1302, "初试身手", "街头泼皮拦路挑衅，正好试试自己的斤两。",
  DuihuaS=[(1, "哟，新来的？这条街是我罩着的，想过去，先过我这关！"), (0, "那就让你见识见识。")],
  ZDChufaType="JieshuDH", ZDIsOnlyP=1, ZhengRenGai=[(0, "Exp", 1)])
e(80501, "郎中卖药", "游方郎中随身带着各色丹药出售。",
  DuihuaS=[(1, "在下游方行医，随身带着些丹药，疗伤解毒，应有尽有。"), (0, "让我看看。")])
e(80601, "铁匠铺", "铁匠出售刚出炉的兵刃，二百两一件，成色随缘。",
  DuihuaS=[(1, "刚出炉的兵刃，二百两银子一件，成色好坏全凭缘分。"), (0, "听起来倒也有趣。")],
  JiaXuanzeIndex=1, XuanzeS=["买一件", "再看看"], ZDChufaXuanI=0, WPYinliang=200,
  NoDuihuaS=[(1, "二百两银子一件，客官的银两似乎不够……下回再来吧。")])
e(81001, "门派武学", "以门派贡献换取本门武学。",
  DuihuaS=[(1, "本门武学都在藏经阁中，你可用门派贡献换取。"), (0, "多谢掌门。")])
e(81101, "镖局藏书", "镖局走南闯北收得不少武学典籍，三百两银子换一本。",
  DuihuaS=[(1, "镖局走南闯北，收得几本武学典籍，三百两银子换一本，如何？"), (0, "成交。")],
  WPYinliang=300, NoDuihuaS=[(1, "三百两银子都拿不出来，还是先去攒些盘缠吧。")])
e(81201, "门派情报", "掌门吩咐你将机密书信送往别派掌门手中。",
  DuihuaS=[(1, "为师有一封机密书信，需送往别派掌门手中，路上多加小心。"), (0, "弟子遵命，定不辱命。")],
  ZhengTaskwupin=[1])
e(81202, "送达情报", "将机密书信交到对方掌门手中。",
  DuihuaS=[(0, "奉敝派掌门之命，特来呈上书信。"), (1, "辛苦了，回去转告你家掌门，此事我已知晓。")])
e(81301, "运镖", "镖局托你将一批红货送到别派掌门手中。",
  DuihuaS=[(1, "有一批红货要送往别派掌门手中，路上劫匪出没，你可愿走这一趟？"), (0, "包在我身上。")],
  ZhengTaskwupin=[2])
e(81302, "交付红货", "将红货完好地交到对方掌门手中。",
  DuihuaS=[(0, "镖局托付的红货，完好无损，请掌门过目。"), (1, "好，一路辛苦，这是你应得的酬劳。")])
