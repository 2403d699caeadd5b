-- Events (table Shijian). Generated layout: one INSERT per row, ascending Zid.
-- Fixed-spot events (seclusion, crafting, trips, adventures, sect raids), the recurring events the
-- task book starts by id (sect contest, challenges, tournaments, territory war) and the companions.

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, ZDChufaType)
VALUES (11401, 3, '门派小较', '每月十五至二十五日，门派弟子齐聚演武场一较高下；自立门派则召开授业大会。', '-1^门派小较之期已到，弟子们齐聚演武场，摩拳擦掌。|0^开始吧。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, ZDChufaType)
VALUES (11501, 3, '儿时伙伴', '两位儿时的伙伴四处打听你的下落。', '1^<0>！还记得我们吗？小时候一起在村口摸鱼的！|2^是啊，我们一路打听，总算找到你了。|0^原来是你们！多年不见，可还安好？|1^江湖险恶，不如我们结伴同行，也好有个照应。|0^好！', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, ZDChufaType, ZDIsOnlyP, ZhengRenGai)
VALUES (80101, 3, '心魔试炼', '静坐调息之时，心魔幻化成你的模样现身。', '-1^你静坐调息，忽觉眼前一花，竟有一个与你一模一样的身影立在面前。|0^心魔？也罢，今日便斩了你，以证武道！', 'JieshuDH', 1, '0^Xiuliandian^3');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, ZDChufaType)
VALUES (80102, 3, '闭关修炼', '在此闭关，潜心修炼。', '-1^此处清幽僻静，正宜闭关修炼。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, WPYinliang, DuihuaS, NoDuihuaS, ZDChufaType)
VALUES (80201, 3, '炼丹', '花五十两银子购置药材，开炉炼丹。医术越高越容易成丹。', 50, '-1^丹炉已经生火，药材也已备齐。|0^且试着炼一炉丹药。', '-1^购置药材需要五十两银子，你囊中羞涩，只得作罢。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, WPYinliang, DuihuaS, NoDuihuaS, ZDChufaType)
VALUES (80301, 3, '锻造', '花一百两银子购置铁料，开炉锻造兵刃。锻造之术越高，兵刃成色越好。', 100, '-1^炉火正旺，铁料已经烧得通红。|0^且打一件趁手的兵刃。', '-1^购置铁料需要一百两银子，你囊中羞涩，只得作罢。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, ZDChufaType, ZDIsOnlyP, ZhengRenGai)
VALUES (80401, 3, '以武会友', '擂台边聚着不少江湖好手，寻找旗鼓相当的对手。', '-1^擂台边聚着不少江湖好手，正寻人比试。|0^在下不才，来会会诸位！', 'JieshuDH', 1, '0^Exp^2|0^Shengwang^1');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, NoDuihuaS, ZDChufaType)
VALUES (80701, 3, '收徒', '将前来投奔的年轻人收入门下。', '1^久闻<mp0>威名，晚辈愿拜入门下，还望掌门收留。|0^好，从今往后你便是本门弟子了。|1^弟子拜见掌门！', '0^本门弟子已满，暂不收徒了。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, NoDuihuaS, ZDChufaType)
VALUES (80801, 3, '掠夺物资', '率领门人夺取别派的物资。', '0^<1>，今日借贵派物资一用！|1^欺人太甚！弟子们，随我迎敌！', '-1^你并非自立门派的掌门，无从调动门人。', 'JieshuDH');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, NoDuihuaS, ZDChufaType, FuIsDie)
VALUES (80901, 3, '围攻门派', '倾全派之力围攻别派山门。', '0^<1>，贵派与我积怨已久，今日便做个了断！|1^来得好！本派上下，与山门共存亡！', '-1^你并非自立门派的掌门，无从调动门人。', 'JieshuDH', 1);

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, ZDChufaType)
VALUES (81401, 3, '远赴天山', '随驼队远赴天山。', '-1^驼队正要启程，前往西域天山。|0^我也随驼队去天山走一遭。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, ZDChufaType)
VALUES (81402, 3, '返回龙门', '随驼队返回龙门客栈。', '-1^驼队正要东归，前往龙门客栈。|0^是时候回中原了。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, XiaoguoList, DuihuaS, ZDChufaType, FuIsDie)
VALUES (81501, 3, '三月擂', '每三个月，江湖好手便会联袂前来挑战，败者性命难保。', '江湖之中，后浪推前浪。|几位好手听闻你的名声，联袂而来，指名要与你一较高下。', '1^久闻大名，今日特来讨教！|0^来得好，一起上吧！', 'JieshuDH', 1);

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, TimeI, XiaoguoList, ZDChufaType)
VALUES (81601, 0, '年中论武', '每年六月之前，各派推举好手，齐聚擂台论武。', -1, '每逢年中，各派好手齐聚擂台，以武会友。|今年的论武大会即将开始，各派已推举出参赛之人。|胜者名扬天下，败者亦可砥砺武艺。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, TimeI, XiaoguoList, ZDChufaType)
VALUES (81602, 0, '年末门派大比', '每年年末，各派掌门率门人比拼门派实力。', -1, '岁末将至，各派掌门率门下精英，齐聚一堂。|门派大比，比的是一派的底蕴与气象。|大比即将开始。', 'None');

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, JiaXuanzeIndex, XuanzeS, ZDChufaType, ZDChufaXuanI)
VALUES (81701, 3, '凌霄断崖', '凌霄山断崖高耸入云，或许是个归处。', '-1^凌霄山断崖高耸入云，崖下云雾翻涌，深不见底。|0^尘世种种，不过一场大梦……', 1, '纵身跳下|转身离去', 'None', 0);

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, ZDChufaType, ZDIsOnlyP, FuIsDie)
VALUES (81801, 3, '迷宫宝炉', '高昌迷宫深处有宝炉出世，炉前却有高手把守。', '-1^迷宫深处，一座宝炉泛着幽光，炉前却立着一个人影。|0^看来不打一场，是拿不到宝典了。', 'JieshuDH', 1, 1);

INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, DuihuaS, ZDChufaType)
VALUES (81901, 3, '群雄争锋', '每月五日至十五日，各派在各处据点争夺地盘。', '-1^群雄并起，各派据点烽烟四起。', 'None');
